#include "io/text_import.hpp"

#include "base/diagnostics.hpp"
#include "base/paths.hpp"
#include "base/text_file.hpp"
#include "io/column_recognition.hpp"
#include "io/csv.hpp"
#include "io/language.hpp"
#include "io/line_reports.hpp"
#include "io/text_case.hpp"
#include "table/numbers.hpp"
#include "table/text_fields.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>

namespace velaqua {

namespace {

constexpr int message_columns_left_out = 1825;

using Fields = std::vector<std::string>;

constexpr std::array<std::string_view, 4> mots_cles{"NOM", "NAME", "SAMPLE", "CODE"};

bool holds_key_word(std::string_view upper) {
    return std::any_of(mots_cles.begin(), mots_cles.end(),
                       [&](std::string_view word) { return contient(upper, word); });
}

/// A line that is blank once its "#" characters are ignored carries nothing.
bool blank_line(std::string_view line) {
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return c == '#' || c == ' ' || c == '\t' || c == ';'; });
}

enum class Separator { tab, comma };

/// The header line after the name normalisation, which joined its cells with tabs.
Fields split_tabs(std::string_view line) {
    Fields fields(1);
    for (const char c : line) {
        if (c == '\t') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

/// The lines of the file cut into fields, seen as a sheet for the header searches.
class LinesSheet final : public Sheet {
public:
    explicit LinesSheet(const std::vector<Fields>& rows) : rows_(rows) {
        for (const auto& row : rows_) {
            columns_ = std::max(columns_, static_cast<int>(row.size()));
        }
    }
    [[nodiscard]] int row_count() const override { return static_cast<int>(rows_.size()); }
    [[nodiscard]] int column_count() const override { return columns_; }
    [[nodiscard]] std::string cell(int row, int column) const override {
        if (row < 1 || row > row_count()) {
            return {};
        }
        const auto& fields = rows_[static_cast<std::size_t>(row - 1)];
        if (column < 1 || column > static_cast<int>(fields.size())) {
            return {};
        }
        return fields[static_cast<std::size_t>(column - 1)];
    }

private:
    const std::vector<Fields>& rows_;
    int columns_ = 0;
};

std::string join_tabs(const Fields& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            line += '\t';
        }
        line += fields[i];
    }
    return line;
}

bool ends_with_name(std::string_view field, std::string_view name) {
    // The name may end a longer header ("DISSOLVED CA"), but must stand as a word of it:
    // "LOCATION" does not name "n" and "KNA" does not name "Na".
    if (field.size() <= name.size() || field.substr(field.size() - name.size()) != name) {
        return false;
    }
    const auto before = static_cast<unsigned char>(field[field.size() - name.size() - 1]);
    return !(std::isalnum(before) != 0 || before >= 0x80);
}

/// Columns whose values are texts; the others are read with the numeric rules.
bool text_column(std::string_view name) {
    return name == "n" || name == "Libellé" || name == "Date" || name == "Groupe";
}

std::string cleaned_value(std::string_view raw, std::string_view column) {
    std::string value = ote_espaces(raw);
    if (value.empty()) {
        return value;
    }
    const bool numeric = !text_column(column) && est_nombre(separateur_local(value));
    const std::string local = numeric ? normalise_nombre(value) : separateur_local(value);
    return aligne_decimale(local, column == "TAC" ? 2 : 4);
}

std::string place_title(const std::vector<Fields>& lines, std::size_t header) {
    for (std::size_t i = 0; i <= header && i < lines.size(); ++i) {
        const auto& fields = lines[i];
        for (std::size_t k = 0; k < fields.size(); ++k) {
            if (!contient(majuscules(fields[k]), "LIEU")) {
                continue;
            }
            // The place is the cell after "Lieu"; when there is none, the "Lieu" cell itself
            // (as in "Lieu : Vals").
            if (k + 1 < fields.size() && !ote_espaces(fields[k + 1]).empty()) {
                return ote_espaces(fields[k + 1]);
            }
            return ote_espaces(fields[k]);
        }
    }
    return "Lieu :";
}

