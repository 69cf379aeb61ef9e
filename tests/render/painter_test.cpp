// The Qt canvas: raster operations, pixel read-back, and files that Qt and plain parsers read.

#include "diagrams/common/font_metrics.hpp"
#include "diagrams/common/group_assignment.hpp"
#include "diagrams/common/group_styles.hpp"
#include "diagrams/common/symbols.hpp"
#include "diagrams/registry.hpp"
#include "random_drawing.hpp"
#include "render/image_export.hpp"
#include "render/painter_canvas.hpp"
#include "support/scratch_directory.hpp"

#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QXmlStreamReader>
#include <climits>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>

namespace velaqua::render {
namespace {

std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class PainterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { assurer_application_qt(); }
};

// Draws on a white RGB image through the canvas.
struct RasterFixture {
    QImage image{100, 100, QImage::Format_RGB32};
    QPainter painter;
    std::unique_ptr<PainterCanvas> canvas;
    RasterFixture() {
        image.fill(Qt::white);
        painter.begin(&image);
        canvas = std::make_unique<PainterCanvas>(painter, &image);
    }
};

// Polygon symbols are stamped from a cached picture on raster images; the result must match a
// direct drawing of the same outline wherever the symbol lands, next to unstamped ellipses.
TEST_F(PainterTest, StampedSymbolsMatchDirectDrawing) {
    const int size = 1600;
    QImage stamped(size, size, QImage::Format_RGB32);
    QImage direct(size, size, QImage::Format_RGB32);
    stamped.fill(Qt::white);
    direct.fill(Qt::white);
    QPainter stamp_painter(&stamped);
    PainterCanvas canvas(stamp_painter, &stamped);
    QPainter direct_painter(&direct);
    QPen pen(QColor(0, 0, 128), 3);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    direct_painter.setPen(pen);
    direct_painter.setBrush(QColor(255, 200, 0));
    canvas.set_pen(Pen{Rgb{0, 0, 128}, 3, PenStyle::solid, PenMode::copy});
    canvas.set_brush(Brush::solid(Rgb{255, 200, 0}));
    const Point offsets[] = {{10, 10}, {733, 1291}, {1501, 37}, {1555, 1555}, {-5, 800}};
    for (const Point& at : offsets) {
        const std::vector<Point> triangle = {
            {at.x, at.y + 12}, {at.x + 7, at.y}, {at.x + 14, at.y + 12}};
        canvas.polygon(triangle);
        canvas.ellipse({at.x + 20, at.y, at.x + 33, at.y + 13});
        QPolygon shape;
        for (const Point& p : triangle) {
            shape << QPoint(p.x, p.y);
        }
        direct_painter.drawPolygon(shape, Qt::OddEvenFill);
        direct_painter.drawEllipse(QRect(at.x + 20, at.y, 12, 12));
    }
    stamp_painter.end();
    direct_painter.end();
    EXPECT_EQ(stamped, direct);
}

TEST_F(PainterTest, MaskAndXorAreBitwiseOnRasterImages) {
    RasterFixture raster;
    raster.canvas->fill_rectangle({0, 0, 50, 100}, Rgb{0xF0, 0x0F, 0xAA});
    raster.canvas->set_brush(Brush::solid(Rgb{0x3C, 0xFF, 0x55}));
    raster.canvas->set_pen(Pen{Rgb{0x3C, 0xFF, 0x55}, 1, PenStyle::solid, PenMode::mask});
    raster.canvas->rectangle({20, 20, 80, 80});
    EXPECT_EQ(raster.canvas->pixel({30, 50}), (Rgb{0x30, 0x0F, 0x00})) << "AND over the colour";
    EXPECT_EQ(raster.canvas->pixel({60, 50}), (Rgb{0x3C, 0xFF, 0x55})) << "AND over white";
    EXPECT_EQ(raster.canvas->pixel({90, 50}), blanc) << "outside untouched";

    raster.canvas->set_pen(Pen{Rgb{0xFF, 0x00, 0xFF}, 1, PenStyle::solid, PenMode::exclusive_or});
    raster.canvas->set_brush(Brush::solid(Rgb{0xFF, 0x00, 0xFF}));
    raster.canvas->rectangle({55, 55, 95, 95});
    EXPECT_EQ(raster.canvas->pixel({90, 90}), (Rgb{0x00, 0xFF, 0x00}));
    raster.canvas->rectangle({55, 55, 95, 95});
    EXPECT_EQ(raster.canvas->pixel({90, 90}), blanc) << "XOR twice restores";
    EXPECT_FALSE(raster.canvas->pixel({100, 5}).has_value());
    EXPECT_FALSE(raster.canvas->pixel({-1, 5}).has_value());
}

TEST_F(PainterTest, ZoneMarkerTakesTheColourReadBack) {
    RasterFixture raster;
    const DrawingUnits units{500, 500};
    const Rgb zone = colorer_zone_groupe(*raster.canvas, units, 40, 40, couleur_zone_initiale);
    EXPECT_EQ(zone, couleur_zone_initiale);
    EXPECT_EQ(raster.canvas->pixel({40, 40}), zone);
    EXPECT_EQ(raster.canvas->pixel({43, 40}), zone) << "a dab of width dim(20) = 10";
    EXPECT_EQ(raster.canvas->pixel({40, 47}), blanc);
}

TEST_F(PainterTest, GdiBoxesCoverRightAndBottomExclusive) {
    RasterFixture raster;
    raster.canvas->set_pen(Pen{noir, 1, PenStyle::solid, PenMode::copy});
    raster.canvas->set_brush(Brush::solid(noir));
    raster.canvas->rectangle({10, 10, 20, 20});
    EXPECT_EQ(raster.canvas->pixel({10, 10}), noir);
    EXPECT_EQ(raster.canvas->pixel({19, 19}), noir);
    EXPECT_EQ(raster.canvas->pixel({20, 20}), blanc);
    EXPECT_EQ(raster.canvas->pixel({20, 15}), blanc);
}

TEST_F(PainterTest, HollowBlackAndWhiteSymbolLetsLinesShowThrough) {
    RasterFixture raster;
    raster.canvas->set_pen(Pen{Rgb{0, 0, 255}, 1, PenStyle::solid, PenMode::copy});
    raster.canvas->line({0, 50}, {100, 50});
    GroupStyleTable styles;
    styles.slot(4).plein = "";
    const SymbolColours colours = couleurs_groupe(styles, ColourMode::noir_et_blanc, "4");
    ASSERT_TRUE(dessiner_symbole(*raster.canvas, DrawingUnits{1000, 1000}, 50, 50, styles.slot(4),
                                 colours));
    EXPECT_EQ(raster.canvas->pixel({50, 50}), (Rgb{0, 0, 255})) << "line under the white fill";
    EXPECT_EQ(raster.canvas->pixel({50, 45}), blanc) << "white fill inside";
    EXPECT_EQ(raster.canvas->pixel({50, 41}), noir) << "black outline (radius 9, width 2)";

    styles.slot(4).plein = "x";
    ASSERT_TRUE(dessiner_symbole(*raster.canvas, DrawingUnits{1000, 1000}, 50, 50, styles.slot(4),
                                 colours));
    EXPECT_EQ(raster.canvas->pixel({50, 50}), blanc) << "an opaque symbol hides the line";
}

TEST_F(PainterTest, RandomExtremeDrawingNeitherCrashesNorHangs) {
    for (unsigned seed = 1; seed <= 10; ++seed) {
        RasterFixture raster;
        test::random_drawing(*raster.canvas, seed, 100);
        QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        PainterCanvas alpha(painter, &image);
        test::random_drawing(alpha, seed, 100);
    }
}

TEST_F(PainterTest, VectorCanvasHasNoPixels) {
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    PainterCanvas canvas(painter, nullptr);
    EXPECT_FALSE(canvas.pixel({1, 1}).has_value());
}

TEST_F(PainterTest, DiagramFontMeasuresLikeArial) {
    RasterFixture raster;
    for (const bool bold : {false, true}) {
        const Font font{"ARIAL", 40, bold};
        const std::string text = "Symboles des groupes 123";
        const TextSize qt = raster.canvas->text_extent(text, font);
        const TextSize model = mesure_texte(text, font);
        EXPECT_NEAR(qt.width, model.width, model.width * 0.03) << "bold " << bold;
        EXPECT_NEAR(qt.height, 40, 2);
    }
}

struct Written {
    ImageFormat format;
    const char* couleur;
};

class ExportTest : public PainterTest, public ::testing::WithParamInterface<Written> {};

TEST_P(ExportTest, WrittenFileIsReadable) {
    const Written written = GetParam();
    test::ScratchDirectory dir;
    GroupStyleTable styles;
    styles.slot(2).plein = "";
    auto diagram = creer_diagramme("Symboles", DiagramData{nullptr, &styles, nullptr});
    diagram->set_option("Couleur", written.couleur);
    const auto path = dir.file("graph" + std::string(extension_format(written.format)));
    const auto error =
        exporter_dessin(*diagram, mode_fichier, written.format, path, taille_export("XY", 20));
    ASSERT_FALSE(error.has_value()) << *error;
    const std::string bytes = read_bytes(path);
    ASSERT_FALSE(bytes.empty());
    const bool transparent = std::string(written.couleur) == "transparent";
    switch (written.format) {
    case ImageFormat::png:
    case ImageFormat::jpg:
    case ImageFormat::bmp: {
        QImage image;
        ASSERT_TRUE(image.load(QString::fromStdString(path.string())));
        EXPECT_EQ(image.size(), QSize(300, 300));
        const QRgb corner = image.pixel(299, 299);
        if (written.format == ImageFormat::png && transparent) {
            EXPECT_EQ(qAlpha(corner), 0) << "background left unpainted";
        } else {
            EXPECT_EQ(qAlpha(corner), 255);
            EXPECT_GE(qRed(corner), 250) << "white background";
        }
        break;
    }
    case ImageFormat::svg: {
        QXmlStreamReader xml(QByteArray::fromStdString(bytes));
        int elements = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement) {
                if (elements == 0) {
                    EXPECT_EQ(xml.name(), QStringLiteral("svg"));
                }
                ++elements;
            }
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_GT(elements, 30);
        break;
    }
    case ImageFormat::pdf: {
        EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
        const std::regex page(R"(/Type\s*/Page[^s])");
        EXPECT_EQ(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page),
                                std::sregex_iterator()),
                  1);
        EXPECT_NE(bytes.find("%%EOF"), std::string::npos);
        break;
    }
    case ImageFormat::emf:
        EXPECT_EQ(bytes.substr(40, 4), " EMF");
        break;
    case ImageFormat::wmf:
        EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xD7);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryFormat, ExportTest,
    ::testing::Values(Written{ImageFormat::png, "couleur"},
                      Written{ImageFormat::png, "transparent"}, Written{ImageFormat::jpg, "gris"},
                      Written{ImageFormat::bmp, "n && b"}, Written{ImageFormat::bmp, "transparent"},
                      Written{ImageFormat::svg, "couleur"}, Written{ImageFormat::pdf, "couleur"},
                      Written{ImageFormat::emf, "couleur"}, Written{ImageFormat::wmf, "couleur"}));

