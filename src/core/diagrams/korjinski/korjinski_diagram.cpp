#include "diagrams/korjinski/korjinski_diagram.hpp"

#include "base/diagnostics.hpp"
#include "base/messages.hpp"
#include "diagrams/common/axis_scale.hpp"
#include "diagrams/common/group_styles.hpp"
#include "diagrams/common/symbols.hpp"
#include "table/analysis_table.hpp"
#include "table/numbers.hpp"
#include "table/text_fields.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace velaqua::korjinski {

namespace {

constexpr int message_first_point = 576;
constexpr int message_unknown_group = 1710;
constexpr int message_unknown_log_k = 1711;
constexpr int message_resolution_zero = 1712;

constexpr Rgb argent{192, 192, 192};
constexpr Rgb rouge{255, 0, 0};
constexpr Rgb navy{0, 0, 128};

constexpr int cadre_min = 100;
constexpr int cadre_max = 900;
constexpr int cadre = cadre_max - cadre_min;
constexpr int taille_graduations = 22;
constexpr int taille_titres = 30;
constexpr double hors_diagramme = -9999;
constexpr double ph_par_defaut = 7.01;
constexpr double ecart_droite = 0.03;

std::string court(double v) {
    return ote_espaces(format_fixe(5, 2, v));
}

std::string majuscules(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

// mmol/L of a cell's mg/L (field 1), 0 when blank, absent or without a molar mass.
double mmol(const AnalysisTable& table, int row, std::string_view header,
            const SpeciesTable& especes) {
    const int column = table.find_column(header);
    const double masse = especes.valeur_espece('M', header);
    if (column < 0 || masse <= 0) {
        return 0;
    }
    return lire_nombre(champ_cellule(table.cell(row, column), 1)) / masse;
}

Plan plan_de(const KorjinskiOptions& o) {
    return Plan{o.axe_x, o.axe_y, o.axe_z, o.temperature};
}

} // namespace

double Echelle::etendue() const {
    const double e = maxi - mini;
    return e == 0 ? 1000 : e;
}

double Echelle::unites(double v) const {
    return cadre_min + (v - mini) / etendue() * cadre;
}

double Echelle::valeur(double u) const {
    return mini + (u - cadre_min) / cadre * etendue();
}

std::array<double, 5> quantites_analyse(double ph, double sio2_mmol, double na_mmol, double k_mmol,
                                        double ca_mmol, double mg_mmol) {
    std::array<double, 5> q{};
    q.fill(hors_diagramme);
    // mmol/L × 0.001: mol/L.
    if (sio2_mmol > 0) {
        q[static_cast<std::size_t>(Quantite::h4sio4)] = std::log10(sio2_mmol * 0.001);
    }
    const auto rapport = [&](Quantite quantite, double c, int protons) {
        if (c > 0 && ph != 0) {
            q[static_cast<std::size_t>(quantite)] = std::log10(c * 0.001) + protons * ph;
        }
    };
    rapport(Quantite::na, na_mmol, 1);
    rapport(Quantite::k, k_mmol, 1);
    rapport(Quantite::ca, ca_mmol, 2);
    rapport(Quantite::mg, mg_mmol, 2);
    return q;
}

std::string equation_droite(PointDonnees m1, PointDonnees m2) {
    if (std::abs(m2.x - m1.x) < ecart_droite) {
        return "X=" + court(m1.x);
    }
    if (std::abs(m2.y - m1.y) < ecart_droite) {
        return "Y=" + court(m1.y);
    }
    const double a = (m2.y - m1.y) / (m2.x - m1.x);
    const double b = (m2.x * m1.y - m1.x * m2.y) / (m2.x - m1.x);
    return "Y=" + court(a) + (b > 0 ? ".X +" + court(b) : ".X -" + court(std::abs(b)));
}

KorjinskiDiagram::KorjinskiDiagram(const DiagramData& data) : Diagram(data) {
    declarer_options(options_korjinski().declarations());
    const KorjinskiOptions o;
    echelle_x_ = {o.x_mini, o.x_maxi, o.x_pas};
    echelle_y_ = {o.y_mini, o.y_maxi, o.y_pas};
}

namespace {

// One drawing: the options, the target, and the steps in their order.
class Dessin {
public:
    Dessin(KorjinskiDiagram& diagram, const KorjinskiOptions& o, Canvas& canvas,
           const std::vector<Mineral>& mineraux)
        : d_(diagram), o_(o), canvas_(canvas), u_(diagram.units()),
          mineraux_(mineraux), ex_{o.x_mini, o.x_maxi, o.x_pas}, ey_{o.y_mini, o.y_maxi, o.y_pas} {}

