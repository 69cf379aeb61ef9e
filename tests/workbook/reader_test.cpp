#include "io/workbook/workbook.hpp"
#include "io/workbook/xls_formulas.hpp"
#include "support/scratch_directory.hpp"
#include "workbook/zip_builder.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace velaqua {
namespace {

using test::test_data;

struct ExpectedCell {
    int row;
    int column;
    const char* text;
};

// The same workbook saved by LibreOffice in the three formats (tests/data/workbook/src).
class OfficeWorkbook : public ::testing::TestWithParam<const char*> {};

TEST_P(OfficeWorkbook, ReadsCellsAsTheSuiteShowsThem) {
    const std::string file = GetParam();
    const bool xls = file.ends_with(".xls");
    const auto result = lire_classeur(test_data("workbook/" + file));
    ASSERT_TRUE(result.ok()) << result.error;
    const Workbook& book = *result.workbook;
    ASSERT_EQ(book.sheet_names(), (std::vector<std::string>{"Valeurs", "Deuxième feuille"}));

    const Worksheet& sheet = book.sheets[0];
    const ExpectedCell expected[] = {
        {1, 1, "texte"},
        {1, 2, "0.1"},
        {1, 3, "12/03/2024"},
        {1, 6, "0.05"},
        {1, 7, "10:30:00"},
        {2, 1, "fusion"},
        {2, 2, ""},
        {2, 3, "à droite"},
        {3, 1, ""},
        {6, 1, "après vide"},
        {6, 2, "1234567.891"},
        {6, 3, "-2.5E-07"},
        {6, 4, "12,5"},
        {6, 5, "Débit µS/cm"},
        {7, 1, ""},
        {0, 1, ""},
        {1, 0, ""},
        {-5, 2, ""},
    };
    for (const auto& cell : expected) {
        EXPECT_EQ(sheet.text(cell.row, cell.column), cell.text)
            << "row " << cell.row << " col " << cell.column;
    }
    EXPECT_EQ(sheet.last_row(), 6);
    EXPECT_EQ(sheet.last_column(), 7);
    EXPECT_EQ(book.sheets[1].text(1, 2), "42");

    EXPECT_EQ(sheet.text(1, 4), "VRAI");
    EXPECT_EQ(sheet.text(1, 5), "0.3"); // stored result of =B1*3
    // LibreOffice stores 0 as the result of a text formula in .xls: it reads empty rather
    // than as that 0.
    EXPECT_EQ(sheet.text(6, 6), xls ? "" : "1234567.891x");
    ASSERT_EQ(sheet.merged().size(), 1U);
    EXPECT_EQ(sheet.merged()[0], (MergedRange{2, 1, 3, 2}));
    EXPECT_TRUE(book.sheets[1].merged().empty());
}

INSTANTIATE_TEST_SUITE_P(Formats, OfficeWorkbook,
                         ::testing::Values("lecture.xlsx", "lecture.ods", "lecture.xls"));

class LongSheet : public ::testing::TestWithParam<const char*> {};

// 30 data rows and one cell on the last row a sheet can have: only 61 cells are stored.
TEST_P(LongSheet, StoresOnlyTheFilledCells) {
    const auto result = lire_classeur(test_data(std::string("workbook/") + GetParam()));
    ASSERT_TRUE(result.ok()) << result.error;
    const Worksheet& sheet = result.workbook->sheets.at(0);
    EXPECT_EQ(sheet.cell_count(), 61U);
    EXPECT_EQ(sheet.last_row(), 1'048'576);
    EXPECT_EQ(sheet.text(30, 2), "30.5");
    EXPECT_EQ(sheet.text(1'048'576, 1), "fin");
}

INSTANTIATE_TEST_SUITE_P(Formats, LongSheet, ::testing::Values("longue.xlsx", "longue.ods"));

std::string sheet_xml(const std::string& rows, const std::string& extra = {}) {
    return R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" +
           rows + "</sheetData>" + extra + "</worksheet>";
}

std::string ods_content(const std::string& table_body) {
    return R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
           R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" )"
           R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet>)"
           R"(<table:table table:name="T">)" +
           table_body +
           "</table:table></office:spreadsheet></office:body></office:document-content>";
}

TEST(WorkbookReader, ReadsInlineStringsRichTextAndCellsWithoutReferences) {
    test::ScratchDirectory dir;
    const std::string shared =
        R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
        R"(<si><r><t>Ca</t></r><r><t xml:space="preserve">++ </t></r><rPh><t>x</t></rPh></si></sst>)";
    test::write_zip(
        dir.file("a.xlsx"),
        test::minimal_xlsx(
            sheet_xml(R"(<row><c t="s"><v>0</v></c><c t="inlineStr"><is><t>Nom</t></is></c>)"
                      R"(<c><v>0.30000000000000004</v></c><c t="e"><v>#DIV/0!</v></c></row>)"
                      R"(<row r="4"><c r="C4" t="b"><v>0</v></c><c><v>7</v></c></row>)"),
            shared));
    const auto result = lire_classeur(dir.file("a.xlsx"));
    ASSERT_TRUE(result.ok()) << result.error;
    const Worksheet& sheet = result.workbook->sheets[0];
    EXPECT_EQ(sheet.text(1, 1), "Ca++ ");
    EXPECT_EQ(sheet.text(1, 2), "Nom");
    EXPECT_EQ(sheet.text(1, 3), "0.3");
    EXPECT_EQ(sheet.text(1, 4), "#DIV/0!");
    EXPECT_EQ(sheet.text(4, 3), "FAUX");
    EXPECT_EQ(sheet.text(4, 4), "7");
}

