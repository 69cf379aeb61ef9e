// Saturation indices of real analyses against those of PHREEQC with the WATEQ4F database.
// The pass uses free-ion activities without complexes (CaHCO3+, CaSO4°, MgCO3°...) and a
// fixed dielectric constant, so agreement is close, not exact; the tolerances below say how
// close the method is, and catch any error in units, constants or temperature handling.
#include "base/paths.hpp"
#include "chem/calculation_pass.hpp"
#include "chem/constants_database.hpp"
#include "io/tsv_table.hpp"
#include "support/expected_indices.hpp"
#include "table/decimal_separator.hpp"
#include "table/numbers.hpp"
#include "table/text_fields.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace velaqua {
namespace {

TEST(ReferenceSamples, SaturationIndicesAreCloseToPhreeqc) {
    set_separateur_decimal('.');
    set_resource_directory(VELAQUA_SOURCE_SHARE);
    const std::string data = VELAQUA_CHEM_DATA;
    AnalysisTable table;
    ASSERT_FALSE(lire_tableau_tsv(data + "/samples.tsv", table));
    const auto expected = test::read_expected_indices(data + "/expected_indices.tsv");
    ASSERT_EQ(static_cast<int>(expected.size()), table.analysis_count());

    const SpeciesTable species;
    const ConstantsTable constants = charger_constantes(25);
    const CalculationOptions options;
    calculer_tableau(table, options, species, constants);

    struct Mineral {
        const char* column;
        const char* phreeqc;
        int field;
        double tolerance;          ///< for the two near-neutral waters
        double tolerance_alkaline; ///< for the pH 9.1 water, where CO3 and complexes weigh
    };
    const Mineral minerals[] = {
        {"IsCalcite", "Calcite", 1, 0.05, 0.35},     {"IsAragonite", "Aragonite", 1, 0.05, 0.35},
        {"IsDolomite", "Dolomite", 1, 0.10, 0.65},   {"IsGypse", "Gypsum", 1, 0.15, 0.35},
        {"IsAnhydrite", "Anhydrite", 1, 0.15, 0.35}, {"pCO2 éq.[atm]", "CO2(g)", 2, 0.05, 0.20},
    };
    for (int r = 1; r <= table.analysis_count(); ++r) {
        const double ph = lire_nombre(table.cell(r, table.find_column("pH")));
        for (const auto& m : minerals) {
            const double ours =
                lire_nombre(champ_cellule(table.cell(r, table.find_column(m.column)), m.field));
            const double theirs = expected.at(static_cast<std::size_t>(r - 1)).at(m.phreeqc);
            const double tolerance = ph > 8.5 ? m.tolerance_alkaline : m.tolerance;
            EXPECT_NEAR(ours, theirs, tolerance) << "row " << r << " " << m.phreeqc;
        }
    }
}

} // namespace
} // namespace velaqua
