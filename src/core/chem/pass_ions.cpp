// Calculation pass, ion steps: silica speciation, H3O+/OH-, ion sums, activities, the HCO3
// and Al choices, the calculated ion cells, balance, dissolved solids and zero-balance values.
#include "chem/pass_runner.hpp"
#include "table/numbers.hpp"
#include "table/text_fields.hpp"

#include <array>
#include <cmath>
#include <cstdlib>

namespace velaqua::detail {

namespace {

/// Concentrations of H3O+ and OH- (mol/L) when pH or the activity coefficients are unusable.
constexpr double neutral_concentration = 1.0685882570024177E-7;

/// Field 1 of a cell: the text before the first "|".
std::string_view premier_champ(std::string_view cell) {
    const auto bar = cell.find('|');
    return bar == std::string_view::npos ? cell : cell.substr(0, bar);
}

} // namespace

void PassRunner::silice() {
    tk_ = t_ + 273.15;
    const double log_k13 = log_k(k_.ki13);
    const double log_k14 = log_k(k_.ki14);
    const double ka1 = std::pow(10.0, log_k13);
    const double ka2 = std::pow(10.0, log_k14 - log_k13);
    const double h = std::pow(10.0, -ph_);
    const double alpha0 = 1 / (ka1 / h + 1 + ka1 * ka2 / (h * h));
    const double alpha1 = 1 / (h / ka1 + 1 + ka2 / h);
    const double alpha2 = 1 / (h * h / (ka1 * ka2) + h / ka2 + 1);
    const std::string entered = champ_cellule(cellule(col_.sio2), 1);
    const double s = masse(id_.sio2) > 0 ? lire_nombre(entered) / masse(id_.sio2) : 0;
    silica_mmol_ = s;
    ecrire_fixe(col_.h4sio4, 5, 5, masse(id_.h4sio4) * alpha0 * s);
    ecrire_fixe(col_.h3sio4, 5, 5, masse(id_.h3sio4) * alpha1 * s);
    ecrire_fixe(col_.h2sio4, 5, 10, masse(id_.h2sio4) * alpha2 * s);
    std::string text = entered;
    text += " | ";
    text += fixe_(5, 4, s);
    text += " | ";
    text += fixe_(5, 3, log_k13);
    text += " | ";
    text += fixe_(5, 3, log_k14 - log_k13);
    ecrire(col_.sio2, std::move(text));
}

void PassRunner::lire_ions() {
    for (std::size_t k = 0; k < col_.ion_range.size(); ++k) {
        const double value = lire_nombre(premier_champ(cellule(col_.ion_range[k].column)));
        ion_values_[k] = value > 0 ? value : 0;
    }
}

void PassRunner::vider_sommes() {
    c_ = 0;
    a_ = 0;
    tds_ = 0;
    i_ = 0;
    sqrt_i_ = 0;
    cond_sum_ = 0;
}

void PassRunner::calcul_h3o_oh() {
    const double gamma_h = id_.h3o != 0 ? slot(id_.h3o).gamma : 0;
    const double gamma_oh = id_.oh != 0 ? slot(id_.oh).gamma : 0;
    double h = neutral_concentration;
    double oh = neutral_concentration;
    if (ph_ > 0 && gamma_h > 0 && gamma_oh > 0) {
        // The ion product of water is taken as 1e-14 at every temperature.
        h = std::pow(10.0, -ph_) / gamma_h;
        oh = std::pow(10.0, -(14 - ph_)) / gamma_oh;
    }
    mg_h3o_ = h * masse(id_.h3o) * 1000;
    mg_oh_ = oh * masse(id_.oh) * 1000;
}

void PassRunner::ecrire_h3o_oh(double mg_h3o, double mg_oh) {
    mg_h3o_ = mg_h3o;
    mg_oh_ = mg_oh;
    ecrire_valeur_ion(col_.h3o, texte_general(mg_h3o));
    ecrire_valeur_ion(col_.oh, texte_general(mg_oh));
}

void PassRunner::somme_ions() {
    for (std::size_t k = 0; k < col_.ion_range.size(); ++k) {
        const IonColumn& ion = col_.ion_range[k];
        const Species& sp = species_.espece(ion.species);
        Slot& s = slot(ion.species);
        s.mg = ion_values_[k] * ion.factor;
        tds_ += s.mg;
        s.mmol = sp.molar_mass > 0 ? s.mg / sp.molar_mass : 0;
        s.meq = std::abs(sp.charge) * s.mmol;
        s.terme_i = s.mmol / 1000 * (static_cast<double>(sp.charge) * sp.charge);
        i_ += s.terme_i / 2;
        if (sp.charge > 0) {
            c_ += s.meq;
        } else if (sp.charge < 0) {
            a_ += s.meq;
        }
    }
    if (i_ >= 0) {
        sqrt_i_ = std::sqrt(i_);
    }
}

void PassRunner::activites(double temperature_k, bool conductivity) {
    tk_ = temperature_k;
    const DebyeHuckel dh = constantes_debye_huckel(temperature_k);
    // Alike ions (same charge, size and b) share their coefficient: computed once per call.
    struct Known {
        int z;
        double a;
        double b;
        double log_gamma;
        double gamma;
    };
    std::array<Known, SpeciesTable::nombre_especes> known{};
    std::size_t known_count = 0;
    double sum = 0;
    for (const IonColumn& ion : col_.activity_range) {
        const Species& sp = species_.espece(ion.species);
        Slot& s = slot(ion.species);
        // The 25 °C rounds only feed the conductivity and the H3O+/OH- coefficients; the
        // coefficients of absent ions are all recomputed at the sample temperature.
        if (conductivity && s.mmol == 0 && ion.species != id_.h3o && ion.species != id_.oh) {
            s.activite = 0;
            continue;
        }
        std::size_t k = 0;
        while (k < known_count &&
               (known[k].z != sp.charge || known[k].a != sp.radius || known[k].b != sp.coef_b)) {
            ++k;
        }
        if (k == known_count) {
            const double log_gamma =
                coef_activite(options_.modele, dh, sp.charge, sp.radius, sp.coef_b, i_, sqrt_i_);
            known[known_count++] = {sp.charge, sp.radius, sp.coef_b, log_gamma,
                                    std::pow(10.0, log_gamma)};
        }
        s.log_gamma = known[k].log_gamma;
        s.gamma = known[k].gamma;
        s.activite = s.gamma * s.mmol;
        sum += std::abs(sp.charge) * sp.conductivity * s.activite;
    }
    if (conductivity) {
        cond_sum_ = 1.109 * sum;
    }
}

void PassRunner::choix_hco3() {
    const double m_hco3 = masse(id_.hco3);
    const double m_h3o = masse(id_.h3o);
    switch (options_.choix_hco3) {
    case ChoixHco3::egal_h:
        ecrire_valeur_ion(col_.hco3, texte_general(m_hco3 * mg_h3o_ / m_h3o));
        break;
    case ChoixHco3::ka1_co2_sur_h:
        // Evaluated at 25 °C: the pass temperature stays there until the row temperature is
        // read again.
        if (mmol(id_.co2) > 0) {
            ecrire_valeur_ion(col_.hco3, texte_general(m_hco3 * mmol(id_.co2) * 1000 / mg_h3o_ *
                                                       m_h3o * std::pow(10.0, log_k(k_.k1))));
        }
        break;
    case ChoixHco3::zero:
        ecrire_valeur_ion(col_.hco3, "0");
        break;
    case ChoixHco3::ne_pas_modifier:
    case ChoixHco3::balance_nulle:
        break;
    }
}

void PassRunner::choix_al() {
    const double ratio = masse(id_.al) * mg_h3o_ / masse(id_.h3o);
    switch (options_.choix_al) {
    case ChoixAl::egal_h:
        ecrire_valeur_ion(col_.al, texte_general(ratio));
        break;
    case ChoixAl::quatre_h:
        ecrire_valeur_ion(col_.al, texte_general(4 * ratio));
        break;
    case ChoixAl::zero:
        ecrire_valeur_ion(col_.al, "0");
        break;
    case ChoixAl::ne_pas_modifier:
        break;
    }
}

void PassRunner::ecrire_cellules_ions() {
    // Most ion cells are empty; their first field is the same padding on every row, so it
    // is built once with the same routines.
    static const std::string blank_new = complete_droite("", 10);
    static const std::string blank_again = complete_droite(aligne_decimale("", 4), 10);
    for (const IonColumn& ion : col_.activity_range) {
        const std::string_view cell = cellule(ion.column);
        const auto bar = cell.find('|');
        std::string& text = scratch_;
        text.clear();
        if (cell.empty()) {
            text = blank_new;
        } else if (bar == std::string_view::npos) {
            text = complete_droite(cell, 10);
        } else if (bar > 0 && cell.find_first_not_of(' ') == bar) {
            text = blank_again;
        } else {
            text = complete_droite(aligne_decimale(champ_cellule(cell, 1), 4), 10);
        }
        const Species& sp = species_.espece(ion.species);
        const Slot& s = slot(ion.species);
        text += " | ";
        fixe_.append(text, 5, 5, sp.charge != 0 ? s.meq : s.mmol);
        text += "  | ";
        fixe_.append(text, 5, 5, s.gamma);
        text += "  | ";
        fixe_.append(text, 5, 5, s.activite);
        ecrire(ion.column, text);
    }
}

void PassRunner::balance() {
    has_balance_ = c_ + a_ != 0;
    if (!has_balance_) {
        // Without any ion the cells must not keep the results of earlier contents.
        bal_ = 0;
        vider(col_.balance);
        vider(col_.tds);
        vider(col_.cations);
        vider(col_.anions);
        return;
    }
    bal_ = (c_ - a_) / (c_ + a_) * 100;
    ecrire(col_.balance, texte_pourcent(bal_, " -"));
    if (checked_round(bal_)) {
        // Only balances that could be shown count in the pass statistics, which stay finite.
        note_balance(bal_);
    }
    std::string tds = fixe_(5, 0, tds_);
    tds += "      | ";
    tds += fixe_(4, 0, tds_ - 31 * meq(id_.hco3));
    ecrire(col_.tds, std::move(tds));
    ecrire_fixe(col_.cations, 5, 5, c_);
    ecrire_fixe(col_.anions, 5, 5, a_);
}

void PassRunner::balance_nulle() {
    const double m_hco3 = masse(id_.hco3);
    const double hco3_zero = (meq(id_.hco3) + c_ - a_) * m_hco3;
    std::string text = fixe_(5, 0, hco3_zero);
    text += " |";
    text += fixe_(4, 1, meq(id_.hco3) * m_hco3);
    ecrire(col_.bal0_hco3, std::move(text));

    const double meq_ca = meq(id_.ca);
    const double ca_zero = (meq_ca + a_ - c_) * masse(id_.ca) / 2;
    const double f1 = meq_ca != 0 ? (a_ - c_ + meq_ca) / meq_ca : 0;
    std::string s1 = (f1 < 0.1 || f1 > 10) ? std::string("-") : fixe_(2, 1, f1);
    if (s1 == "1,0") {
        s1 = "1";
    }
    const double c25 = lire_nombre(cellule(col_.c25));
    const double gamma_ca = id_.ca != 0 ? slot(id_.ca).gamma : 0;
    const double f2 = meq_ca != 0 ? 1 + (c25 - cond_) / (56 * meq_ca * gamma_ca) : 0;
    std::string ca = std::string("   ") + s1 + "  |  ";
    if (f2 < 0.1 || f2 > 10) {
        ca += "-  | ";
    } else {
        ca += fixe_(2, 1, f2);
        ca += "  |  ";
    }
    ca += fixe_(5, 2, ca_zero);
    ecrire(col_.bal0_ca, std::move(ca));
}

} // namespace velaqua::detail