TEST(WorkbookReader, OdsRepeatsFilledCellsAndSkipsNotes) {
    test::ScratchDirectory dir;
    test::write_zip(
        dir.file("a.ods"),
        test::minimal_ods(ods_content(
            R"(<table:table-row table:number-rows-repeated="2"><table:table-cell table:number-columns-repeated="3" )"
            R"(office:value-type="float" office:value="2"><text:p>2,00</text:p></table:table-cell></table:table-row>)"
            R"(<table:table-row><table:table-cell><office:annotation><text:p>note</text:p></office:annotation>)"
            R"(<text:p>a<text:s text:c="2"/>b</text:p><text:p>c</text:p></table:table-cell></table:table-row>)")));
    const auto result = lire_classeur(dir.file("a.ods"));
    ASSERT_TRUE(result.ok()) << result.error;
    const Worksheet& sheet = result.workbook->sheets[0];
    EXPECT_EQ(sheet.cell_count(), 7U);
    EXPECT_EQ(sheet.text(2, 3), "2");
    EXPECT_EQ(sheet.text(3, 1), "a  b\nc");
}

struct BadInput {
    const char* label;
    std::function<void(const test::ScratchDirectory&)> make; // writes "in.bin"
    WorkbookLimits limits;
    const char* message_part;
};

