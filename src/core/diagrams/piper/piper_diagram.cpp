#include "diagrams/piper/piper_diagram.hpp"

#include "diagrams/common/analysis_quality.hpp"
#include "diagrams/common/detection_limit.hpp"
#include "diagrams/common/group_assignment.hpp"
#include "diagrams/common/group_styles.hpp"
#include "diagrams/common/label_flags.hpp"
#include "diagrams/common/label_placement.hpp"
#include "diagrams/common/plot_positions.hpp"
#include "diagrams/common/symbols.hpp"
#include "diagrams/common/text_output.hpp"
#include "diagrams/piper/piper_axes.hpp"
#include "diagrams/piper/piper_density.hpp"
#include "diagrams/piper/piper_frame.hpp"
#include "diagrams/piper/piper_grid.hpp"
#include "diagrams/piper/piper_ions.hpp"
#include "diagrams/piper/piper_labels.hpp"
#include "diagrams/piper/piper_options.hpp"
#include "diagrams/piper/piper_percentages.hpp"
#include "diagrams/piper/piper_tds.hpp"
#include "io/language.hpp"
#include "table/analysis_table.hpp"
#include "table/text_fields.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

namespace velaqua::piper {
namespace {

constexpr Rgb navy{0, 0, 128};
constexpr Rgb rouge{255, 0, 0};
// Cells per side of the density grid: 1.67 % of an axis each, finer than the kernel.
constexpr int cellules_densite = 60;

// What one sample needs in every figure, read from the table once per drawing.
struct Echantillon {
    PiperPercentages pourcentages;
    int slot = 0; // 0: no group
    std::string_view groupe;
    std::string_view lettres;
    double tds = 0; // mg/L
    QualityLook aspect;
};

// One drawing of the diagram: the options, the target and the samples, and the figure-by-figure
// steps. A step returns false when a style or size stopped the drawing.
class Dessin {
public:
    Dessin(PiperDiagram& diagram, const PiperOptions& options, Canvas& canvas,
           const DiagramData& data, const SpeciesTable& especes, HitIndex& reperes)
        : diagram_(diagram), o_(options), canvas_(canvas), u_(diagram.units()),
          mode_couleur_(diagram.colour_mode()), styles_(data.styles ? *data.styles : defaut_),
          positions_(data.positions), table_(data.table), reperes_(reperes),
          placeur_(u_.width, u_.height) {
        lire_echantillons(especes);
    }

    void titres(const std::string& titre) {
        const Font font = diagram_.police(o_.taille_titre, o_.gras);
        const auto centre = [&](int y, const std::string& text) {
            const int w = canvas_.text_extent(text, font).width;
            ecrire_texte(canvas_, font, (u_.width - w) / 2, u_.dim(y), false, blanc, noir, 0, text);
        };
        if (o_.titre_visible) {
            centre(40, titre);
        }
        if (o_.titre2_visible) {
            centre(950, o_.titre2);
        }
    }

    void textes_cadre() {
        if (o_.masquer_noms) {
            return;
        }
        switch (o_.mode) {
        case PiperMode::global:
            dessiner_textes_cadre(canvas_, u_, noms_axes_global(o_.cations, o_.anions, o_.sans_no3),
                                  diagram_.police(o_.taille_noms));
            dessiner_textes_cadre(canvas_, u_, chiffres_echelle_global(o_.taille_chiffres),
                                  diagram_.police(o_.taille_chiffres));
            break;
        case PiperMode::cations:
            dessiner_textes_cadre(canvas_, u_, noms_axes_cations(),
                                  diagram_.police(taille_noms_triangle_seul));
            dessiner_textes_cadre(canvas_, u_, chiffres_echelle_triangle_seul(false),
                                  diagram_.police(taille_chiffres_triangle_seul));
            break;
        case PiperMode::anions:
            dessiner_textes_cadre(canvas_, u_, noms_axes_anions(o_.sans_no3),
                                  diagram_.police(taille_noms_triangle_seul));
            dessiner_textes_cadre(canvas_, u_, chiffres_echelle_triangle_seul(true),
                                  diagram_.police(taille_chiffres_triangle_seul));
            break;
        case PiperMode::ternaire:
            break;
        }
    }

