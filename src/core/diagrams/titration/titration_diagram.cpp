#include "diagrams/titration/titration_diagram.hpp"

#include "base/diagnostics.hpp"
#include "base/messages.hpp"
#include "diagrams/common/axis_scale.hpp"
#include "table/numbers.hpp"
#include "table/text_fields.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace velaqua::titration {

namespace {

constexpr int message_equivalence = 1713;

constexpr Rgb aqua{0, 255, 255};
constexpr Rgb argent{192, 192, 192};
constexpr Rgb rouge{255, 0, 0};
constexpr Rgb navy{0, 0, 128};
constexpr Rgb vert{0, 128, 0};
constexpr Rgb marron{128, 0, 0};
constexpr std::array<Rgb, 2> virage_dessus{Rgb{200, 220, 220}, Rgb{255, 185, 255}};
constexpr std::array<Rgb, 2> virage_dessous{Rgb{255, 185, 255}, Rgb{240, 240, 240}};

constexpr int cadre_min = 100;
constexpr int cadre_max = 900;
constexpr int cadre = cadre_max - cadre_min;
constexpr int taille_graduations = 22;
constexpr double pka_trace_max = 15;

std::string fixe(int width, int decimals, double v) {
    return ote_espaces(format_fixe(width, decimals, v));
}

struct Axe {
    double mini = 0;
    double maxi = 0;
    double pas = 0;
    [[nodiscard]] double etendue() const { return maxi - mini == 0 ? 100 : maxi - mini; }
    [[nodiscard]] double unites(double v) const {
        return cadre_min + (v - mini) / etendue() * cadre;
    }
    [[nodiscard]] double valeur(double u) const {
        return mini + (u - cadre_min) / cadre * etendue();
    }
    [[nodiscard]] bool contient(double v) const {
        return v >= std::min(mini, maxi) && v <= std::max(mini, maxi);
    }
    [[nodiscard]] std::vector<double> graduations() const {
        const double pas_effectif = pas == 0 ? etendue() / 10 : pas;
        const double n = std::floor(std::abs(etendue() / pas_effectif));
        std::vector<double> out;
        // More than a thousand ticks would be unreadable: they are left out.
        if (!(n <= 1000)) {
            return out;
        }
        for (int k = 0; k <= static_cast<int>(n); ++k) {
            out.push_back(mini + k * pas_effectif);
        }
        return out;
    }
};

class Dessin {
public:
    Dessin(TitrationDiagram& diagram, const TitrationOptions& o, Canvas& canvas)
        : d_(diagram), o_(o), canvas_(canvas),
          u_(diagram.units()), v_{o.v_mini, o.v_maxi, o.v_pas}, ph_{o.ph_mini, o.ph_maxi,
                                                                    o.ph_pas} {}

    [[nodiscard]] int px(double unites) const {
        return static_cast<int>(std::lround(unites * u_.width / 1000.0));
    }
    [[nodiscard]] Point pixel(double v, double ph) const {
        return {px(v_.unites(v)), px(cadre_max + cadre_min - ph_.unites(ph))};
    }

    void reperes(const std::vector<double>& ka) {
        canvas_.set_pen({d_.couleur(vert), 2, PenStyle::solid, PenMode::copy});
        for (const double k : ka) {
            const double pka = -std::log10(k);
            if (pka <= pka_trace_max && ph_.contient(pka)) {
                const int y = pixel(v_.mini, pka).y;
                canvas_.line({px(cadre_min), y}, {px(cadre_max), y});
            }
        }
        const std::array<double, 2> virages{o_.virage1, o_.virage2};
        for (std::size_t k = 0; k < 2; ++k) {
            const double debut = v_.maxi + 2.0 * static_cast<double>(k);
            const Point gauche = pixel(debut, std::clamp(virages[k], std::min(ph_.mini, ph_.maxi),
                                                         std::max(ph_.mini, ph_.maxi)));
            const int droite = pixel(debut + 2, 0).x;
            canvas_.fill_rectangle({gauche.x, px(cadre_min), droite, gauche.y},
                                   d_.couleur(virage_dessus[k]));
            canvas_.fill_rectangle({gauche.x, gauche.y, droite, px(cadre_max)},
                                   d_.couleur(virage_dessous[k]));
        }
    }

