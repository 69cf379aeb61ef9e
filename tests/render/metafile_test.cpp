// EMF and WMF files read back record by record, independently of the writer.

#include "diagrams/common/group_styles.hpp"
#include "diagrams/registry.hpp"
#include "random_drawing.hpp"
#include "render/metafile_canvas.hpp"
#include "support/scratch_directory.hpp"

#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <uemf.h>
#include <uemf_safe.h>
#include <uwmf.h>

namespace velaqua::render {
namespace {

std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::uint32_t u32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

std::uint16_t u16(const std::string& bytes, std::size_t at) {
    std::uint16_t value = 0;
    std::memcpy(&value, bytes.data() + at, 2);
    return value;
}

std::int32_t i32(const std::string& bytes, std::size_t at) {
    return static_cast<std::int32_t>(u32(bytes, at));
}

struct EmfRecord {
    std::uint32_t type;
    std::size_t offset;
};

// Walks an EMF; every record must be well-formed for libUEMF's own safety checks.
std::vector<EmfRecord> emf_records(const std::string& bytes) {
    std::vector<EmfRecord> records;
    std::size_t at = 0;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t type = u32(bytes, at);
        const std::uint32_t size = u32(bytes, at + 4);
        EXPECT_GE(size, 8u);
        EXPECT_EQ(size % 4, 0u);
        EXPECT_LE(at + size, bytes.size());
        if (size < 8 || size % 4 != 0 || at + size > bytes.size()) {
            break;
        }
        std::string record = bytes.substr(at, size);
        EXPECT_NE(U_emf_record_safe(record.data()), 0) << "record " << records.size();
        records.push_back({type, at});
        at += size;
        if (type == U_EMR_EOF) {
            break;
        }
    }
    EXPECT_EQ(at, bytes.size()) << "nothing after the end record";
    return records;
}

struct Drawing {
    std::string diagram = "Symboles";
    std::string couleur = "couleur";
    ExportSize size{1502, 1502};
    GroupStyleTable styles;
};

std::string render(const Drawing& drawing, ImageFormat format, const test::ScratchDirectory& dir) {
    GroupStyleTable styles = drawing.styles;
    auto diagram = creer_diagramme(drawing.diagram, DiagramData{nullptr, &styles, nullptr});
    diagram->set_option("Couleur", drawing.couleur);
    const auto path = dir.file(std::string("out") + std::string(extension_format(format)));
    const auto error = ecrire_metafile(*diagram, mode_fichier, format, path, drawing.size);
    EXPECT_FALSE(error.has_value()) << *error;
    return read_bytes(path);
}

TEST(EmfFile, HeaderRecordsAndEndAreConsistent) {
    test::ScratchDirectory dir;
    const std::string bytes = render(Drawing{}, ImageFormat::emf, dir);
    const auto records = emf_records(bytes);
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records.front().type, static_cast<std::uint32_t>(U_EMR_HEADER));
    EXPECT_EQ(records.back().type, static_cast<std::uint32_t>(U_EMR_EOF));
    EXPECT_EQ(u32(bytes, 40), 0x464D4520u) << "EMF signature";
    EXPECT_EQ(u32(bytes, 48), bytes.size()) << "nBytes";
    EXPECT_EQ(u32(bytes, 52), records.size()) << "nRecords";
    EXPECT_EQ(i32(bytes, 16), 1501) << "bounds right";
    EXPECT_EQ(i32(bytes, 20), 1501) << "bounds bottom";
    // The description holds "Velaqua" in UTF-16.
    const std::uint32_t count = u32(bytes, 60);
    const std::uint32_t offset = u32(bytes, 64);
    ASSERT_GE(count, 8u);
    std::string description;
    for (std::uint32_t i = 0; i < 7; ++i) {
        description += static_cast<char>(u16(bytes, offset + 2 * i));
    }
    EXPECT_EQ(description, "Velaqua");