    void types_eaux(bool miroir) {
        FaciesStyle style;
        style.mode = o_.mode;
        style.options_standard =
            o_.cations == CationOption::ca_mg && o_.anions == AnionOption::clno3_so4;
        style.ternaire_miroir = miroir;
        style.taille_etiquette = o_.taille_etiquette;
        style.font = diagram_.police(o_.taille_etiquette);
        style.couleur_noms = diagram_.couleur(navy);
        style.couleur_limites = diagram_.couleur(rouge);
        style.message = [](int n) { return message(n); };
        dessiner_types_eaux(canvas_, u_, style);
    }

    void grille(Figure figure, const FigureFrame& frame) {
        if (figure == Figure::losange) {
            dessiner_grille(canvas_, grille_losange(frame));
        } else {
            dessiner_grille(canvas_, grille_triangle(frame, figure, o_.demi_tirets));
        }
    }

    // The figure shaded by the density of the analyses drawn in it.
    void densite(Figure figure, const FigureFrame& frame) {
        if (o_.densite == DensityMode::aucune) {
            return;
        }
        std::vector<Percentages> points;
        points.reserve(echantillons_.size());
        for (const Echantillon& e : echantillons_) {
            if (e.aspect.dessinee && e.slot != 0 && styles_.affiche(e.slot)) {
                points.push_back(pourcentages(e, figure));
            }
        }
        dessiner_densite(canvas_, figure, frame,
                         estimer_densite(points, cellules_densite, o_.largeur_densite));
    }

    bool echantillons(Figure figure, const FigureFrame& frame) {
        for (std::size_t i = 0; i < echantillons_.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            const Echantillon& e = echantillons_[i];
            const Percentages pc = pourcentages(e, figure);
            if (!e.aspect.dessinee) {
                continue;
            }
            const Point at = placer(figure, frame, pc.p, pc.q);
            const std::optional<Point> etiquette = enregistrer(figure, row, at);
            if (e.slot == 0 || !styles_.affiche(e.slot) || o_.densite == DensityMode::seule) {
                continue;
            }
            if (!symbole(figure, row, e, at, etiquette)) {
                return false;
            }
        }
        return true;
    }

    // Labels go on once every symbol is down, so that each can find a place free of them.
    void etiquettes() {
        for (const Etiquette& e : etiquettes_) {
            etiquette_texte(e);
        }
    }

    // The group legend, then the quality counts under it (also without the legend: they say
    // what the drawing leaves out).
    bool legende() {
        int lignes = 0;
        if (o_.legende) {
            if (!legende_groupes()) {
                return false;
            }
            lignes = lignes_legende(styles_);
        }
        const Point sous_legende{o_.legende_x - o_.taille_legende / 2,
                                 o_.legende_y + o_.taille_legende * lignes};
        QualityCounts comptes = qualite_;
        if (o_.densite == DensityMode::seule) {
            // No symbol is drawn, so none is hollow or ringed.
            comptes.creuses = 0;
            comptes.cerclees = 0;
        }
        // A size smaller than the legend's keeps the lines clear of the diamond's apex.
        ecrire_lignes_qualite(canvas_, u_, lignes_qualite(comptes, o_.balance_max), sous_legende,
                              o_.taille_legende * 4 / 5, diagram_.option("Fonte"),
                              o_.couleur_texte_fixe ? diagram_.couleur(o_.couleur_texte) : noir);
        return true;
    }

private:
    static Percentages pourcentages(const Echantillon& e, Figure figure) {
        switch (figure) {
        case Figure::cations:
            return e.pourcentages.cations;
        case Figure::anions:
            return e.pourcentages.anions;
        case Figure::losange:
            break;
        }
        return e.pourcentages.losange;
    }

    bool legende_groupes() {
        LegendStyle style;
        style.x0 = o_.legende_x;
        style.y0 = o_.legende_y;
        style.pas = o_.taille_legende;
        style.face = std::string(diagram_.option("Fonte"));
        if (o_.couleur_texte_fixe) {
            style.couleur_ecriture = diagram_.couleur(o_.couleur_texte);
        }
        return dessiner_legende(canvas_, u_, styles_, mode_couleur_, style);
    }

