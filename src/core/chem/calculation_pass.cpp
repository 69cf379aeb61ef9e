#include "chem/calculation_pass.hpp"

#include "base/diagnostics.hpp"
#include "base/messages.hpp"
#include "chem/pass_runner.hpp"
#include "table/numbers.hpp"
#include "table/standard_columns.hpp"
#include "table/text_fields.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace velaqua {

namespace detail {

namespace {

/// The pass keeps only finite statistics, but a range of huge deviations can still be
/// beyond what rounds to an integer.
std::string arrondi_pourcent(double x) {
    const auto rounded = checked_round(x);
    return rounded ? std::to_string(*rounded) : std::string("-");
}

std::string duree_texte(double seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f s", seconds);
    std::string text(buffer);
    return separateur_local(text);
}

std::string horloge(double seconds) {
    const long long total_ms = std::max(checked_round(seconds * 1000).value_or(0), 0LL);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld.%03lld", total_ms / 3600000,
                  total_ms / 60000 % 60, total_ms / 1000 % 60, total_ms % 1000);
    return buffer;
}

constexpr int message_out_of_domain = 1142;
constexpr int message_row_number = 1143;
constexpr int message_column = 1144;
constexpr int message_columns = 1145;
constexpr int message_more_analyses = 1146;
constexpr int message_wrong_ph = 1205;
constexpr int message_the_row_number = 1206;
constexpr int message_range = 1207;
constexpr int message_total = 1025;
/// Analyses named in the out-of-domain report; a table of absurd values would otherwise give
/// a report nobody can read.
constexpr std::size_t out_of_domain_listed = 20;

} // namespace

