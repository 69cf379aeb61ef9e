#include "table/analysis_table.hpp"
#include "table/decimal_separator.hpp"
#include "table/editing/cell_entry.hpp"

#include <gtest/gtest.h>

namespace velaqua {
namespace {

double masse(std::string_view header) {
    return header == "Ca" ? 40.08 : 0;
}

TEST(CellEntry, IdentificationColumnsKeepTheTextOthersAreEvaluated) {
    set_separateur_decimal('.');
    AnalysisTable t;
    struct Case {
        const char* header;
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {"Nom", "3*4", "3*4"},
        {"n", "2m", "2m"},
        {"Groupe", "ab", ""},
        {"Groupe", "12", "12"},
        {"XY", "oui", "oui"},
        {"Ca", "2m", "80.16"},
        {"Ca", "1+1", "2"},
        {"Mg", "2m", "2"},
        {"pH", "7,2", "7.2"},
        {"Libellé", "1+1", "1+1"},
        {"Date", "1/2/2003", "1/2/2003"},
    };
    for (const auto& c : cases) {
        const int col = t.find_column(c.header);
        EXPECT_EQ(saisir_cellule(t, 1, col, c.typed, masse), c.stored) << c.header << c.typed;
        EXPECT_EQ(t.cell(1, col), c.stored);
    }
    EXPECT_EQ(t.analysis_count(), 1) << "typing into the empty table makes the first analysis";
}

TEST(CellEntry, CurrentValueShowsTheMgPerLitreOfConcentrations) {
    set_separateur_decimal('.');
    AnalysisTable t;
    t.set_analysis_count(1);
    t.set_cell(1, t.find_column("Ca"), "  12.500  |  0.62  |  0.85 ");
    t.set_cell(1, t.find_column("Nom"), " Puits 3 ");
    EXPECT_EQ(valeur_courante(t, 1, t.find_column("Ca")), "12.5");
    EXPECT_EQ(valeur_courante(t, 1, t.find_column("Nom")), " Puits 3 ");
    EXPECT_TRUE(est_colonne_concentration("SiO2"));
    EXPECT_FALSE(est_colonne_concentration("H4SiO4"));
    EXPECT_FALSE(est_colonne_concentration("pH"));
}

} // namespace
} // namespace velaqua