struct Failure {
    std::string message;
};

} // namespace

void keep_measured_tds(AnalysisTable& table) {
    const int tds = table.find_column("TDS");
    int lab = table.find_column(colonne_tds_labo);
    if (lab < 0) {
        lab = table.add_column(std::string(colonne_tds_labo));
    }
    for (int row = 1; row <= table.analysis_count(); ++row) {
        table.set_cell(row, lab, std::string(table.cell(row, tds)));
    }
}

std::optional<ImportUnit> unite_du_fichier(std::string_view text) {
    for (const auto line : split_lines(text)) {
        if (commence_par(line, "#unit=")) {
            return lire_unite(ote_espaces(line.substr(6)));
        }
    }
    return std::nullopt;
}

const std::vector<std::string_view>& colonnes_import_texte() {
    static const std::vector<std::string_view> names{
        "n",      "Cations", "Anions", "Libellé", "TDS",     "Date", "Groupe", "T°C",
        "pH",     "c25°C",   "c25Lab", "Ca",      "Mg",      "Na",   "K",      "Fer",
        "Fe(II)", "Fe(III)", "Mn",     "Sr",      "Li+",     "Al",   "NH4",    "HCO3",
        "CO3",    "Cl",      "SO4",    "PO4",     "NO3",     "NO2",  "HS-",    "S2-",
        "F",      "Br",      "CO2",    "SiO2",    "H4SiO4",  "TOC",  "18O",    "13C",
        "a_C14",  "2H",      "3H",     "eH",      "densité", "O2",   "Débit",  "TAC"};
    return names;
}

