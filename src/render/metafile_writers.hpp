#pragma once

// The two libUEMF writers behind MetafileCanvas, and the state tracking they share: a metafile
// records a pen, a brush, a font or a mode only when the drawing needs a different one.

#include "render/metafile_canvas.hpp"

#include <memory>
#include <optional>
#include <string>

namespace velaqua::render {

std::unique_ptr<MetafileCanvas> creer_emf(int width, int height, const std::string& description);
std::unique_ptr<MetafileCanvas> creer_wmf(int width, int height);

/// What a shape needs selected. An empty pen is the null pen (fills without outline).
struct GdiState {
    std::optional<Pen> pen;
    Brush brush;
    PenMode mode = PenMode::copy;
    friend bool operator==(const GdiState&, const GdiState&) = default;
};

/// Text settings of the device context.
struct GdiText {
    Font font;
    int angle = 0;
    Rgb colour;
    bool opaque = false;
    Rgb background;
    unsigned align = 0;
    friend bool operator==(const GdiText&, const GdiText&) = default;
};

/// GDI codes of the canvas enums.
unsigned gdi_pen_style(PenStyle style);
unsigned gdi_rop2(PenMode mode);
/// Text-align flags and the reference point moved for a vertically centred text (GDI has no
/// such alignment: the text is placed by its top edge half its height higher).
unsigned gdi_text_align(const TextStyle& style, Point& at);

} // namespace velaqua::render
