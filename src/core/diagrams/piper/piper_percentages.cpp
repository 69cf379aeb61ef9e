#include "diagrams/piper/piper_percentages.hpp"

#include <cmath>

namespace velaqua::piper {
namespace {

// Negative or non-finite concentrations count as 0 so that a sample never falls outside the
// figures.
double positif(double value) {
    return std::isfinite(value) && value > 0 ? value : 0.0;
}

// Triangle p and q of one side from the three summed quantities of the triangle's corners:
// `p_part` at the bottom-right corner, `q_part` at the apex, `origine` at the bottom-left.
// Nothing to share puts the point on the origin.
Percentages parts(double p_part, double q_part, double origine) {
    const double total = p_part + q_part + origine;
    if (total <= 0) {
        return {};
    }
    return {p_part / total * 100.0, q_part / total * 100.0};
}

bool vide(double a, double b, double c) {
    return a + b + c <= 0;
}

} // namespace

PiperPercentages pourcentages_piper(const IonsMeq& ions, CationOption cations, AnionOption anions,
                                    bool sans_no3) {
    const double ca = positif(ions.ca);
    const double mg = positif(ions.mg);
    const double nak = positif(ions.na) + positif(ions.k);
    const double clno3 = positif(ions.cl) + (sans_no3 ? 0.0 : positif(ions.no3));
    const double so4 = positif(ions.so4);
    const double hco3co3 = positif(ions.hco3) + positif(ions.co3);

    Percentages c;
    switch (cations) {
    case CationOption::ca_mg:
        c = parts(nak, mg, ca);
        break;
    case CationOption::nak_mg:
        c = parts(ca, nak, mg);
        break;
    case CationOption::nak_ca:
        c = parts(mg, ca, nak);
        break;
    }
    Percentages a;
    switch (anions) {
    case AnionOption::clno3_so4:
        a = parts(clno3, so4, hco3co3);
        break;
    case AnionOption::clno3_hco3co3:
        a = parts(hco3co3, clno3, so4);
        break;
    case AnionOption::so4_hco3co3:
        a = parts(so4, hco3co3, clno3);
        break;
    }
    // Projection into the diamond: a cation point moves along the parallel to its triangle's
    // left side (p constant), an anion point along the parallel to its triangle's right side
    // (p + q constant).
    const double losange_p = vide(ca, mg, nak) ? 0.0 : 100.0 - c.p;
    const double losange_q = vide(clno3, so4, hco3co3) ? 0.0 : a.p + a.q;
    return {c, a, {losange_p, losange_q}};
}

} // namespace velaqua::piper
