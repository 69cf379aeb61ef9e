// The Piper diagram with 10 000 samples: a whole drawing recorded (only the diagram's own work),
// written as an EMF file and, in builds with Qt, as a 1502 × 1502 PNG file, and the
// nearest-point search that runs on every mouse move.
#include "diagrams/common/group_styles.hpp"
#include "diagrams/common/plot_positions.hpp"
#include "diagrams/common/recording_canvas.hpp"
#include "diagrams/piper/piper_diagram.hpp"
#include "support/diagram_file.hpp"
#include "table/analysis_table.hpp"
#include "table/decimal_separator.hpp"
#include "table/numbers.hpp"

#include <benchmark/benchmark.h>
#include <random>
#include <string>

#ifdef VELAQUA_HAVE_RENDER
#include "render/image_export.hpp"
#endif

namespace {

using namespace velaqua;
using velaqua::portee_clic_droit;

constexpr int nombre_echantillons = 10'000;
constexpr int taille_image = 1502;

// Random waters over the whole diagram, in every group, one label in ten.
void remplir(AnalysisTable& table) {
    set_separateur_decimal('.');
    table.set_analysis_count(nombre_echantillons);
    std::mt19937 random(42);
    std::uniform_real_distribution<double> mg_l(0.0, 300.0);
    const char* ions[] = {"Ca", "Mg", "Na", "K", "Cl", "NO3", "SO4", "HCO3", "CO3", "TDS"};
    int columns[std::size(ions)];
    for (std::size_t i = 0; i < std::size(ions); ++i) {
        columns[i] = table.find_column(ions[i]);
    }
    const int groupe = table.find_column("Groupe");
    const int nom = table.find_column("Nom");
    const int piper = table.find_column("Piper");
    for (int row = 1; row <= nombre_echantillons; ++row) {
        for (const int column : columns) {
            table.set_cell(row, column, nombre_texte(mg_l(random)));
        }
        table.set_cell(row, groupe, std::to_string(1 + row % 30));
        std::string name = "E";
        name += std::to_string(row);
        table.set_cell(row, nom, std::move(name));
        if (row % 10 == 0) {
            table.set_cell(row, piper, "CAL");
        }
    }
}

struct Fixture {
    Fixture() { remplir(table); }
    AnalysisTable table;
    GroupStyleTable styles;
    PlotPositionSets positions;
    piper::PiperDiagram diagram{DiagramData{&table, &styles, &positions}};
};

void piper_dessin_10000(benchmark::State& state) {
    Fixture f;
    f.diagram.set_option("Cercles : D,A", state.range(0) ? "x" : "");
    RecordingCanvas canvas;
    for (auto _ : state) {
        canvas.clear();
        f.diagram.traite_canvas(mode_fichier, canvas, taille_image, taille_image);
        benchmark::DoNotOptimize(canvas.operations().data());
    }
    state.counters["operations"] = static_cast<double>(canvas.operations().size());
    state.SetItemsProcessed(state.iterations() * nombre_echantillons);
}
BENCHMARK(piper_dessin_10000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Writes the diagram to a file in the temporary folder, as "Enregistrer l'image" does.
void ecrire_fichier(benchmark::State& state, ImageFormat format, const char* name) {
    Fixture f;
    bench::write_diagram_file(state, f.diagram, format, name, taille_image);
}

void piper_emf_10000(benchmark::State& state) {
    ecrire_fichier(state, ImageFormat::emf, "velaqua_piper_bench.emf");
}
BENCHMARK(piper_emf_10000)->Unit(benchmark::kMillisecond);

#ifdef VELAQUA_HAVE_RENDER
void piper_png_10000(benchmark::State& state) {
    render::assurer_application_qt();
    ecrire_fichier(state, ImageFormat::png, "velaqua_piper_bench.png");
}
BENCHMARK(piper_png_10000)->Unit(benchmark::kMillisecond);
#endif

void piper_point_le_plus_proche_10000(benchmark::State& state) {
    Fixture f;
    RecordingCanvas canvas;
    f.diagram.traite_canvas(mode_ecran, canvas, taille_image, taille_image);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pixel(0, taille_image);
    for (auto _ : state) {
        const Point souris{pixel(random), pixel(random)};
        benchmark::DoNotOptimize(f.diagram.reperes().plus_proche(souris, portee_clic_droit));
    }
    state.counters["positions"] = static_cast<double>(f.diagram.reperes().size());
}
BENCHMARK(piper_point_le_plus_proche_10000)->Unit(benchmark::kMicrosecond);

} // namespace