    [[nodiscard]] int px(double unites) const {
        return static_cast<int>(std::lround(unites * u_.width / 1000.0));
    }
    [[nodiscard]] Point pixel(double x, double y) const {
        return {px(ex_.unites(x)), px(cadre_max + cadre_min - ey_.unites(y))};
    }
    [[nodiscard]] bool dans_echelles(double x, double y) const {
        const auto dedans = [](const Echelle& e, double v) {
            return v >= std::min(e.mini, e.maxi) && v <= std::max(e.mini, e.maxi);
        };
        return dedans(ex_, x) && dedans(ey_, y);
    }

    void champs() {
        const int r = o_.resolution;
        if (r == 0) {
            report_diagnostic(Severity::error, message(message_resolution_zero));
            return;
        }
        if (r < 0) {
            return;
        }
        const double pas_x = ex_.etendue() / r;
        const double pas_y = ey_.etendue() / r;
        const int demi = u_.dim(std::lround(static_cast<double>(cadre) / r) / 2) + 1;
        const Rect limite{px(cadre_min), px(cadre_min), px(cadre_max), px(cadre_max)};
        const Plan plan = plan_de(o_);
        for (int i = 0; i <= r; ++i) {
            for (int j = 0; j <= r; ++j) {
                const double x = ex_.mini + i * pas_x;
                const double y = ey_.mini + j * pas_y;
                const std::optional<int> stable = mineral_stable(mineraux_, plan, x, y, o_.z);
                const Rgb colour = stable ? couleur_ligne(*stable) : blanc;
                const Point c = pixel(x, y);
                const Rect cellule{
                    std::max(c.x - demi, limite.left), std::max(c.y - demi, limite.top),
                    std::min(c.x + demi, limite.right), std::min(c.y + demi, limite.bottom)};
                if (cellule.left < cellule.right && cellule.top < cellule.bottom) {
                    canvas_.fill_rectangle(cellule, colour);
                }
            }
        }
    }

    void axes() {
        const Font font = d_.police(taille_graduations);
        canvas_.set_pen({d_.couleur(argent), 1, PenStyle::solid, PenMode::copy});
        canvas_.line({px(cadre_min), px(cadre_max)}, {px(cadre_max), px(cadre_max)});
        canvas_.line({px(cadre_min), px(cadre_min)}, {px(cadre_min), px(cadre_max)});
        for (const double v : graduations(ex_)) {
            const int x = px(ex_.unites(v));
            canvas_.set_pen({d_.couleur(argent), 1, PenStyle::solid, PenMode::copy});
            canvas_.line({x, px(cadre_max)}, {x, px(cadre_min)});
            canvas_.set_pen({d_.couleur(rouge), 1, PenStyle::solid, PenMode::copy});
            canvas_.line({x, px(cadre_max)}, {x, px(cadre_max + 10)});
            texte({x, px(cadre_max + 12)}, texte_graduation(v), font, d_.couleur(navy),
                  HorizontalAlign::centre, VerticalAlign::top);
        }
        for (const double v : graduations(ey_)) {
            const int y = pixel(ex_.mini, v).y;
            canvas_.set_pen({d_.couleur(argent), 1, PenStyle::solid, PenMode::copy});
            canvas_.line({px(cadre_min), y}, {px(cadre_max), y});
            canvas_.set_pen({d_.couleur(rouge), 1, PenStyle::solid, PenMode::copy});
            canvas_.line({px(cadre_min), y}, {px(cadre_min - 10), y});
            texte({px(cadre_min - 15), y}, texte_graduation(v), font, d_.couleur(navy),
                  HorizontalAlign::right, VerticalAlign::centre);
        }
    }