    std::size_t polygons = 0;
    std::size_t texts = 0;
    for (const EmfRecord& record : records) {
        polygons += record.type == U_EMR_POLYGON || record.type == U_EMR_ELLIPSE;
        texts += record.type == U_EMR_EXTTEXTOUTW;
    }
    EXPECT_EQ(polygons, 30u) << "one shape per group symbol";
    EXPECT_EQ(texts, 32u) << "title, 30 captions, the rotated word";
}

// The boxes of the EMR_RECTANGLE records.
std::vector<std::array<std::int32_t, 4>> emf_rectangles(const std::string& bytes) {
    std::vector<std::array<std::int32_t, 4>> boxes;
    for (const EmfRecord& record : emf_records(bytes)) {
        if (record.type == U_EMR_RECTANGLE) {
            boxes.push_back({i32(bytes, record.offset + 8), i32(bytes, record.offset + 12),
                             i32(bytes, record.offset + 16), i32(bytes, record.offset + 20)});
        }
    }
    return boxes;
}

TEST(EmfFile, TransparentModeHasNoBackgroundRectangle) {
    test::ScratchDirectory dir;
    const std::array<std::int32_t, 4> background{0, 0, 1503, 1503};
    const auto opaque = emf_rectangles(render(Drawing{}, ImageFormat::emf, dir));
    EXPECT_NE(std::find(opaque.begin(), opaque.end(), background), opaque.end());
    Drawing transparent;
    transparent.couleur = "transparent";
    const auto none = emf_rectangles(render(transparent, ImageFormat::emf, dir));
    EXPECT_EQ(std::find(none.begin(), none.end(), background), none.end());
}

TEST(EmfFile, HollowSymbolsAreWrittenInMaskMode) {
    test::ScratchDirectory dir;
    Drawing drawing;
    drawing.styles.slot(1).plein = "";
    const std::string bytes = render(drawing, ImageFormat::emf, dir);
    std::vector<std::uint32_t> modes;
    for (const EmfRecord& record : emf_records(bytes)) {
        if (record.type == U_EMR_SETROP2) {
            modes.push_back(u32(bytes, record.offset + 8));
        }
    }
    EXPECT_NE(std::find(modes.begin(), modes.end(), static_cast<std::uint32_t>(U_R2_MASKPEN)),
              modes.end());
    EXPECT_NE(std::find(modes.begin(), modes.end(), static_cast<std::uint32_t>(U_R2_COPYPEN)),
              modes.end());
}

