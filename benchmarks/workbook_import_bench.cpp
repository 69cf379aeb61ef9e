// Import of a 10,000-row, 60-column .xlsx: reading the workbook, the import into the table
// and the calculation pass, as a user's "open workbook" does. The workbook is written once
// with libxlsxwriter (shared strings for the names, numbers elsewhere).
#include "base/diagnostics.hpp"
#include "chem/calculation_pass.hpp"
#include "io/workbook/workbook_import.hpp"
#include "table/decimal_separator.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>
#include <xlsxwriter.h>

namespace {

constexpr int kRows = 10'000;
constexpr int kColumns = 60;

const std::filesystem::path& workbook_path() {
    static const std::filesystem::path path = [] {
        const auto file = std::filesystem::temp_directory_path() / "velaqua_bench_10000x60.xlsx";
        const std::vector<std::string> known{"Nom",  "Date", "Groupe", "T°C",  "pH", "c25°C", "Ca",
                                             "Mg",   "Na",   "K",      "HCO3", "Cl", "SO4",   "NO3",
                                             "SiO2", "Fer",  "Mn",     "Sr",   "F",  "Br"};
        lxw_workbook* book = workbook_new(file.c_str());
        lxw_worksheet* sheet = workbook_add_worksheet(book, "Analyses");
        for (int c = 0; c < kColumns; ++c) {
            const std::string header = c < static_cast<int>(known.size())
                                           ? known[static_cast<std::size_t>(c)]
                                           : "Mesure " + std::to_string(c);
            worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), header.c_str(), nullptr);
        }
        std::mt19937 random(42);
        std::uniform_real_distribution<double> value(0.1, 300.0);
        for (int r = 1; r <= kRows; ++r) {
            const auto row = static_cast<lxw_row_t>(r);
            worksheet_write_string(sheet, row, 0, ("Forage " + std::to_string(r)).c_str(), nullptr);
            worksheet_write_string(sheet, row, 1, "12/03/2024", nullptr);
            worksheet_write_number(sheet, row, 2, 1 + r % 5, nullptr);
            worksheet_write_number(sheet, row, 3, 12.5, nullptr);
            worksheet_write_number(sheet, row, 4, 7.2, nullptr);
            for (int c = 5; c < kColumns; ++c) {
                // Laboratory values: two decimals at most.
                worksheet_write_number(sheet, row, static_cast<lxw_col_t>(c),
                                       std::round(value(random) * 100) / 100, nullptr);
            }
        }
        workbook_close(book);
        return file;
    }();
    return path;
}

class Quiet final : public velaqua::ImportInteraction {};

void BM_ImportWorkbook(benchmark::State& state, bool with_pass) {
    velaqua::set_separateur_decimal('.');
    const auto& path = workbook_path();
    const velaqua::SpeciesTable species;
    const velaqua::ConstantsTable constants;
    const velaqua::CalculationOptions calculation;
    const velaqua::Correspondance correspondance;
    for (auto _ : state) {
        velaqua::Diagnostics diagnostics;
        velaqua::DiagnosticScope scope(diagnostics);
        velaqua::AnalysisTable table;
        velaqua::Classeur classeur;
        std::string error;
        if (!classeur.ouvrir_classeur(path, 1, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        velaqua::OptionsClasseur options;
        velaqua::JournalImport journal;
        Quiet interaction;
        const auto result = velaqua::importer_classeur(
            table, *classeur.feuille(), options, correspondance, journal, interaction, diagnostics);
        if (result.analyses != kRows) {
            state.SkipWithError("wrong analysis count");
            return;
        }
        if (with_pass) {
            velaqua::calculer_tableau(table, calculation, species, constants);
        }
        benchmark::DoNotOptimize(table.cell(kRows, 5));
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_ImportWorkbook, read_and_import, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_ImportWorkbook, read_import_and_pass, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
