#include "chem/activity.hpp"

#include "table/numbers.hpp"

namespace velaqua {

namespace {
constexpr double dielectric_constant = 80.3;
}

DebyeHuckel constantes_debye_huckel(double temperature_k) {
    const double et = dielectric_constant * temperature_k;
    return {1820000 * puissance(et, -1.5), 50.3 * puissance(et, -0.5)};
}

double coef_activite(ModeleActivite modele, const DebyeHuckel& dh, int z, double a, double b,
                     double ionic_strength, double sqrt_i) {
    const double az2 = dh.a * z * z;
    switch (modele) {
    case ModeleActivite::wateq_debye_huckel:
        return -az2 * sqrt_i / (1 + dh.b * a * sqrt_i) + b * ionic_strength;
    case ModeleActivite::debye_huckel_simple:
        return -az2 * sqrt_i;
    case ModeleActivite::debye_huckel:
        return -az2 * sqrt_i / (1 + dh.b * a * sqrt_i);
    case ModeleActivite::guntelberg:
        return -az2 * sqrt_i / (1 + sqrt_i);
    case ModeleActivite::davies:
        return -az2 * (sqrt_i / (1 + sqrt_i) - 0.3 * ionic_strength);
    }
    return 0;
}

} // namespace velaqua