    void axes() {
        const Font font = d_.police(taille_graduations);
        canvas_.set_pen({d_.couleur(aqua), 1, PenStyle::solid, PenMode::copy});
        canvas_.line({px(cadre_min), px(cadre_max)}, {px(cadre_max), px(cadre_max)});
        canvas_.line({px(cadre_min), px(cadre_min)}, {px(cadre_min), px(cadre_max)});
        for (const double v : v_.graduations()) {
            const int x = px(v_.unites(v));
            canvas_.set_pen({d_.couleur(argent), 1, PenStyle::solid, PenMode::copy});
            canvas_.line({x, px(cadre_max)}, {x, px(cadre_min)});
            canvas_.set_pen({d_.couleur(aqua), 1, PenStyle::solid, PenMode::copy});
            canvas_.line({x, px(cadre_max)}, {x, px(cadre_max + 10)});
            texte({x, px(cadre_max + 12)}, texte_graduation(v), font, navy, HorizontalAlign::centre,
                  VerticalAlign::top);
        }
        for (const double p : ph_.graduations()) {
            const int y = pixel(v_.mini, p).y;
            canvas_.set_pen({d_.couleur(argent), 1, PenStyle::solid, PenMode::copy});
            canvas_.line({px(cadre_min), y}, {px(cadre_max), y});
            canvas_.set_pen({d_.couleur(rouge), 1, PenStyle::solid, PenMode::copy});
            canvas_.line({px(cadre_min), y}, {px(cadre_min - 10), y});
            texte({px(cadre_min - 15), y}, texte_graduation(p), font, navy, HorizontalAlign::right,
                  VerticalAlign::centre);
        }
        texte({px(500), px(950)}, "v (mL)", font, navy, HorizontalAlign::centre,
              VerticalAlign::top);
        texte({px(cadre_min - 15), px(cadre_min - 30)}, "pH", font, navy, HorizontalAlign::right,
              VerticalAlign::top);
        if (o_.titre_visible) {
            texte({px(500), px(30)}, o_.titre, d_.police(o_.taille_titre, o_.gras), noir,
                  HorizontalAlign::centre, VerticalAlign::top);
        }
    }

    void courbe(const CourbeDosage& c, std::size_t acidites) {
        std::vector<Point> ligne;
        const int largeur = u_.dim(4 * static_cast<std::int64_t>(o_.epaisseur_courbe));
        double ph_precedent = 0;
        double g_precedent = 0;
        bool premier = true;
        const double dv = c.points.size() > 1 ? c.points[1].volume - c.points[0].volume : 1;
        for (const PointDosage& p : c.points) {
            const Point at = pixel(p.volume, p.ph);
            if (premier) {
                ph_precedent = p.ph;
                premier = false;
            }
            const double g = (p.ph - ph_precedent) / dv;
            const double s = (g - g_precedent) / dv;
            ph_precedent = p.ph;
            g_precedent = g;
            especes(p, acidites);
            if (o_.derivee_seconde) {
                const double y =
                    std::log(500 * std::sqrt(std::abs(s)) + 1) * (ph_.maxi - ph_.mini) / 10;
                point_libre(p.volume, ph_.mini + y, rouge, largeur);
            }
            if (o_.gran) {
                // 20·V0·[H+] / ((V0 + v)·C): the free protons, scaled to the pH axis.
                const double y = 20 * o_.volume_initial * std::pow(10.0, -p.ph) /
                                 ((o_.volume_initial + p.volume) * o_.concentration);
                if (y < 14) {
                    point_libre(p.volume, ph_.mini + y, marron, largeur);
                }
            }
            if (!v_.contient(p.volume) || !ph_.contient(p.ph)) {
                continue;
            }
            switch (o_.courbe) {
            case StyleCourbe::lignes:
                ligne.push_back(at);
                break;
            case StyleCourbe::points:
                rond(at, largeur, navy, false);
                break;
            case StyleCourbe::cercles:
                rond(at, largeur, navy, true);
                break;
            }
        }
        if (ligne.size() > 1) {
            canvas_.set_pen(
                {d_.couleur(navy), o_.epaisseur_courbe, PenStyle::solid, PenMode::copy});
            canvas_.polyline(ligne);
        }
    }

    void equivalences(const CourbeDosage& c) {
        const Font font = d_.police(taille_graduations);
        int y = cadre_min + 10;
        for (const PointEquivalence& e : c.equivalences) {
            // Top right, where a falling or rising curve leaves the most room.
            texte({px(cadre_max - 10), px(y)},
                  message(message_equivalence) + " pH(" + fixe(5, 3, e.volume) +
                      ")=" + fixe(5, 3, e.ph),
                  font, navy, HorizontalAlign::right, VerticalAlign::top);
            y += 28;
        }
    }

    // Which colour is which form: the shares are drawn on the pH axis, 14 for 100 %.
    void legende_especes(std::size_t acidites) {
        if (o_.especes == StyleEspeces::aucune) {
            return;
        }
        const Font font = d_.police(taille_graduations);
        const std::array<Rgb, 4> couleurs{o_.couleur_a, o_.couleur_b, o_.couleur_c, o_.couleur_d};
        const std::array<std::string_view, 4> noms{"A", "B", "C", "D"};
        const std::size_t n = std::max<std::size_t>(2, acidites + 1);
        int x = cadre_min;
        texte({px(x), px(975)}, "% (14 = 100 %) :", font, navy, HorizontalAlign::left,
              VerticalAlign::top);
        x += 190;
        for (std::size_t i = 0; i < n && i < couleurs.size(); ++i) {
            texte({px(x), px(975)}, "% " + std::string(noms[i]), font, couleurs[i],
                  HorizontalAlign::left, VerticalAlign::top);
            x += 70;
        }
    }

private:
    void especes(const PointDosage& p, std::size_t acidites) {
        if (o_.especes == StyleEspeces::aucune || p.fractions.empty()) {
            return;
        }
        const std::array<Rgb, 4> couleurs{o_.couleur_a, o_.couleur_b, o_.couleur_c, o_.couleur_d};
        const std::vector<double>& f = p.fractions.front();
        // A and B always, C from two acidities on, D with three.
        const std::size_t n = std::max<std::size_t>(2, acidites + 1);
        for (std::size_t i = 0; i < n && i < couleurs.size(); ++i) {
            const double share = i < f.size() ? f[i] : 0;
            const double y = share * 14;
            if (!v_.contient(p.volume) || !ph_.contient(y)) {
                continue;
            }
            const Point at = pixel(p.volume, y);
            if (o_.especes == StyleEspeces::points) {
                rond(at, std::max(2, u_.dim(2 * static_cast<std::int64_t>(o_.epaisseur_especes))),
                     couleurs[i], false);
            } else {
                rond(at, u_.dim(4 * static_cast<std::int64_t>(o_.epaisseur_especes)), couleurs[i],
                     true);
            }
        }
    }