const std::string& FixedFormatCache::lookup(int width, int decimals, double x) {
    if (!std::isfinite(x)) [[unlikely]] {
        static const std::string nothing;
        non_finite_ = true;
        return nothing;
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    const int key = width * 64 + decimals;
    // The multipliers are typed as std::uint64_t: mixed with unsigned long long, GCC takes the
    // cast key for a signed operand and warns.
    constexpr std::uint64_t spread = 0x9E3779B97F4A7C15U;
    constexpr std::uint64_t mix = 0xBF58476D1CE4E5B9U;
    const std::uint64_t hash = (bits ^ static_cast<std::uint64_t>(key) * spread) * mix;
    Entry& entry = entries_[hash >> (64 - bits_)];
    if (entry.key != key || entry.bits != bits) {
        entry.key = key;
        entry.bits = bits;
        entry.text = format_fixe(width, decimals, x);
    }
    return entry.text;
}

PassRunner::PassRunner(AnalysisTable& table, const CalculationOptions& options,
                       const SpeciesTable& species, const ConstantsTable& constants)
    : table_(table), options_(options), species_(species), constants_(constants),
      random_(options.graine) {}

void PassRunner::find_species() {
    auto s = [this](std::string_view name) { return species_.indice_espece(name); };
    id_.ca = s("Ca");
    id_.mg = s("Mg");
    id_.na = s("Na");
    id_.k = s("K");
    id_.hco3 = s("HCO3");
    id_.co3 = s("CO3");
    id_.co2 = s("CO2");
    id_.cl = s("Cl");
    id_.so4 = s("SO4");
    id_.no3 = s("NO3");
    id_.no2 = s("NO2");
    id_.po4 = s("PO4");
    id_.br = s("Br");
    id_.f = s("F");
    id_.sr = s("Sr");
    id_.sio2 = s("SiO2");
    id_.h3o = s("H3O+");
    id_.oh = s("OH-");
    id_.al = s("Al");
    id_.h2co3 = s("H2CO3");
    id_.h4sio4 = s("H4SiO4");
    id_.h3sio4 = s("H3SiO4");
    id_.h2sio4 = s("H2SiO4");

    auto k = [this](std::string_view name) { return constants_.indice_constante(name); };
    k_ = {k("K0"), k("K1"), k("K2"), k("Kc"),   k("Kr"),
          k("Kd"), k("Kg"), k("Ka"), k("Ki13"), k("Ki14")};
}

void PassRunner::find_columns() {
    auto need = [this](std::string_view header) { return table_.indice_colonne(header); };
    auto optional = [this](std::string_view header) { return table_.find_column(header); };
    PassColumns& c = col_;
    c.t = need("T°C");
    c.ph = need("pH");
    c.c25 = need("c25°C");
    c.c25lab = optional("c25Lab");
    c.tds = need("TDS");
    c.balance = need("Balance");
    c.cations = need("Cations[meq]");
    c.anions = need("Anions[meq]");
    c.ccalc = need("cCALC");
    c.cc_pourcent = optional("cC±%");
    c.refaire = optional("refaire");
    c.bca_ca = optional("BCa_ca");
    c.groupe = need("Groupe");
    c.bal0_hco3 = need("Bal=0% si HCO3=");
    c.bal0_ca = need("Bal=0% si Ca=");
    c.ca = need("Ca");
    c.h3o = need("H3O+");
    c.oh = need("OH-");
    c.hco3 = need("HCO3");
    c.al = need("Al");
    c.sio2 = need("SiO2");
    c.h4sio4 = need("H4SiO4");
    c.h3sio4 = need("H3SiO4");
    c.h2sio4 = need("H2SiO4");
    c.is_calcite = need("IsCalcite");
    c.phs_calcite = need("pHs calcite");
    c.is_aragonite = need("IsAragonite");
    c.phs_aragonite = need("pHs aragonite");
    c.is_dolomite = need("IsDolomite");
    c.phs_dolomite = need("pHs dolomite");
    c.is_gypse = need("IsGypse");
    c.is_anhydrite = need("IsAnhydrite");
    c.ryznar = need(colonne_ryznar_langelier);
    c.pco2 = need("pCO2 éq.[atm]");
    c.h2co3_eq = optional("H2CO3 éq.[mmol/L]");
    c.co3calc = need("CO3calc");
    c.cmtd = need("CMTD");
    c.tac_calc = need("_TAC");
    c.h2co3_calc = need("_H2CO3");
    c.hco3_calc = need("_HCO3");
    c.co3_calc = need("_CO3");
    c.pco2_calc = need("_pCO2");
    c.tac = need("TAC");
    c.durete = need("dureté[°THf]");
    c.ieb = need("IEB");
    c.cl_cl_hco3 = need("Cl/Cl+HCO3");
    c.nak_naka = need("Na+K/Na+K+Ca");
    c.mg_ca = need("Mg/Ca");
    c.sr_ca = need("Sr/Ca");
    c.ca_mg = need("Ca/Mg");
    c.na_k = need("Na/K");
    c.cl_na = need("Cl/Na");
    c.na_plus_k = need("Na+K");
    c.ca_plus_mg = need("Ca+Mg");
    c.ca_mg_na_k = need("Ca+Mg-Na-K");
    c.durov_y = need("Durov_Y_NaK_Ca");
    c.hco3_co3_cl_so4 = need("HCO3+CO3-Cl-SO4");
    c.durov_x = need("Durov_X_SO4_HCO3");
    c.br_cl = need("Br/Cl");
    c.act_res_ca = need("Act.Rés.Ca");
    c.act_res_ca_mg = need("Act.Rés.Ca+Mg");
    c.eh = optional("eH");
    c.c14calc = optional("C14calc");
    c.c13calc = optional("C13calc");
    c.age3h = optional("age3H");
    c.tritium = optional("3H");
    c.c13 = optional("13C");
    c.c13_ouvert = optional("C13Ouvert");
    c.c13_ferme = optional("C13Fermé");
    c.c13gaz_ouvert = optional("C13gazOuvert");
    c.c13gaz_ferme = optional("C13gazFermé");
    c.fi = optional("FI");

    const int first = need(premiere_colonne_ion);
    const int last = need(derniere_colonne_ion);
    const int sio2 = c.sio2;
    for (int column = first; first >= 0 && column <= last; ++column) {
        const std::string header = ote_espaces(table_.header(column));
        const int species = species_.indice_espece(header);
        if (species == 0) {
            continue;
        }
        double factor = 1;
        if (options_.facteurs_correctifs) {
            if (const auto it = options_.facteurs.find(header); it != options_.facteurs.end()) {
                factor = it->second;
            }
        }
        const IonColumn ion{column, species, factor};
        c.factor_range.push_back(ion);
        const bool before_sio2 = sio2 < 0 || column < sio2;
        const bool up_to_sio2 = sio2 < 0 || column <= sio2;
        if ((options_.tds_sans_sio2 ? before_sio2 : up_to_sio2) && header != "H2SiO4" &&
            header != "H3SiO4") {
            c.ion_range.push_back(ion);
        }
        if (column != sio2) {
            c.activity_range.push_back(ion);
        }
    }
}

double PassRunner::log_k(int constant_row) const {
    return constant_row == 0 ? 0 : constants_.calcul_log_K(constant_row, tk_);
}

double PassRunner::log_activite(int species) const {
    return std::log10(activite(species) / 1000);
}

double PassRunner::masse(int species) const {
    return species_.espece(species).molar_mass;
}

void PassRunner::ecrire_valeur_ion(int column, std::string text) {
    const bool written = !fixe_.non_finite();
    ecrire(column, text);
    // A value that could not be written leaves the entered one, which the sums go on using.
    const std::string kept = written ? std::move(text) : champ_cellule(cellule(column), 1);
    for (std::size_t k = 0; k < col_.ion_range.size(); ++k) {
        if (col_.ion_range[k].column == column) {
            const double value = lire_nombre(kept);
            ion_values_[k] = value > 0 ? value : 0;
        }
    }
}

std::string PassRunner::texte_general(double x) {
    if (!std::isfinite(x)) {
        fixe_.mark_non_finite();
        return {};
    }
    return nombre_texte_local(x);
}

std::string PassRunner::texte_pourcent(double x, std::string_view negative_prefix) {
    const auto rounded = checked_round(std::abs(x));
    if (!rounded) {
        fixe_.mark_non_finite();
        return {};
    }
    std::string text = x > -0.5 ? std::string("+") : std::string(negative_prefix);
    text += std::to_string(*rounded);
    text += '%';
    return text;
}

std::string PassRunner::analysis_name(int row) const {
    const int column = table_.find_column("Nom");
    return column >= 0 ? ote_espaces(table_.cell(row, column)) : std::string();
}

bool PassRunner::holds_entered_value(int column) const {
    if (column == col_.h3o || column == col_.oh || column == col_.h4sio4 || column == col_.h3sio4 ||
        column == col_.h2sio4) {
        return false;
    }
    if (column == col_.eh || column == col_.sio2) {
        return true;
    }
    for (const IonColumn& ion : col_.factor_range) {
        if (ion.column == column) {
            return true;
        }
    }
    return false;
}

void PassRunner::note_out_of_domain(int row, int column) {
    std::vector<int>& columns = out_of_domain_[row];
    if (std::find(columns.begin(), columns.end(), column) == columns.end()) {
        columns.push_back(column);
    }
}

void PassRunner::out_of_domain(int column) {
    fixe_.take_non_finite();
    if (column < 0) {
        return;
    }
    note_out_of_domain(row_, column);
    if (holds_entered_value(column)) {
        const std::string entered = champ_cellule(cellule(column), 1);
        table_.assign_cell(row_, column, entered);
    } else {
        vider(column);
    }
}

void PassRunner::report_out_of_domain() {
    for (const auto& [row, columns] : out_of_domain_) {
        summary_.rows_out_of_domain.push_back(row);
    }
    const auto& ph_rows = summary_.lignes_ph_errone;
    std::string list;
    std::size_t listed = 0;
    std::size_t more = 0;
    for (const auto& [row, columns] : out_of_domain_) {
        // The pH report already names these analyses, and the pH is the cause.
        if (std::binary_search(ph_rows.begin(), ph_rows.end(), row)) {
            continue;
        }
        if (listed == out_of_domain_listed) {
            ++more;
            continue;
        }
        ++listed;
        list += listed == 1 ? " " : " ; ";
        if (const std::string name = analysis_name(row); !name.empty()) {
            list += "<" + name + "> ";
        }
        list += "(" + message(message_row_number) + " " + std::to_string(row) + "), ";
        list += message(columns.size() == 1 ? message_column : message_columns);
        for (std::size_t k = 0; k < columns.size(); ++k) {
            list += k == 0 ? " " : ", ";
            list += ote_espaces(table_.header(columns[k]));
        }
    }
    if (listed == 0) {
        return;
    }
    if (more > 0) {
        list += " ; + " + std::to_string(more) + " " + message(message_more_analyses);
    }
    report_diagnostic(Severity::warning, message(message_out_of_domain) + " :" + list);
}

CalculationSummary PassRunner::run(const ProgressCallback& progress,
                                   const std::atomic<bool>* cancel,
                                   const EndOfPassHook& end_of_pass) {
    const int n = table_.analysis_count();
    summary_.analyses = n;
    if ((cancel != nullptr && cancel->load()) || n <= 0) {
        return summary_;
    }
    summary_.ran = true;
    const auto start = std::chrono::steady_clock::now();
    find_species();
    find_columns();
    preparer_speciation();
    ion_values_.assign(col_.ion_range.size(), 0);
    if (options_.facteur_concentration) {
        factor_mmol_.assign(static_cast<std::size_t>(n) * col_.factor_range.size(), 0);
        factor_sink_ = factor_mmol_.data();
    }
    run_rows(progress, cancel);
    const std::vector<std::string>& ph_texts = ph_texts_;

    if (options_.signaler_ph && !summary_.lignes_ph_errone.empty()) {
        std::string text = message(message_wrong_ph);
        for (std::size_t k = 0; k < ph_texts.size(); ++k) {
            text += (k == 0 ? " " : ", ");
            const int row = summary_.lignes_ph_errone[k];
            text += message(message_the_row_number) + " " + std::to_string(row) + " (" +
                    ph_texts[k] + ")";
            if (const std::string name = analysis_name(row); !name.empty()) {
                text += " <" + name + ">";
            }
        }
        report_diagnostic(Severity::warning, std::move(text));
    }
    report_speciation();
    if (summary_.aborted) {
        report_out_of_domain();
        return summary_;
    }

    if (options_.facteur_concentration) {
        facteur_concentration(cancel);
    }
    report_out_of_domain();
    if (summary_.aborted) {
        return summary_;
    }
    if (!bca_message_shown_) {
        summary_.texte_statut = message(966);
    }
    if (end_of_pass) {
        end_of_pass(table_);
    }
    summary_.balance_moyenne = summary_.balance_sum / n;
    summary_.cc_moyenne = summary_.cc_sum / n;
    summary_.texte_balance =
        std::string(" Bal% = ") + arrondi_pourcent(summary_.balance_moyenne) + " % ";
    // Without any measured conductivity there is no deviation to average: a dash, not 0 %.
    summary_.texte_cc = summary_.cc_count == 0 ? std::string("  cC% = \u2014 ")
                                               : std::string("  cC% = ") +
                                                     arrondi_pourcent(summary_.cc_moyenne) + " % ";
    summary_.texte_etendue_balance = " " + message(message_range) + " " +
                                     arrondi_pourcent(summary_.balance_max - summary_.balance_min) +
                                     " % ";
    summary_.texte_etendue_cc =
        " " + message(message_range) + " " +
        (summary_.cc_count == 0 ? std::string("\u2014")
                                : arrondi_pourcent(summary_.cc_max - summary_.cc_min) + " %") +
        " ";
    summary_.texte_compte = std::to_string(n) + " " + message(97);

    summary_.secondes =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double total =
        summary_.secondes + (options_.apres_lecture ? options_.secondes_lecture : 0);
    if (options_.apres_lecture) {
        summary_.texte_duree = std::string("OK =>  ") + message(972) + " : " +
                               duree_texte(options_.secondes_lecture) + " " + "     " +
                               message(971) + " : " + duree_texte(summary_.secondes);
    } else {
        summary_.texte_duree =
            std::string("OK     ") + message(971) + " : " + duree_texte(summary_.secondes);
    }
    summary_.texte_total = message(message_total) + "   " + horloge(total);
    summary_.avis_duree = total > 30 && !options_.lecture_multiple;
    return summary_;
}

void PassRunner::calculer_ligne(int row) {
    fixe_.take_non_finite();
    if (id_.h3o != 0) {
        slot(id_.h3o).gamma = 1;
    }
    if (id_.oh != 0) {
        slot(id_.oh).gamma = 1;
    }
    lire_temperature();
    const std::string ph_text = ote_espaces(cellule(col_.ph));
    ph_ = (!ph_text.empty() && ph_text != "," && ph_text != ".") ? lire_nombre(ph_text) : 7;

    if (!champ_cellule(cellule(col_.sio2), 1).empty()) {
        silice();
    } else {
        // Without silica the silicate cells must not show values of an earlier analysis.
        silica_mmol_ = 0;
        vider(col_.h4sio4);
        vider(col_.h3sio4);
        vider(col_.h2sio4);
    }
    lire_ions();

    if (options_.mode_balance == ModeBalance::sans_h) {
        vider_sommes();
        calcul_h3o_oh();
        ecrire_h3o_oh(0, 0);
        somme_ions();
        activites(298.15, true);
    } else {
        // Three rounds let the activity coefficients of H3O+ and OH- settle: each round uses
        // the coefficients of the round before.
        for (int round = 0; round < 3; ++round) {
            vider_sommes();
            calcul_h3o_oh();
            ecrire_h3o_oh(mg_h3o_, mg_oh_);
            somme_ions();
            activites(298.15, true);
        }
        choix_hco3();
        vider_sommes();
        somme_ions();
        activites(298.15, true);
    }
    if (options_.calcul_al) {
        choix_al();
    }

    lire_temperature();
    activites(tk_, false);
    ecrire_cellules_ions();

    balance();
    conductivite();
    speciation();
    carbonates();
    ecrire_speciation();
    indices();
    balance_nulle();
    if (options_.mode_balance == ModeBalance::avec_h &&
        options_.choix_hco3 == ChoixHco3::balance_nulle) {
        ecrire_fixe(col_.hco3, 5, 0, (meq(id_.hco3) + c_ - a_) * masse(id_.hco3));
    }
    redox();
    isotopes();
    force_ionique();
    if (options_.correction_bca && col_.bca_ca >= 0) {
        correction_bca();
    }
    if (options_.facteur_concentration) {
        const std::size_t width = col_.factor_range.size();
        for (std::size_t k = 0; k < width; ++k) {
            const IonColumn& ion = col_.factor_range[k];
            factor_sink_[static_cast<std::size_t>(row - 1) * width + k] =
                ion.column == col_.sio2 ? silica_mmol_ : mmol(ion.species);
        }
    }
}

void PassRunner::lire_temperature() {
    const std::string text = ote_espaces(cellule(col_.t));
    t_ = text.empty() ? options_.temperature_defaut : lire_nombre(text);
    tk_ = t_ + 273.15;
}

void PassRunner::facteur_concentration(const std::atomic<bool>* cancel) {
    const int n = table_.analysis_count();
    const std::size_t width = col_.factor_range.size();
    for (std::size_t k = 0; k < width; ++k) {
        if (cancel != nullptr && cancel->load()) {
            summary_.aborted = true;
            return;
        }
        double smallest = 1000000;
        bool any = false;
        for (int r = 1; r <= n; ++r) {
            const double value = factor_mmol_[static_cast<std::size_t>(r - 1) * width + k];
            if (value > 0 && value < smallest) {
                smallest = value;
                any = true;
            }
        }
        const int column = col_.factor_range[k].column;
        for (int r = 1; r <= n; ++r) {
            std::string text(table_.cell(r, column));
            const double value = factor_mmol_[static_cast<std::size_t>(r - 1) * width + k];
            if (any) {
                const std::string factor = fixe_(4, 2, value / smallest);
                if (fixe_.take_non_finite()) {
                    // The cell stays without its factor field.
                    note_out_of_domain(r, column);
                    continue;
                }
                text += " | ";
                text += factor;
            } else {
                text += " | FC=0";
            }
            table_.set_cell(r, column, std::move(text));
        }
    }
}

} // namespace detail

