#pragma once

// The density view of large tables: each figure shaded by a kernel estimate of the density of
// its points, so that ten thousand analyses read as where they gather rather than as a solid
// blot of overlapping symbols.

#include "diagrams/common/canvas.hpp"
#include "diagrams/piper/piper_geometry.hpp"
#include "diagrams/piper/piper_percentages.hpp"

#include <span>
#include <vector>

namespace velaqua::piper {

/// "Densité": no shading, shading under the symbols, or shading alone.
enum class DensityMode { aucune, sous_symboles, seule };

/// Point density over the oblique percentages (p, q) of a figure, on a square grid of
/// `cotes` × `cotes` cells covering 0–100 % on both axes.
struct DensityGrid {
    int cotes = 0;
    std::vector<double> valeurs; ///< cell (i along p, j along q) at j × cotes + i; max 1
    [[nodiscard]] double at(int i, int j) const {
        return valeurs[static_cast<std::size_t>(j) * static_cast<std::size_t>(cotes) +
                       static_cast<std::size_t>(i)];
    }
};

/// Gaussian kernel estimate of the points' density with a standard deviation of `sigma`
/// percent on both oblique axes: the points are binned on the grid (each shared linearly
/// among its four nearest cell centres), then smoothed by the separable kernel cut at 3σ.
/// Values are scaled so the densest cell is 1; all 0 without points.
DensityGrid estimer_densite(std::span<const Percentages> points, int cotes, double sigma);

/// The shade of a density from 0 to 1: white through yellow and orange to dark red, so that
/// black and coloured symbols stay readable over it.
Rgb couleur_densite(double densite);

/// Shades a figure by a density grid: every cell of density at least 2 % of the largest is a
/// filled parallelogram (cut along the triangle's third side in the triangles) in the shade of
/// the square root of its density.
void dessiner_densite(Canvas& canvas, Figure figure, const FigureFrame& frame,
                      const DensityGrid& grid);

} // namespace velaqua::piper