    void lire_echantillons(const SpeciesTable& especes) {
        if (table_ == nullptr) {
            return;
        }
        const PiperIonReader ions(*table_, especes);
        const LabelReader labels(*table_, o_.sigle);
        const int groupe = table_->find_column("Groupe");
        const AnalysisQualityReader qualite(*table_, especes);
        const QualityOptions options_qualite{o_.incompletes_creuses, o_.balance_max};
        double tds_max = 0; // mg/L
        const int n = table_->analysis_count();
        echantillons_.reserve(static_cast<std::size_t>(n));
        for (int row = 1; row <= n; ++row) {
            Echantillon e;
            e.pourcentages = pourcentages_piper(ions.ions(row), o_.cations, o_.anions, o_.sans_no3);
            e.groupe = groupe >= 0 ? table_->cell(row, groupe) : std::string_view{};
            e.slot = styles_.groupe_de(e.groupe);
            e.lettres = labels.lettres(row);
            e.aspect = aspect_qualite(qualite.qualite(row), options_qualite);
            if (e.slot != 0 && styles_.affiche(e.slot)) {
                qualite_.compter(e.aspect);
            }
            if (o_.cercles) {
                e.tds = ions.tds(row);
                if (e.aspect.dessinee && e.slot != 0 && styles_.affiche(e.slot)) {
                    tds_max = std::max(tds_max, e.tds);
                }
            }
            echantillons_.push_back(e);
        }
        facteur_tds_ = o_.facteur_tds > 0
                           ? o_.facteur_tds
                           : facteur_tds_automatique(tds_max, o_.aire_proportionnelle);
        if (o_.sigle != Sigle::rien) {
            textes_.reserve(echantillons_.size());
            for (int row = 1; row <= n; ++row) {
                textes_.push_back(labels.texte(row));
            }
        }
    }

    // Records the sample's position whether or not it is then drawn, and returns where the
    // user dragged its label, if they did.
    std::optional<Point> enregistrer(Figure figure, int row, Point at) {
        std::optional<Point> deplacee;
        if (positions_ != nullptr) {
            const PositionSet set = ensemble_positions(figure);
            positions_->enregistrer(set, row, at.x, at.y, static_cast<char>(figure));
            const PlotPosition& record = positions_->at(set, row);
            if (record.label_moved) {
                deplacee = Point{u_.dim(record.label_x), u_.dim(record.label_y)};
            }
        }
        reperes_.ajouter(row, static_cast<char>(figure), at, deplacee.value_or(at));
        return deplacee;
    }

    const std::optional<SymbolShape>& forme(int slot) {
        auto& cached = formes_[static_cast<std::size_t>(slot)];
        if (!cached) {
            cached = forme_symbole(styles_.slot(slot));
        }
        return *cached;
    }

    bool symbole(Figure figure, int row, const Echantillon& e, Point at,
                 std::optional<Point> etiquette) {
        const std::optional<SymbolShape>& shape = forme(e.slot);
        if (!shape) {
            return false;
        }
        const GroupSlot& slot = styles_.slot(e.slot);
        const SymbolColours colours = couleurs_groupe(styles_, mode_couleur_, e.groupe);
        if (!dessiner_symbole(canvas_, u_, at.x, at.y, slot,
                              e.aspect.creuse ? couleurs_sous_limite(colours) : colours)) {
            return false;
        }
        const int rayon_symbole = u_.dim(shape->taille);
        if (e.aspect.cerclee) {
            dessiner_anneau(canvas_, at, rayon_symbole, colours.bord);
        }
        if (o_.cercles) {
            cercle(at, e.tds, rayon_symbole, colours);
        }
        placeur_.obstacle({at.x - rayon_symbole, at.y - rayon_symbole, at.x + rayon_symbole,
                           at.y + rayon_symbole});
        if (o_.sigle != Sigle::rien && sigle_affiche(e.lettres, lettre_etiquette(figure))) {
            etiquettes_.push_back({row, at, etiquette, rayon_symbole, colours});
        }
        return true;
    }

    void cercle(Point at, double tds, int rayon_symbole, const SymbolColours& colours) {
        const int r = u_.dim(rayon_cercle_tds(tds, facteur_tds_, o_.aire_proportionnelle));
        Rgb colour = diagram_.couleur(o_.couleur_cercle);
        if (o_.cercles_couleur_groupe) {
            colour = rayon_symbole < r ? colours.fond : colours.bord;
        }
        canvas_.set_pen({colour, o_.epaisseur_cercle, PenStyle::solid, PenMode::mask});
        canvas_.set_brush(Brush::none());
        canvas_.ellipse({at.x - r, at.y - r, at.x + r, at.y + r});
        canvas_.line({at.x - r, at.y}, {at.x + r, at.y});
        canvas_.line({at.x, at.y - r}, {at.x, at.y + r});
    }

