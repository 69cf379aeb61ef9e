// The calculation of one analysis right after an entry gives that row what a pass over the
// whole table gives it, leaves the other rows alone, and names the right row in its reports.
#include "base/diagnostics.hpp"
#include "base/messages.hpp"
#include "base/paths.hpp"
#include "chem/calculation_pass.hpp"
#include "chem/constants_database.hpp"
#include "chem/single_analysis_pass.hpp"
#include "table/decimal_separator.hpp"
#include "table/numbers.hpp"
#include "table/text_fields.hpp"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace velaqua {
namespace {

using Analysis = std::map<std::string, std::string>;

class SingleAnalysisPassTest : public ::testing::Test {
protected:
    // Builds a computed three-row table that each test starts from.
    void SetUp() override {
        set_separateur_decimal('.');
        set_resource_directory(VELAQUA_SOURCE_SHARE);
        constants = charger_constantes(25);
        // Three springs: a Ca-HCO3 water, a Na-Cl water, a gypsum water.
        const std::vector<Analysis> analyses = {{{"Nom", "S1"},
                                                 {"T°C", "11"},
                                                 {"pH", "7.4"},
                                                 {"c25Lab", "520"},
                                                 {"Ca", "98"},
                                                 {"Mg", "6"},
                                                 {"Na", "5"},
                                                 {"K", "1.2"},
                                                 {"HCO3", "305"},
                                                 {"Cl", "10"},
                                                 {"SO4", "12"}},
                                                {{"Nom", "S2"},
                                                 {"T°C", "14"},
                                                 {"pH", "7.9"},
                                                 {"c25Lab", "1900"},
                                                 {"Ca", "40"},
                                                 {"Mg", "12"},
                                                 {"Na", "330"},
                                                 {"K", "9"},
                                                 {"HCO3", "220"},
                                                 {"Cl", "500"},
                                                 {"SO4", "60"}},
                                                {{"Nom", "S3"},
                                                 {"T°C", "9"},
                                                 {"pH", "7.1"},
                                                 {"c25Lab", "2100"},
                                                 {"Ca", "560"},
                                                 {"Mg", "70"},
                                                 {"Na", "12"},
                                                 {"K", "3"},
                                                 {"HCO3", "250"},
                                                 {"Cl", "15"},
                                                 {"SO4", "1450"}}};
        // Analyses are rows 1 to 3; row 0 is not an analysis.
        table.set_analysis_count(static_cast<int>(analyses.size()));
        for (std::size_t r = 0; r < analyses.size(); ++r) {
            for (const auto& [header, text] : analyses[r]) {
                table.set_cell(static_cast<int>(r) + 1, table.find_column(header), text);
            }
        }
        // A full pass first, so every calculated column already holds the values the single-row
        // pass must agree with.
        calculer_tableau(table, options, species, constants);
    }

    // Sets one cell of target by header name, on either the fixture table or a copy.
    void set(AnalysisTable& target, int row, std::string_view header, std::string text) const {
        target.set_cell(row, target.find_column(header), std::move(text));
    }

