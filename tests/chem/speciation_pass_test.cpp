// The "association d'ions" choice of the calculation pass: the saturation-index columns and the
// supplementary block against PHREEQC, the flag of an analysis without a result, and the
// free-ion default left as it was.
#include "base/diagnostics.hpp"
#include "base/paths.hpp"
#include "chem/calculation_pass.hpp"
#include "chem/constants_database.hpp"
#include "chem/speciation/speciation.hpp"
#include "io/tsv_table.hpp"
#include "support/expected_indices.hpp"
#include "table/decimal_separator.hpp"
#include "table/numbers.hpp"
#include "table/text_fields.hpp"

#include <gtest/gtest.h>

namespace velaqua {
namespace {

class SpeciationPassTest : public ::testing::Test {
protected:
    void SetUp() override {
        set_separateur_decimal('.');
        set_resource_directory(VELAQUA_SOURCE_SHARE);
        constants = charger_constantes(25);
        ASSERT_FALSE(lire_tableau_tsv(std::string(VELAQUA_CHEM_DATA) + "/samples.tsv", table));
    }

    double number(int row, const std::string& header, int field = 1) const {
        const int column = table.find_column(header);
        EXPECT_GE(column, 0) << header;
        return lire_nombre(champ_cellule(table.cell(row, column), field));
    }

    AnalysisTable table;
    SpeciesTable species;
    ConstantsTable constants;
    CalculationOptions options;
};

TEST_F(SpeciationPassTest, AssociationGivesPhreeqcIndicesInTheTableColumns) {
    options.speciation = ModeleSpeciation::association_ions;
    const CalculationSummary summary = calculer_tableau(table, options, species, constants);
    EXPECT_EQ(summary.speciation_analyses, 3);
    EXPECT_TRUE(summary.lignes_speciation_echouee.empty());
    const auto expected =
        test::read_expected_indices(std::string(VELAQUA_CHEM_DATA) + "/expected_indices.tsv");
    struct Column {
        const char* header;
        const char* phreeqc;
        int field;
    };
    const Column columns[] = {{"IsCalcite", "Calcite", 1},     {"IsAragonite", "Aragonite", 1},
                              {"IsDolomite", "Dolomite", 1},   {"IsGypse", "Gypsum", 1},
                              {"IsAnhydrite", "Anhydrite", 1}, {"pCO2 éq.[atm]", "CO2(g)", 2}};
    for (int r = 1; r <= 3; ++r) {
        const auto& phreeqc = expected.at(static_cast<std::size_t>(r - 1));
        // PHREEQC printed two decimals, and so does the table.
        for (const auto& c : columns) {
            EXPECT_NEAR(number(r, c.header, c.field), phreeqc.at(c.phreeqc), 0.0101)
                << r << " " << c.header;
        }
        for (const auto& mineral : mineraux_par_defaut()) {
            EXPECT_NEAR(number(r, "IS " + mineral), phreeqc.at(mineral), 0.0101)
                << r << " " << mineral;
        }
        EXPECT_EQ(champ_cellule(table.cell(r, table.find_column("Spéciation")), 1), "convergée");
        // pHs is pH - SI.
        EXPECT_NEAR(number(r, "pHs calcite"), number(r, "pH") - phreeqc.at("Calcite"), 0.0101);
    }
    // Ionic strength and charge balance as PHREEQC printed them for F 1.1 (out.pqo).
    EXPECT_NEAR(number(1, "I spéc.[mol/kgw]"), 6.109e-3, 1e-6);
    EXPECT_NEAR(number(1, "Balance spéc.[éq]"), 3.994e-4, 1e-6);
    EXPECT_NEAR(number(1, "Erreur spéc.[%]"), 4.65, 0.01);
}

TEST_F(SpeciationPassTest, FreeIonsRemainTheDefaultWithoutSupplementaryColumns) {
    EXPECT_EQ(options.speciation, ModeleSpeciation::ions_libres);
    const int columns_before = table.column_count();
    const CalculationSummary summary = calculer_tableau(table, options, species, constants);
    EXPECT_EQ(table.column_count(), columns_before);
    EXPECT_EQ(summary.speciation_analyses, 0);
    for (const auto& header : colonnes_speciation()) {
        EXPECT_LT(table.find_column(header), 0) << header;
    }
}

TEST_F(SpeciationPassTest, BackToFreeIonsEmptiesTheAssociationColumns) {
    options.speciation = ModeleSpeciation::association_ions;
    calculer_tableau(table, options, species, constants);
    const std::string calcite_association(table.cell(3, table.find_column("IsCalcite")));
    options.speciation = ModeleSpeciation::ions_libres;
    calculer_tableau(table, options, species, constants);
    for (const auto& header : colonnes_speciation()) {
        EXPECT_TRUE(table.cell(3, table.find_column(header)).empty()) << header;
    }
    // The alkaline water's calcite index differs between the two models by some tenths.
    EXPECT_NE(table.cell(3, table.find_column("IsCalcite")), calcite_association);
}

TEST_F(SpeciationPassTest, AnalysisWithoutAResultIsFlaggedAndLeftEmpty) {
    // At pH 1 an alkalinity needs some 10⁴ mol/kg of dissolved CO2: no solution exists.
    table.set_cell(2, table.find_column("pH"), "1");
    table.set_cell(2, table.find_column("HCO3"), "0.5");
    options.speciation = ModeleSpeciation::association_ions;
    Diagnostics diagnostics;
    CalculationSummary summary;
    {
        DiagnosticScope scope(diagnostics);
        summary = calculer_tableau(table, options, species, constants);
    }
    ASSERT_EQ(summary.lignes_speciation_echouee, std::vector<int>{2});
    const std::string flag(table.cell(2, table.find_column("Spéciation")));
    EXPECT_NE(flag.find("NON convergée"), std::string::npos) << flag;
    for (const char* header : {"IsCalcite", "IsDolomite", "IS Calcite", "I spéc.[mol/kgw]"}) {
        EXPECT_TRUE(ote_espaces(table.cell(2, table.find_column(header))).empty()) << header;
    }
    EXPECT_FALSE(ote_espaces(table.cell(1, table.find_column("IsCalcite"))).empty());
    EXPECT_FALSE(diagnostics.empty());
}

} // namespace
} // namespace velaqua
