#pragma once

// The PHREEQC input file: one SOLUTION block per analysis sent, in mg/L, laid out line by line
// as PHREEQC reads it. The blocks are numbered 1, 2, … in the order sent, so that every result
// comes back to its row by that number whatever the analyses are called.

#include "table/analysis_table.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace velaqua {

/// The analyses to send among rows `first`…`last`: those whose "Phreeq" cell is marked, or
/// the single row when the range holds only one.
std::vector<int> rows_to_send(const AnalysisTable& table, int first, int last);

/// A sample name for the SOLUTION line: the text before the first "|", accents of e, a and c
/// reduced to the bare letter, and every character that is not an ASCII letter or digit
/// dropped (spaces included).
std::string clean_solution_name(std::string_view text);

/// pe from Eh in mV against the hydrogen electrode at a temperature in °C (dimensionless).
double pe_from_eh(double eh_mv, double temperature_c);

struct PhreeqcInputOptions {
    /// The temperature for a blank "T°C" cell, °C (the main window's temperature field).
    std::string default_temperature = "25";
    /// Further columns sent as elements ("phreeqc_elements.txt"), in file order.
    std::vector<std::string> extra_elements;
};

struct PhreeqcInput {
    /// The table row of SOLUTION k is rows[k - 1].
    std::vector<int> rows;
    /// The description of SOLUTION k (its cleaned sample name) is names[k - 1].
    std::vector<std::string> names;
    /// The file's lines, without line ends.
    std::vector<std::string> lines;
    /// What the user must know about the values sent (a pH of 0 sent as 7).
    std::vector<std::string> warnings;
};

/// The SOLUTION blocks of the given rows, in that order.
PhreeqcInput build_phreeqc_input(const AnalysisTable& table, const std::vector<int>& rows,
                                 const PhreeqcInputOptions& options);

/// The file's text: every line ended by CR LF.
std::string phreeqc_input_text(const PhreeqcInput& input);

} // namespace velaqua
