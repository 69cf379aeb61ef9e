#pragma once

#include "chem/activity.hpp"

#include <cstdint>
#include <map>
#include <string>

namespace velaqua {

/// "avec H+ et OH-": H3O+ and OH- are computed from pH and count as ions; "sans": both 0.
enum class ModeBalance { avec_h, sans_h };

/// The "calcul de HCO3=,,," choices, in their order.
enum class ChoixHco3 { egal_h, ka1_co2_sur_h, ne_pas_modifier, zero, balance_nulle };

/// The "calcul de Al 3+" choices, in their order.
enum class ChoixAl { egal_h, quatre_h, ne_pas_modifier, zero };

/// The "Spéciation" choices, in their order: "ions libres", "association d'ions".
enum class ModeleSpeciation { ions_libres, association_ions };

/// The five settings of the BCa correction (their settings-file keys in comments).
struct ParametresBca {
    double coef_tds_ec = 0.85;     ///< "coef_085_TDS_EC": k of TDS = k x EC
    double limite_tds = 20;        ///< "limite_correction_TDS": tolerance L in mg/L
    double balance_limite = 5;     ///< "balance_limite_correction": balance (%) to adjust
    double floutage_gaussien = 20; ///< "floutage_gaussien": 3 sigma (mg/L) of the TDS noise
    double floutage_balance = 5;   ///< "floutage_balance": sigma (%) of the balance noise
};

/// Every option of a calculation pass, filled by the desktop program from its controls and by
/// the command line from its flags.
struct CalculationOptions {
    ModeBalance mode_balance = ModeBalance::avec_h;
    /// Temperature of an analysis whose "T°C" is empty, and reference of cCALC.
    double temperature_defaut = 25;
    ModeleActivite modele = ModeleActivite::wateq_debye_huckel;
    bool tds_sans_sio2 = false;
    /// "ions libres": activities of the free ions, as the columns always were; "association
    /// d'ions": the saturation indices come from the ion-association speciation on the
    /// program's database, with a block of supplementary columns.
    ModeleSpeciation speciation = ModeleSpeciation::ions_libres;

    /// Per-ion multiplicative factors by column header ("Ca" ... "SiO2"); a missing header
    /// means 1. Used only while `facteurs_correctifs` is set.
    bool facteurs_correctifs = false;
    std::map<std::string, double, std::less<>> facteurs;

    ChoixHco3 choix_hco3 = ChoixHco3::ne_pas_modifier;
    bool calcul_al = false;
    ChoixAl choix_al = ChoixAl::ne_pas_modifier;

    bool correction_bca = false;
    ParametresBca bca;
    /// "Réaffecter tous les Groupes": the BCa class goes into "Groupe".
    bool bca_reaffecter_groupes = false;
    /// "groupe 2 et 3" instead of "groupe 2" only.
    bool bca_groupes_2_et_3 = false;
    /// Seed of the BCa noise, so that a batch run can be repeated exactly; the desktop
    /// program seeds it from the clock.
    std::uint64_t graine = 1;

    bool facteur_concentration = false;

    /// Tritium: initial content "CO" (TU) and half-life "T1/2" (years).
    double tritium_c0 = 8.1;
    double demi_vie_3h = 12.32;

    /// False while the XY window shows its histogram panel: pH errors are then not reported.
    bool signaler_ph = true;

    /// Timing text: a plain recalculation, or the end of a load that took `secondes_lecture`.
    bool apres_lecture = false;
    double secondes_lecture = 0;
    /// Part of a load of several files: no long-pass notice.
    bool lecture_multiple = false;

    /// Threads the pass may run its rows on; 0: one per processor. The BCa correction (one
    /// noise sequence down the rows) and the ion-association speciation run on one.
    int threads = 0;
};

} // namespace velaqua
