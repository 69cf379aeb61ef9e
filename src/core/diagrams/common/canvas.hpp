#pragma once

// The drawing surface every diagram draws on. The diagrams only know this interface; the
// screen image, the raster files (PNG, JPEG, BMP), SVG, PDF, EMF and WMF each implement it, and
// the recording canvas keeps the operations for the geometry tests.
//
// Coordinates are device pixels, x to the right and y downwards. Shapes follow the Windows GDI
// conventions the diagrams were laid out for: a rectangle or an ellipse fills the box from
// (left, top) up to but excluding (right, bottom); lines leave out their last point.

#include "table/text_fields.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velaqua {

/// 24-bit colour as a Windows COLORREF integer (0x00BBGGRR), the form the data file stores.
constexpr std::uint32_t colorref(Rgb colour) {
    return static_cast<std::uint32_t>(colour.r) | (static_cast<std::uint32_t>(colour.g) << 8) |
           (static_cast<std::uint32_t>(colour.b) << 16);
}

/// The colour of a COLORREF integer; the high byte is ignored.
constexpr Rgb rgb_from_colorref(std::uint32_t value) {
    return Rgb{static_cast<std::uint8_t>(value & 0xFF),
               static_cast<std::uint8_t>((value >> 8) & 0xFF),
               static_cast<std::uint8_t>((value >> 16) & 0xFF)};
}

inline constexpr Rgb noir{0, 0, 0};
inline constexpr Rgb blanc{255, 255, 255};

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

/// A box from (left, top) to (right, bottom), right and bottom excluded.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

enum class PenStyle { solid, dash, dot, dash_dot, dash_dot_dot };

/// How a drawn pixel combines with the one already there. `mask` is the bitwise AND of both
/// colours (overlapping symbols and lines stay visible), `exclusive_or` their bitwise XOR. The
/// mode applies to the outline and to the fill of shapes alike.
enum class PenMode { copy, mask, exclusive_or };

struct Pen {
    Rgb colour = noir;
    int width = 1; ///< pixels; 0 and 1 both draw one pixel wide
    PenStyle style = PenStyle::solid;
    PenMode mode = PenMode::copy;
    friend bool operator==(const Pen&, const Pen&) = default;
};

enum class BrushStyle { solid, none };

/// Fill of polygons, ellipses and rectangles: a solid colour, or no fill at all.
struct Brush {
    BrushStyle style = BrushStyle::solid;
    Rgb colour = blanc;
    friend bool operator==(const Brush&, const Brush&) = default;

    static constexpr Brush solid(Rgb colour) { return Brush{BrushStyle::solid, colour}; }
    static constexpr Brush none() { return Brush{BrushStyle::none, blanc}; }
};

/// Diagram font: the face the user chose (default "ARIAL"), a height in pixels (the full cell
/// height, at 96 pixels per inch) and bold or regular.
struct Font {
    std::string face = "ARIAL";
    int height = 12;
    bool bold = false;
    friend bool operator==(const Font&, const Font&) = default;
};

/// Where the reference point of a text lies on its box (horizontally and vertically).
enum class HorizontalAlign { left, centre, right };
enum class VerticalAlign { top, centre, baseline, bottom };

struct TextStyle {
    Font font;
    Rgb colour = noir;
    /// Opaque: the text box is first filled with `background`; transparent: only the glyphs.
    bool opaque = false;
    Rgb background = blanc;
    /// Counter-clockwise rotation around the reference point, in tenths of a degree.
    int angle = 0;
    HorizontalAlign horizontal = HorizontalAlign::left;
    VerticalAlign vertical = VerticalAlign::top;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const TextSize&, const TextSize&) = default;
};

/// Abstract drawing surface. The pen and the brush are state, as on a GDI device context: every
/// shape uses those set last. Texts carry their whole style. Texts are UTF-8.
class Canvas {
public:
    virtual ~Canvas() = default;

    void set_pen(const Pen& pen) { pen_ = pen; }
    const Pen& pen() const { return pen_; }
    void set_brush(const Brush& brush) { brush_ = brush; }
    const Brush& brush() const { return brush_; }

    /// Segment from `from` to `to` with the pen.
    virtual void line(Point from, Point to) = 0;
    /// Open path through the points with the pen.
    virtual void polyline(std::span<const Point> points) = 0;
    /// Closed polygon: filled with the brush, outlined with the pen.
    virtual void polygon(std::span<const Point> points) = 0;
    /// Ellipse inscribed in the box: filled with the brush, outlined with the pen.
    virtual void ellipse(const Rect& box) = 0;
    /// Rectangle: filled with the brush, outlined with the pen.
    virtual void rectangle(const Rect& box) = 0;
    /// Fills the box with a colour, no outline, in copy mode, whatever the pen and the brush.
    virtual void fill_rectangle(const Rect& box, Rgb colour) = 0;

    /// Writes a text on one line with its reference point at `at`.
    virtual void text(Point at, std::string_view text, const TextStyle& style) = 0;
    /// Size of the unrotated box of a text in the font.
    virtual TextSize text_extent(std::string_view text, const Font& font) const = 0;

    /// The colour of a pixel on raster targets; empty on vector targets and outside the image.
    virtual std::optional<Rgb> pixel(Point) const { return std::nullopt; }

protected:
    Canvas() = default;
    Canvas(const Canvas&) = default;
    Canvas& operator=(const Canvas&) = default;

private:
    Pen pen_;
    Brush brush_;
};

} // namespace velaqua
