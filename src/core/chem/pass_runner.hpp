#pragma once

// The working state of one calculation pass, shared by the files that implement its steps.
// Not part of the engine's interface: callers use calculer_tableau.

#include "chem/calculation_pass.hpp"
#include "chem/speciation/speciation.hpp"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace velaqua::detail {

/// One species slot of the per-row working state (activities in mmol/L).
struct Slot {
    double mmol = 0;
    double mg = 0;
    double meq = 0;
    double terme_i = 0;
    double log_gamma = 0;
    double gamma = 0;
    double activite = 0;
};

/// An ion column with the species its header names.
struct IonColumn {
    int column = -1;
    int species = 0;
    double factor = 1;
};

/// Column indices, looked up once per pass.
struct PassColumns {
    int t = -1, ph = -1, c25 = -1, c25lab = -1, tds = -1, balance = -1, cations = -1, anions = -1,
        ccalc = -1, cc_pourcent = -1, refaire = -1, bca_ca = -1, groupe = -1;
    int bal0_hco3 = -1, bal0_ca = -1;
    int ca = -1, h3o = -1, oh = -1, hco3 = -1, al = -1, sio2 = -1, h4sio4 = -1, h3sio4 = -1,
        h2sio4 = -1;
    int is_calcite = -1, phs_calcite = -1, is_aragonite = -1, phs_aragonite = -1, is_dolomite = -1,
        phs_dolomite = -1, is_gypse = -1, is_anhydrite = -1, ryznar = -1;
    int pco2 = -1, h2co3_eq = -1, co3calc = -1, cmtd = -1, tac_calc = -1, h2co3_calc = -1,
        hco3_calc = -1, co3_calc = -1, pco2_calc = -1, tac = -1;
    int durete = -1, ieb = -1, cl_cl_hco3 = -1, nak_naka = -1, mg_ca = -1, sr_ca = -1, ca_mg = -1,
        na_k = -1, cl_na = -1, na_plus_k = -1, ca_plus_mg = -1, ca_mg_na_k = -1, durov_y = -1,
        hco3_co3_cl_so4 = -1, durov_x = -1, br_cl = -1, act_res_ca = -1, act_res_ca_mg = -1;
    int eh = -1, c14calc = -1, c13calc = -1, age3h = -1, tritium = -1, c13 = -1, c13_ouvert = -1,
        c13_ferme = -1, c13gaz_ouvert = -1, c13gaz_ferme = -1, fi = -1;
    /// The ion sums: "Ca" to "SiO2" (or to the column before it), species headers only.
    std::vector<IonColumn> ion_range;
    /// The activity range: "Ca" to "H4SiO4" except "SiO2", species headers only.
    std::vector<IonColumn> activity_range;
    /// "Ca" to "H4SiO4", species headers only (the concentration-factor columns).
    std::vector<IonColumn> factor_range;
};

/// Species indices, looked up once per pass (0 = unknown).
struct SpeciesIds {
    int ca = 0, mg = 0, na = 0, k = 0, hco3 = 0, co3 = 0, co2 = 0, cl = 0, so4 = 0, no3 = 0,
        no2 = 0, po4 = 0, br = 0, f = 0, sr = 0, sio2 = 0, h3o = 0, oh = 0, al = 0, h2co3 = 0,
        h4sio4 = 0, h3sio4 = 0, h2sio4 = 0;
};

/// Rows of the constants the pass evaluates, resolved once per pass (0 = absent, log K 0).
struct ConstantRows {
    int k0 = 0, k1 = 0, k2 = 0, kc = 0, kr = 0, kd = 0, kg = 0, ka = 0, ki13 = 0, ki14 = 0;
};

/// The activities behind the saturation indices and the carbonate columns of one row, from
/// the free ions or from the speciation. A false flag empties the cells it governs.
struct IndicesMineraux {
    bool dolomite = false;
    bool calcite = false;
    bool sulfates = false;
    bool carbonate = false; ///< the H2CO3, pCO2 and CO3 columns
    double si_dolomite = 0, si_calcite = 0, si_aragonite = 0, si_gypse = 0, si_anhydrite = 0;
    double u = 0;        ///< log a(CO3--)
    double w = 0;        ///< log a(H2CO3)
    double log_pco2 = 0; ///< log10 of the equilibrium pCO2, atm
};

/// Columns and species ids of the ion-association speciation, found once per pass.
struct SpeciationSetup {
    Speciation* moteur = nullptr; ///< null: the database could not be read
    std::vector<int> colonnes;    ///< the supplementary columns, in `colonnes_speciation` order
    int densite = -1;
    /// (species id of the ion column, component, formula the mass is given as)
    std::vector<std::tuple<int, std::string, std::string>> totaux;
};

