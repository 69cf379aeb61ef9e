#include "diagrams/common/label_flags.hpp"
#include "diagrams/piper/piper_labels.hpp"
#include "table/analysis_table.hpp"

#include <gtest/gtest.h>

namespace velaqua::piper {
namespace {

TEST(PiperLabels, FlagLettersChooseTheFigures) {
    struct Case {
        const char* cell;
        bool cations;
        bool anions;
        bool losange;
    };
    const Case cases[] = {
        {"CA", true, true, false}, {"L", false, false, true},    {"LC", true, false, true},
        {"", false, false, false}, {"cal", false, false, false}, {" C A L ", true, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sigle_affiche(c.cell, lettre_etiquette(Figure::cations)), c.cations) << c.cell;
        EXPECT_EQ(sigle_affiche(c.cell, lettre_etiquette(Figure::anions)), c.anions) << c.cell;
        EXPECT_EQ(sigle_affiche(c.cell, lettre_etiquette(Figure::losange)), c.losange) << c.cell;
    }
}

TEST(PiperLabels, TextComesFromTheChosenCell) {
    AnalysisTable table;
    table.set_analysis_count(1);
    table.set_cell(1, table.find_column("n"), " 12 ");
    table.set_cell(1, table.find_column("Nom"), " Source A ");
    table.set_cell(1, table.find_column("Libellé"), "lib ");
    table.set_cell(1, table.find_column("Date"), " 2024-05-01");
    table.set_cell(1, table.find_column("Piper"), "CL");
    EXPECT_EQ(LabelReader(table, Sigle::nom).texte(1), " Source A ");
    EXPECT_EQ(LabelReader(table, Sigle::libelle).texte(1), "lib ");
    EXPECT_EQ(LabelReader(table, Sigle::numero).texte(1), "12");
    EXPECT_EQ(LabelReader(table, Sigle::date).texte(1), "2024-05-01");
    EXPECT_EQ(LabelReader(table, Sigle::rien).texte(1), "");
    EXPECT_EQ(LabelReader(table, Sigle::rien).lettres(1), "CL");
}

TEST(PiperLabels, TitleMarksChangedTriangleOptions) {
    const std::string t = "Diagramme de Piper";
    const std::string changed =
        titre_selon_options(t, CationOption::nak_mg, AnionOption::clno3_so4);
    EXPECT_EQ(changed, "Diagramme de Piper (modifié)");
    EXPECT_EQ(titre_selon_options(changed, CationOption::ca_mg, AnionOption::so4_hco3co3), changed);
    EXPECT_EQ(titre_selon_options(changed, CationOption::ca_mg, AnionOption::clno3_so4), t);
    EXPECT_EQ(titre_selon_options(t, CationOption::ca_mg, AnionOption::clno3_so4), t);
}

} // namespace
} // namespace velaqua::piper
