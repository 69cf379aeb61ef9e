#include "diagrams/common/recording_canvas.hpp"

#include <gtest/gtest.h>

namespace velaqua {
namespace {

TEST(Colorref, RoundTripsTheWindowsByteOrder) {
    const Rgb colour{0x12, 0x34, 0x56};
    EXPECT_EQ(colorref(colour), 0x00563412u);
    EXPECT_EQ(rgb_from_colorref(0x00563412u), colour);
    EXPECT_EQ(rgb_from_colorref(0xFF563412u), colour) << "high byte ignored";
}

TEST(RecordingCanvas, KeepsOperationsWithTheStateInForce) {
    RecordingCanvas canvas;
    const Pen red{Rgb{255, 0, 0}, 3, PenStyle::dash, PenMode::mask};
    canvas.set_pen(red);
    canvas.set_brush(Brush::none());
    canvas.line({1, 2}, {3, 4});
    const Point triangle[] = {{0, 0}, {10, 0}, {5, 8}};
    canvas.polygon(triangle);
    canvas.set_pen(Pen{});
    canvas.ellipse(Rect{0, 0, 10, 10});

    ASSERT_EQ(canvas.operations().size(), 3u);
    EXPECT_EQ(std::get<LineOp>(canvas.operations()[0]), (LineOp{{1, 2}, {3, 4}, red}));
    const auto polygons = canvas.all<PolygonOp>();
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].points.size(), 3u);
    EXPECT_EQ(polygons[0].brush.style, BrushStyle::none);
    EXPECT_EQ(canvas.all<EllipseOp>()[0].pen, Pen{});
}

TEST(RecordingCanvas, TextExtentModelCountsCodePoints) {
    RecordingCanvas canvas;
    Font font;
    font.height = 20;
    EXPECT_EQ(canvas.text_extent("abc", font), (TextSize{36, 20}));
    EXPECT_EQ(canvas.text_extent("été", font), (TextSize{36, 20}));
    font.bold = true;
    EXPECT_EQ(canvas.text_extent("abc", font), (TextSize{42, 20}));
    EXPECT_EQ(canvas.text_extent("", font).width, 0);
    font.height = -5;
    EXPECT_EQ(canvas.text_extent("abc", font), (TextSize{0, 0}));
    EXPECT_FALSE(canvas.pixel({0, 0}).has_value());
}

} // namespace
} // namespace velaqua
