// Calculation pass, thermodynamic steps: calculated conductivity and its diagnosis, the
// carbonate system with the saturation indices, and the redox potential.
#include "chem/pass_runner.hpp"
#include "table/numbers.hpp"
#include "table/text_fields.hpp"

#include <cmath>
#include <numbers>

namespace velaqua::detail {

namespace {

// Maps a Ryznar index to its label by lower-bound-inclusive bands: below 4 is out of scale, then
// [4,5), [5,6), [6,7), [7,7.5), [7.5,9) and 9 or more; e.g. 6.5 gives "Equilibre" and exactly 7
// gives "Légèrement corrosive".
std::string tendance_ryznar(double rsi) {
    if (rsi < 4) {
        return "hors cadre";
    }
    if (rsi < 5) {
        return "Très incrustante";
    }
    if (rsi < 6) {
        return "Faiblement incrustante";
    }
    if (rsi < 7) {
        return "Equilibre";
    }
    if (rsi < 7.5) {
        return "Légèrement corrosive";
    }
    if (rsi < 9) {
        return "Fortement corrosive";
    }
    return "Très fortement corrosive";
}

} // namespace

// Formats the index and its ratio 10^si, e.g. 0.30 gives about 2.00. It uses the copying
// operator() because a second lookup may overwrite the cached text a reference would point to.
std::string PassRunner::indice_et_rapport(double si) {
    std::string text = fixe_(5, 2, si);
    text += "    |  ";
    text += fixe_(5, 2, std::pow(10.0, si));
    return text;
}

// The cell is trimmed first, so blanks alone, a lone "." or a lone "," count as no measurement.
bool PassRunner::mesure_cellule(int column) const {
    const std::string text = ote_espaces(cellule(column));
    return !text.empty() && text != "." && text != ",";
}

// Brings the summed ionic conductivity to 25 °C using the option's default temperature, where 0
// means 25: at 15 °C the divisor is 1 + 0.023 × 10 = 1.23, so a sum of 1230 gives 1000.
void PassRunner::conductivite() {
    double tc = options_.temperature_defaut;
    if (tc == 0) {
        tc = 25;
    }
    double cond = cond_sum_ / (1 + 0.023 * (25 - tc));
    // Above the threshold only a third of the excess is removed: 46000 becomes 44000.
    if (cond > 40000) {
        // Above 40000 µS/cm the sum of ionic conductivities overestimates strongly.
        cond = (cond - 40000) / 1.5 + 40000;
    }
    cond_ = cond;
    // At 10 µS/cm or more no decimals are shown, from 1 to 10 one decimal, and below 1 three.
    const int decimals = cond >= 10 ? 0 : (cond >= 1 ? 1 : 3);
    if (mesure_cellule(col_.c25)) {
        const double c25 = lire_nombre(cellule(col_.c25));
        // The deviation is taken against the mean of both values: calculated 1100 and measured 900
        // give 200 × 100 / 2000 = 10 %. When both are zero the result is 100 rather than a
        // division by zero.
        const double cc = cond + c25 == 0 ? 100 : (cond - c25) * 100 / (cond + c25);
        ecrire_fixe(col_.ccalc, 5, decimals, cond);
        const std::string shown = texte_pourcent(cc, "-");
        // The flag is checked before writing the deviation and before any diagnosis, so a
        // deviation that does not round leaves both cells without a value.
        if (fixe_.non_finite()) {
            // A deviation that does not round is no basis for a diagnosis either.
            out_of_domain(col_.cc_pourcent);
            vider(col_.refaire);
            return;
        }
        ecrire(col_.cc_pourcent, shown);
        // Recorded before the diagnosis. In a parallel pass it lands in the row's shared slot
        // rather than the running sums.
        note_cc(cc);
        refaire(cc);
        return;
    }
    if (!std::isfinite(cond)) {
        out_of_domain(col_.ccalc);
    } else if (cond > 0) {
        ecrire_fixe(col_.ccalc, 5, decimals, cond);
    } else {
        vider(col_.ccalc);
    }
    // Without a measured conductivity there is no deviation to show.
    vider(col_.cc_pourcent);
    vider(col_.refaire);
}

// The base hint depends on the balance: beyond 7 % it is "+ cations" when the balance and the
// deviation share a sign, otherwise "- anions"; for example balance 8 and deviation 5 give "+
// cations". A deviation of 10 % or more gives "tout +et-", and otherwise only the sign.
void PassRunner::refaire(double cc) {
    if (col_.refaire < 0) {
        return;
    }
    const char* base = nullptr;
    if (std::abs(bal_) > 7) {
        base = bal_ * cc > 0 ? "+ cations" : "- anions";
    } else if (std::abs(cc) >= 10) {
        base = "tout +et-";
    } else {
        base = bal_ * cc > 0 ? "+" : "-";
    }
    std::string text(base);
    // Each check that holds prepends its hint, so the last check that holds appears first in the
    // text.
    if (meq(id_.cl) < meq(id_.no2)) {
        text = std::string("? NO2 <=> Cl ") + text;
    }
    if (meq(id_.so4) < meq(id_.po4)) {
        text = std::string("? PO4 <=> SO4 ") + text;
    }
    if (meq(id_.no3) < meq(id_.br)) {
        text = std::string("? Br <=> NO3") + text;
    }
    if (meq(id_.no3) * masse(id_.no3) > 50) {
        text = std::string("? (H)NO3 >50") + text;
    }
    if (meq(id_.na) < meq(id_.k)) {
        text = std::string("? Na <=> K ") + text;
    }
    if (meq(id_.ca) < meq(id_.f)) {
        text = std::string("? F et Ca  ") + text;
    }
    ecrire(col_.refaire, std::move(text));
}

// Saturation indices are log IAP − log K. Carbonate activity comes from HCO3: u = log a(HCO3) +
// log K2 + pH. Each flag requires positive activities because their logarithms are taken.
IndicesMineraux PassRunner::indices_ions_libres() const {
    const double a_ca = activite(id_.ca);
    const double a_mg = activite(id_.mg);
    const double a_hco3 = activite(id_.hco3);
    const double a_so4 = activite(id_.so4);
    IndicesMineraux x;
    x.u = a_hco3 > 0 ? log_activite(id_.hco3) + log_k(k_.k2) + ph_ : 0;
    x.dolomite = a_mg > 0 && a_hco3 > 0 && a_ca > 0;
    if (x.dolomite) {
        // Dolomite holds two carbonates, hence 2u.
        x.si_dolomite = log_activite(id_.mg) + log_activite(id_.ca) + 2 * x.u - log_k(k_.kd);
    }
    x.calcite = a_ca > 0 && a_hco3 > 0;
    if (x.calcite) {
        x.si_calcite = log_activite(id_.ca) + x.u - log_k(k_.kc);
        x.si_aragonite = log_activite(id_.ca) + x.u - log_k(k_.kr);
    }
    // The sulphate minerals need calcium and sulphate only, whatever the carbonates.
    x.sulfates = a_ca > 0 && a_so4 > 0;
    if (x.sulfates) {
        const double iap = log_activite(id_.ca) + log_activite(id_.so4);
        x.si_gypse = iap - log_k(k_.kg);
        x.si_anhydrite = iap - log_k(k_.ka);
    }
    x.carbonate = a_hco3 > 0;
    if (x.carbonate) {
        // From HCO3 + H = H2CO3: w = log a(HCO3) − pH − log K1, and the pCO2 follows from w − log
        // K0.
        x.w = log_activite(id_.hco3) - ph_ - log_k(k_.k1);
        x.log_pco2 = x.w - log_k(k_.k0);
    }
    return x;
}

void PassRunner::carbonates() {
    // Uses the speciation's activities under the association model, otherwise the free ions'.
    const IndicesMineraux indices = association() ? indices_association() : indices_ions_libres();

    if (indices.dolomite) {
        ecrire(col_.is_dolomite, indice_et_rapport(indices.si_dolomite));
        // With two carbonates in the product, the saturation pH moves by half the index.
        ecrire_fixe(col_.phs_dolomite, 5, 2, ph_ - indices.si_dolomite / 2);
    } else {
        vider(col_.is_dolomite);
        vider(col_.phs_dolomite);
    }

    if (indices.calcite) {
        const double phs = ph_ - indices.si_calcite;
        ecrire(col_.is_calcite, indice_et_rapport(indices.si_calcite));
        ecrire_fixe(col_.phs_calcite, 5, 2, phs);
        // RSI = 2·pHs − pH and LSI = pH − pHs. For example, pH 7.5 and pHs 7.0 give RSI 6.5,
        // "Equilibre", and LSI 0.5, "eau incrustante". The four parts are tab-separated.
        const double rsi = 2 * phs - ph_;
        const double lsi = ph_ - phs;
        std::string text = fixe_(5, 2, rsi);
        text += "  \t";
        text += tendance_ryznar(rsi);
        text += "  \t";
        text += fixe_(5, 2, lsi);
        text += "  \t";
        text += lsi >= 0 ? "eau incrustante" : "eau agressive";
        ecrire(col_.ryznar, std::move(text));
        ecrire(col_.is_aragonite, indice_et_rapport(indices.si_aragonite));
        ecrire_fixe(col_.phs_aragonite, 5, 2, ph_ - indices.si_aragonite);
    } else {
        vider(col_.is_calcite);
        vider(col_.phs_calcite);
        vider(col_.is_aragonite);
        vider(col_.phs_aragonite);
        vider(col_.ryznar);
    }

    if (indices.sulfates) {
        ecrire(col_.is_gypse, indice_et_rapport(indices.si_gypse));
        ecrire(col_.is_anhydrite, indice_et_rapport(indices.si_anhydrite));
    } else {
        vider(col_.is_gypse);
        vider(col_.is_anhydrite);
    }

    // Always emptied first, then refilled only when the carbonate flag is set, so no older value
    // can remain.
    vider(col_.h2co3_eq);
    // The carbonate distribution below rests on the constants and the entered alkalinity.
    carbonate_ = activite(id_.hco3) > 0;
    if (!carbonate_) {
        // These members are per-row working state kept across rows, so they are reset here so that
        // no previous row's values carry over.
        h2co3_mol_ = 0;
        co3_mass_ = 0;
        ct_ = 0;
        alpha0_ = alpha1_ = alpha2_ = 0;
        for (const int column : {col_.pco2, col_.co3calc, col_.cmtd, col_.tac_calc, col_.h2co3_calc,
                                 col_.hco3_calc, col_.co3_calc, col_.pco2_calc}) {
            vider(column);
        }
        return;
    }
    const double log_k0 = log_k(k_.k0);
    const double log_k1 = log_k(k_.k1);
    const double log_k2 = log_k(k_.k2);
    if (indices.carbonate) {
        h2co3_mol_ = std::pow(10.0, indices.w);
        if (col_.h2co3_eq >= 0) {
            std::string text = fixe_(5, 3, h2co3_mol_ * 1000);
            text += "    | ";
            text += fixe_(5, 2, masse(id_.h2co3) * h2co3_mol_ * 1000);
            ecrire(col_.h2co3_eq, std::move(text));
        }
        const double pco2 = std::pow(10.0, indices.log_pco2);
        ecrire_paire(col_.pco2, 6, 5, pco2, " | ", 5, 2, std::log10(pco2));
        const double co3_mol = std::pow(10.0, indices.u);
        co3_mass_ = masse(id_.co3) * co3_mol * 1000;
        ecrire_paire(col_.co3calc, 6, 5, co3_mol * 1000, "    | ", 5, 3, co3_mass_);
    } else {
        h2co3_mol_ = 0;
        co3_mass_ = 0;
        vider(col_.pco2);
        vider(col_.co3calc);
    }

    const double k0 = std::pow(10.0, log_k0);
    const double k1 = std::pow(10.0, log_k1);
    const double k2 = std::pow(10.0, log_k2);
    const double h = std::pow(10.0, -ph_);
    // The fractions of H2CO3, HCO3 and CO3 in total carbonate sum to 1. When h equals k1 and k2 is
    // negligible, alpha0 and alpha1 are both about 0.5.
    alpha0_ = 1 / (k1 / h + 1 + k1 * k2 / (h * h));
    alpha1_ = 1 / (h / k1 + 1 + k2 / h);
    alpha2_ = 1 / (h * h / (k1 * k2) + h / k2 + 1);
    // A reading of zero falls back to the HCO3 mmol/L.
    double tac = lire_nombre(cellule(col_.tac));
    if (tac == 0) {
        tac = mmol(id_.hco3);
    }
    ecrire_paire(col_.tac_calc, 9, 8, tac, " | ", 9, 8, mmol(id_.hco3));
    // Alkalinity counts HCO3 once and CO3 twice, so CT = TAC / (α1 + 2α2). With α1 = 1 and α2 = 0,
    // CT equals TAC.
    ct_ = tac / (2 * alpha2_ + alpha1_);
    const double sum_c = mmol(id_.hco3) + mmol(id_.co3) + mmol(id_.co2);
    std::string cmtd = fixe_(9, 8, ct_);
    cmtd += " | ";
    cmtd += fixe_(9, 8, sum_c);
    cmtd += " | k0=";
    cmtd += fixe_(5, 3, log_k0);
    cmtd += "  k1=";
    cmtd += fixe_(5, 3, log_k1);
    cmtd += "  k2=";
    cmtd += fixe_(5, 3, log_k2);
    cmtd += " T=";
    cmtd += fixe_(5, 2, t_);
    ecrire(col_.cmtd, std::move(cmtd));
    ecrire_paire(col_.h2co3_calc, 6, 5, alpha0_ * ct_, " | ", 5, 3, alpha0_);
    ecrire_paire(col_.hco3_calc, 6, 5, alpha1_ * ct_, " | ", 5, 3, alpha1_);
    ecrire_paire(col_.co3_calc, 6, 5, alpha2_ * ct_, " | ", 5, 3, alpha2_);
    // Converts H2CO3 from mmol/L to mol/L and divides by K0 to get the pCO2 it implies.
    const double x = alpha0_ * ct_ / k0 / 1000;
    ecrire_paire(col_.pco2_calc, 6, 5, x, " | ", 5, 2, std::log10(x));
}

void PassRunner::redox() {
    if (col_.eh < 0) {
        return;
    }
    // Only field 1, the entered value, is read, and it is written back before the computed pe, so
    // a later pass reads the same input again.
    const std::string entered = champ_cellule(cellule(col_.eh), 1);
    if (entered.empty()) {
        return;
    }
    const double eh = lire_nombre(entered);
    // pe = Eh·F / (ln10·R·T), with Eh converted from mV to V. At 298.15 K, 59.16 mV gives pe ≈
    // 1.0.
    const double pe = (eh / 1000) * 96485.30929 / (std::numbers::ln10 * 8.3145107 * tk_);
    ecrire(col_.eh, entered + " | " + fixe_(5, 5, pe));
}

} // namespace velaqua::detail