    void noms_et_silice(const TableMineraux& table) {
        const Plan plan = plan_de(o_);
        for (int row = 0; row < table.taille(); ++row) {
            const std::string& cx = table.cellule(row, colonne_x);
            const std::string& cy = table.cellule(row, colonne_y);
            if (est_nombre(cx) && est_nombre(cy)) {
                const double x = lire_nombre(cx);
                const double y = lire_nombre(cy);
                if (dans_echelles(x, y)) {
                    if (const auto stable = mineral_stable(mineraux_, plan, x, y, o_.z)) {
                        TextStyle style{d_.police(o_.taille_noms), d_.couleur(noir), true,
                                        couleur_ligne(*stable)};
                        style.horizontal = HorizontalAlign::centre;
                        style.vertical = VerticalAlign::centre;
                        canvas_.text(pixel(x, y), ote_espaces(table.cellule(row, colonne_mineral)),
                                     style);
                    }
                }
            }
            if (o_.axe_x == Quantite::h4sio4 && table.actif(row)) {
                ligne_silice(table, row);
            }
        }
    }

    // Draws the analyses and returns the groups that name no group of the list.
    std::vector<std::string> analyses(const DiagramData& data, const SpeciesTable& especes,
                                      std::array<Etendue, 3>& etendues) {
        std::vector<std::string> inconnus;
        if (data.table == nullptr) {
            return inconnus;
        }
        const AnalysisTable& table = *data.table;
        const GroupStyleTable defaut;
        const GroupStyleTable& styles = data.styles != nullptr ? *data.styles : defaut;
        const int drapeau = table.find_column("Korjinski");
        const int colonne_ph = table.find_column("pH");
        const int colonne_groupe = table.find_column("Groupe");
        if (drapeau < 0) {
            return inconnus;
        }
        const LabelReader labels(table, o_.sigle, "Korjinski");
        for (int row = 1; row <= table.analysis_count(); ++row) {
            if (ote_espaces(table.cell(row, drapeau)).empty()) {
                continue;
            }
            const std::string ph_text =
                colonne_ph >= 0 ? champ_cellule(table.cell(row, colonne_ph), 1) : std::string{};
            const double ph = est_nombre(ph_text) ? lire_nombre(ph_text) : ph_par_defaut;
            const auto q =
                quantites_analyse(ph, mmol(table, row, "SiO2", especes),
                                  mmol(table, row, "Na", especes), mmol(table, row, "K", especes),
                                  mmol(table, row, "Ca", especes), mmol(table, row, "Mg", especes));
            const std::array<double, 3> v{q[static_cast<std::size_t>(o_.axe_x)],
                                          q[static_cast<std::size_t>(o_.axe_y)],
                                          q[static_cast<std::size_t>(o_.axe_z)]};
            for (std::size_t a = 0; a < 3; ++a) {
                if (v[a] != hors_diagramme) {
                    Etendue& e = etendues[a];
                    e.mini = e.vide ? v[a] : std::min(e.mini, v[a]);
                    e.maxi = e.vide ? v[a] : std::max(e.maxi, v[a]);
                    e.vide = false;
                }
            }
            const std::string groupe =
                colonne_groupe >= 0 ? ote_espaces(table.cell(row, colonne_groupe)) : std::string{};
            if (groupe.empty()) {
                continue;
            }
            const int slot = styles.groupe_de(groupe);
            if (slot == 0) {
                if (std::ranges::find(inconnus, groupe) == inconnus.end()) {
                    inconnus.push_back(groupe);
                }
                continue;
            }
            if (!styles.affiche(slot) || v[0] == hors_diagramme || v[1] == hors_diagramme ||
                !dans_echelles(v[0], v[1])) {
                continue;
            }
            const Point at = pixel(v[0], v[1]);
            const SymbolColours colours = couleurs_groupe(styles, ColourMode::couleur, groupe);
            if (!dessiner_symbole(canvas_, u_, at.x, at.y, styles.slot(slot), colours)) {
                break;
            }
            const std::string label = labels.texte(row);
            if (o_.sigle != Sigle::rien && !label.empty()) {
                const auto shape = forme_symbole(styles.slot(slot));
                const int taille = shape ? shape->taille : 0;
                TextStyle style{d_.police(o_.taille_etiquettes), d_.couleur(o_.couleur_etiquettes)};
                canvas_.text({at.x + u_.dim(taille + 2), at.y}, label, style);
            }
        }
        return inconnus;
    }

