/*
 * Turns table rows into PHREEQC SOLUTION blocks. rows_to_send picks the rows. build_phreeqc_input
 * then walks them in order: a BlockWriter bound to one row and to the shared line list reads each
 * cell by column header, cleans it with sent_value and appends the keyword lines.
 * phreeqc_input_text joins the lines with CR LF. A block's number is its position among the rows
 * sent, and that is what later lets results be matched back to their rows.
 */
#include "io/phreeqc_input.hpp"

#include "table/numbers.hpp"
#include "table/text_fields.hpp"

#include <cmath>
#include <numbers>

namespace velaqua {

namespace {

// Constants of the Eh to pe conversion in pe_from_eh.
constexpr double faraday = 96485.30929;    // C/mol
constexpr double gas_constant = 8.3145107; // J/(mol K)
// Four spaces plus a ten-character name field, the same width as the fixed element prefixes such
// as "    Ca        ", so further elements line up with them.
constexpr std::size_t element_width = 14;

bool is_ascii_alphanumeric(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The second byte of the UTF-8 forms of è é ê (e), à â (a) and ç (c), all led by 0xC3.
char unaccented(unsigned char second) {
    // A '\0' return makes the caller drop the 0xC3 byte. Its second byte is then seen on its own
    // and, not being ASCII, is dropped too, so other accented letters vanish entirely.
    switch (second) {
    case 0xA8:
    case 0xA9:
    case 0xAA:
        return 'e';
    case 0xA0:
    case 0xA2:
        return 'a';
    case 0xA7:
        return 'c';
    default:
        return '\0';
    }
}

// A cell as PHREEQC gets it: the entered field, without the "<" of a detection limit, "n.a."
// as nothing, nothing as `blank`, a "." decimal mark, and on one line whatever it holds.
std::string sent_value(std::string_view cell, std::string_view blank) {
    // Only the first "|" field counts, trimmed. Example: "<0,5 | note" becomes "0,5" here and
    // "0.5" in the loop below.
    std::string value = ote_espaces(champ_cellule(ote_espaces(cell), 1));
    if (!value.empty() && value.front() == '<') {
        value = ote_espaces(std::string_view(value).substr(1));
    }
    // Both spellings of "not analysed" are sent as the blank value, like an empty cell.
    if (value == "n.a." || value == "n,a,") {
        value.clear();
    }
    // A lone decimal mark carries no number and is treated as empty.
    if (value.empty() || value == "," || value == ".") {
        return std::string(blank);
    }
    for (char& c : value) {
        if (c == ',') {
            c = '.';
        } else if (c == '\r' || c == '\n' || c == '\t') {
            // A keyword on a line of its own would change what PHREEQC computes.
            c = ' ';
        }
    }
    return value;
}

class BlockWriter {
public:
    // Binds one table row to the line list shared by the whole input. Every accessor looks the
    // column up by header on this row, and every line goes to the end of the input's lines.
    BlockWriter(const AnalysisTable& table, int row, std::vector<std::string>& lines)
        : table_(table), row_(row), lines_(lines) {}

    [[nodiscard]] std::string_view cell(std::string_view header) const {
        return table_.cell(row_, table_.find_column(header));
    }
    // The default blank of "0" sends an empty element cell as a zero concentration.
    [[nodiscard]] std::string value(std::string_view header, std::string_view blank = "0") const {
        return sent_value(cell(header), blank);
    }
    [[nodiscard]] bool has(std::string_view header) const { return table_.colonne_existe(header); }
    // Tests the raw cell. Unlike value, it does not treat "n.a." or a lone "<" as empty.
    [[nodiscard]] bool blank(std::string_view header) const {
        return ote_espaces(cell(header)).empty();
    }
    void line(std::string text) { lines_.push_back(std::move(text)); }
    void element(std::string_view prefix, std::string_view header, std::string_view suffix = {}) {
        line(std::string(prefix) + value(header) + std::string(suffix));
    }

private:
    const AnalysisTable& table_;
    int row_;
    std::vector<std::string>& lines_;
};

} // namespace

// A one-row range is sent whatever its mark, as long as it lies within 1…analysis_count.
std::vector<int> rows_to_send(const AnalysisTable& table, int first, int last) {
    std::vector<int> rows;
    if (first == last) {
        if (first >= 1 && first <= table.analysis_count()) {
            rows.push_back(first);
        }
        return rows;
    }
    const int marks = table.find_column("Phreeq");
    // The range is clamped to 1…analysis_count. Example: first 0, last 50 on a 30-row table scans
    // rows 1 to 30. Without a "Phreeq" column, no row is sent.
    for (int row = std::max(first, 1); row <= std::min(last, table.analysis_count()); ++row) {
        if (marks >= 0 && !ote_espaces(table.cell(row, marks)).empty()) {
            rows.push_back(row);
        }
    }
    return rows;
}

// Example: "Puits é 3|lab" keeps "Puits é 3", then gives "Puitse3".
std::string clean_solution_name(std::string_view text) {
    const std::string entered = champ_cellule(text, 1);
    std::string clean;
    for (std::size_t i = 0; i < entered.size(); ++i) {
        const char c = entered[i];
        if (is_ascii_alphanumeric(c)) {
            clean.push_back(c);
        } else if (static_cast<unsigned char>(c) == 0xC3 && i + 1 < entered.size()) {
            if (const char letter = unaccented(static_cast<unsigned char>(entered[i + 1]))) {
                clean.push_back(letter);
                // Consumes the second byte so it is not examined again on its own.
                ++i;
            }
        }
    }
    return clean;
}

// pe = Eh·F / (ln10·R·T) with Eh in volts and T in kelvin. Example: 200 mV at 25 °C gives
// 0.2·96485.3 / (2.3026·8.3145·298.15) ≈ 3.38.
double pe_from_eh(double eh_mv, double temperature_c) {
    return (eh_mv / 1000) * faraday /
           (std::numbers::ln10 * gas_constant * (temperature_c + 273.15));
}

PhreeqcInput build_phreeqc_input(const AnalysisTable& table, const std::vector<int>& rows,
                                 const PhreeqcInputOptions& options) {
    PhreeqcInput input;
    for (const int row : rows) {
        // Numbers start at 1 and follow the order of `rows`, which keeps SOLUTION k paired with
        // rows[k - 1].
        const int number = static_cast<int>(input.rows.size()) + 1;
        BlockWriter block(table, row, input.lines);
        // The same cleaned name goes into the SOLUTION line and into names, so the description
        // PHREEQC echoes matches names[k - 1].
        const std::string name = clean_solution_name(ote_espaces(block.cell("Nom")));
        input.rows.push_back(row);
        input.names.push_back(name);

        block.line("SOLUTION      " + std::to_string(number) + "  " + name);
        // This text also feeds the pe conversion, so a blank "T°C" uses the default temperature
        // there too.
        const std::string temperature = block.value("T°C", options.default_temperature);
        block.line("    temp      " + temperature);
        std::string ph = block.value("pH", "7");
        // Any pH that reads as zero is replaced by 7 and reported in warnings under the sample
        // name.
        if (lire_nombre(ph) == 0) {
            input.warnings.push_back(name + " pH = 0  impossible donc pH = 7 !");
            ph = "7";
        }
        block.line("    pH        " + ph);
        // A blank eH is kept as "" so it can be told apart from a value, and pe 4 is sent in its
        // place.
        const std::string eh = block.value("eH", "");
        block.line("    pe        " +
                   (eh.empty()
                        ? std::string("4")
                        : nombre_texte(pe_from_eh(lire_nombre(eh), lire_nombre(temperature)))));
        block.line("    redox     pe");
        block.line("    units     mg/l");
        block.line("    density   " + block.value("densité", "1"));
        block.element("    Alkalinity ", "HCO3", " as HCO3");
        block.element("    Ca        ", "Ca");
        block.element("    K         ", "K");
        block.element("    Mg        ", "Mg");
        block.element("    Na        ", "Na");
        block.element("    Cl        ", "Cl");
        block.element("    Br        ", "Br");
        block.element("    F         ", "F");
        block.element("    Si        ", "SiO2");
        block.element("    Mn        ", "Mn");
        block.element("    Al        ", "Al");
        block.element("    Sr        ", "Sr");
        // The arsenic forms are written only when their column exists. The elements above are
        // written in every block.
        for (const auto& [prefix, header] :
             {std::pair{"    As        ", "As"}, std::pair{"    As(+3)    ", "As(+3)"},
              std::pair{"    As(+5)    ", "As(+5)"}}) {
            if (block.has(header)) {
                block.element(prefix, header);
            }
        }
        block.element("    N(3)      ", "NO2", " as NO2");
        block.element("    N(5)      ", "NO3", " as NO3");
        block.element("    S(6)      ", "SO4", " as SO4");
        block.element("    P         ", "PO4", " as PO4");
        // Total iron ("Fer") is sent only when both redox forms are blank. Otherwise each existing
        // form is sent, and "Fer" is left out.
        if (block.blank("Fe(II)") && block.blank("Fe(III)")) {
            if (block.has("Fer")) {
                block.element("    Fe     ", "Fer");
            }
        } else {
            if (block.has("Fe(II)")) {
                block.element("    Fe(+2) ", "Fe(II)");
            }
            if (block.has("Fe(III)")) {
                block.element("    Fe(+3) ", "Fe(III)");
            }
        }
        for (const std::string& element : options.extra_elements) {
            if (block.has(element)) {
                std::string prefix = "    " + element;
                // Example: element "Ba" gives "    Ba" padded with spaces to 14 characters. A name
                // too long to fit keeps its full length and is not cut.
                if (prefix.size() < element_width) {
                    prefix.resize(element_width, ' ');
                }
                block.element(prefix, element);
            }
        }
        // The water mass line closes the block before the next SOLUTION starts.
        block.line("    -water    1 # kg");
    }
    return input;
}

// Builds a single string from the lines, each ended by CR LF.
std::string phreeqc_input_text(const PhreeqcInput& input) {
    std::string text;
    for (const std::string& line : input.lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

} // namespace velaqua
