// The Piper density view at 10 000 and 100 000 analyses: the whole drawing recorded (the
// diagram's own work: reading the table, the quality flags, the kernel estimate and the shaded
// cells) and, in builds with Qt, a 1502 × 1502 PNG export as "Enregistrer l'image" writes it.
// The waters are mixtures of four end-members with noise, so that the density has structure.
#include "diagrams/common/group_styles.hpp"
#include "diagrams/common/plot_positions.hpp"
#include "diagrams/common/recording_canvas.hpp"
#include "diagrams/piper/piper_diagram.hpp"
#include "support/diagram_file.hpp"
#include "table/analysis_table.hpp"
#include "table/decimal_separator.hpp"
#include "table/numbers.hpp"

#include <array>
#include <benchmark/benchmark.h>
#include <random>
#include <string>

#ifdef VELAQUA_HAVE_RENDER
#include "render/image_export.hpp"
#endif

namespace {

using namespace velaqua;

constexpr int taille_image = 1502;

// mg/L of Ca, Mg, Na, K, Cl, NO3, SO4, HCO3 of four end-members: a Ca-HCO3 recharge water,
// a Na-Cl brine, a Ca-SO4 gypsum water and a Na-HCO3 exchanged water.
constexpr std::array<std::array<double, 8>, 4> poles{{
    {80, 15, 10, 2, 12, 8, 20, 300},
    {40, 60, 2000, 40, 3500, 5, 300, 200},
    {500, 80, 30, 5, 40, 10, 1400, 150},
    {10, 5, 250, 5, 30, 2, 40, 600},
}};

void remplir(AnalysisTable& table, int analyses) {
    set_separateur_decimal('.');
    table.set_analysis_count(analyses);
    std::mt19937 random(42);
    std::gamma_distribution<double> part(0.6, 1.0);
    std::lognormal_distribution<double> bruit(0.0, 0.25);
    const std::array<const char*, 8> ions{"Ca", "Mg", "Na", "K", "Cl", "NO3", "SO4", "HCO3"};
    std::array<int, 8> columns{};
    for (std::size_t i = 0; i < ions.size(); ++i) {
        columns[i] = table.find_column(ions[i]);
    }
    const int groupe = table.find_column("Groupe");
    for (int row = 1; row <= analyses; ++row) {
        std::array<double, 4> w{};
        double total = 0;
        for (double& x : w) {
            x = part(random);
            total += x;
        }
        for (std::size_t i = 0; i < ions.size(); ++i) {
            double mg_l = 0;
            for (std::size_t k = 0; k < poles.size(); ++k) {
                mg_l += w[k] / total * poles[k][i];
            }
            table.set_cell(row, columns[i], nombre_texte(mg_l * bruit(random)));
        }
        table.set_cell(row, groupe, std::to_string(1 + row % 5));
    }
}

struct Fixture {
    explicit Fixture(int analyses) { remplir(table, analyses); }
    AnalysisTable table;
    GroupStyleTable styles;
    PlotPositionSets positions;
    piper::PiperDiagram diagram{DiagramData{&table, &styles, &positions}};
};

constexpr std::array<const char*, 3> modes{"non", "sous les symboles", "seule"};

void densite_dessin(benchmark::State& state) {
    Fixture f(static_cast<int>(state.range(0)));
    f.diagram.set_option("Densité", modes[static_cast<std::size_t>(state.range(1))]);
    RecordingCanvas canvas;
    for (auto _ : state) {
        canvas.clear();
        f.diagram.traite_canvas(mode_fichier, canvas, taille_image, taille_image);
        benchmark::DoNotOptimize(canvas.operations().data());
    }
    state.counters["operations"] = static_cast<double>(canvas.operations().size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(densite_dessin)
    ->ArgsProduct({{10'000, 100'000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

#ifdef VELAQUA_HAVE_RENDER
void densite_png(benchmark::State& state) {
    render::assurer_application_qt();
    Fixture f(static_cast<int>(state.range(0)));
    f.diagram.set_option("Densité", modes[static_cast<std::size_t>(state.range(1))]);
    bench::write_diagram_file(state, f.diagram, ImageFormat::png,
                              "velaqua_densite_" + std::to_string(state.range(0)) + "_" +
                                  std::to_string(state.range(1)) + ".png",
                              taille_image);
}
BENCHMARK(densite_png)->ArgsProduct({{10'000, 100'000}, {0, 1, 2}})->Unit(benchmark::kMillisecond);
#endif

} // namespace
