#pragma once

namespace velaqua::piper {

/// Radius, in diagram units, of the dissolved-solids circle of a sample: TDS × k ÷ 100
/// (radius proportional), or √TDS × k ÷ 10 (area proportional), truncated to a whole unit
/// after rounding to hundredths. A negative or unreadable TDS gives no circle (0), and an
/// absurd one is capped so that the radius stays a plain integer.
int rayon_cercle_tds(double tds, double facteur, bool aire_proportionnelle);

/// Radius, in diagram units, of the largest circle under the automatic scale: about a seventh
/// of a triangle side, so the circles of a mineralised water do not cover the figures.
inline constexpr double rayon_cercle_max = 60;

/// The factor "TDS x" stands for when left at 0: the largest TDS (mg/L) gets at most
/// `rayon_cercle_max`, and the factor is rounded down to 1, 2 or 5 times a power of ten so the
/// scale reads plainly. 0 (no circles) when no TDS is positive.
double facteur_tds_automatique(double tds_max, bool aire_proportionnelle);

} // namespace velaqua::piper