    void point_libre(double v, double ph, Rgb colour, int largeur) {
        if (v_.contient(v) && ph_.contient(ph)) {
            rond(pixel(v, ph), largeur, colour, false);
        }
    }

    void rond(Point at, int diametre, Rgb colour, bool cercle) {
        const Rgb c = d_.couleur(colour);
        const int r = std::max(1, diametre / 2);
        canvas_.set_pen({c, 1, PenStyle::solid, PenMode::copy});
        canvas_.set_brush(Brush::solid(c));
        if (cercle) {
            canvas_.ellipse({at.x - r, at.y - r, at.x + r, at.y + r});
        } else {
            canvas_.fill_rectangle({at.x - r, at.y - r, at.x + r, at.y + r}, c);
        }
    }

    void texte(Point at, const std::string& text, const Font& font, Rgb colour, HorizontalAlign h,
               VerticalAlign v) {
        TextStyle style{font, d_.couleur(colour)};
        style.horizontal = h;
        style.vertical = v;
        canvas_.text(at, text, style);
    }

    TitrationDiagram& d_;
    const TitrationOptions& o_;
    Canvas& canvas_;
    DrawingUnits u_;
    Axe v_;
    Axe ph_;
};

} // namespace

TitrationDiagram::TitrationDiagram(const DiagramData& data) : Diagram(data) {
    declarer_options(options_titration().declarations());
}

void TitrationDiagram::dessiner(char /*mode*/, Canvas& canvas) {
    courbe_ = {};
    const std::optional<TitrationOptions> options = lire_options_titration(*this);
    if (!options) {
        return;
    }
    const TitrationOptions& o = *options;
    const std::vector<double> ka = constantes_acidite(o);
    Dessin dessin(*this, o, canvas);
    dessin.reperes(ka);
    dessin.axes();
    courbe_ = simuler_dosage(dosage_fenetre(o));
    if (courbe_.fin == FinDosage::refuse || courbe_.fin == FinDosage::hors_domaine) {
        report_diagnostic(courbe_.fin == FinDosage::refuse ? Severity::error : Severity::warning,
                          courbe_.message);
    }
    dessin.courbe(courbe_, ka.size());
    dessin.legende_especes(ka.size());
    dessin.equivalences(courbe_);
}

OptionChange TitrationDiagram::option_changee(std::string_view nom) {
    return option_changee_titration(nom);
}

std::string TitrationDiagram::survol(Point at) const {
    const std::optional<TitrationOptions> o = lire_options_titration(*this);
    if (!o || units().width <= 0) {
        return {};
    }
    const Axe v{o->v_mini, o->v_maxi, o->v_pas};
    const Axe ph{o->ph_mini, o->ph_maxi, o->ph_pas};
    const double volume = v.valeur(at.x * 1000.0 / units().width);
    const double ph_souris = ph.valeur(cadre_max + cadre_min - at.y * 1000.0 / units().width);
    std::string text = "(" + fixe(5, 2, volume) + " ; " + fixe(5, 2, ph_souris) + ")";
    const Dosage dosage = dosage_fenetre(*o);
    if (volume < 0 || !erreur_dosage(dosage).empty()) {
        return text;
    }
    const std::optional<double> calcule = ph_apres_ajout(dosage, volume);
    if (!calcule) {
        return text;
    }
    text += " pH(" + fixe(5, 2, volume) + ")=" + fixe(5, 2, *calcule) + " ";
    const std::vector<double> f =
        fractions_especes(constantes_acidite(*o), std::pow(10.0, -*calcule));
    const std::array<std::string_view, 4> noms{"A", "B", "C", "D"};
    for (std::size_t i = 0; i < f.size() && i < noms.size(); ++i) {
        text += " %" + std::string(noms[i]) + "=" + fixe(5, 1, 100 * f[i]);
    }
    return text;
}

ReponseClic TitrationDiagram::clic(Point /*at*/, bool droit) {
    ReponseClic reponse;
    if (!droit) {
        return reponse;
    }
    for (const std::string_view nom : options_echelles) {
        if (const DiagramOption* option = find_option(nom)) {
            set_option(nom, option->defaut);
        }
    }
    reponse.redessiner = true;
    return reponse;
}

} // namespace velaqua::titration
