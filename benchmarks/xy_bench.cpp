// The XY diagram: an export of 100 000 analyses as PNG and SVG (and EMF), and one drawing of
// 10 000 analyses recorded, which is what the window redraws on each change.
#include "diagrams/common/group_styles.hpp"
#include "diagrams/common/plot_positions.hpp"
#include "diagrams/common/recording_canvas.hpp"
#include "diagrams/xy/xy_diagram.hpp"
#include "support/diagram_file.hpp"
#include "table/analysis_table.hpp"
#include "table/decimal_separator.hpp"
#include "table/numbers.hpp"

#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <string>

#ifdef VELAQUA_HAVE_RENDER
#include "render/image_export.hpp"
#endif

namespace {

using namespace velaqua;

constexpr int taille_image = 1502;

// Random waters in every group, one label in ten, Ca and HCO3 spread over two decades.
struct Fixture {
    explicit Fixture(int analyses) {
        set_separateur_decimal('.');
        table.set_analysis_count(analyses);
        std::mt19937 random(42);
        std::lognormal_distribution<double> mg_l(4.0, 0.8);
        const int ca = table.find_column("Ca");
        const int hco3 = table.find_column("HCO3");
        const int groupe = table.find_column("Groupe");
        const int xy = table.find_column("XY");
        const int n = table.find_column("n");
        for (int row = 1; row <= analyses; ++row) {
            table.set_cell(row, ca, nombre_texte(mg_l(random)));
            table.set_cell(row, hco3, nombre_texte(3 * mg_l(random)));
            table.set_cell(row, groupe, std::to_string(1 + row % 30));
            table.set_cell(row, n, std::to_string(row));
            if (row % 10 == 0) {
                table.set_cell(row, xy, "oui");
            }
        }
        diagram = std::make_unique<xy::XyDiagram>(DiagramData{&table, &styles, &positions});
        diagram->set_option("Régression", "les deux");
    }
    AnalysisTable table;
    GroupStyleTable styles;
    PlotPositionSets positions;
    std::unique_ptr<xy::XyDiagram> diagram;
};

void xy_redessin_10000(benchmark::State& state) {
    Fixture f(10'000);
    f.diagram->set_option("Log. X", state.range(0) ? "x" : "");
    RecordingCanvas canvas;
    for (auto _ : state) {
        canvas.clear();
        f.diagram->traite_canvas(mode_ecran, canvas, taille_image, taille_image);
        benchmark::DoNotOptimize(canvas.operations().data());
    }
    state.counters["points"] = f.diagram->rapport().points;
}
BENCHMARK(xy_redessin_10000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void ecrire_fichier(benchmark::State& state, ImageFormat format, const char* name) {
    Fixture f(100'000);
    bench::write_diagram_file(state, *f.diagram, format, name, taille_image);
}

void xy_emf_100000(benchmark::State& state) {
    ecrire_fichier(state, ImageFormat::emf, "velaqua_xy_bench.emf");
}
BENCHMARK(xy_emf_100000)->Unit(benchmark::kMillisecond)->Iterations(3);

#ifdef VELAQUA_HAVE_RENDER
void xy_png_100000(benchmark::State& state) {
    render::assurer_application_qt();
    ecrire_fichier(state, ImageFormat::png, "velaqua_xy_bench.png");
}
BENCHMARK(xy_png_100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void xy_svg_100000(benchmark::State& state) {
    render::assurer_application_qt();
    ecrire_fichier(state, ImageFormat::svg, "velaqua_xy_bench.svg");
}
BENCHMARK(xy_svg_100000)->Unit(benchmark::kMillisecond)->Iterations(3);
#endif

} // namespace