CalculationSummary calculer_tableau(AnalysisTable& table, const CalculationOptions& options,
                                    const SpeciesTable& species, const ConstantsTable& constants,
                                    const ProgressCallback& progress,
                                    const std::atomic<bool>* cancel,
                                    const EndOfPassHook& end_of_pass) {
    detail::PassRunner runner(table, options, species, constants);
    return runner.run(progress, cancel, end_of_pass);
}

std::string texte_progression(int row, int count) {
    const double percent = count > 0 ? static_cast<double>(row) / count * 100 : 0;
    return message(1027) + " " + std::to_string(checked_round(percent).value_or(0)) + " %   ";
}

std::vector<std::string> legendes_classes_bca(const std::string& limite) {
    return {"1-ca bic cter : TDS = .8 x cter => g1=OK",
            std::string("2-ca bic cter : TDS < de ") + limite + "  BCa_..",
            std::string("3-ca bic cter : TDS > de ") + limite + " BCa_..",
            "4-copier c25Lab sur c25°C (clab sur cter)...",
            "5-cter? clab? mais tous les ions => cter=cCalc",
            "6-cter? clab? ou TDS = 0",
            "7-Bic vide parmis les anions, Ca<>0 ",
            "8-Ca vide parmis les cations, bic<>0 => BCa_ca",
            "9-Bic et Ca vides"};
}

} // namespace velaqua
