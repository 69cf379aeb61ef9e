#include "diagrams/stabler/stabler_diagram.hpp"

#include "base/diagnostics.hpp"
#include "diagrams/common/analysis_quality.hpp"
#include "diagrams/common/ion_reader.hpp"
#include "diagrams/common/label_reader.hpp"
#include "diagrams/stabler/stabler_layout.hpp"
#include "diagrams/stabler/stabler_options.hpp"
#include "diagrams/stabler/stabler_percentages.hpp"
#include "io/language.hpp"
#include "table/analysis_table.hpp"
#include "table/numbers.hpp"
#include "table/text_fields.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace velaqua::stabler {
namespace {

constexpr int message_nothing_chosen = 816;
constexpr int message_alkalinity_open = 1406;
constexpr int message_alkalinity_no_meq = 1407;

constexpr Rgb gris{128, 128, 128};
constexpr int hauteur_barre = 20; // diagram units
constexpr int taille_noms_ions = 15;

// Drawing order of the segments of each bar, as indices of `Cation` and `Anion`.
constexpr std::array<std::size_t, ions_par_cote> ordre_cations{ca, mg, k, na, h3o};
constexpr std::array<std::size_t, ions_par_cote> ordre_anions{alcalinite, so4, no3, cl, oh};

struct Barre {
    Pourcentages pc{};
    std::array<Rgb, ions_par_cote> fonds;
    std::array<std::string, ions_par_cote> noms;
    const std::array<std::size_t, ions_par_cote>* ordre = nullptr;
};

class Dessin {
public:
    Dessin(const Diagram& d, const StablerOptions& o, Canvas& canvas)
        : d_(d), o_(o), canvas_(canvas), u_(d.units()) {}

    void texte(int x, int y, int taille, std::string_view text, Rgb couleur, bool gras,
               HorizontalAlign h, VerticalAlign v = VerticalAlign::top) {
        TextStyle style;
        style.font = d_.police(taille, gras);
        style.colour = d_.couleur(couleur);
        style.horizontal = h;
        style.vertical = v;
        canvas_.text({u_.dim(x), u_.dim(y)}, text, style);
    }

    void titre(int haut) {
        if (o_.titre_visible) {
            const int y = haut - 80;
            switch (o_.alignement) {
            case Alignement::droite:
                texte(950, y, o_.taille_titre, o_.titre, o_.couleur_texte, o_.gras,
                      HorizontalAlign::right);
                break;
            case Alignement::centre:
                texte((u_.mid(10) + 950) / 2, y, o_.taille_titre, o_.titre, o_.couleur_texte,
                      o_.gras, HorizontalAlign::centre);
                break;
            case Alignement::gauche:
                texte(u_.mid(10), y, o_.taille_titre, o_.titre, o_.couleur_texte, o_.gras,
                      HorizontalAlign::left);
                break;
            }
        }
        if (o_.mot_stabler) {
            texte(30, haut, 30, "Stabler", gris, false, HorizontalAlign::left,
                  VerticalAlign::bottom);
        }
    }

    // A frame around both bars of an analysis whose balance is beyond the threshold.
    void cadre_balance(int x, int longueur, int y) {
        canvas_.set_pen({d_.couleur(o_.couleur_texte), 2, PenStyle::solid, PenMode::copy});
        canvas_.set_brush(Brush::none());
        canvas_.rectangle({u_.dim(x - 5), u_.dim(y - 5), u_.dim(x + longueur + 5),
                           u_.dim(y + 2 * hauteur_barre + 5)});
    }

    // The quality counts at the foot of the drawing.
    void comptes(const QualityCounts& counts) {
        const std::vector<std::string> lignes = lignes_qualite(counts, o_.balance_max);
        const int pas = 20;
        const int y = u_.height_in_units() - 10 - pas * static_cast<int>(lignes.size());
        ecrire_lignes_qualite(canvas_, u_, lignes, {30, y}, pas, d_.option("Fonte"),
                              d_.couleur(o_.couleur_texte));
    }

    // One bar from y to y + 20 and the names of its segments; a hollow bar is outlined in
    // the colours of its segments.
    void barre(const Barre& b, int x, int longueur, int y, bool cations, bool creuse) {
        int gauche = x;
        int fin_nom = x; // where the previous name of this bar ends
        const Font font = d_.police(taille_noms_ions);
        for (const std::size_t ion : *b.ordre) {
            const int droite = gauche + longueur * b.pc[ion] / 100;
            if (b.pc[ion] != 0) {
                canvas_.set_pen(
                    {d_.couleur(b.fonds[ion]), creuse ? 2 : 1, PenStyle::solid, PenMode::copy});
                canvas_.set_brush(creuse ? Brush::none() : Brush::solid(d_.couleur(b.fonds[ion])));
                canvas_.rectangle(
                    {u_.dim(gauche), u_.dim(y), u_.dim(droite) + 1, u_.dim(y + hauteur_barre) + 1});
                const int largeur = u_.mid(canvas_.text_extent(b.noms[ion], font).width);
                const int debut = std::max({(gauche + droite) / 2 - largeur / 2, gauche, fin_nom});
                if (o_.exterieur) {
                    texte(debut, cations ? y : y + hauteur_barre, taille_noms_ions, b.noms[ion],
                          o_.couleur_texte, false, HorizontalAlign::left,
                          cations ? VerticalAlign::bottom : VerticalAlign::top);
                } else {
                    const Rgb encre = creuse || luminance(b.fonds[ion]) >= 130 ? noir : blanc;
                    texte(debut, y + 5, taille_noms_ions, b.noms[ion], encre, false,
                          HorizontalAlign::left);
                }
                fin_nom = debut + largeur;
            }
            gauche = droite;
        }
    }

private:
    const Diagram& d_;
    const StablerOptions& o_;
    Canvas& canvas_;
    const DrawingUnits& u_;
};

} // namespace

