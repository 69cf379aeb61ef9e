#include "base/diagnostics.hpp"
#include "chem/calculation_pass.hpp"
#include "io/line_reports.hpp"
#include "io/outcome_text.hpp"
#include "io/text_import.hpp"
#include "support/scratch_directory.hpp"
#include "table/decimal_separator.hpp"
#include "table/numbers.hpp"
#include "table/text_fields.hpp"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace velaqua {
namespace {

class TextImport : public ::testing::Test {
protected:
    void SetUp() override { set_separateur_decimal('.'); }

    TextImportResult import(const std::string& bytes, TextImportOptions options = {}) {
        options.correspondance = &correspondance;
        DiagnosticScope scope(diagnostics);
        return importer_texte(bytes, "test.txt", table, options);
    }
    std::string cell(int row, std::string_view column) {
        return ote_espaces(table.cell(row, table.find_column(column)));
    }
    double number(int row, std::string_view column) {
        return lire_nombre(table.cell(row, table.find_column(column)));
    }

    test::ScratchDirectory dir;
    Correspondance correspondance;
    Diagnostics diagnostics;
    AnalysisTable table;
};

TEST_F(TextImport, LaboratoryTabFile) {
    const std::string text =
        "Rapport d'analyses\r\n"
        "Lieu\tVals-les-Bains\r\n"
        "#unit=mg/L\r\n"
        "\r\n"
        "Nom\tCa++ (mg/L)\tMagnésium\tHCO3-\tConductivité à 25°C\tSO4--\tNO3-\tCl\tpH\tDate\t\t\r\n"
        "P1\t12,5\t3.2\t<0,5\t450\t\t1 234,5\t7\t7.2\t12.05.2020\t\t\r\n"
        "\t99\t99\t99\t99\t99\t99\t99\t99\t\t\t\r\n"
        "P2\t1.234,5\t\t200\t\t5\t\t\t\t\t\t\r\n";
    const auto result = import(text);
    ASSERT_TRUE(result.importe) << diagnostics.joined();
    EXPECT_TRUE(result.unite_du_fichier);
    EXPECT_EQ(result.titre_lieu, "Vals-les-Bains");
    ASSERT_EQ(table.analysis_count(), 2);
    EXPECT_EQ(cell(1, "Nom"), "P1");
    EXPECT_EQ(cell(2, "Nom"), "P2");
    EXPECT_DOUBLE_EQ(number(1, "Ca"), 12.5);
    EXPECT_DOUBLE_EQ(number(1, "Mg"), 3.2);
    EXPECT_DOUBLE_EQ(number(1, "HCO3"), 0.5);
    EXPECT_EQ(cell(1, "HCO3"), "<0.5");
    EXPECT_DOUBLE_EQ(number(1, "c25°C"), 450);
    EXPECT_EQ(cell(1, "SO4"), "");
    EXPECT_DOUBLE_EQ(number(2, "SO4"), 5);
    EXPECT_DOUBLE_EQ(number(1, "Cl"), 7);
    EXPECT_DOUBLE_EQ(number(1, "pH"), 7.2);
    EXPECT_DOUBLE_EQ(number(2, "Ca"), 1234.5);
    EXPECT_EQ(cell(1, "Date"), "12.05.2020");
    EXPECT_EQ(cell(1, "Stat"), "oui");
    EXPECT_EQ(cell(2, "n"), "2");
    EXPECT_EQ(cell(1, "Groupe"), "1");
    EXPECT_EQ(dir.read("~tmp_tab0.txt"), text);
    EXPECT_FALSE(dir.read("~tmp_tab.txt").empty());
}

// Columns the table has no place for (a year, the driller's name) are named to the user rather
// than dropped without a word; the columns read are not.
TEST_F(TextImport, ColumnsLeftOutAreNamed) {
    const auto result = import("Nom\tCa\tAnnée\tForeur\r\nP1\t12\t2001\tDupont\r\n");
    ASSERT_TRUE(result.importe) << diagnostics.joined();
    const std::string said = diagnostics.joined();
    EXPECT_NE(said.find("Année, Foreur"), std::string::npos) << said;
    EXPECT_EQ(said.find("Ca,"), std::string::npos) << said;
}

TEST_F(TextImport, MeasuredTdsStaysBesideTheCalculatedOne) {
    // Comma-separated, as the Liu et al. (2021) table: the laboratory's TDS of 1895.72 mg/L.
    const auto result =
        import("ID,ShortID,TDS,Ca,Mg,HCO3\r\n3702810206,W17,1895.72,63.76,70,460.06\r\n");
    ASSERT_TRUE(result.importe) << diagnostics.joined();
    EXPECT_EQ(cell(1, "TDSLab"), "1895.72");
    EXPECT_EQ(cell(1, "TDS"), "1895.72");
    // The calculation writes its own sum of the three ions into "TDS" only.
    {
        DiagnosticScope scope(diagnostics);
        calculer_tableau(table, CalculationOptions{}, SpeciesTable{}, ConstantsTable{});
    }
    EXPECT_LT(number(1, "TDS"), 600) << cell(1, "TDS");
    EXPECT_EQ(cell(1, "TDSLab"), "1895.72");
    // Without a TDS in the file there is nothing to keep.
    AnalysisTable other;
    {
        DiagnosticScope scope(diagnostics);
        importer_texte("Nom\tCa\r\nP1\t12\r\n", "t.txt", other, {});
    }
    EXPECT_LT(other.find_column("TDSLab"), 0);
}

TEST_F(TextImport, EveryLineEndAndEncoding) {
    struct Case {
        std::string name;
        std::string bytes;
    };
    const std::vector<Case> cases{
        {"CR LF", "Nom\tCa\tLibellé\r\nP1\t2\tFontaine\r\n"},
        {"LF", "Nom\tCa\tLibellé\nP1\t2\tFontaine\n"},
        {"CR", "Nom\tCa\tLibellé\rP1\t2\tFontaine\r"},
        {"Latin-1", "Nom\tCa\tLibell\xE9\r\nP1\t2\tFontaine\r\n"},
        {"UTF-8 BOM", "\xEF\xBB\xBFNom\tCa\tLibellé\r\nP1\t2\tFontaine\r\n"},
        {"semicolons", "Nom;Ca;Libellé\r\nP1;2,0;Fontaine\r\n"},
    };
    for (const auto& c : cases) {
        const auto result = import(c.bytes);
        ASSERT_TRUE(result.importe) << c.name << diagnostics.joined();
        EXPECT_EQ(table.analysis_count(), 1) << c.name;
        EXPECT_EQ(cell(1, "Nom"), "P1") << c.name;
        EXPECT_DOUBLE_EQ(number(1, "Ca"), 2) << c.name;
        EXPECT_EQ(cell(1, "Libellé"), "Fontaine") << c.name;
    }
}

TEST_F(TextImport, CodeWinsOverNameAndEmptyFirstHeaderIsN) {
    ASSERT_TRUE(import("\tNom\tCode\tCa\r\n7\tSource\tS-01\t3\r\n").importe);
    EXPECT_EQ(cell(1, "Nom"), "S-01");
    EXPECT_EQ(cell(1, "n"), "7");
}

TEST_F(TextImport, ConductivityInMillisiemens) {
    ASSERT_TRUE(import("Nom\tC.E. mS/cm\r\nP1\t1,25\r\n").importe) << diagnostics.joined();
    EXPECT_DOUBLE_EQ(number(1, "c25°C"), 1250);
}

TEST_F(TextImport, MilliequivalentsBecomeMilligrams) {
    TextImportOptions options;
    options.unite = ImportUnit::meq_l;
    options.especes = [](std::string_view species) -> std::optional<SpeciesData> {
        if (species == "Ca") {
            return SpeciesData{40.08, 2};
        }
        if (species == "SiO2") {
            return SpeciesData{60.08, 0};
        }
        return std::nullopt;
    };
    ASSERT_TRUE(import("Nom\tCa\tpH\tSiO2\r\nP1\t2\t7.5\t0.5\r\nP2\t0\t7\t\r\n", options).importe);
    EXPECT_EQ(cell(1, "Ca"), "40.080");
    EXPECT_DOUBLE_EQ(number(1, "pH"), 7.5);
    EXPECT_DOUBLE_EQ(number(1, "SiO2"), 30.04);
    EXPECT_EQ(cell(2, "Ca"), "");
    // The unit line of the file wins over the chosen unit.
    const auto result = import("#unit=mg/L\r\nNom\tCa\r\nP1\t2\r\n", options);
    EXPECT_EQ(result.unite, ImportUnit::mg_l);
    EXPECT_DOUBLE_EQ(number(1, "Ca"), 2);
}

TEST_F(TextImport, RealCommaSeparatedFile) {
    std::ifstream in(test::test_data("io/data_Liu_et_al_2021.csv"), std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const auto bytes = buffer.str();

    const auto guessed = import(bytes);
    ASSERT_TRUE(guessed.importe) << diagnostics.joined();
    EXPECT_EQ(table.analysis_count(), 378);
    EXPECT_EQ(cell(1, "Nom"), "W17");
    EXPECT_DOUBLE_EQ(number(1, "pH"), 8);
    EXPECT_DOUBLE_EQ(number(1, "TDS"), 1895.72);
    EXPECT_DOUBLE_EQ(number(1, "Ca"), 63.76);
    EXPECT_DOUBLE_EQ(number(1, "Mg"), 70);
    EXPECT_DOUBLE_EQ(number(1, "K"), 20.5);
    EXPECT_DOUBLE_EQ(number(1, "Na"), 405); // not the "KNa" column
    EXPECT_DOUBLE_EQ(number(1, "Cl"), 271.32);
    EXPECT_DOUBLE_EQ(number(1, "SO4"), 588.18);
    EXPECT_DOUBLE_EQ(number(1, "HCO3"), 460.06);
    EXPECT_DOUBLE_EQ(number(1, "NO3"), 0.1);
    EXPECT_DOUBLE_EQ(number(1, "F"), 0.65);
    EXPECT_EQ(cell(1, "n"), "1");
    EXPECT_NE(diagnostics.joined().find("ShortID"), std::string::npos);

    TextImportOptions named;
    named.colonne_nom = "id";
    ASSERT_TRUE(import(bytes, named).importe);
    EXPECT_EQ(cell(1, "Nom"), "3702810206");

    TextImportOptions refused;
    refused.confirmer = [](const std::string&) { return false; };
    EXPECT_FALSE(import(bytes, refused).importe);
    EXPECT_EQ(cell(1, "Nom"), "3702810206");
}

TEST_F(TextImport, QuotedCommaFieldsAndThousands) {
    ASSERT_TRUE(import("Sample,Libellé,Ca\r\n\"P, 1\",\"say \"\"x\"\"\",\"1,234.5\"\r\n").importe)
        << diagnostics.joined();
    EXPECT_EQ(cell(1, "Nom"), "P, 1");
    EXPECT_EQ(cell(1, "Libellé"), "say \"x\"");
    EXPECT_DOUBLE_EQ(number(1, "Ca"), 1234.5);
}

struct QuotedLineBreakCase {
    const char* what;
    std::string bytes;
};

// A spreadsheet saves a cell holding a line break between quotes: the cell stays one cell
// (its break becomes a space) and the next sample keeps its own row.
TEST_F(TextImport, AQuotedCellMayHoldALineBreak) {
    const QuotedLineBreakCase cases[] = {
        {"semicolons", "Nom;Libellé;Ca\r\nP1;\"Source\r\ndu bois\";12,5\r\nP2;Puits;3\r\n"},
        {"tabs", "Nom\tLibellé\tCa\nP1\t\"Source\ndu bois\"\t12.5\nP2\tPuits\t3\n"},
        {"commas", "Sample,Libellé,Ca\r\nP1,\"Source\rdu bois\",12.5\r\nP2,Puits,3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        diagnostics = Diagnostics();
        ASSERT_TRUE(import(c.bytes).importe) << diagnostics.joined();
        ASSERT_EQ(table.analysis_count(), 2);
        EXPECT_EQ(cell(1, "Libellé"), "Source du bois");
        EXPECT_DOUBLE_EQ(number(1, "Ca"), 12.5);
        EXPECT_EQ(cell(2, "Nom"), "P2");
        EXPECT_DOUBLE_EQ(number(2, "Ca"), 3);
    }
}

TEST_F(TextImport, AnUnterminatedQuoteNamesItsLineAndReadsNothing) {
    table.set_analysis_count(1);
    table.set_cell(1, 1, "keep");
    EXPECT_FALSE(import("Nom;Ca\r\nP1;1\r\n\"P2;2\r\nP3;3\r\n").importe);
    EXPECT_NE(diagnostics.joined().find(lieu_ligne("test.txt", 2)), std::string::npos)
        << diagnostics.joined();
    EXPECT_EQ(table.cell(1, 1), "keep");
}

TEST_F(TextImport, BadInputLeavesTheTableAndSaysWhy) {
    const std::vector<std::string> bad{
        "",
        "\r\n\r\n# \r\n",
        std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
        "Nom sans tabulation\r\nP1 12\r\n",
        "a\tb\r\n1\t2\r\n",
    };
    for (const auto& bytes : bad) {
        table.set_analysis_count(1);
        table.set_cell(1, 1, "keep");
        diagnostics = Diagnostics();
        EXPECT_FALSE(import(bytes).importe);
        EXPECT_TRUE(diagnostics.has_errors()) << bytes;
        EXPECT_EQ(table.analysis_count(), 1);
        EXPECT_EQ(table.cell(1, 1), "keep");
    }
}

TEST_F(TextImport, ALineWhoseFieldCountDiffersNamesItsLineAndBothCounts) {
    // Line 1 is a preamble, line 3 is blank: the numbers are those of the file.
    ASSERT_TRUE(
        import("Analyses\r\nNom\tCa\tMg\r\n\r\nP1\t1\r\nP2\t1\t2\t3\r\nP3\t1\t2\r\n").importe);
    EXPECT_EQ(table.analysis_count(), 3);
    EXPECT_DOUBLE_EQ(number(2, "Mg"), 2);
    const auto said = diagnostics.joined();
    EXPECT_NE(said.find(lieu_ligne("test.txt", 3) + " : 2 "), std::string::npos) << said;
    EXPECT_NE(said.find(lieu_ligne("test.txt", 4) + " : 4 "), std::string::npos) << said;
    EXPECT_EQ(said.find(line_word() + " 6"), std::string::npos) << said;
    EXPECT_NE(said.find(" 3,"), std::string::npos) << said; // the header's count
}

TEST_F(TextImport, HugeCellAndHugeLine) {
    const std::string big(100000, 'x');
    ASSERT_TRUE(import("Nom\tLibellé\r\nP1\t" + big + "\r\n").importe);
    EXPECT_EQ(cell(1, "Libellé"), big);
    ASSERT_TRUE(import("Nom\tCa\r\nP1\t" + std::string(1000000, ',') + "\r\n").importe);
    EXPECT_EQ(table.analysis_count(), 1);
    diagnostics = Diagnostics();
    EXPECT_FALSE(import(std::string(1000000, ',')).importe);
}

TEST_F(TextImport, ProgressIsReportedPerColumn) {
    std::vector<std::string> seen;
    TextImportOptions options;
    options.progression = [&](int done, int total, std::string_view name) {
        EXPECT_EQ(total, 48);
        seen.push_back(std::to_string(done) + std::string(name));
    };
    ASSERT_TRUE(import("Nom\tCa\r\nP1\t1\r\n", options).importe);
    ASSERT_EQ(seen.size(), 48u);
    EXPECT_EQ(seen.front(), "1n");
    EXPECT_EQ(seen.back(), "48TAC");
}

TEST(UniteDuFichier, ReadsTheUnitLine) {
    EXPECT_EQ(unite_du_fichier("x\n#unit= meq/L \nNom"), ImportUnit::meq_l);
    EXPECT_EQ(unite_du_fichier("#unit=ppm\n"), std::nullopt);
    EXPECT_EQ(unite_du_fichier("Nom\tCa\n"), std::nullopt);
}

} // namespace
} // namespace velaqua