TEST_F(PainterTest, ClipboardCarriesImageSvgAndEmf) {
    GroupStyleTable styles;
    auto diagram = creer_diagramme("Symboles", DiagramData{nullptr, &styles, nullptr});
    const std::unique_ptr<QMimeData> data(donnees_presse_papier(*diagram, ExportSize{150, 150}));
    ASSERT_TRUE(data->hasImage());
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), QSize(150, 150));
    EXPECT_TRUE(data->data("image/svg+xml").startsWith("<?xml"));
    EXPECT_EQ(data->data("image/x-emf").mid(40, 4), QByteArray(" EMF"));
}

TEST_F(PainterTest, UnwritablePathIsReportedAndLeavesNothing) {
    test::ScratchDirectory dir;
    GroupStyleTable styles;
    auto diagram = creer_diagramme("Symboles", DiagramData{nullptr, &styles, nullptr});
    for (const ImageFormat format : {ImageFormat::png, ImageFormat::pdf, ImageFormat::svg}) {
        const auto path = dir.file("missing") / "graph.out";
        const auto error =
            exporter_dessin(*diagram, mode_fichier, format, path, ExportSize{100, 100});
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find(path.string()), std::string::npos) << *error;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(PainterTest, AbsurdSizesNeitherCrashNorHang) {
    test::ScratchDirectory dir;
    GroupStyleTable styles;
    styles.slot(1).taille = "1000000000";
    styles.slot(2).epaisseur = "-5";
    auto diagram = creer_diagramme("Symboles", DiagramData{nullptr, &styles, nullptr});
    diagram->set_option("Taille du titre", "2147483647");
    for (const ExportSize size : {ExportSize{0, 0}, ExportSize{1, 1}, ExportSize{INT_MAX, 5}}) {
        for (const ImageFormat format : {ImageFormat::png, ImageFormat::svg, ImageFormat::pdf}) {
            const auto error =
                exporter_dessin(*diagram, mode_fichier, format, dir.file("absurd.png"), size);
            if (size.width >= 1 && size.width <= 16000) {
                EXPECT_FALSE(error.has_value()) << *error;
            } else {
                EXPECT_TRUE(error.has_value());
            }
        }
    }
    const QImage tiny = dessiner_image(*diagram, mode_ecran, 0, 0, false);
    EXPECT_FALSE(tiny.isNull());
}

} // namespace
} // namespace velaqua::render