std::array<int, places_stabler + 1> choix_stabler(const AnalysisTable& table) {
    std::array<int, places_stabler + 1> places{};
    const int column = table.find_column("Stiff");
    if (column < 0) {
        return places;
    }
    for (int row = 1; row <= table.analysis_count(); ++row) {
        const std::string cell = ote_espaces(table.cell(row, column));
        if (cell.empty() || !est_nombre(cell)) {
            continue;
        }
        const double place = lire_nombre(cell);
        if (place >= 1 && place <= places_stabler && place == static_cast<int>(place)) {
            places[static_cast<std::size_t>(place)] = row;
        }
    }
    return places;
}

bool colonne_alcalinite_valide(const AnalysisTable& table, const SpeciesTable& especes,
                               std::string_view colonne) {
    const std::string nom = ote_espaces(colonne);
    return table.find_column(nom) >= 0 && especes.indice_espece(nom) > 0;
}

StablerDiagram::StablerDiagram(const DiagramData& data) : Diagram(data) {
    declarer_options(options_stabler().declarations());
}

void StablerDiagram::dessiner(char /*mode*/, Canvas& canvas) {
    const std::optional<StablerOptions> options = lire_options_stabler(*this);
    if (!options) {
        return;
    }
    const StablerOptions& o = *options;
    const AnalysisTable* table = data().table;
    const SpeciesTable& especes = data().especes ? *data().especes : especes_integrees_;
    std::vector<int> rows;
    std::vector<QualityLook> aspects;
    QualityCounts counts;
    if (table != nullptr) {
        const AnalysisQualityReader qualite(*table, especes);
        for (const int row : choix_stabler(*table)) {
            if (row <= 0) {
                continue;
            }
            const QualityLook look =
                aspect_qualite(qualite.qualite(row), {o.incompletes_creuses, o.balance_max});
            counts.compter(look);
            if (look.dessinee) {
                rows.push_back(row);
                aspects.push_back(look);
            }
        }
        if (rows.empty() && counts.laissees == 0 && table->analysis_count() > 0) {
            report_diagnostic(Severity::warning, message(message_nothing_chosen));
        }
        if (!rows.empty() && !colonne_alcalinite_valide(*table, especes, o.colonne_alcalinite)) {
            report_diagnostic(Severity::error, message(message_alkalinity_open) +
                                                   o.colonne_alcalinite +
                                                   message(message_alkalinity_no_meq));
            return;
        }
    }
    const int n = static_cast<int>(rows.size());
    const DispositionStabler disposition = disposition_stabler(n, o.pas, units().height_in_units());
    Dessin dessin(*this, o, canvas);
    dessin.titre(disposition.haut);
    dessin.comptes(counts);
    if (rows.empty()) {
        return;
    }
    const std::string alcalinite = ote_espaces(o.colonne_alcalinite);
    const std::array<std::string_view, 10> colonnes{"Ca", "Mg",       "Na",  "K",   "H3O+",
                                                    "Cl", alcalinite, "SO4", "NO3", "OH-"};
    const IonReader lecteur(*table, especes, colonnes);
    const LabelReader labels(*table, o.sigle);
    for (int i = 0; i < n; ++i) {
        const int row = rows[static_cast<std::size_t>(i)];
        const int colonne = i < disposition.premiere_colonne ? 0 : 1;
        const int rang = colonne == 0 ? i : i - disposition.premiere_colonne;
        const int y = disposition.haut + rang * o.pas;
        const int x = disposition.x_colonne[static_cast<std::size_t>(colonne)];
        Cote cations{};
        Cote anions{};
        for (std::size_t j = 0; j < ions_par_cote; ++j) {
            cations[j] = lecteur.meq(row, j);
            anions[j] = lecteur.meq(row, ions_par_cote + j);
        }
        if (o.sigle != Sigle::rien) {
            dessin.texte(x, y, o.taille, labels.texte(row) + " ", o.couleur_texte, false,
                         HorizontalAlign::right);
        }
        const Barre haut{pourcentages_stabler(cations),
                         o.fonds_cations(),
                         {"Ca", "Mg", "Na", "K", "H3O+"},
                         &ordre_cations};
        const Barre bas{pourcentages_stabler(anions),
                        o.fonds_anions(),
                        {"Cl", o.texte_alcalinite, "SO4", "NO3", "OH-"},
                        &ordre_anions};
        const QualityLook& look = aspects[static_cast<std::size_t>(i)];
        dessin.barre(haut, x, disposition.longueur, y, true, look.creuse);
        dessin.barre(bas, x, disposition.longueur, y + hauteur_barre, false, look.creuse);
        if (look.cerclee) {
            dessin.cadre_balance(x, disposition.longueur, y);
        }
    }
}

} // namespace velaqua::stabler