/// format_fixe with a memory of recent results: a pass formats the same values over and over
/// (zero concentrations, equal activity coefficients of alike ions), and formatting is the
/// costliest part of a row.
///
/// A NaN or infinite value formats as an empty text and is remembered until
/// `take_non_finite`: every cell text is built from formatted values and then written, so the
/// write can tell that the text it got is missing a value.
class FixedFormatCache {
public:
    std::string operator()(int width, int decimals, double x) { return lookup(width, decimals, x); }
    /// The cached text itself: valid only until the next lookup, so it is for immediate use.
    const std::string& texte(int width, int decimals, double x) {
        return lookup(width, decimals, x);
    }
    /// Appends the text without an intermediate copy.
    void append(std::string& out, int width, int decimals, double x) {
        out += lookup(width, decimals, x);
    }
    /// Records a value that could not be formatted by other means (a general number text, a
    /// rounded percentage).
    void mark_non_finite() { non_finite_ = true; }
    [[nodiscard]] bool non_finite() const { return non_finite_; }
    /// Whether a non-finite value was formatted since the last call.
    bool take_non_finite() { return std::exchange(non_finite_, false); }

private:
    const std::string& lookup(int width, int decimals, double x);

    struct Entry {
        std::uint64_t bits = 0;
        int key = -1;
        std::string text;
    };
    static constexpr int bits_ = 10;
    std::vector<Entry> entries_ = std::vector<Entry>(std::size_t{1} << bits_);
    bool non_finite_ = false;
};

/// What the threads of a parallel pass share: the next block of rows to take, the rows done,
/// and the per-row statistics, summed in row order once every thread is done so that the
/// means come out as a pass on one thread gives them.
struct SharedRows {
    explicit SharedRows(int n);
    /// Rows a thread takes at a time: small enough for a prompt cancel and a smooth progress.
    static constexpr int block = 256;
    std::atomic<int> next_block{0};
    std::atomic<int> rows_done{0};
    std::atomic<bool> cancelled{false};
    /// Balance and conductivity deviation of each row (%), NaN where the row has none.
    std::vector<double> balance;
    std::vector<double> cc;
};

class PassRunner {
public:
    PassRunner(AnalysisTable& table, const CalculationOptions& options, const SpeciesTable& species,
               const ConstantsTable& constants);

    CalculationSummary run(const ProgressCallback& progress, const std::atomic<bool>* cancel,
                           const EndOfPassHook& end_of_pass);

private:
    // Set-up.
    void find_columns();
    void find_species();

    // Per-row steps, in pass order.
    void calculer_ligne(int row);
    void lire_temperature();
    void silice();
    void lire_ions();
    void vider_sommes();
    void calcul_h3o_oh();
    void ecrire_h3o_oh(double mg_h3o, double mg_oh);
    void somme_ions();
    void activites(double temperature_k, bool conductivity);
    void choix_hco3();
    void choix_al();
    void ecrire_cellules_ions();
    void balance();
    void conductivite();
    void refaire(double cc);
    void carbonates();
    [[nodiscard]] IndicesMineraux indices_ions_libres() const;
    [[nodiscard]] IndicesMineraux indices_association() const;
    void preparer_speciation();
    void speciation();
    void ecrire_speciation();
    void report_speciation();
    void indices();
    void balance_nulle();
    void redox();
    void isotopes();
    void force_ionique();
    void correction_bca();

    // The row loop, on the calling thread or on several.
    void run_rows(const ProgressCallback& progress, const std::atomic<bool>* cancel);
    [[nodiscard]] int thread_count() const;
    void run_rows_in_parallel(int threads, const ProgressCallback& progress,
                              const std::atomic<bool>* cancel);
    /// Takes blocks of rows until none is left or the pass is cancelled; the thread that
    /// called the pass reports the progress between its blocks.
    void take_blocks(SharedRows& shared, const ProgressCallback* progress,
                     const std::atomic<bool>* cancel);
    /// The rows a parallel pass did, added to this runner's summary in row order.
    void gather(const SharedRows& shared, std::vector<PassRunner>& helpers);
    void finish_row(int row);
    void note_balance(double balance);
    void note_cc(double cc);

    // End of the pass.
    void facteur_concentration(const std::atomic<bool>* cancel);
    void report_out_of_domain();

