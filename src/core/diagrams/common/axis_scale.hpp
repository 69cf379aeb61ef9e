#pragma once

// One axis of a plot in data units: its range, linear or logarithmic, the mapping of a value
// onto a stretch of the drawing, its ticks, and the "nice" step used to fit a range to data.
// No drawing here: the plots that share it (XY, Schoeller, Korjinski) draw the ticks their own
// way.

#include <optional>
#include <string>
#include <vector>

namespace velaqua {

struct AxisScale {
    double mini = 0;
    double maxi = 1;
    bool logarithmique = false;

    /// Where a value lies along the axis: 0 at mini, 1 at maxi, outside for values beyond.
    /// Linear: (v − mini) / (maxi − mini), a zero range counting as 1000 wide. Logarithmic:
    /// log10(v / mini) / log10(maxi / mini); a value ≤ 0 lies on the axis (0). A scale that
    /// `verifier_echelle` refuses gives 0 for every value rather than dividing by zero.
    [[nodiscard]] double fraction(double value) const;

    /// The value at a fraction of the axis (the inverse of `fraction`).
    [[nodiscard]] double valeur(double fraction) const;

    /// The nearest whole position between `debut` (mini) and `fin` (maxi), in any unit.
    [[nodiscard]] int position(double value, int debut, int fin) const;
};

/// Why a scale cannot be drawn: a logarithmic axis needs 0 < mini < maxi (mini = maxi has no
/// defined mapping); any axis needs finite ends. Empty when it can.
std::optional<std::string> erreur_echelle(const AxisScale& scale);

/// A scale that can be drawn, for one that cannot: a logarithmic axis keeps |maxi| (100 when
/// 0) and takes mini = maxi / 100, or maxi = mini × 100 when only the ends were equal; non-finite
/// ends give 0 … 1. A scale that can be drawn is returned as it is.
AxisScale echelle_corrigee(const AxisScale& scale);

struct Tick {
    double value = 0;
    bool majeure = false; ///< long tick
    bool libelle = false; ///< written under (beside) the tick
};

/// Ticks of a linear axis: value = origin + k·step for k = 0, 1, … while value ≤ maxi, where the
/// origin is first stepped down until it is ≤ mini; values ≤ mini are left out (mini has its own
/// label) but still count in k. Every `modulo`-th (k mod modulo = 0) is long and labelled;
/// modulo ≤ 0 counts as 1. No tick for step ≤ 0, or more than `limite` ticks (a step far too
/// small for the range).
std::vector<Tick> graduations_lineaires(double mini, double maxi, double pas, double origine,
                                        int modulo, std::size_t limite = 2000);

/// Ticks of a logarithmic axis from mini to maxi (both > 0): n·10^k for n = 1 … 9 in each
/// decade; the powers of ten are long and labelled, the others labelled when (value − origin)
/// / step is whole, the step growing tenfold from one decade to the next; a last tick at maxi,
/// labelled. Nothing for a scale `erreur_echelle` refuses.
std::vector<Tick> graduations_logarithmiques(double mini, double maxi, double pas, double origine);

/// A tick value as a person writes it: no trailing zeros, no "-0", no binary rounding noise
/// (rounded to 1e-9).
std::string texte_graduation(double value);

/// A round step for a span: 1, 2, 5 or 10 times a power of ten, the factor 1 below 1.5 times the
/// power, 2 below 3, 5 below 7. 0 for a span ≤ 0.
double pas_arrondi(double span);

/// A scale fitted around data from `lo` to `hi`: step = `pas_arrondi`((hi − lo) / 10), mini and
/// maxi the multiples of the step just outside. For lo = hi the step is 0 and the ends stay.
struct FittedScale {
    double mini = 0;
    double maxi = 0;
    double pas = 0;
};
FittedScale echelle_ajustee(double lo, double hi);

/// A logarithmic scale around positive data: whole decades from the one below `lo` to the one
/// above `hi`. Values ≤ 0 give 1 … 10.
FittedScale echelle_ajustee_log(double lo, double hi);

} // namespace velaqua