void write_bytes(const test::ScratchDirectory& dir, const std::string& bytes) {
    dir.write("in.bin", bytes);
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

WorkbookLimits small_limits() {
    WorkbookLimits limits;
    limits.max_shared_strings = 100;
    limits.max_part_bytes = 1U << 20U;
    limits.max_cells = 1000;
    return limits;
}

std::vector<BadInput> bad_inputs() {
    const auto xlsx = [](std::string sheet, std::string shared = {}) {
        return [=](const test::ScratchDirectory& dir) {
            test::write_zip(dir.file("in.bin"), test::minimal_xlsx(sheet, shared));
        };
    };
    std::string many_strings =
        R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";
    for (int i = 0; i < 200; ++i) {
        many_strings += "<si><t>s" + std::to_string(i) + "</t></si>";
    }
    many_strings += "</sst>";
    std::string huge_rows;
    for (int i = 1; i <= 1100; ++i) {
        huge_rows += "<row r=\"" + std::to_string(i) + "\"><c><v>1</v></c></row>";
    }
    const std::string bomb =
        R"(<?xml version="1.0"?><!DOCTYPE lolz [<!ENTITY lol "lol"><!ENTITY lol2 "&lol;&lol;&lol;&lol;">]>)"
        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row>)"
        R"(<c t="inlineStr"><is><t>&lol2;</t></is></c></row></sheetData></worksheet>)";
    std::string ole2_encrypted("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    ole2_encrypted += std::string(500, '\0');
    for (const char c : std::string("EncryptedPackage")) {
        ole2_encrypted += c;
        ole2_encrypted += '\0';
    }
    std::string ole2_broken("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    ole2_broken += std::string(100, 'x');
    return {
        {"text file",
         [](const auto& d) { write_bytes(d, "Nom\tCa\nA\t1\n"); },
         {},
         "n'est pas un classeur"},
        {"empty file", [](const auto& d) { write_bytes(d, ""); }, {}, "n'est pas un classeur"},
        {"truncated zip",
         [](const auto& d) {
             const std::string whole = read_file(test_data("workbook/lecture.xlsx"));
             write_bytes(d, whole.substr(0, whole.size() / 2));
         },
         {},
         "endommagé"},
        {"zip of something else",
         [](const auto& d) {
             test::write_zip(d.file("in.bin"), {{"readme.txt", "hello"}});
         },
         {},
         "n'est pas un classeur"},
        {"odf text document",
         [](const auto& d) {
             test::write_zip(d.file("in.bin"),
                             {{"mimetype", "application/vnd.oasis.opendocument.text"}});
         },
         {},
         "n'est pas un classeur"},
        {"entity bomb", xlsx(bomb), {}, "DOCTYPE"},
        {"huge shared-string table", xlsx(sheet_xml(""), many_strings), small_limits(),
         "chaînes partagées"},
        {"too many cells", xlsx(sheet_xml(huge_rows)), small_limits(), "cellules"},
        {"part inflating past the cap",
         xlsx(sheet_xml("<row>" + std::string(2U << 20U, ' ') + "</row>")), small_limits(),
         "au-delà"},
        {"row beyond the sheet",
         xlsx(sheet_xml(R"(<row><c r="A1048577"><v>1</v></c></row>)")),
         {},
         "dimensions"},
        {"column beyond the sheet",
         xlsx(sheet_xml(R"(<row><c r="XFE1"><v>1</v></c></row>)")),
         {},
         "dimensions"},
        {"bad reference", xlsx(sheet_xml(R"(<row><c r="12"><v>1</v></c></row>)")), {}, "référence"},
        {"shared string out of range",
         xlsx(sheet_xml(R"(<row><c t="s"><v>5</v></c></row>)")),
         {},
         "chaîne partagée"},
        {"malformed xml", xlsx("<worksheet><sheetData><row></sheetData>"), {}, "XML invalide"},
        {"missing sheet part",
         [](const auto& d) {
             auto parts = test::minimal_xlsx(sheet_xml(""));
             std::erase_if(parts,
                           [](const auto& p) { return p.first == "xl/worksheets/sheet1.xml"; });
             test::write_zip(d.file("in.bin"), parts);
         },
         {},
         "absente"},
        {"ods row repeated past the sheet",
         [](const auto& d) {
             test::write_zip(
                 d.file("in.bin"),
                 test::minimal_ods(ods_content(
                     R"(<table:table-row table:number-rows-repeated="2000000"><table:table-cell )"
                     R"(office:value-type="string"><text:p>x</text:p></table:table-cell></table:table-row>)")));
         },
         {},
         "ligne au-delà"},
        {"ods cell repeated a billion times",
         [](const auto& d) {
             test::write_zip(
                 d.file("in.bin"),
                 test::minimal_ods(ods_content(
                     R"(<table:table-row><table:table-cell table:number-columns-repeated="1000000000" )"
                     R"(office:value-type="string"><text:p>x</text:p></table:table-cell></table:table-row>)")));
         },
         {},
         "colonne au-delà"},
        {"encrypted ods",
         [](const auto& d) {
             auto parts = test::minimal_ods(ods_content(""));
             parts.emplace_back(
                 "META-INF/manifest.xml",
                 R"(<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0">)"
                 R"(<manifest:file-entry><manifest:encryption-data/></manifest:file-entry></manifest:manifest>)");
             test::write_zip(d.file("in.bin"), parts);
         },
         {},
         "mot de passe"},
        {"encrypted xlsx",
         [=](const auto& d) { write_bytes(d, ole2_encrypted); },
         {},
         "mot de passe"},
        {"broken xls",
         [=](const auto& d) { write_bytes(d, ole2_broken); },
         {},
         "ne peut pas être lu"},
    };
}

TEST(WorkbookReader, RefusesBadInputWithAClearMessage) {
    for (const auto& bad : bad_inputs()) {
        SCOPED_TRACE(bad.label);
        test::ScratchDirectory dir;
        bad.make(dir);
        const auto result = lire_classeur(dir.file("in.bin"), bad.limits);
        ASSERT_FALSE(result.ok());
        EXPECT_NE(result.error.find(bad.message_part), std::string::npos) << result.error;
        EXPECT_NE(result.error.find("in.bin"), std::string::npos) << result.error;
    }
}

// Every cut of a real .xls either reads or is refused with a message.
TEST(WorkbookReader, TruncatedXlsNeverCrashes) {
    test::ScratchDirectory dir;
    const std::string whole = read_file(test_data("workbook/lecture.xls"));
    for (std::size_t length = 0; length < whole.size(); length += 97) {
        const std::string cut = whole.substr(0, length);
        const std::vector<std::uint8_t> bytes(cut.begin(), cut.end());
        const auto complements = lire_complements_xls(bytes, 1000);
        EXPECT_LE(complements.cellules.size(), 3U);
        EXPECT_LE(complements.fusions.size(), 1U);
        dir.write("cut.xls", cut);
        const auto result = lire_classeur(dir.file("cut.xls"));
        EXPECT_TRUE(result.ok() || !result.error.empty()) << length;
    }
}

TEST(WorkbookReader, MissingFileIsNamed) {
    const auto result = lire_classeur("/nonexistent/dir/x.xlsx");
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error.find("introuvable"), std::string::npos);
}

TEST(WorkbookReader, DetectsTheFormatFromTheContentNotTheName) {
    const auto bytes_of = [](const std::string& name) {
        const std::string text = read_file(test_data("workbook/" + name));
        return std::vector<std::uint8_t>(text.begin(), text.end());
    };
    EXPECT_EQ(detecter_format(bytes_of("lecture.xlsx")), WorkbookFormat::xlsx);
    EXPECT_EQ(detecter_format(bytes_of("lecture.ods")), WorkbookFormat::ods);
    EXPECT_EQ(detecter_format(bytes_of("lecture.xls")), WorkbookFormat::xls);
    EXPECT_EQ(detecter_format(bytes_of("src/lecture.fods")), WorkbookFormat::unknown);

    const auto in_memory = lire_classeur_memoire(bytes_of("lecture.ods"), "lecture.ods");
    ASSERT_TRUE(in_memory.ok()) << in_memory.error;
    EXPECT_EQ(in_memory.workbook->sheets[0].text(1, 2), "0.1");
}

} // namespace
} // namespace velaqua
