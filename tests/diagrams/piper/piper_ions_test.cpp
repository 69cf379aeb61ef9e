#include "chem/species_table.hpp"
#include "diagrams/piper/piper_ions.hpp"
#include "table/analysis_table.hpp"
#include "table/decimal_separator.hpp"

#include <gtest/gtest.h>

namespace velaqua::piper {
namespace {

class PiperIonReaderTest : public testing::Test {
protected:
    void SetUp() override {
        set_separateur_decimal('.');
        table.set_analysis_count(3);
    }
    void set(int row, const char* header, const char* text) {
        table.set_cell(row, table.find_column(header), text);
    }
    AnalysisTable table;
    SpeciesTable especes;
};

TEST_F(PiperIonReaderTest, ConvertsEnteredMilligramsToMilliequivalents) {
    // Row 1 as entered, row 2 after a calculation pass (four-field cells): same meq/L.
    set(1, "Ca", "40.08");     // 1 mmol/L = 2 meq/L
    set(1, "SO4", "96.0576");  // 2 meq/L
    set(1, "Cl", "35,453");    // comma decimal mark: 1 meq/L
    set(1, "Na", "<22.98977"); // detection limit sign dropped: 1 meq/L
    set(1, "TDS", "500");
    set(2, "Ca", "40.08|2|0.9|1.8");
    set(2, "HCO3", "122.0342|2|0.95|1.9");
    set(2, "TDS", "612.5|x");
    set(3, "Mg", "abc");
    const PiperIonReader reader(table, especes);

    const IonsMeq a = reader.ions(1);
    EXPECT_NEAR(a.ca, 2.0, 1e-12);
    EXPECT_NEAR(a.so4, 2.0, 1e-12);
    EXPECT_NEAR(a.cl, 1.0, 1e-12);
    EXPECT_NEAR(a.na, 1.0, 1e-12);
    EXPECT_EQ(a.k, 0.0);
    EXPECT_EQ(reader.tds(1), 500.0);

    const IonsMeq b = reader.ions(2);
    EXPECT_NEAR(b.ca, 2.0, 1e-12);
    EXPECT_NEAR(b.hco3, 2.0, 1e-12);
    EXPECT_EQ(reader.tds(2), 612.5);

    const IonsMeq c = reader.ions(3);
    EXPECT_EQ(c.mg, 0.0);
    EXPECT_EQ(reader.tds(3), 0.0);
}

TEST_F(PiperIonReaderTest, EditedSpeciesValuesAreUsedSafely) {
    set(1, "Ca", "10");
    set(1, "Mg", "10");
    const int ca = especes.indice_espece("Ca");
    const int mg = especes.indice_espece("Mg");
    especes.set_cell(ca, 1, "10");
    especes.set_cell(ca, 2, "3");
    especes.set_cell(mg, 1, "0"); // a zero mass must not divide by zero
    especes.lire_cond_specifique();
    const PiperIonReader reader(table, especes);
    EXPECT_NEAR(reader.ions(1).ca, 3.0, 1e-12);
    EXPECT_EQ(reader.ions(1).mg, 0.0);
}

} // namespace
} // namespace velaqua::piper