    AnalysisTable table;
    CalculationOptions options;
    SpeciesTable species;
    ConstantsTable constants;
};

TEST_F(SingleAnalysisPassTest, EditedRowEqualsAWholeTablePassAndOthersStayAsTheyWere) {
    struct Case {
        const char* header = "";
        const char* entry = "";
        const char* follows = ""; ///< a calculated column the entry changes
    };
    // An ion, the temperature, the pH and the measured conductivity each feed other columns.
    const Case cases[] = {{"Ca", "150", "Balance"},
                          {"T°C", "25", "IsCalcite"},
                          {"pH", "6.5", "IsCalcite"},
                          {"c25°C", "800", "cC±%"},
                          {"HCO3", "", "Balance"}};
    for (const Case& c : cases) {
        // Two copies of the computed table get the same entry in row 2: one is completed by a
        // whole-table pass, the other by the single-row pass.
        AnalysisTable whole = table;
        AnalysisTable single = table;
        set(whole, 2, c.header, c.entry);
        set(single, 2, c.header, c.entry);
        calculer_tableau(whole, options, species, constants);
        ASSERT_TRUE(calculer_analyse(single, 2, options, species, constants));
        // Every column of row 2 must match the whole-table result, while rows 1 and 3 must still
        // equal the untouched table.
        for (int column = 0; column < table.column_count(); ++column) {
            EXPECT_EQ(single.cell(2, column), whole.cell(2, column))
                << c.header << " column " << table.header(column);
            for (const int row : {1, 3}) {
                EXPECT_EQ(single.cell(row, column), table.cell(row, column))
                    << c.header << " row " << row << " column " << table.header(column);
            }
        }
        // The entry must change the calculated column it feeds; otherwise the equality above would
        // hold without any recalculation.
        EXPECT_NE(single.cell(2, single.find_column(c.follows)),
                  table.cell(2, table.find_column(c.follows)))
            << c.header << ": " << c.follows << " follows the entry";
    }
}

TEST_F(SingleAnalysisPassTest, BalanceOfTheEditedRowByHand) {
    // With the balance not counting H3O+ and OH-, only Ca and HCO3 enter the sums once the other
    // ions are cleared.
    options.mode_balance = ModeBalance::sans_h;
    set(table, 3, "Mg", "");
    set(table, 3, "Na", "");
    set(table, 3, "K", "");
    set(table, 3, "Cl", "");
    set(table, 3, "SO4", "");
    set(table, 3, "Ca", "40.08");
    set(table, 3, "HCO3", "61.0171");
    ASSERT_TRUE(calculer_analyse(table, 3, options, species, constants));
    // 40.08 mg/L Ca = 2 meq/L; 61.0171 mg/L HCO3 = 1 meq/L: (2 - 1) / (2 + 1) = 33 %.
    EXPECT_NEAR(lire_nombre(champ_cellule(table.cell(3, table.find_column("Cations[meq]")), 1)),
                2.0, 1e-4);
    EXPECT_NEAR(lire_nombre(champ_cellule(table.cell(3, table.find_column("Anions[meq]")), 1)), 1.0,
                1e-4);
    // Spaces are stripped because the balance cell is padded.
    EXPECT_EQ(ote_espaces(table.cell(3, table.find_column("Balance"))), "+33%");
}

TEST_F(SingleAnalysisPassTest, ReportsNameTheRowOfTheTable) {
    set(table, 3, "pH", "71.9");
    Diagnostics found;
    {
        DiagnosticScope scope(found);
        calculer_analyse(table, 3, options, species, constants);
    }
    ASSERT_FALSE(found.empty());
    const std::string text = found.joined();
    // The report gives the message, the table row 3, the wrong value and the analysis name; no
    // report names row 1.
    EXPECT_NE(text.find(message(1206) + " 3 (71.9) <S3>"), std::string::npos) << text;
    EXPECT_EQ(text.find(message(1206) + " 1"), std::string::npos) << text;
}

TEST_F(SingleAnalysisPassTest, OnlyAnalysesAndDataColumns) {
    // Row 0 and row 4, one past the last analysis, are not analyses and are refused.
    EXPECT_FALSE(calculer_analyse(table, 0, options, species, constants));
    EXPECT_FALSE(calculer_analyse(table, 4, options, species, constants));
    // The name and Stat columns do not feed the calculation, so entering in them needs no
    // recalculation, while TDS and Ca do.
    EXPECT_FALSE(entry_feeds_calculation(table, table.find_column("Nom")));
    EXPECT_FALSE(entry_feeds_calculation(table, table.find_column("Stat")));
    EXPECT_TRUE(entry_feeds_calculation(table, table.find_column("TDS")));
    EXPECT_TRUE(entry_feeds_calculation(table, table.find_column("Ca")));
}

} // namespace
} // namespace velaqua