    void titres() {
        const Font font = d_.police(taille_titres);
        const Rgb c = d_.couleur(noir);
        texte({px(500), px(940)}, o_.titre_x, font, c, HorizontalAlign::centre, VerticalAlign::top);
        texte({px(40), px(50)}, o_.titre_y, font, c, HorizontalAlign::left, VerticalAlign::top);
        texte({px(950), px(50)}, o_.titre + texte_temperature(o_.temperature), font, c,
              HorizontalAlign::right, VerticalAlign::top);
        const std::string z = std::string(noms_quantites()[static_cast<std::size_t>(o_.axe_z)]) +
                              "=" + texte_graduation(o_.z);
        texte({px(950), px(960)}, z, font, c, HorizontalAlign::right, VerticalAlign::top);
    }

private:
    [[nodiscard]] Rgb couleur_ligne(int row) const {
        return d_.couleur(d_.mineraux().lignes()[static_cast<std::size_t>(row)].couleur);
    }

    static std::vector<double> graduations(const Echelle& e) {
        const double etendue = e.etendue();
        const double pas = e.pas == 0 ? etendue : e.pas;
        const long n = std::lround(etendue / pas);
        std::vector<double> out;
        // A scale of more than a thousand ticks is unreadable: its ticks are left out.
        if (n < 0 || n > 1000) {
            return out;
        }
        for (long d = 0; d <= n; ++d) {
            out.push_back(e.mini + static_cast<double>(d) * pas);
        }
        return out;
    }

    void texte(Point at, const std::string& text, const Font& font, Rgb colour, HorizontalAlign h,
               VerticalAlign v) {
        TextStyle style{font, colour};
        style.horizontal = h;
        style.vertical = v;
        canvas_.text(at, text, style);
    }

    void ligne_silice(const TableMineraux& table, int row) {
        const std::string nom = majuscules(table.cellule(row, colonne_mineral));
        const bool quartz = nom.find("QUARTZ") != std::string::npos;
        const bool amorphe = nom.find("SILICE AMORPHE") != std::string::npos;
        const std::string& lgk = table.cellule(row, colonne_lgk + o_.temperature);
        if ((!quartz && !amorphe) || !est_nombre(lgk)) {
            return;
        }
        const double x = lire_nombre(lgk);
        if (!dans_echelles(x, ey_.mini)) {
            return;
        }
        const int at = px(ex_.unites(x));
        const Rgb colour = d_.couleur(o_.couleur_etiquettes);
        canvas_.set_pen({colour, 1, PenStyle::dash, PenMode::copy});
        canvas_.line({at, px(cadre_min)}, {at, px(cadre_max)});
        // Quartz to the left of its line, amorphous silica to the right of its own.
        texte({quartz ? at - u_.dim(5) : at + u_.dim(5), px(cadre_min + 5)},
              ote_espaces(table.cellule(row, colonne_mineral)), d_.police(o_.taille_etiquettes),
              colour, quartz ? HorizontalAlign::right : HorizontalAlign::left, VerticalAlign::top);
    }