TEST(WmfFile, PlaceableHeaderAndRecordsAreConsistent) {
    test::ScratchDirectory dir;
    const std::string bytes = render(Drawing{}, ImageFormat::wmf, dir);
    ASSERT_GT(bytes.size(), 40u);
    EXPECT_EQ(u32(bytes, 0), 0x9AC6CDD7u) << "placeable key";
    std::uint16_t checksum = 0;
    for (std::size_t i = 0; i < 10; ++i) {
        checksum ^= u16(bytes, 2 * i);
    }
    EXPECT_EQ(u16(bytes, 20), checksum);
    EXPECT_EQ(static_cast<std::int16_t>(u16(bytes, 10)), 1502) << "bounding box right";
    EXPECT_EQ(static_cast<std::int16_t>(u16(bytes, 12)), 1502) << "bounding box bottom";
    EXPECT_EQ(u16(bytes, 14), 96) << "units per inch";

    U_WMRPLACEABLE placeable;
    U_WMRHEADER header;
    EXPECT_GT(wmfheader_get(bytes.data(), bytes.data() + bytes.size(), &placeable, &header), 0);

    const std::size_t start = 22;
    EXPECT_EQ(u16(bytes, start + 2), 9) << "header size in words";
    EXPECT_EQ(static_cast<std::size_t>(u32(bytes, start + 6)) * 2 + start, bytes.size())
        << "file size in words";
    std::size_t at = start + 18;
    std::uint32_t largest = 0;
    bool ended = false;
    while (at + 6 <= bytes.size()) {
        const std::uint32_t words = u32(bytes, at);
        ASSERT_GE(words, 3u);
        ASSERT_LE(at + words * 2, bytes.size());
        largest = std::max(largest, words);
        if (u16(bytes, at + 4) == 0) {
            ended = true;
            at += words * 2;
            break;
        }
        at += words * 2;
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(at, bytes.size());
    EXPECT_LE(largest, u32(bytes, start + 12)) << "largest record";
    EXPECT_EQ(u16(bytes, start + 10), 4)
        << "object slots: pen, brush and font, and the next one before the old is deleted";
}

TEST(WmfFile, ThirdPartyReaderAcceptsIt) {
#ifndef WMF2SVG_PROGRAM
    GTEST_SKIP() << "wmf2svg (libwmf-bin) not installed";
#else
    test::ScratchDirectory dir;
    Drawing drawing;
    drawing.styles.slot(3).plein = "";
    drawing.styles.slot(4).croix = "x";
    render(drawing, ImageFormat::wmf, dir);
    const std::string command = std::string(WMF2SVG_PROGRAM) + " -o '" +
                                dir.file("out.svg").string() + "' '" +
                                dir.file("out.wmf").string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    const std::string svg = read_bytes(dir.file("out.svg"));
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    EXPECT_NE(svg.find("polygon"), std::string::npos);
#endif
}

TEST(MetafileExport, UnwritablePathIsReportedAndLeavesNothing) {
    test::ScratchDirectory dir;
    GroupStyleTable styles;
    auto diagram = creer_diagramme("Symboles", DiagramData{nullptr, &styles, nullptr});
    for (const auto& path : {dir.file("missing") / "graph.emf", dir.path()}) {
        const auto error =
            ecrire_metafile(*diagram, mode_fichier, ImageFormat::emf, path, ExportSize{200, 200});
        ASSERT_TRUE(error.has_value()) << path;
        EXPECT_NE(error->find(path.string()), std::string::npos) << *error;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 0u) << "no temporary file left behind";
}

TEST(MetafileExport, AbsurdSizesAndStylesStillGiveValidFiles) {
    test::ScratchDirectory dir;
    Drawing drawing;
    drawing.styles.slot(1).taille = "-40";
    drawing.styles.slot(2).taille = "2000000000";
    drawing.styles.slot(3).epaisseur = "99999";
    drawing.styles.slot(4).legende = std::string(20000, 'w');
    drawing.styles.slot(5).legende = "\xff\xfe invalid UTF-8 \xe9";
    for (const ExportSize size : {ExportSize{0, 0}, ExportSize{1, 1}, ExportSize{-5, 30},
                                  ExportSize{40000, 3}, ExportSize{INT_MAX, INT_MAX}}) {
        drawing.size = size;
        emf_records(render(drawing, ImageFormat::emf, dir));
        EXPECT_EQ(u32(render(drawing, ImageFormat::wmf, dir), 0), 0x9AC6CDD7u);
    }
}

TEST(WmfFile, InterleavedMetafilesKeepTheirObjectCounts) {
    auto first = creer_metafile(ImageFormat::wmf, 100, 100, "");
    first->set_brush(Brush::solid(Rgb{1, 2, 3}));
    first->rectangle({0, 0, 10, 10});
    auto second = creer_metafile(ImageFormat::wmf, 100, 100, "");
    const std::vector<unsigned char> bytes = first->terminer();
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(u16(text, 22 + 10), 2) << "pen and brush, counted while another WMF was started";
    EXPECT_FALSE(second->terminer().empty());
}

TEST(MetafileCanvas, RandomExtremeDrawingGivesWellFormedFiles) {
    for (const ImageFormat format : {ImageFormat::emf, ImageFormat::wmf}) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            auto canvas = creer_metafile(format, 800, 600, "robustesse");
            test::random_drawing(*canvas, seed, 200);
            const std::vector<unsigned char> bytes = canvas->terminer();
            ASSERT_FALSE(bytes.empty()) << seed;
            if (format == ImageFormat::emf) {
                emf_records(std::string(bytes.begin(), bytes.end()));
            }
            EXPECT_TRUE(canvas->terminer().empty()) << "a finished metafile takes nothing more";
        }
    }
}

} // namespace
} // namespace velaqua::render
