#include "chem/species_table.hpp"
#include "export_fixture.hpp"
#include "io/clipboard_export.hpp"
#include "table/decimal_separator.hpp"

#include <gtest/gtest.h>

namespace velaqua {
namespace {

using test::export_fixture;
using test::marks;
using Lines = std::vector<std::string>;

class ClipboardExport : public testing::Test {
protected:
    void SetUp() override { set_separateur_decimal('.'); }

    Lines run(const OptionsExport& options, const std::vector<std::string>& legends = {}) {
        const auto before = rows();
        Lines lines = exporter_tableau(table_, species_, options, legends).lignes;
        EXPECT_EQ(rows(), before) << "an export never changes the table";
        return lines;
    }

    std::vector<std::vector<std::string>> rows() const {
        std::vector<std::vector<std::string>> all;
        all.reserve(static_cast<std::size_t>(table_.row_count()));
        for (int r = 0; r < table_.row_count(); ++r) {
            all.push_back(table_.row(r));
        }
        return all;
    }

    AnalysisTable table_ = export_fixture();
    SpeciesTable species_;
};

// Each value choice on the same marked columns. The mmol/L values are mg/L divided by the
// molar masses of the species table, rounded to 5 significant digits and written with 5
// decimals: Ca 63.76 / 40.08 = 1.590818 -> 1.59080; Na 405 / 22.98977 = 17.61654 -> 17.61700;
// Na 22.98977 / 22.98977 = 1; a limit <4.008 mg/L of Ca stays a limit, <0.1 mmol/L; the blank
// Ca of analysis 3 stays blank (never 0.00000).
TEST_F(ClipboardExport, ValueChoicesOnMarkedColumns) {
    struct Case {
        ChoixValeur choice;
        Lines expected;
    };
    const std::vector<std::string> chosen = {"Nom", "TDS", "pH", "Ca", "Na", "SiO2"};
    const Case cases[] = {
        {ChoixValeur::mg_l,
         {"Nom\tTDS\tpH\tCa[mg/L]\tNa[mg/L]\tSiO2[mg/L]", "F1\t1880\t7.2\t63.76\t405\t12",
          "F1\t\t6.8\t<4.008\t22.98977\t", "P'2\t\t\t\t\t"}},
        // meq/L: ion field 2, SiO2 (neutral) labelled mmol/L; TDS gives its second field, pH
        // has only one and gives it; the limit of Ca has no meq/L.
        {ChoixValeur::meq_l,
         {"Nom\tTDS\tpH\tCa[meq/L]\tNa[meq/L]\tSiO2[mmol/L]",
          "F1\t1646\t7.2\t3.18160\t17.61700\t0.19972", "F1\t\t6.8\t\t1.00000\t", "P'2\t\t\t\t\t"}},
        {ChoixValeur::mg_l_et_meq_l,
         {"Nom\tTDS\tpH\tCa[mg/L]\tCa[meq/L]\tNa[mg/L]\tNa[meq/L]\tSiO2[mg/L]\tSiO2[meq/L]",
          "F1\t1880\t7.2\t63.76\t3.18160\t405\t17.61700\t12\t0.19972",
          "F1\t\t6.8\t<4.008\t\t22.98977\t1.00000\t\t", "P'2\t\t\t\t\t\t\t\t"}},
        // SiO2 12 / 60.0843 = 0.199719 -> 0.19972.
        {ChoixValeur::mmol_l,
         {"Nom\tTDS\tpH\tCa[mmol/L]\tNa[mmol/L]\tSiO2[mmol/L]",
          "F1\t1880\t7.2\t1.59080\t17.61700\t0.19972", "F1\t\t6.8\t<0.10000\t1.00000\t",
          "P'2\t\t\t\t\t"}},
    };
    for (const auto& c : cases) {
        OptionsExport options;
        options.valeur = c.choice;
        options.lignes = ChoixLignes::cases_cochees;
        options.coches = marks(table_, chosen);
        EXPECT_EQ(run(options), c.expected) << static_cast<int>(c.choice);
    }
}

TEST_F(ClipboardExport, SpreadsheetNumbersTakeTheSystemDecimalMark) {
    set_separateur_decimal(',');
    OptionsExport options;
    options.lignes = ChoixLignes::cases_cochees;
    options.coches = marks(table_, {"pH", "Libellé"});
    options.sans_intitule = true;
    EXPECT_EQ(run(options), (Lines{"amont\t7,2", "aval\t6,8", "\t"}));
}

TEST_F(ClipboardExport, SelectionWithNameAddsNumberNameAndHeader) {
    OptionsExport options;
    options.lignes = ChoixLignes::selection_avec_nom;
    options.selection = {2, table_.find_column("Ca"), 3, table_.find_column("Mg")};
    EXPECT_EQ(run(options), (Lines{"n\tNom\tCa[mg/L]\tMg[mg/L]", "2\tF1\t<4.008\t", "3\tP'2\t\t"}));
    options.lignes = ChoixLignes::selection;
    EXPECT_EQ(run(options), (Lines{"<4.008\t", "\t"}));
}

TEST_F(ClipboardExport, UsualColumnsAreDescriptionIonsMeasuresAndSaturation) {
    const auto usual = coches_colonnes_usuelles(table_);
    for (const auto* marked :
         {"n", "Nom", "Libellé", "Ca", "SiO2", "TDS", "pH", "H4SiO4", "TOC", "Débit", "IsCalcite",
          "IsAragonite", "IsDolomite", "IsGypse", "pCO2 éq.[atm]"}) {
        EXPECT_TRUE(usual[static_cast<std::size_t>(table_.find_column(marked))]) << marked;
    }
    for (const auto* unmarked : {"Date", "Groupe", "Stat", "TAC", "pHs calcite", "IsAnhydrite"}) {
        EXPECT_FALSE(usual[static_cast<std::size_t>(table_.find_column(unmarked))]) << unmarked;
    }
}

TEST_F(ClipboardExport, FormatAForcesTheNameAndLeavesTheOtherDescriptionsOut) {
    std::vector<bool> chosen = marks(table_, {"n", "Date", "pH"});
    EXPECT_TRUE(forcer_coches_format_a(table_, chosen));
    EXPECT_EQ(chosen, marks(table_, {"Nom", "pH"}));
    EXPECT_FALSE(forcer_coches_format_a(table_, chosen)) << "already as format a wants";
}

// Format a: the key first, without a title; blank values become the missing text, "6,8"
// becomes 6.8, the apostrophe a space; the header's spaces become "_". The two analyses
// named F1 on the same date give the same key "nom + date": one duplicate.
TEST_F(ClipboardExport, RFormatAWritesTheUniqueKeyFirst) {
    struct Case {
        IndexUnique index;
        std::vector<std::string> keys;
        int duplicates;
    };
    const Case cases[] = {
        {IndexUnique::nom, {"F1", "F1", "P 2"}, 1},
        {IndexUnique::nom_date, {"F1_2021-03-04", "F1_2021-03-04", "P 2_NA"}, 1},
        {IndexUnique::nom_libelle, {"F1_amont", "F1_aval", "P 2_NA"}, 0},
        {IndexUnique::nom_n, {"F1_1", "F1_2", "P 2_3"}, 0},
        {IndexUnique::n_nom, {"1_F1", "2_F1", "3_P 2"}, 0},
        {IndexUnique::n, {"1", "2", "3"}, 0},
        {IndexUnique::libelle, {"amont", "aval", "NA"}, 0},
    };
    for (const auto& c : cases) {
        OptionsExport options;
        options.lignes = ChoixLignes::cases_cochees;
        options.coches = marks(table_, {"n", "Nom", "Date", "pH", "Ca", "pCO2 éq.[atm]"});
        options.r = OptionsR{FormatR::a, {c.index, "_", "NA"}, false};
        const ExportTexte text = exporter_tableau(table_, species_, options);
        EXPECT_EQ(text.lignes,
                  (Lines{"pH\tCa[mg/L]\tpCO2_éq.[atm]", c.keys[0] + "\t7.2\t63.76\t0.01",
                         c.keys[1] + "\t6.8\t4.008\tNA", c.keys[2] + "\tNA\tNA\tNA"}))
            << static_cast<int>(c.index);
        EXPECT_EQ(text.doublons, c.duplicates) << static_cast<int>(c.index);
    }
}

TEST_F(ClipboardExport, RFormatCNamesTheGroupsByTheirLegends) {
    OptionsExport options;
    options.lignes = ChoixLignes::cases_cochees;
    options.coches = marks(table_, {"Nom", "Groupe", "pH"});
    options.r = OptionsR{FormatR::c, {IndexUnique::nom, "_", "NA"}, true};
    std::vector<std::string> legends(31);
    legends[2] = "calcaire";
    EXPECT_EQ(run(options, legends),
              (Lines{"Nom\tGroupe\tpH", "F1\tcalcaire\t7.2", "F1\t1\t6.8", "P 2\tNA\tNA"}));
}

// The balance model: 8 description cells then 15 ions; a table without "Br" gives
// "problème <Br>" in every line.
TEST_F(ClipboardExport, BalanceModelLayouts) {
    table_.set_header(table_.find_column("Br"), "Bromure");
    OptionsExport options;
    options.lignes = ChoixLignes::modele_balance;
    options.valeur = ChoixValeur::meq_l;
    const Lines lines = run(options);
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[0], "Nom\tLibellé\tDate\tT°C\tpH\tc25°C\tO2\tc25Lab\tHCO3[meq/L]\tF[meq/L]\t"
                        "Cl[meq/L]\tNO2[meq/L]\tBr[meq/L]\tNO3[meq/L]\tPO4[meq/L]\tSO4[meq/L]\t"
                        "Na[meq/L]\tNH4[meq/L]\tK[meq/L]\tMg[meq/L]\tCa[meq/L]\tTOC[meq/L]\t"
                        "SiO2[mmol/L]");
    EXPECT_EQ(lines[1], "F1\tamont\t2021-03-04\t\t7.2\t\t\t\t\t\t\t\tproblème <Br>\t\t\t\t"
                        "17.61700\t\t\t\t3.18160\t\t0.19972");
    EXPECT_EQ(lines[2], "F1\taval\t2021-03-04\t\t6,8\t\t\t\t\t\t1.00000\t\tproblème <Br>\t\t\t\t"
                        "1.00000\t\t\t\t\t\t");
    options.lignes = ChoixLignes::modele_balance_sans_titre;
    const Lines untitled = run(options);
    EXPECT_EQ(untitled.size(), 3U);
    EXPECT_EQ(untitled[0], lines[1]);
}

} // namespace
} // namespace velaqua
