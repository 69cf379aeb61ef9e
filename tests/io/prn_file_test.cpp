// Analyser printouts: the fixtures in tests/data/io/prn/ follow the two layouts an analyser
// prints (quoted comma text with one block per element, or tab-separated lines), with samples,
// standards, a dilution marker, an end-of-file dilution list, an "OVER" result and a negative
// reading. Every expected value below is worked out by hand from the fixture's lines.
#include "io/outcome_text.hpp"
#include "io/prn_file.hpp"
#include "support/scratch_directory.hpp"
#include "table/analysis_table.hpp"
#include "table/numbers.hpp"
#include "table/text_fields.hpp"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velaqua {
namespace {

const std::filesystem::path comma_file = test::test_data("io/prn/cations_virgules.prn");
const std::filesystem::path tab_file = test::test_data("io/prn/cations_tabulation.prn");

/// The table a reading gives, cells by (name, column), trimmed.
struct Filled {
    AnalysisTable table;
    std::string cell(int row, std::string_view column) const {
        return ote_espaces(table.cell(row, table.find_column(column)));
    }
    int row_of(std::string_view name) const {
        for (int r = 1; r <= table.analysis_count(); ++r) {
            if (cell(r, "Nom") == name) {
                return r;
            }
        }
        return -1;
    }
};

Filled read(const std::filesystem::path& path, const PrnOptions& options) {
    const PrnLecture lecture = lire_prn(path, options);
    EXPECT_TRUE(lecture.outcome.ok()) << describe(lecture.outcome);
    Filled filled;
    remplir_table_prn(lecture, filled.table);
    return filled;
}

// The anion columns the earlier layout wrote dilutions into ("12 places to the right").
const std::vector<std::string> anion_columns{"H3O+", "HCO3", "CO3", "Cl", "PO4", "NO2", "HS-"};

void expect_anions_untouched(const Filled& filled) {
    for (int r = 1; r <= filled.table.analysis_count(); ++r) {
        for (const std::string& anion : anion_columns) {
            EXPECT_EQ(filled.cell(r, anion), "") << "row " << r << " column " << anion;
        }
    }
}

struct Expected {
    std::string name;
    std::map<std::string, std::string> cells; ///< "" means empty
};

void expect_rows(const Filled& filled, const std::vector<Expected>& rows) {
    ASSERT_EQ(filled.table.analysis_count(), static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        EXPECT_EQ(filled.cell(r, "Nom"), rows[i].name) << "row " << r;
        EXPECT_EQ(lire_entier(filled.cell(r, "n")), r);
        EXPECT_EQ(filled.cell(r, "XY"), "oui");
        for (const auto& [column, value] : rows[i].cells) {
            ASSERT_GE(filled.table.find_column(column), 0) << column;
            const std::string got = filled.cell(r, column);
            if (value.empty() || !est_nombre(value)) {
                EXPECT_EQ(got, value) << rows[i].name << " " << column;
            } else {
                EXPECT_NEAR(lire_nombre(got), lire_nombre(value), 1e-9)
                    << rows[i].name << " " << column << " holds \"" << got << "\"";
            }
        }
    }
}

// Samples only, dilution from the marker: P1 x10 reads 4.125 mg/L of Ca, so 41.25 in the
// sample; "p1 x10" in the Mg block is the same sample (letter case aside): 0.850 × 10 = 8.5;
// K 0.320 × 10 = 3.2. P2 has no marker (factor 1). P3's Ca is OVER: empty. P4's Mg reads
// -0.010: stored as 0. Standards (CAL ZERO, STANDARD 1, ETALON 2, DIST) make no row.
TEST(PrnFile, CommaLayoutSamplesWithMarkerDilution) {
    const Filled filled = read(comma_file, PrnOptions{});
    expect_rows(filled, {{"P1",
                          {{"Groupe", "1"},
                           {"Ca", "41.25"},
                           {"Mg", "8.5"},
                           {"K", "3.2"},
                           {"Ca dilution", "10"},
                           {"Mg dilution", "10"},
                           {"K dilution", "10"}}},
                         {"P2", {{"Ca", "12.5"}, {"Mg", "3.2"}, {"Ca dilution", "1"}, {"K", ""}}},
                         {"P3", {{"Ca", ""}, {"Ca dilution", "5"}}},
                         {"P4", {{"Mg", "0"}, {"Mg dilution", "2"}, {"Ca", ""}}}});
    expect_anions_untouched(filled);
}

// The global factor multiplies every dilution: P1 x10 with a factor 2 gives 4.125 × 20.
// The end-of-file list replaces the marker: rows 1..4 take 20, 1, 4, 3 (blank line skipped).
TEST(PrnFile, GlobalFactorAndEndOfFileDilutions) {
    PrnOptions doubled;
    doubled.facteur_global = 2;
    const Filled twice = read(comma_file, doubled);
    EXPECT_NEAR(lire_nombre(twice.cell(1, "Ca")), 82.5, 1e-9);
    EXPECT_NEAR(lire_nombre(twice.cell(2, "Ca")), 25.0, 1e-9);
    EXPECT_EQ(twice.cell(1, "Ca dilution"), "20");

    PrnOptions listed;
    listed.dilutions_fin = true;
    const PrnLecture lecture = lire_prn(comma_file, listed);
    ASSERT_TRUE(lecture.outcome.ok()) << describe(lecture.outcome);
    EXPECT_EQ(lecture.dilutions_lues, 4);
    Filled filled;
    remplir_table_prn(lecture, filled.table);
    expect_rows(filled, {{"P1", {{"Ca", "82.5"}, {"Mg", "17"}, {"K", "6.4"}}},
                         {"P2", {{"Ca", "12.5"}, {"Mg", "3.2"}, {"Mg dilution", "1"}}},
                         {"P3", {{"Ca", ""}, {"Ca dilution", "4"}}},
                         {"P4", {{"Mg", "0"}, {"Mg dilution", "3"}}}});
    expect_anions_untouched(filled);
}

// With the standards every line is a row of its own, in file order; a standard's group is its
// number + 1 (STANDARD 1 → 2, ETALON 2 → 3, CAL ZERO and DIST → 1), samples have none. A
// negative reading is kept (× its dilution) for a calibration view: -0.010 × 2.
TEST(PrnFile, CommaLayoutWithStandards) {
    PrnOptions options;
    options.avec_etalons = true;
    const Filled filled = read(comma_file, options);
    expect_rows(filled, {{"CAL ZERO", {{"Groupe", "1"}, {"Ca", "0"}}},
                         {"STANDARD 1", {{"Groupe", "2"}, {"Ca", "2"}}},
                         {"P1", {{"Groupe", ""}, {"Ca", "41.25"}}},
                         {"P2", {{"Ca", "12.5"}}},
                         {"P3", {{"Ca", ""}}},
                         {"ETALON 2", {{"Groupe", "3"}, {"Ca", "5"}}},
                         {"P2", {{"Mg", "3.2"}, {"Ca", ""}}},
                         {"p1", {{"Mg", "8.5"}}},
                         {"P4", {{"Mg", "-0.02"}}},
                         {"P1", {{"K", "3.2"}}},
                         {"DIST", {{"Groupe", "1"}, {"K", "0.001"}}}});
    expect_anions_untouched(filled);
}

// Absorbance reads field 6 and is never multiplied; it takes the standards along.
TEST(PrnFile, AbsorbanceIsReadUndiluted) {
    PrnOptions options;
    options.absorbance = true;
    const Filled filled = read(comma_file, options);
    ASSERT_EQ(filled.table.analysis_count(), 11);
    EXPECT_EQ(filled.cell(2, "Nom"), "STANDARD 1");
    EXPECT_NEAR(lire_nombre(filled.cell(2, "Ca")), 0.153, 1e-9);
    EXPECT_NEAR(lire_nombre(filled.cell(3, "Ca")), 0.315, 1e-9) << "P1 x10 not multiplied";
    EXPECT_EQ(filled.cell(3, "Ca dilution"), "10");
    EXPECT_EQ(filled.cell(5, "Ca"), "") << "the OVER line prints no absorbance";
    EXPECT_NEAR(lire_nombre(filled.cell(9, "Mg")), -0.001, 1e-9) << "three decimals";
}

// Without dilution the value is stored as printed and the precision (field 5) or the
// mechanical dilution (field 8) goes beside it; with the precision the label is the name.
TEST(PrnFile, PrecisionAndMechanicalDilutionColumns) {
    PrnOptions precision;
    precision.calcul = PrnCalcul::precision;
    const Filled with_precision = read(comma_file, precision);
    expect_rows(with_precision, {{"P1 x10",
                                  {{"Ca", "4.125"},
                                   {"Ca précision", "1.2"},
                                   {"Mg", "0.850"},
                                   {"Mg précision", "2.0"},
                                   {"K précision", "3.1"}}},
                                 {"P2", {{"Ca", "12.500"}, {"Ca précision", "0.9"}}},
                                 {"P3 x5", {{"Ca", ""}, {"Ca précision", ""}}},
                                 {"P4 x2", {{"Mg", "0"}, {"Mg précision", "9.9"}}}});
    expect_anions_untouched(with_precision);

    PrnOptions mechanical;
    mechanical.calcul = PrnCalcul::dilution_mecanique;
    const Filled with_mechanical = read(comma_file, mechanical);
    expect_rows(with_mechanical,
                {{"P1", {{"Ca", "4.125"}, {"Ca dilution mécanique", "1"}}},
                 {"P2", {{"Ca", "12.500"}, {"Ca dilution mécanique", "2"}, {"Mg", "3.200"}}},
                 {"P3", {{"Ca", ""}}},
                 {"P4", {{"Mg", "0"}}}});
    expect_anions_untouched(with_mechanical);
}

// Tab layout: the third field is the name, the fourth the value. S2 comes before S1 in the Mg
// block: rows are matched by name, so S1 gets 2.5 and S2 1.75 (matching by position would
// swap them). S3 appears only for Mg, OVER: a row with an empty cell. No dilution applies.
TEST(PrnFile, TabLayoutMatchesRowsByName) {
    const PrnLecture lecture = lire_prn(tab_file, PrnOptions{});
    ASSERT_TRUE(lecture.outcome.ok()) << describe(lecture.outcome);
    EXPECT_TRUE(lecture.tabulation);
    EXPECT_EQ(lecture.dernier_element, "Mg");
    Filled filled;
    remplir_table_prn(lecture, filled.table);
    expect_rows(filled, {{"S1", {{"Ca", "10.5"}, {"Mg", "2.5"}}},
                         {"S2", {{"Ca", "8.25"}, {"Mg", "1.75"}}},
                         {"S3", {{"Ca", ""}, {"Mg", ""}}}});
    expect_anions_untouched(filled);
}

TEST(PrnFile, ElementsMapToTableColumns) {
    EXPECT_EQ(colonne_element("Fe"), "Fe(II)");
    EXPECT_EQ(colonne_element("Sr"), "Sr");
    EXPECT_EQ(colonne_element("Cl"), "");
    for (const char* standard :
         {"ET", "et", "DIST 3", "RESLOP", "ETALON 1", "étalon 2", "CAL ZERO", "STANDARD 4"}) {
        EXPECT_TRUE(est_etalon(standard)) << standard;
    }
    for (const char* sample : {"P1", "Etang", "Station", "Cal zero x2"}) {
        EXPECT_FALSE(est_etalon(sample)) << sample;
    }
}

// A marker not followed by a number belongs to the name ("Source xylo" with the marker " x").
TEST(PrnFile, MarkerWithoutNumberIsPartOfTheName) {
    const std::string text =
        "\"\",\"\",\"Na\"\n"
        "\"1\",\"\",\"Source xylo\",\"2.5\",\"mg/L\",\"1\",\"0.1\",\"\",\"1\"\n";
    const PrnLecture lecture = lire_prn_texte(text, "t.prn", PrnOptions{});
    ASSERT_TRUE(lecture.outcome.ok()) << describe(lecture.outcome);
    ASSERT_EQ(lecture.analyses.size(), 1U);
    EXPECT_EQ(lecture.analyses[0].nom, "Source xylo");
    EXPECT_NEAR(lire_nombre(lecture.analyses[0].valeur("Na")), 2.5, 1e-9);
}

// Malformed printouts are refused with the line at fault; nothing is built from them.
TEST(PrnFile, MalformedPrintoutsNameTheLine) {
    const std::string element = "\"\",\"\",\"Ca\"\n";
    const std::string good = "\"1\",\"\",\"P1\",\"1.0\",\"mg/L\",\"1\",\"0.1\",\"\",\"1\"\n";
    struct Case {
        const char* what;
        std::string text;
        bool end_dilutions;
        std::optional<long long> line;
    };
    const std::vector<Case> cases{
        {"unclosed quote", element + good + "\"2\",\"\",\"P2,\"1.0\",\"mg/L\",\"1\",\"\",\"1\"\n",
         false, 3},
        {"value not a number",
         element + good + "\"2\",\"\",\"P2\",\"1..0\",\"mg/L\",\"1\",\"\",\"\"\n", false, 3},
        {"tab value not a number", "Ca\t\t\nMg\n1\tt\tS1\tabc\n", false, 3},
        {"dilution not a number", element + good + "dilutions\n5\nx10\n", true, 5},
        {"dilution zero", element + good + "dilutions\n0\n", true, 4},
        {"no dilution list", element + good, true, std::nullopt},
        {"binary", std::string("\"\",\"\",\"Ca\"\n\0\1\2", 14), false, std::nullopt},
        {"no analysis", "Rapport vide\n", false, std::nullopt},
        {"only standards",
         element + "\"1\",\"\",\"CAL ZERO\",\"0\",\"mg/L\",\"1\",\"0\",\"\",\"1\"\n", false,
         std::nullopt},
    };
    for (const Case& c : cases) {
        PrnOptions options;
        options.dilutions_fin = c.end_dilutions;
        const PrnLecture lecture = lire_prn_texte(c.text, "bad.prn", options);
        EXPECT_TRUE(lecture.outcome.failed()) << c.what;
        EXPECT_EQ(lecture.outcome.where().file, "bad.prn") << c.what;
        EXPECT_EQ(lecture.outcome.where().line, c.line) << c.what << ": " << lecture.outcome.what();
        EXPECT_TRUE(lecture.analyses.empty()) << c.what;
    }
}

} // namespace
} // namespace velaqua
