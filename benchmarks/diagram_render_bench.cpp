// Drawing the group symbol chart: the geometry alone (recording canvas) and a full EMF and
// WMF export at 100 %, to see what an export costs beside the diagram's own computation.

#include "diagrams/common/group_styles.hpp"
#include "diagrams/common/recording_canvas.hpp"
#include "diagrams/registry.hpp"
#include "render/metafile_canvas.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace velaqua;

void BM_SymbolChartGeometry(benchmark::State& state) {
    GroupStyleTable styles;
    auto chart = creer_diagramme("Symboles", DiagramData{nullptr, &styles, nullptr});
    for (auto _ : state) {
        RecordingCanvas canvas;
        chart->traite_canvas(mode_fichier, canvas, 1502, 1502);
        benchmark::DoNotOptimize(canvas.operations().size());
    }
}
BENCHMARK(BM_SymbolChartGeometry);

void BM_SymbolChartMetafile(benchmark::State& state) {
    const auto format = state.range(0) == 0 ? ImageFormat::emf : ImageFormat::wmf;
    GroupStyleTable styles;
    auto chart = creer_diagramme("Symboles", DiagramData{nullptr, &styles, nullptr});
    for (auto _ : state) {
        auto canvas = render::creer_metafile(format, 1502, 1502, "Symboles");
        chart->traite_canvas(mode_fichier, *canvas, 1502, 1502);
        benchmark::DoNotOptimize(canvas->terminer().size());
    }
}
BENCHMARK(BM_SymbolChartMetafile)->Arg(0)->Arg(1);

} // namespace
