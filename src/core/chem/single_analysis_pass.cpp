#include "chem/single_analysis_pass.hpp"

#include "base/diagnostics.hpp"
#include "base/messages.hpp"

#include <array>
#include <string>
#include <string_view>

namespace velaqua {

namespace {

constexpr int message_row_number = 1143;
constexpr int message_the_row_number = 1206;
constexpr int message_speciation_failed = 1905;

/// The table of one analysis: the same headers, in the same order, and that analysis's cells.
AnalysisTable one_row_copy(const AnalysisTable& table, int row) {
    AnalysisTable single(table.supplementary_columns());
    for (int c = 0; c < table.column_count(); ++c) {
        const std::string header(table.header(c));
        if (c < single.column_count()) {
            if (single.header(c) != header) {
                single.set_header(c, header);
            }
        } else {
            single.add_column(header);
        }
    }
    single.set_read_from_data_file(table.read_from_data_file());
    single.set_analysis_count(1);
    for (int c = 0; c < table.column_count(); ++c) {
        single.assign_cell(1, c, table.cell(row, c));
    }
    return single;
}

/// The pass names its analysis "1": the reports about it get the row of the whole table.
std::string with_row(std::string text, int row) {
    const std::array<int, 3> prefixes = {message_row_number, message_the_row_number,
                                         message_speciation_failed};
    for (const int n : prefixes) {
        const std::string prefix = message(n) + " 1";
        const std::size_t at = text.find(prefix);
        if (at == std::string::npos) {
            continue;
        }
        const std::size_t end = at + prefix.size();
        if (end == text.size() || text[end] < '0' || text[end] > '9') {
            text.replace(at, prefix.size(), message(n) + " " + std::to_string(row));
        }
    }
    return text;
}

bool about_the_analysis(const std::string& text) {
    for (const int n : {message_row_number, message_the_row_number, message_speciation_failed}) {
        if (text.find(message(n)) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

bool entry_feeds_calculation(const AnalysisTable& table, int column) {
    const int last_label_column = table.find_column("Stat");
    return column > last_label_column && column < table.column_count();
}

bool calculer_analyse(AnalysisTable& table, int row, const CalculationOptions& options,
                      const SpeciesTable& species, const ConstantsTable& constants) {
    if (row < 1 || row > table.analysis_count()) {
        return false;
    }
    AnalysisTable single = one_row_copy(table, row);
    CalculationOptions one = options;
    one.facteur_concentration = false;
    Diagnostics found;
    {
        DiagnosticScope scope(found);
        const CalculationSummary summary = calculer_tableau(single, one, species, constants);
        // The balance-zeroing HCO3 choice moves the sums it is computed from: a second pass
        // settles it, as over the whole table.
        if (one.choix_hco3 == ChoixHco3::balance_nulle && summary.ran) {
            calculer_tableau(single, one, species, constants);
        }
    }
    // Columns the pass created or named (supplementary results) exist in the table too.
    for (int c = 0; c < single.column_count(); ++c) {
        if (c >= table.column_count()) {
            table.add_column(std::string(single.header(c)));
        } else if (table.header(c) != single.header(c)) {
            table.set_header(c, std::string(single.header(c)));
        }
    }
    for (int c = 0; c < single.column_count(); ++c) {
        if (table.cell(row, c) != single.cell(1, c)) {
            table.assign_cell(row, c, single.cell(1, c));
        }
    }
    // Missing columns were asked about at the last full pass; only the reports about this
    // analysis are passed on.
    for (const Diagnostic& item : found.items()) {
        if (about_the_analysis(item.text)) {
            report_diagnostic(item.severity, with_row(item.text, row));
        }
    }
    return true;
}

} // namespace velaqua
