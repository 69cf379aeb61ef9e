#pragma once

namespace velaqua::piper {

/// "Triangle cations": which two cation quantities the triangle's p and q axes carry.
enum class CationOption {
    ca_mg,  // "  Ca    + Mg": p = Na+K, q = Mg
    nak_mg, // "Na+K + Mg": p = Ca, q = Na+K
    nak_ca, // "Na+K + Ca": p = Mg, q = Ca
};

/// "Triangle anions": which two anion quantities the triangle's p and q axes carry.
enum class AnionOption {
    clno3_so4,     // "Cl+NO3 + SO4": p = Cl+NO3, q = SO4
    clno3_hco3co3, // "Cl+NO3 + HCO3+CO3": p = HCO3+CO3, q = Cl+NO3
    so4_hco3co3,   // "SO4      + HCO3+CO3 ": p = SO4, q = HCO3+CO3
};

/// The major ions of one sample, meq/L.
struct IonsMeq {
    double ca = 0;
    double mg = 0;
    double na = 0;
    double k = 0;
    double cl = 0;
    double no3 = 0;
    double so4 = 0;
    double hco3 = 0;
    double co3 = 0;
};

/// Oblique coordinates of a point as percentages of the figure side.
struct Percentages {
    double p = 0;
    double q = 0;
};

/// Where one sample goes in the three figures.
struct PiperPercentages {
    Percentages cations;
    Percentages anions;
    /// p carries the cation side, q the anion side.
    Percentages losange;
};

/// The triangle and diamond percentages of a sample. NO3 counts as 0 under "sans NO3-".
/// A side whose ion sum is 0 puts the sample on that side's origin: the triangle's
/// bottom-left corner and, in the diamond, p = 0 (no cations: the lower-right side) or
/// q = 0 (no anions: the lower-left side). Negative concentrations count as 0 so that a
/// sample never falls outside the figures.
PiperPercentages pourcentages_piper(const IonsMeq& ions, CationOption cations, AnionOption anions,
                                    bool sans_no3);

} // namespace velaqua::piper
