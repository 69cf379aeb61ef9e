// Cell reading and writing: every calculated cell goes through these two routines.
#include "table/numbers.hpp"
#include "table/text_fields.hpp"

#include <benchmark/benchmark.h>

namespace {

void lire_nombre_cells(benchmark::State& state) {
    const char* cells[] = {"12.5", "<0,02", "  135.25  | 3.8150  | 0.85  | 3.24", "n.d.", "7,45"};
    for (auto _ : state) {
        for (const char* cell : cells) {
            benchmark::DoNotOptimize(velaqua::lire_nombre(cell));
        }
    }
    state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(lire_nombre_cells);

void format_fixe_values(benchmark::State& state) {
    double x = 0.001;
    for (auto _ : state) {
        benchmark::DoNotOptimize(velaqua::format_fixe(5, 3, x));
        x = x * 1.37 + 0.01;
        if (x > 1e6) {
            x = 0.001;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(format_fixe_values);

void champ_cellule_fields(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(velaqua::champ_cellule("  135.25  | 3.8150  | 0.85  | 3.24", 2));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(champ_cellule_fields);

} // namespace
