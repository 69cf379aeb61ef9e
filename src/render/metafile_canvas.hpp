#pragma once

// Canvases that record Windows metafiles with libUEMF: enhanced metafiles (EMF) and the older
// Windows metafiles with a placeable header (WMF). Metafiles keep the raster operations of the
// pens (mask and XOR modes are written as such), so a reader that plays them back on a bitmap
// gets the same pixels as the screen. They need no Qt, so the command line can write them in
// builds without a display library.

#include "diagrams/common/canvas.hpp"
#include "diagrams/common/diagram.hpp"
#include "diagrams/common/export_rules.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velaqua::render {

class MetafileCanvas : public Canvas {
public:
    /// Texts are measured with the Arial advance widths (font_metrics), which every writer of
    /// a metafile also records as the character spacing.
    TextSize text_extent(std::string_view text, const Font& font) const override;

    /// Ends the metafile and returns its bytes; the canvas takes no drawing afterwards.
    virtual std::vector<unsigned char> terminer() = 0;
};

/// A metafile canvas of `width` × `height` pixels (96 per inch). `format` is emf or wmf; the
/// description names the program and the drawing in EMF headers.
std::unique_ptr<MetafileCanvas> creer_metafile(ImageFormat format, int width, int height,
                                               const std::string& description);

/// Draws the diagram at `size` on a metafile and writes it to `path` without ever leaving a
/// partial file. Returns the error (naming the path) or nothing on success.
std::optional<std::string> ecrire_metafile(Diagram& diagram, char mode, ImageFormat format,
                                           const std::filesystem::path& path, ExportSize size);

} // namespace velaqua::render