    struct Etiquette {
        int row = 0;
        Point at;
        std::optional<Point> deplacee;
        int rayon_symbole = 0; // pixels
        SymbolColours colours;
    };

    void etiquette_texte(const Etiquette& e) {
        const int row = e.row;
        const Point at = e.at;
        const std::optional<Point>& etiquette = e.deplacee;
        const SymbolColours& colours = e.colours;
        const std::string& text = textes_[static_cast<std::size_t>(row - 1)];
        const Rgb colour =
            diagram_.couleur(o_.couleur_texte_fixe ? o_.couleur_texte : colours.bord);
        const bool opaque = !o_.transparent && mode_couleur_ != ColourMode::transparent;
        const Font font = diagram_.police(o_.taille_etiquette);
        Point place{at.x + e.rayon_symbole, at.y};
        if (o_.angle_etiquette % 360 == 0 && !etiquette && !text.empty()) {
            const TextSize size{canvas_.text_extent(text, font).width,
                                canvas_.text_extent("M", font).height};
            const Rect box = placeur_.placer(at, e.rayon_symbole, size);
            place = {box.left, box.top};
        }
        if (etiquette) {
            // A dragged label hangs on a leader from the symbol to the line under its text.
            const int h = u_.dim(o_.taille_etiquette);
            const int y = etiquette->y + h / 2 + u_.dim(15);
            canvas_.set_pen({colours.bord, 1, PenStyle::solid, PenMode::copy});
            const std::array<Point, 3> leader{at, Point{etiquette->x, y},
                                              Point{etiquette->x + u_.dim(30), y}};
            canvas_.polyline(leader);
            place = *etiquette;
        }
        ecrire_texte(canvas_, font, place.x, place.y, opaque, blanc, colour,
                     o_.angle_etiquette * 10, text);
    }

