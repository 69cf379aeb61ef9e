/*
 * Checks the table of equilibrium constants and the functions that fill it: how log K follows from
 * the filled cells and the temperature, the rows built in when no database file is found, reading
 * the space-laid-out and comma-separated database texts, writing the comma file and searching rows
 * by text. Each test starts with the resource directory pointed at an empty scratch folder, so
 * loading finds no database unless a test writes one or points back at the shipped share.
 */
#include "base/paths.hpp"
#include "chem/constants_database.hpp"
#include "chem/constants_search.hpp"
#include "chem/constants_table.hpp"
#include "chem/row_notation.hpp"
#include "support/scratch_directory.hpp"
#include "table/decimal_separator.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace velaqua {
namespace {

class ConstantsTest : public ::testing::Test {
protected:
    // The decimal separator is fixed to a dot so that the number texts the tests compare do not
    // depend on a previous setting.
    void SetUp() override {
        set_separateur_decimal('.');
        // With the resources in the empty scratch share, charger_constantes falls back to the
        // built-in rows, and any file a test saves lands in this folder and is deleted with it.
        set_resource_directory(scratch.path() / "share");
    }
    // Restores the shipped share so later tests find the real database again.
    void TearDown() override { set_resource_directory(VELAQUA_SOURCE_SHARE); }

    /// A row with only the given cells filled.
    static int add(ConstantsTable& table,
                   std::initializer_list<std::pair<const char*, const char*>> cells) {
        // The new row's index is returned so callers can pass it straight to calcul_log_K or cell.
        const int r = table.add_row();
        for (const auto& [header, text] : cells) {
            // colonne maps a header text to its column index, so the cells can be listed by name
            // in any order.
            table.set_cell(r, table.colonne(header), text);
        }
        return r;
    }