    // Helpers.
    [[nodiscard]] double log_k(int constant_row) const;
    // Species numbers come from SpeciesTable::indice_espece: 0 (none) to nombre_especes.
    [[nodiscard]] const Slot& slot(int species) const {
        return slots_[static_cast<std::size_t>(species)];
    }
    [[nodiscard]] Slot& slot(int species) { return slots_[static_cast<std::size_t>(species)]; }
    [[nodiscard]] double mmol(int species) const { return slot(species).mmol; }
    [[nodiscard]] double meq(int species) const { return slot(species).meq; }
    [[nodiscard]] double activite(int species) const {
        return species == 0 ? 1.0 : slot(species).activite;
    }
    [[nodiscard]] double log_activite(int species) const;
    [[nodiscard]] double masse(int species) const;
    [[nodiscard]] std::string_view cellule(int column) const { return table_.cell(row_, column); }
    // Cells are assigned in place, so a recalculated cell keeps its buffer.
    void ecrire(int column, std::string_view text) {
        if (fixe_.non_finite()) [[unlikely]] {
            out_of_domain(column);
            return;
        }
        table_.assign_cell(row_, column, text);
    }
    /// A cell whose text would hold a value that is not a finite number: it keeps only what
    /// the user entered (nothing for a calculated column) and the analysis is reported.
    void out_of_domain(int column);
    /// Notes the cell for the report without touching it.
    void note_out_of_domain(int row, int column);
    /// The trimmed "Nom" of a row, for the reports.
    [[nodiscard]] std::string analysis_name(int row) const;
    /// Whether the column holds an entered value in its field 1 that the pass must keep.
    [[nodiscard]] bool holds_entered_value(int column) const;
    /// The general number text, or an empty text for a non-finite value (remembered as for
    /// the fixed format).
    std::string texte_general(double x);
    /// "+n%" or "-n%" (after `negative_prefix`) of a deviation rounded to an integer; empty
    /// when it does not round.
    std::string texte_pourcent(double x, std::string_view negative_prefix);
    void ecrire_fixe(int column, int width, int decimals, double x) {
        ecrire(column, fixe_.texte(width, decimals, x));
    }
    /// Two formatted values with their separator ("a | b"), built in the reused scratch text.
    void ecrire_paire(int column, int width1, int decimals1, double x1, std::string_view separator,
                      int width2, int decimals2, double x2) {
        scratch_.clear();
        fixe_.append(scratch_, width1, decimals1, x1);
        scratch_ += separator;
        fixe_.append(scratch_, width2, decimals2, x2);
        ecrire(column, scratch_);
    }
    void vider(int column) {
        if (column >= 0 && !table_.cell(row_, column).empty()) {
            table_.set_cell(row_, column, {});
        }
    }
    /// A measured value: not empty and not a lone decimal mark.
    [[nodiscard]] bool mesure_cellule(int column) const;
    void ecrire_valeur_ion(int column, std::string text);
    double normal(double sigma);
    [[nodiscard]] std::string indice_et_rapport(double si);
    [[nodiscard]] std::string joint(std::initializer_list<double> values);

    AnalysisTable& table_;
    const CalculationOptions& options_;
    const SpeciesTable& species_;
    const ConstantsTable& constants_;
    PassColumns col_;
    SpeciesIds id_;
    ConstantRows k_;
    std::array<Slot, SpeciesTable::nombre_especes + 1> slots_{};
    /// Field 1 of each ion-range cell of the current row, as read (mg/L).
    std::vector<double> ion_values_;
    std::mt19937_64 random_;
    CalculationSummary summary_;
    FixedFormatCache fixe_;
    std::string scratch_;
    bool bca_message_shown_ = false;
    /// Cells left without their value because it was not a finite number, by row, in the
    /// order they were met.
    std::map<int, std::vector<int>> out_of_domain_;
    /// mmol/L of every factor-range column for every row (concentration factor only).
    std::vector<double> factor_mmol_;
    /// Where the rows write their factor-range mmol/L: `factor_mmol_` of the runner that
    /// owns the pass, also for the runners helping it on other threads.
    double* factor_sink_ = nullptr;
    /// The entered pH texts of the rows in `summary_.lignes_ph_errone`, in the same order.
    std::vector<std::string> ph_texts_;
    /// Set while the rows run on several threads.
    SharedRows* shared_ = nullptr;

    SpeciationSetup speciation_setup_;
    ResultatSpeciation speciation_row_;
    [[nodiscard]] bool association() const {
        return options_.speciation == ModeleSpeciation::association_ions;
    }

    // Per-row working state.
    int row_ = 0;
    double t_ = 25;
    double tk_ = 298.15;
    double ph_ = 7;
    double c_ = 0, a_ = 0, tds_ = 0, i_ = 0, sqrt_i_ = 0, cond_sum_ = 0;
    double mg_h3o_ = 0, mg_oh_ = 0;
    bool has_balance_ = false;
    double bal_ = 0;
    double cond_ = 0;
    double silica_mmol_ = 0;
    // Carbonate values of the row (zero when the HCO3 activity is not positive).
    bool carbonate_ = false;
    double h2co3_mol_ = 0, co3_mass_ = 0, ct_ = 0, alpha0_ = 0, alpha1_ = 0, alpha2_ = 0;
};

} // namespace velaqua::detail
