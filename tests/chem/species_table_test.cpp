#include "chem/species_table.hpp"
#include "table/decimal_separator.hpp"

#include <gtest/gtest.h>

namespace velaqua {
namespace {

class SpeciesTableTest : public ::testing::Test {
protected:
    void SetUp() override { set_separateur_decimal('.'); }
};

TEST_F(SpeciesTableTest, BuiltInRowsGiveThePropertiesTheCalculationsUse) {
    const SpeciesTable table;
    struct Case {
        const char* name;
        char letter;
        double expected;
    };
    const Case cases[] = {
        {"Cl", 'M', 35.453},     {"Ca", 'Q', 2},       {"Mn", 'Q', 4},    {"SO4", 'Q', -2},
        {"HCO3", 'X', 44.5},     {"Ca", 'A', 5},       {"Mg", 'B', 0.20}, {"Sr", 'A', 0},
        {"H3O+", 'X', 349.85},   {"S2-", 'M', 32.065}, {"Ca", 'Z', 0},    {"Xx", 'M', 0},
        {" Na ", 'M', 22.98977},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(table.valeur_espece(c.letter, c.name), c.expected)
            << c.name << " " << c.letter;
    }
}

TEST_F(SpeciesTableTest, NamesAreMatchedExactlyAfterTrimming) {
    const SpeciesTable table;
    EXPECT_EQ(table.indice_espece("Cl"), 1);
    EXPECT_EQ(table.indice_espece("Ca"), 9);
    EXPECT_EQ(table.indice_espece("  Ca "), 9);
    EXPECT_EQ(table.indice_espece("ca"), 0);
    EXPECT_EQ(table.indice_espece("S2-"), SpeciesTable::nombre_especes);
    EXPECT_EQ(table.espece(0).name, "");
}

TEST_F(SpeciesTableTest, EditsTakeEffectWhenTheGridIsReadAgain) {
    SpeciesTable table;
    table.set_cell(9, 2, "1");
    EXPECT_EQ(table.espece(9).charge, 2);
    table.lire_cond_specifique();
    EXPECT_EQ(table.espece(9).charge, 1);
    table.set_cell(31, 0, "");
    table.lire_cond_specifique();
    EXPECT_EQ(table.indice_espece("S2-"), 0);
}

} // namespace
} // namespace velaqua