    // Owns the temporary folder for the whole test; SetUp points the resource directory into it.
    test::ScratchDirectory scratch;
};

// Four rows, one per rule: Log(K(25)) with dH only, Log(K(25)) alone, the analytical coefficients
// A to D, and an A of zero with no Log(K(25)).
TEST_F(ConstantsTest, LogKFollowsTheRuleOfTheFilledCells) {
    ConstantsTable table;
    const int vant_hoff =
        add(table, {{"cste", "Kv"}, {"Log(K(25))", "-16.54"}, {"dH[kcal/Mol]", "-11.09"}});
    const int constant = add(table, {{"cste", "Kx"}, {"Log(K(25))", "-3.5"}});
    const int analytic = add(table, {{"cste", "Ky"},
                                     {"Log(K(25))", "-8.48"},
                                     {"dH[kcal/Mol]", "-2.297"},
                                     {"A", "-171.9065"},
                                     {"B", "-0.077993"},
                                     {"C", "2839.319"},
                                     {"D", "71.595"}});
    const int zero_a = add(table, {{"cste", "Kz"}, {"dH[kcal/Mol]", "1"}, {"A", "0"}, {"B", "3"}});

    // At 298.15 K the van 't Hoff term vanishes, so the result equals Log(K(25)) exactly.
    EXPECT_DOUBLE_EQ(table.calcul_log_K(vant_hoff, 298.15), -16.54);
    const double t = 283.15;
    // The van 't Hoff expression as the test expects it, with dH in kcal/mol scaled to joules and
    // divided by the gas constant and ln 10.
    const double expected =
        -16.54 - (1 / t - 1 / 298.15) * -11.09 * 1000 * 4.18 / 8.3143 / std::numbers::ln10;
    EXPECT_DOUBLE_EQ(table.calcul_log_K(vant_hoff, t), expected);
    // Without dH or coefficients the value does not move with temperature.
    for (const double temperature : {273.15, 298.15, 350.0}) {
        EXPECT_DOUBLE_EQ(table.calcul_log_K(constant, temperature), -3.5);
    }
    // At 25 °C the analytic row gives about -8.4798, not its Log(K(25)) of -8.48, so the A to D
    // formula wins over the tabulated value when coefficients are filled.
    EXPECT_NEAR(table.calcul_log_K(analytic, 298.15), -8.4798, 1e-4);
    // The analytic form checked here is A + B·T + C/T + D·log10(T), to 1e-12.
    EXPECT_NEAR(table.calcul_log_K(analytic, 283.15),
                -171.9065 - 0.077993 * 283.15 + 2839.319 / 283.15 + 71.595 * std::log10(283.15),
                1e-12);
    // A row whose A is 0 and whose Log(K(25)) is empty gives 0, even though dH and B are filled.
    EXPECT_EQ(table.calcul_log_K(zero_a, 298.15), 0);
    // Row 0 and the index one past the last row are not constant rows and both give 0.
    EXPECT_EQ(table.calcul_log_K(0, 298.15), 0);
    EXPECT_EQ(table.calcul_log_K(table.row_count(), 298.15), 0);
}

TEST_F(ConstantsTest, CarbonateRowsAreBuiltInWithTheirLogKAt25) {
    // A default-constructed table already holds the built-in carbonate rows.
    const ConstantsTable table;
    // Four rows: row 0 plus the three carbonate constants in rows 1 to 3.
    ASSERT_EQ(table.row_count(), 4);
    const int log_k25 = table.colonne("Log(K(25))");
    EXPECT_EQ(table.cell(1, log_k25), "-1.47");
    EXPECT_EQ(table.cell(2, log_k25), "-6.35");
    EXPECT_EQ(table.cell(3, log_k25), "-10.33");
}

TEST_F(ConstantsTest, ConstantNamesIgnoreLetterCaseAndAbsentNamesGiveZero) {
    const ConstantsTable table = charger_constantes(25);
    // Nine rows here: row 0, three carbonate rows and five minerals; origine is empty because no
    // database file was read.
    EXPECT_EQ(table.row_count(), 9) << "three carbonate rows and five minerals";
    EXPECT_EQ(table.origine(), "");
    EXPECT_NEAR(table.f_log("kc", 298.15), -8.48, 0.005);
    // Name lookup ignores letter case, so "kc" and "Kc" give the same value.
    EXPECT_EQ(table.f_log("kc", 298.15), table.f_log("Kc", 298.15));
    // Names missing from the built-in rows give 0 rather than failing.
    EXPECT_EQ(table.f_log("Ki13", 298.15), 0);
    EXPECT_EQ(table.f_log("Ki14", 298.15), 0);
    // Dolomite is row 6 of the built-in rows, found by an upper-case name.
    EXPECT_EQ(table.indice_constante("KD"), 6);
}

TEST_F(ConstantsTest, AllKTAreWrittenForTheTemperature) {
    ConstantsTable table = charger_constantes(25);
    // Loading at 25 °C already fills Log(K(T)) and K(T) for every row.
    EXPECT_EQ(table.cell(7, table.colonne("Log(K(T))")), "-4.5809");
    EXPECT_EQ(table.cell(6, table.colonne("Log(K(T))")), "-16.54");
    // K(T) is written with a fixed number of decimals, so a log K of -16.54 shows as "0".
    EXPECT_EQ(table.cell(6, table.colonne("K(T)")), "0");
    EXPECT_EQ(table.cell(2, table.colonne("K(T)")), "0.0000004448");
    // Recomputing at 10 °C returns the status text the test expects and rewrites Log(K(T)), so the
    // 25 °C value of row 6 changes.
    const std::string status = table.calcul_tous_les_KT(10);
    EXPECT_EQ(status, "8");
    EXPECT_NE(table.cell(6, table.colonne("Log(K(T))")), "-16.54");

    // A ninth row with an extreme Log(K(25)) makes the status text of the next recomputation
    // contain '9', and its Log(K(T)) cell reads "4000".
    add(table, {{"cste", "Kbig"}, {"Log(K(25))", "-5000"}});
    EXPECT_NE(table.calcul_tous_les_KT(25).find('9'), std::string::npos);
    EXPECT_EQ(table.cell(9, table.colonne("Log(K(T))")), "4000");
}

TEST_F(ConstantsTest, ShippedDatabaseGivesTheSilicaAndMineralConstants) {
    // This test reads the shipped database instead of the scratch share.
    set_resource_directory(VELAQUA_SOURCE_SHARE);
    const ConstantsTable table = charger_constantes(25);
    // origine names the file the rows came from.
    EXPECT_EQ(table.origine(), "de wateq4f.dat");
    struct Case {
        const char* name;
        double log_k25;
    };
    const Case cases[] = {{"K0", -1.468},  {"K1", -6.352},  {"K2", -10.329},  {"Kc", -8.48},
                          {"Kr", -8.336},  {"Kd", -17.09},  {"Kg", -4.58},    {"Ka", -4.36},
                          {"Ki13", -9.83}, {"Ki14", -23.0}, {"Kp11", -16.54}, {"Kp64", 1.582},
                          {"Ki68", 10.329}};
    for (const auto& c : cases) {
        EXPECT_NEAR(table.f_log(c.name, 298.15), c.log_k25, 0.005) << c.name;
    }
    // Dolomite has no analytical function: van 't Hoff with -9.436 kcal/mol.
    EXPECT_NEAR(table.f_log("Kd", 297.25), -17.07, 0.005);
    const int row = table.indice_constante("Ki13");
    // A solution-species entry fills the ion, equation, enthalpy, coefficients and log K cells as
    // text copied from the database.
    EXPECT_EQ(table.cell(row, table.colonne("minéral_ions")), "H3SiO4-");
    EXPECT_EQ(table.cell(row, table.colonne("équilibre")), "H4SiO4 = H3SiO4- + H+");
    EXPECT_EQ(table.cell(row, table.colonne("dH[kcal/Mol]")), "6.12");
    EXPECT_EQ(table.cell(row, table.colonne("A")), "-302.3724");
    EXPECT_EQ(table.cell(row, table.colonne("E")), "-1119669");
    EXPECT_EQ(table.cell(row, table.colonne("Log(K(25))")), "-9.83");
}

TEST_F(ConstantsTest, SpaceLaidOutDatabaseIsReadToo) {
    // Species and phase sections are read, comment lines skipped, a comma decimal like "-9,83"
    // accepted, and everything after EXCHANGE_MASTER_SPECIES ignored.
    const char* text = "# header\n"
                       "SOLUTION_SPECIES\n"
                       "H3SiO4- 13\n"
                       "    H4SiO4 = H3SiO4- + H+\n"
                       "    log_k     -9,83\n"
                       "    delta_h   6.12 kcal\n"
                       "#  a comment line\n"
                       "PHASES\n"
                       "Gypsum\n"
                       "    CaSO4:2H2O = Ca+2 + SO4-2 + 2 H2O\n"
                       "    log_k     -4.58\n"
                       "    -analytic 68.2401 0.0 -3221.51 -25.0627\n"
                       "EXCHANGE_MASTER_SPECIES\n"
                       "Calcite\n"
                       "    log_k -1\n";
    ConstantsTable table;
    // traite_wateq4f appends to the four built-in rows, so the two entries read become rows 4 and
    // 5.
    traite_wateq4f(table, text);
    ASSERT_EQ(table.row_count(), 6);
    EXPECT_EQ(table.cell(4, table.colonne("cste")), "Ki13");
    EXPECT_EQ(table.cell(4, table.colonne("Log(K(25))")), "-9.83");
    // The n° column holds the row's own index.
    EXPECT_EQ(table.cell(4, table.colonne("n°")), "4");
    EXPECT_EQ(table.cell(5, table.colonne("cste")), "Kg");
    EXPECT_EQ(table.cell(5, table.colonne("Log(K(25))")), "-4.58");
    // The fourth -analytic coefficient goes to column D.
    EXPECT_EQ(table.cell(5, table.colonne("D")), "-25.0627");
    // indice_constante gives 0 for a name it cannot find; the Calcite entry after
    // EXCHANGE_MASTER_SPECIES was never read.
    EXPECT_EQ(table.indice_constante("Kc"), 0) << "nothing after EXCHANGE_MASTER_SPECIES";
}

TEST_F(ConstantsTest, CommaNotationReadsQuotesAndEmptyCells) {
    struct Case {
        const char* line;
        std::vector<std::string> cells;
    };
    // Commas, spaces and tabs all separate cells; only commas make empty cells, spaces around a
    // comma are dropped, a trailing comma adds a final empty cell, quotes keep commas and a
    // doubled quote stands for one quote.
    const Case cases[] = {
        {"a,b c\td", {"a", "b", "c", "d"}},
        {"a,,b", {"a", "", "b"}},
        {"a , , b", {"a", "", "b"}},
        {"\"x, y\",\"say \"\"hi\"\"\"", {"x, y", "say \"hi\""}},
        {"  a   b  ", {"a", "b"}},
        {"a,", {"a", ""}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lire_ligne_virgules(c.line), c.cells) << c.line;
    }
    const std::vector<std::string> cells{"1", "Carbone", "H2O + CO2  <=> H2CO3", "", "a\"b", "x,y"};
    const std::string line = ecrire_ligne_virgules(cells);
    // Only cells holding a space, a quote or a comma are quoted; the empty cell stays empty
    // between commas, and the line reads back to the same cells.
    EXPECT_EQ(line, "1,Carbone,\"H2O + CO2  <=> H2CO3\",,\"a\"\"b\",\"x,y\"");
    EXPECT_EQ(lire_ligne_virgules(line), cells);
}

TEST_F(ConstantsTest, SavedCommaFileReplacesTheWholeTableAtNextStart) {
    ConstantsTable table = charger_constantes(25);
    table.set_cell(4, table.colonne("équilibre"), "edited, with \"quotes\"");
    // The file goes into the scratch share, so the next load finds it.
    ASSERT_TRUE(
        enregistrer_wateq4f_comma(table, data_path(std::string(fichier_constantes_virgules))).ok());
    // A saved comma file replaces the whole table when it is loaded, edited cell included, instead
    // of the built-in rows.
    const ConstantsTable again = charger_constantes(25);
    EXPECT_EQ(again.origine(), "de wateq4f_comma.dat");
    ASSERT_EQ(again.row_count(), table.row_count());
    for (int r = 0; r < table.row_count(); ++r) {
        for (int c = 0; c < table.column_count(); ++c) {
            EXPECT_EQ(again.cell(r, c), table.cell(r, c)) << r << "," << c;
        }
    }
}

} // namespace
} // namespace velaqua

