#pragma once

namespace velaqua {

/// The activity models of the "Approximation" choice, in its order.
enum class ModeleActivite {
    wateq_debye_huckel,
    debye_huckel_simple,
    debye_huckel,
    guntelberg,
    davies
};

/// Debye-Hückel A and B at one temperature.
struct DebyeHuckel {
    double a = 0;
    double b = 0;
};

/// A and B at T kelvin with the dielectric constant held at 80.3 at every temperature, as the
/// results users compare against were computed that way.
DebyeHuckel constantes_debye_huckel(double temperature_k);

/// log10 of the activity coefficient of a species of charge z, ion size a and WATEQ
/// coefficient b at ionic strength I (mol/L).
double coef_activite(ModeleActivite modele, const DebyeHuckel& dh, int z, double a, double b,
                     double ionic_strength, double sqrt_i);

} // namespace velaqua