TextImportResult importer_texte(std::string_view bytes, const std::string& nom,
                                AnalysisTable& table, const TextImportOptions& options) {
    TextImportResult result;
    const auto fail = [&](std::string message) {
        report_diagnostic(Severity::error, std::move(message));
        return result;
    };
    // Judged after decoding: UTF-16 text is full of zero bytes.
    const auto decoded = decode_text(bytes);
    if (decoded.text.find('\0') != std::string::npos) {
        return fail("Le fichier " + nom + " n'est pas un fichier texte : rien n'a été importé");
    }
    const auto all_lines = split_lines(decoded.text);
    if (std::all_of(all_lines.begin(), all_lines.end(), blank_line)) {
        return fail("Le fichier " + nom + " est vide : rien n'a été importé");
    }
    const auto file_unit = unite_du_fichier(decoded.text);
    result.unite = file_unit.value_or(options.unite);
    result.unite_du_fichier = file_unit.has_value();

    // Pre-processing: blank lines dropped, fields cut. A header line holding commas but no
    // tab and no ";" makes the comma the field separator (with "." decimals). The separator is
    // judged on the physical lines; the records are then read over the whole text, so that a
    // quoted cell may hold a line break.
    std::string_view probe;
    for (const auto line : all_lines) {
        if (!blank_line(line) && (probe.empty() || holds_key_word(majuscules(line)))) {
            probe = line;
            if (holds_key_word(majuscules(line))) {
                break;
            }
        }
    }
    const Separator separator = probe.find(',') != std::string_view::npos &&
                                        probe.find('\t') == std::string_view::npos &&
                                        probe.find(';') == std::string_view::npos
                                    ? Separator::comma
                                    : Separator::tab;
    CsvOptions csv;
    csv.separators = separator == Separator::comma ? "," : "\t;";
    csv.line_breaks_as_spaces = true; // a table cell holds one line
    CsvResult read = read_csv(decoded.text, csv);
    if (!read.ok()) {
        return fail(unterminated_quote_text(nom, *read.unterminated_quote_line));
    }
    std::vector<std::string_view> kept;
    std::vector<std::size_t> kept_index; // line of the file, for the reports
    std::vector<Fields> lines;
    for (auto& record : read.records) {
        if (!blank_line(record.raw)) {
            kept.push_back(record.raw);
            kept_index.push_back(record.line);
            lines.push_back(std::move(record.fields));
        }
    }
    if (kept.empty()) {
        return fail("Le fichier " + nom + " est vide : rien n'a été importé");
    }
    std::size_t header = kept.size();
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (holds_key_word(majuscules(kept[i]))) {
            header = i;
            break;
        }
    }

    if (options.copies_de_travail) {
        std::vector<std::string> processed;
        processed.reserve(lines.size());
        for (const auto& fields : lines) {
            processed.push_back(join_tabs(fields));
        }
        const auto raw_copy = data_path(std::string(copie_brute_import));
        const auto error = write_file_atomic(raw_copy, [&](std::ostream& out) { out << bytes; });
        const auto error2 =
            error ? error
                  : write_text_file_atomic(data_path(std::string(copie_traitee_import)), processed);
        if (error2) {
            return fail(message(978) + " " + raw_copy.string() + "\n" + message(979) + " \n" +
                        message(980) + "\n" + *error2);
        }
    }

    const LinesSheet sheet(lines);
    int name_column = -1;
    const auto upper_fields = [](const Fields& fields) {
        Fields upper;
        for (const auto& f : fields) {
            upper.push_back(majuscules(ote_espaces(f)));
        }
        return upper;
    };
    if (!options.colonne_nom.empty() && header >= lines.size()) {
        // The user named the name column: its header line is the one holding it.
        const auto wanted = majuscules(ote_espaces(options.colonne_nom));
        for (std::size_t i = 0; i < lines.size() && header >= lines.size(); ++i) {
            const auto upper = upper_fields(lines[i]);
            if (std::find(upper.begin(), upper.end(), wanted) != upper.end()) {
                header = i;
            }
        }
    }
    if (header >= lines.size()) {
        // No name header anywhere: as for spreadsheets, the header row is the one of "Mg".
        const auto mg = chercher_intitule(sheet, "Mg");
        if (!mg.trouve() || lines[static_cast<std::size_t>(mg.position.row - 1)].size() < 2) {
            if (lines.back().size() < 2) {
                return fail(message(982) + " " + nom + "\r" + message(983) + "\n<" +
                            std::string(kept.back()) + ">  sur " + std::to_string(lines.size()) +
                            "  " + message(392) + message(983));
            }
            return fail(message(895) + "\r" + nom);
        }
        header = static_cast<std::size_t>(mg.position.row - 1);
    }
    const Fields& header_fields = lines[header];
    if (header_fields.size() < 2) {
        return fail(message(982) + " " + nom + "\r" + message(983) + "\n<" +
                    std::string(kept[header]) + ">  sur " + std::to_string(header) + "  " +
                    message(392) + message(983));
    }
    const Fields upper_header = upper_fields(header_fields);
    if (!options.colonne_nom.empty()) {
        const auto wanted = majuscules(ote_espaces(options.colonne_nom));
        const auto found = std::find(upper_header.begin(), upper_header.end(), wanted);
        if (found == upper_header.end()) {
            return fail("La colonne <" + options.colonne_nom +
                        "> des noms est absente de la ligne d'intitulés de " + nom);
        }
        name_column = static_cast<int>(found - upper_header.begin());
    } else if (holds_key_word(majuscules(kept[header]))) {
        // The last key word the header holds wins: "CODE" over "SAMPLE" over "NAME" over "NOM".
        std::string_view key;
        for (const auto word : mots_cles) {
            if (contient(majuscules(kept[header]), word)) {
                key = word;
            }
        }
        for (std::size_t k = 0; k < upper_header.size() && name_column < 0; ++k) {
            if (contient(upper_header[k], key)) {
                name_column = static_cast<int>(k);
            }
        }
        if (name_column < 0) {
            return fail(message(895) + "\r" + nom);
        }
    } else {
        const int row = static_cast<int>(header) + 1;
        const int guessed = deviner_colonne_nom(sheet, row);
        if (options.confirmer && !options.confirmer(message_colonne_nom_devinee(row, guessed))) {
            report_diagnostic(Severity::info, "Importation de " + nom + " abandonnée");
            return result;
        }
        report_diagnostic(Severity::warning,
                          "Aucune colonne de noms dans " + nom + " : noms pris dans la colonne " +
                              std::to_string(guessed) + " <" + sheet.cell(row, guessed) + ">");
        name_column = guessed - 1;
    }

    // Header cells to table column names.
    Fields raw_header = header_fields;
    if (ote_espaces(raw_header.front()).empty()) {
        raw_header.front() = "n";
    }
    const Correspondance loaded =
        options.correspondance == nullptr ? Correspondance::charger_defaut() : Correspondance();
    const Correspondance& correspondance =
        options.correspondance != nullptr ? *options.correspondance : loaded;
    const auto normalised_line = normaliser_intitules_texte(join_tabs(raw_header), correspondance);
    Fields names = split_tabs(normalised_line);
    names.resize(raw_header.size());
    std::vector<std::string_view> wanted = colonnes_import_texte();
    for (const auto& extra : table.supplementary_columns()) {
        wanted.emplace_back(extra);
    }
    std::vector<double> factor(names.size(), 1.0);
    for (std::size_t k = 0; k < names.size(); ++k) {
        names[k] = majuscules(ote_espaces(names[k]));
        if (static_cast<int>(k) == name_column) {
            continue;
        }
        const bool known = std::any_of(wanted.begin(), wanted.end(), [&](std::string_view w) {
            return majuscules(w) == names[k];
        });
        if (known) {
            continue;
        }
        // Laboratory headers the long-name table does not know ("Ca++ (mg/L)", "C.E. mS/cm")
        // go through the same recognition as spreadsheet headers.
        for (const auto target : wanted) {
            if (target == "n" || target == "Cations" || target == "Anions") {
                continue;
            }
            RecognitionContext ctx;
            ctx.correspondance = &correspondance;
            if (intitule_reconnu(raw_header[k], target, ctx)) {
                names[k] = majuscules(target);
                factor[k] = target == "c25°C" ? ctx.facteur_conductivite : 1.0;
                break;
            }
        }
    }

    // Which file column feeds which table column.
    std::vector<bool> used(names.size(), false);
    if (name_column >= 0 && name_column < static_cast<int>(used.size())) {
        used[static_cast<std::size_t>(name_column)] = true;
    }
    struct Feed {
        std::string_view column;
        std::size_t field;
    };
    std::vector<Feed> feeds;
    for (const auto target : wanted) {
        const std::string upper = majuscules(target);
        std::size_t found = names.size();
        for (std::size_t k = 0; k < names.size() && found == names.size(); ++k) {
            if (!used[k] && names[k] == upper) {
                found = k;
            }
        }
        for (std::size_t k = 0; k < names.size() && found == names.size(); ++k) {
            if (!used[k] && ends_with_name(names[k], upper)) {
                found = k;
            }
        }
        if (found < names.size()) {
            used[found] = true;
            feeds.push_back({target, found});
        }
    }

    // The analyses: every line after the header whose name cell is not empty. A line whose
    // field count differs from the header's has its values read by position all the same;
    // the user is told which lines to check.
    std::vector<std::size_t> rows;
    LineWarnings warnings(nom);
    for (std::size_t i = header + 1; i < lines.size(); ++i) {
        const auto& fields = lines[i];
        if (static_cast<std::size_t>(name_column) < fields.size() &&
            !ote_espaces(fields[static_cast<std::size_t>(name_column)]).empty()) {
            rows.push_back(i);
            auto count = fields.size();
            while (count > header_fields.size() && ote_espaces(fields[count - 1]).empty()) {
                --count; // trailing empty fields carry nothing
            }
            if (count != header_fields.size()) {
                warnings.add(kept_index[i],
                             champs_au_lieu_de(count, header_fields.size()) + ", " +
                                 (count > header_fields.size() ? cellules_en_trop()
                                                               : cellules_manquantes()));
            }
        }
    }

    // Everything is known: the table is replaced from here on.
    table.set_analysis_count(0);
    table.set_analysis_count(static_cast<int>(rows.size()));
    table.set_read_from_data_file(true);
    const int nom_column = table.find_column("Nom");
    const int stat_column = table.find_column("Stat");
    for (std::size_t r = 0; r < rows.size(); ++r) {
        table.set_cell(static_cast<int>(r) + 1, nom_column,
                       ote_espaces(lines[rows[r]][static_cast<std::size_t>(name_column)]));
    }
    // The columns are settled first; the values are then written row by row, which keeps
    // the writes of one analysis together in memory.
    struct Destination {
        int column;
        std::size_t field;
        std::string_view name;
        double scale;
        bool convert;
    };
    std::vector<Destination> destinations;
    const int total = static_cast<int>(wanted.size());
    int done = 0;
    for (const auto target : wanted) {
        ++done;
        if (options.progression) {
            options.progression(done, total, target);
        }
        const auto feed = std::find_if(feeds.begin(), feeds.end(),
                                       [&](const Feed& f) { return f.column == target; });
        int column = table.find_column(target);
        if (feed == feeds.end()) {
            if (target == "n" || target == "Groupe") {
                for (std::size_t r = 0; r < rows.size(); ++r) {
                    table.set_cell(static_cast<int>(r) + 1, column,
                                   target == "n" ? format_fixe(4, 0, static_cast<double>(r + 1))
                                                 : "1");
                }
            }
            continue;
        }
        if (column < 0) {
            column = table.add_column(std::string(target));
        }
        result.colonnes.emplace_back(target);
        const bool convert = result.unite != ImportUnit::mg_l;
        const bool species_known =
            convert && options.especes && options.especes(ote_espaces(table.header(column)));
        if (convert && !species_known) {
            const int first = table.find_column("Ca");
            const int last = table.find_column("SiO2");
            if (column >= first && column <= last) {
                report_diagnostic(Severity::warning, "Colonne <" + std::string(target) +
                                                         "> laissée sans conversion d'unité");
            }
        }
        destinations.push_back({column, feed->field, target, factor[feed->field], species_known});
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto& fields = lines[rows[r]];
        const int row = static_cast<int>(r) + 1;
        for (const auto& d : destinations) {
            std::string value =
                d.field < fields.size() ? cleaned_value(fields[d.field], d.name) : "";
            if (d.scale != 1.0 && !ote_espaces(value).empty()) {
                value = aligne_decimale(nombre_texte_local(lire_nombre(value) * d.scale), 4);
            }
            if (d.convert && !ote_espaces(value).empty()) {
                value = convertir_unite(value, d.column, table, result.unite, options.especes);
            }
            table.set_cell(row, d.column, std::move(value));
        }
        if (!destinations.empty()) {
            table.set_cell(row, stat_column, "oui");
        }
    }
    if (std::find(result.colonnes.begin(), result.colonnes.end(), "TDS") != result.colonnes.end()) {
        keep_measured_tds(table);
    }
    table.refresh_cached_indices();
    // A column the table has no place for is said, not dropped without a word (a column of
    // the table this import does not read, a selection flag or a calculated value, is left
    // out by design).
    std::string left_out;
    for (std::size_t k = 0; k < used.size() && k < raw_header.size(); ++k) {
        if (!used[k] && !ote_espaces(raw_header[k]).empty() &&
            table.find_column(ote_espaces(raw_header[k])) < 0) {
            left_out += (left_out.empty() ? "" : ", ") + ote_espaces(raw_header[k]);
        }
    }
    if (!left_out.empty()) {
        report_diagnostic(Severity::warning,
                          nom + " : " + message(message_columns_left_out) + " " + left_out);
    }
    result.titre_lieu = place_title(lines, header);
    result.analyses = static_cast<int>(rows.size());
    result.importe = true;
    return result;
}

TextImportResult importer_fichier_texte(const std::filesystem::path& path, AnalysisTable& table,
                                        const TextImportOptions& options) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        report_diagnostic(Severity::error, "Le fichier " + path.string() + " ne peut pas être lu");
        return {};
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return importer_texte(bytes, path.string(), table, options);
}

} // namespace velaqua