namespace velaqua {
namespace {

TEST(ConstantsSearch, FindsByMineralOrEquilibriumBothWays) {
    // Rows 1-3: K0, K1, K2; then calcite 4, aragonite 5, dolomite 6, gypse 7, anhydrite 8.
    ConstantsTable table;
    // Adds the five built-in mineral rows after the carbonate rows.
    table.ajouter_mineraux_par_defaut();
    ASSERT_EQ(table.cell(4, table.colonne("minéral_ions")), "calcite");
    struct Case {
        const char* text = "";
        int from = 0;
        bool down = true;
        std::optional<int> expected;
    };
    // The search starts one row after from when going down and one row before when going up,
    // matching the mineral name or the equilibrium text with case and surrounding spaces ignored;
    // gypse from row 7 downward finds nothing because row 7 itself is skipped, and empty text
    // matches nothing.
    const Case cases[] = {
        {" CALC ", 0, true, 4}, // trimmed, letter case ignored
        {"caco3", 4, true, 5},  // the equilibrium text, from the row after the current one
        {"caco3", 8, false, 5}, // upward from the row before
        {"gypse", 7, true, std::nullopt},
        {"", 0, true, std::nullopt},
        {"unobtainium", 0, true, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rechercher_constante(table, c.text, c.from, c.down), c.expected)
            << c.text << " from " << c.from;
    }
}

} // namespace
} // namespace velaqua
