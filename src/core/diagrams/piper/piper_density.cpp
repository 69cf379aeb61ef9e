#include "diagrams/piper/piper_density.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace velaqua::piper {
namespace {

// Cells below this share of the densest stay unshaded, so a lone analysis does not tint its
// neighbourhood.
constexpr double seuil_ombre = 0.02;

// The blur of the grid along i (p) or along j (q) by a kernel centred on its middle weight.
void lisser(std::vector<double>& values, int cotes, std::span<const double> kernel, bool along_i) {
    const int half = static_cast<int>(kernel.size() / 2);
    std::vector<double> out(values.size(), 0.0);
    const auto index = [&](int i, int j) {
        return static_cast<std::size_t>(j) * static_cast<std::size_t>(cotes) +
               static_cast<std::size_t>(i);
    };
    for (int j = 0; j < cotes; ++j) {
        for (int i = 0; i < cotes; ++i) {
            double sum = 0;
            for (std::size_t m = 0; m < kernel.size(); ++m) {
                const int k = static_cast<int>(m) - half;
                const int ii = along_i ? i + k : i;
                const int jj = along_i ? j : j + k;
                if (ii < 0 || jj < 0 || ii >= cotes || jj >= cotes) {
                    continue;
                }
                sum += values[index(ii, jj)] * kernel[m];
            }
            out[index(i, j)] = sum;
        }
    }
    values = std::move(out);
}

Rgb melange(Rgb a, Rgb b, double t) {
    const auto canal = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
    };
    return {canal(a.r, b.r), canal(a.g, b.g), canal(a.b, b.b)};
}

} // namespace

DensityGrid estimer_densite(std::span<const Percentages> points, int cotes, double sigma) {
    DensityGrid grid;
    grid.cotes = std::max(cotes, 1);
    grid.valeurs.assign(static_cast<std::size_t>(grid.cotes) * static_cast<std::size_t>(grid.cotes),
                        0.0);
    const double cellule = 100.0 / grid.cotes; // percent
    const auto poids = [&](int i, int j, double w) {
        if (i >= 0 && j >= 0 && i < grid.cotes && j < grid.cotes) {
            grid.valeurs[static_cast<std::size_t>(j) * static_cast<std::size_t>(grid.cotes) +
                         static_cast<std::size_t>(i)] += w;
        }
    };
    for (const Percentages& pt : points) {
        if (!std::isfinite(pt.p) || !std::isfinite(pt.q)) {
            continue;
        }
        // Position in cell units, measured from the first cell's centre.
        const double u = std::clamp(pt.p, 0.0, 100.0) / cellule - 0.5;
        const double v = std::clamp(pt.q, 0.0, 100.0) / cellule - 0.5;
        const int i = static_cast<int>(std::floor(u));
        const int j = static_cast<int>(std::floor(v));
        const double fu = u - i;
        const double fv = v - j;
        poids(i, j, (1 - fu) * (1 - fv));
        poids(i + 1, j, fu * (1 - fv));
        poids(i, j + 1, (1 - fu) * fv);
        poids(i + 1, j + 1, fu * fv);
    }
    const double s = std::max(sigma / cellule, 0.25); // cells
    const int half = static_cast<int>(std::ceil(3 * s));
    std::vector<double> kernel(static_cast<std::size_t>(2 * half + 1));
    for (std::size_t m = 0; m < kernel.size(); ++m) {
        const double k = static_cast<double>(static_cast<int>(m) - half) / s; // in σ
        kernel[m] = std::exp(-0.5 * k * k);
    }
    lisser(grid.valeurs, grid.cotes, kernel, true);
    lisser(grid.valeurs, grid.cotes, kernel, false);
    const double max = *std::ranges::max_element(grid.valeurs);
    if (max > 0) {
        for (double& value : grid.valeurs) {
            value /= max;
        }
    }
    return grid;
}

Rgb couleur_densite(double densite) {
    constexpr std::array<Rgb, 4> stops{Rgb{255, 255, 255}, Rgb{254, 217, 118}, Rgb{253, 141, 60},
                                       Rgb{177, 0, 38}};
    const double t = std::clamp(densite, 0.0, 1.0) * (stops.size() - 1);
    const auto k = std::min(static_cast<std::size_t>(t), stops.size() - 2);
    return melange(stops[k], stops[k + 1], t - static_cast<double>(k));
}

void dessiner_densite(Canvas& canvas, Figure figure, const FigureFrame& frame,
                      const DensityGrid& grid) {
    const double cellule = 100.0 / grid.cotes; // percent
    const bool triangle = figure != Figure::losange;
    const Pen before = canvas.pen();
    const Brush brush_before = canvas.brush();
    for (int j = 0; j < grid.cotes; ++j) {
        for (int i = 0; i < grid.cotes; ++i) {
            const double d = grid.at(i, j);
            const double p0 = i * cellule;
            const double q0 = j * cellule;
            const double p1 = p0 + cellule;
            const double q1 = q0 + cellule;
            if (d < seuil_ombre || (triangle && p0 + q0 >= 100.0 - 1e-9)) {
                continue;
            }
            // The square root spreads the shades over the thin parts as well as the peaks.
            const Rgb colour = couleur_densite(std::sqrt(d));
            canvas.set_pen({colour, 1, PenStyle::solid, PenMode::copy});
            canvas.set_brush(Brush::solid(colour));
            if (triangle && p1 + q1 > 100.0 + 1e-9) {
                const std::array<Point, 3> half{placer(figure, frame, p0, q0),
                                                placer(figure, frame, p1, q0),
                                                placer(figure, frame, p0, q1)};
                canvas.polygon(half);
            } else {
                const std::array<Point, 4> cell{
                    placer(figure, frame, p0, q0), placer(figure, frame, p1, q0),
                    placer(figure, frame, p1, q1), placer(figure, frame, p0, q1)};
                canvas.polygon(cell);
            }
        }
    }
    canvas.set_pen(before);
    canvas.set_brush(brush_before);
}

} // namespace velaqua::piper