    PiperDiagram& diagram_;
    const PiperOptions& o_;
    Canvas& canvas_;
    const DrawingUnits& u_;
    ColourMode mode_couleur_;
    GroupStyleTable defaut_;
    const GroupStyleTable& styles_;
    PlotPositionSets* positions_;
    const AnalysisTable* table_;
    HitIndex& reperes_;
    std::vector<Echantillon> echantillons_;
    QualityCounts qualite_;
    LabelPlacer placeur_;
    std::vector<Etiquette> etiquettes_;
    double facteur_tds_ = 0; // "TDS x" as drawn
    std::vector<std::string> textes_;
    std::array<std::optional<std::optional<SymbolShape>>, GroupStyleTable::nombre_groupes + 1>
        formes_;
};

} // namespace

PositionSet ensemble_positions(Figure figure) {
    switch (figure) {
    case Figure::cations:
        return PositionSet::piper_cations;
    case Figure::anions:
        return PositionSet::piper_anions;
    case Figure::losange:
        break;
    }
    return PositionSet::piper_losange;
}

PiperDiagram::PiperDiagram(const DiagramData& data) : Diagram(data) {
    declarer_options(options_piper().declarations());
}

void PiperDiagram::dessiner(char /*mode*/, Canvas& canvas) {
    reperes_.clear();
    const std::optional<PiperOptions> options = lire_options_piper(*this);
    if (!options) {
        return;
    }
    const PiperOptions& o = *options;
    const PiperLayout layout = disposition_piper(o.mode, units());
    const SpeciesTable& especes = data().especes ? *data().especes : especes_integrees_;
    Dessin dessin(*this, o, canvas, data(), especes, reperes_);

    switch (o.mode) {
    case PiperMode::global:
        dessin.titres(o.titre);
        break;
    case PiperMode::cations:
        dessin.titres(o.titre_cations);
        break;
    case PiperMode::anions:
        dessin.titres(o.titre_anions);
        break;
    case PiperMode::ternaire:
        dessin.titres(ternaire_.titre);
        break;
    }
    dessin.textes_cadre();
    if (o.types_eaux_avant) {
        dessin.types_eaux(ternaire_.miroir);
    }

    if (o.mode == PiperMode::ternaire) {
        dessin.grille(Figure::cations, *layout.cations);
        if (ternaire_.dessiner) {
            ternaire_.dessiner(canvas, units(), *layout.cations, reperes_);
        }
    } else {
        for (const Figure figure : {Figure::cations, Figure::anions, Figure::losange}) {
            if (const auto& frame = layout.frame(figure)) {
                dessin.densite(figure, *frame);
                dessin.grille(figure, *frame);
                if (!dessin.echantillons(figure, *frame)) {
                    return;
                }
            }
        }
    }
    dessin.etiquettes();
    if (!dessin.legende()) {
        return;
    }
    if (o.types_eaux_apres && o.mode == PiperMode::global) {
        dessin.types_eaux(false);
    }
}

void PiperDiagram::deplacer_etiquette(int row, Figure figure, Point release) {
    if (data().positions != nullptr) {
        data().positions->deplacer_etiquette(ensemble_positions(figure), row,
                                             units().mid(release.x), units().mid(release.y));
    }
}

void PiperDiagram::trianguler(Canvas& canvas, int row) const {
    const auto anion = reperes_.position(row, static_cast<char>(Figure::anions));
    const auto losange = reperes_.position(row, static_cast<char>(Figure::losange));
    const auto cation = reperes_.position(row, static_cast<char>(Figure::cations));
    if (anion && losange && cation) {
        piper::trianguler(canvas, *anion, *losange, *cation);
    }
}

namespace {

std::optional<SampleHit> vers_echantillon(const std::optional<Hit>& hit) {
    if (!hit) {
        return std::nullopt;
    }
    return SampleHit{hit->row, hit->place, hit->position};
}

} // namespace

std::optional<SampleHit> PiperDiagram::echantillon_proche(Point at) const {
    return vers_echantillon(reperes_.plus_proche(at, portee_clic_droit));
}

std::optional<SampleHit> PiperDiagram::etiquette_proche(Point at) const {
    return vers_echantillon(reperes_.etiquette_plus_proche(at, portee_etiquette));
}

void PiperDiagram::deplacer_etiquette(const SampleHit& hit, Point release) {
    deplacer_etiquette(hit.row, static_cast<Figure>(hit.place), release);
}

int PiperDiagram::effacer_etiquettes() {
    PlotPositionSets* positions = data().positions;
    if (positions == nullptr) {
        return 0;
    }
    int count = 0;
    for (const Figure figure : {Figure::anions, Figure::losange, Figure::cations}) {
        count += positions->effacer_etiquettes(ensemble_positions(figure));
    }
    return count;
}

OptionChange PiperDiagram::deplacer_legende(Point release) {
    OptionChange change;
    const auto at = position_legende(units(), release);
    if (!at) {
        return change;
    }
    change.redessiner = true;
    change.champs = {{"Légende x", std::to_string(at->x)}, {"Légende y", std::to_string(at->y)}};
    for (const auto& [champ, texte] : change.champs) {
        set_option(champ, texte);
    }
    return change;
}

bool PiperDiagram::dans_zone(const Canvas& image, int row, Rgb zone) const {
    return data().positions != nullptr &&
           affecter_au_nouveau_groupe(image, units(), *data().positions, SymbolDiagram::piper, row,
                                      zone);
}

bool PiperDiagram::clic_droit_permis() const {
    return !coche(option("dessinés avant les polygones")) && data().table != nullptr &&
           data().table->analysis_count() > 0;
}

bool PiperDiagram::sans_etiquettes() const {
    std::string sigle = sans_blancs(option("Sigle d'affichage"));
    std::ranges::transform(sigle, sigle.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return sigle == "rien";
}

std::string PiperDiagram::information(int row) const {
    return data().table ? texte_information(*data().table, row) : std::string{};
}

std::string PiperDiagram::information_deplacement(const SampleHit& hit) const {
    return data().table ? texte_deplacement(*data().table, hit.row, hit.place) : std::string{};
}

OptionChange PiperDiagram::option_changee(std::string_view nom) {
    const int analyses = data().table ? data().table->analysis_count() : 0;
    OptionChange change = option_changee_piper(*this, nom, analyses, message(348));
    for (const auto& [champ, texte] : change.champs) {
        set_option(champ, texte);
    }
    return change;
}

} // namespace velaqua::piper
