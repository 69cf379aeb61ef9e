#pragma once

namespace velaqua::piper {

/// Radius, in diagram units, of the dissolved-solids circle of a sample: TDS × k ÷ 100
/// (radius proportional), or √TDS × k ÷ 10 (area proportional), truncated to a whole unit
/// after rounding to hundredths. A negative or unreadable TDS gives no circle (0), and an
/// absurd one is capped so that the radius stays a plain integer.
int rayon_cercle_tds(double tds, double facteur, bool aire_proportionnelle);

} // namespace velaqua::piper
