// "Traiter " over a full table: 10 500 analyses, 30 legends of three parts each, folded and
// searched inside the names (the slowest comparison).
#include "diagrams/common/grouping.hpp"
#include "table/analysis_table.hpp"

#include <benchmark/benchmark.h>

namespace {

void BM_GroupingByLegends(benchmark::State& state) {
    velaqua::AnalysisTable table;
    const int rows = 10500;
    table.set_analysis_count(rows);
    const int nom = table.find_column("Nom");
    for (int row = 1; row <= rows; ++row) {
        table.set_cell(row, nom, "Forage été n°" + std::to_string(row % 400));
    }
    velaqua::GroupStyleTable styles;
    for (int n = 1; n <= velaqua::GroupStyleTable::nombre_groupes; ++n) {
        styles.slot(n).legende = "n°" + std::to_string(n) + ", N°" + std::to_string(n + 100) +
                                 ", ÉTÉ n°" + std::to_string(n + 200);
    }
    velaqua::GroupingState grouping;
    grouping.options.comparaison = velaqua::Comparaison::inclus;
    for (auto _ : state) {
        benchmark::DoNotOptimize(grouping.traiter(table, styles, true));
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_GroupingByLegends)->Unit(benchmark::kMillisecond);

} // namespace