    KorjinskiDiagram& d_;
    const KorjinskiOptions& o_;
    Canvas& canvas_;
    DrawingUnits u_;
    const std::vector<Mineral>& mineraux_;
    Echelle ex_;
    Echelle ey_;
};

std::string liste(const std::vector<std::string>& items, std::string_view avant,
                  std::string_view apres) {
    std::string out;
    for (const std::string& item : items) {
        out += (out.empty() ? "" : ", ") + std::string(avant) + item + std::string(apres);
    }
    return out;
}

} // namespace

void KorjinskiDiagram::dessiner(char /*mode*/, Canvas& canvas) {
    const std::optional<KorjinskiOptions> options = lire_options_korjinski(*this);
    if (!options) {
        return;
    }
    const KorjinskiOptions& o = *options;
    echelle_x_ = {o.x_mini, o.x_maxi, o.x_pas};
    echelle_y_ = {o.y_mini, o.y_maxi, o.y_pas};
    etendues_ = {};
    const std::vector<Mineral> mineraux = init_mineral(mineraux_);
    if (const auto sans = mineraux_sans_constante(mineraux_, mineraux, o.temperature);
        !sans.empty()) {
        report_diagnostic(Severity::warning, message(message_unknown_log_k) + " " +
                                                 texte_temperature(o.temperature) + " : " +
                                                 liste(sans, "", ""));
    }
    const SpeciesTable& especes = data().especes ? *data().especes : especes_integrees_;
    Dessin dessin(*this, o, canvas, mineraux);
    dessin.champs();
    dessin.axes();
    dessin.noms_et_silice(mineraux_);
    const std::vector<std::string> inconnus = dessin.analyses(data(), especes, etendues_);
    if (!inconnus.empty()) {
        report_diagnostic(Severity::warning,
                          message(message_unknown_group) + " " + liste(inconnus, "<", ">"));
    }
    dessin.titres();
}

PointDonnees KorjinskiDiagram::point_donnees(Point at) const {
    const double w = units().width > 0 ? units().width : 1000;
    const double ux = at.x * 1000.0 / w;
    const double uy = at.y * 1000.0 / w;
    return {echelle_x_.valeur(ux), echelle_y_.valeur(cadre_max + cadre_min - uy)};
}

Point KorjinskiDiagram::pixel(PointDonnees p) const {
    const double w = units().width;
    return {
        static_cast<int>(std::lround(echelle_x_.unites(p.x) * w / 1000)),
        static_cast<int>(std::lround((cadre_max + cadre_min - echelle_y_.unites(p.y)) * w / 1000))};
}

std::optional<int> KorjinskiDiagram::stable_en(PointDonnees p) const {
    const std::optional<KorjinskiOptions> o = options_korjinski().lire(*this);
    if (!o) {
        return std::nullopt;
    }
    return mineral_stable(init_mineral(mineraux_), plan_de(*o), p.x, p.y, o->z);
}

OptionChange KorjinskiDiagram::option_changee(std::string_view nom) {
    OptionChange change = option_changee_korjinski(*this, nom);
    for (const auto& [champ, texte] : change.champs) {
        set_option(champ, texte);
    }
    return change;
}

std::string KorjinskiDiagram::survol(Point at) const {
    const PointDonnees p = point_donnees(at);
    std::string text =
        std::string(m1_ ? "M2" : "M1") + " = ( " + court(p.x) + " , " + court(p.y) + " )";
    if (const auto stable = stable_en(p)) {
        text += "  " + ote_espaces(mineraux_.cellule(*stable, colonne_mineral));
    }
    return text;
}

ReponseClic KorjinskiDiagram::clic(Point at, bool droit) {
    const PointDonnees p = point_donnees(at);
    ReponseClic reponse;
    if (droit) {
        if (const auto stable = stable_en(p)) {
            mineraux_.set_cellule(*stable, colonne_x, court(p.x));
            mineraux_.set_cellule(*stable, colonne_y, court(p.y));
            reponse.texte = ote_espaces(mineraux_.cellule(*stable, colonne_mineral));
            reponse.redessiner = true;
        }
        return reponse;
    }
    if (!m1_) {
        m1_ = p;
        reponse.texte = "(" + court(p.x) + "," + court(p.y) + message(message_first_point);
    } else {
        reponse.texte = equation_droite(*m1_, p);
        m1_.reset();
    }
    return reponse;
}

} // namespace velaqua::korjinski
