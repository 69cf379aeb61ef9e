#include "io/vlq_file.hpp"

#include "base/diagnostics.hpp"
#include "base/text_codec.hpp"
#include "base/text_file.hpp"
#include "io/language.hpp"
#include "io/line_reports.hpp"
#include "io/text_case.hpp"
#include "io/vlq_row.hpp"
#include "table/numbers.hpp"
#include "table/standard_columns.hpp"

#include <algorithm>
#include <array>
#include <map>

namespace velaqua {

namespace {

constexpr std::string_view section_donnees = "~DONNEES";
constexpr std::string_view section_groupes = "~GROUPES LEGENDES";
constexpr std::string_view section_piper = "~PIPER";
constexpr std::string_view section_piper_tableau = "~PIPER_tableau";
constexpr std::string_view section_couleurs = "~COULEURS DES GROUPES";
constexpr std::string_view section_schoeller = "~SCHOELLER";
constexpr std::string_view section_schoeller_tableau = "~SCHOELLER_tableau";
constexpr std::string_view section_stiff = "~STIFF";
constexpr std::string_view section_stiff_tableau = "~STIFF_tableau";
constexpr std::string_view section_xy = "~XY";
constexpr std::string_view section_xy_1 = "~XY_tableaau_1";
constexpr std::string_view section_xy_2 = "~XY_tableaau_2";
constexpr std::string_view section_xy_3 = "~XY_tableaau_3";
constexpr std::string_view section_etiquettes_a = "~& piper étiquettes xy_i_A";
constexpr std::string_view section_etiquettes_l = "~& piper étiquettes xy_i_L";
constexpr std::string_view section_etiquettes_c = "~& piper étiquettes xy_i_C";
constexpr std::string_view section_etiquettes_xy = "~& XY étiquettes xy_i";
constexpr std::string_view section_fin = "~END";

/// The sections after the data, in their written order.
constexpr std::array<std::string_view, 17> sections_reglages{section_groupes,
                                                             section_piper,
                                                             section_piper_tableau,
                                                             section_couleurs,
                                                             section_schoeller,
                                                             section_schoeller_tableau,
                                                             section_stiff,
                                                             section_stiff_tableau,
                                                             section_xy,
                                                             section_xy_1,
                                                             section_xy_2,
                                                             section_xy_3,
                                                             section_etiquettes_a,
                                                             section_etiquettes_l,
                                                             section_etiquettes_c,
                                                             section_etiquettes_xy,
                                                             section_fin};

/// Saved columns beyond the current set are added up to this many columns; a header line
/// longer than that is not a table this program wrote.
constexpr int colonnes_max = 4096;

constexpr std::string_view entete_donnees = "n,Nom,Libellé";
constexpr std::string_view entete_ancien_format = "n,Nom,Libellé,Date";

constexpr int message_reread_without_quotes = 1154;
constexpr int message_row_skipped = 1155;
constexpr int message_announced_rows = 1158;
constexpr int message_all_read = 1159;
constexpr int message_the_file = 1212;
constexpr int message_not_made_by_us = 1213;
constexpr int message_first_line_lacks = 1214;
constexpr int message_no_data_section = 1215;
constexpr int message_incomplete_section = 1216;
constexpr int message_incomplete_file = 1217;
constexpr int message_does_not_exist = 1218;
constexpr int message_try_the_menu = 1219;
constexpr int message_cannot_be_read = 1220;
constexpr int message_the_file_bracket = 1090;

/// "<name> (incomplète)": a section that was absent or cut short.
std::string incomplete(std::string_view name) {
    return std::string(name) + " (" + message(message_incomplete_section) + ")";
}

/// A line that begins a section. The writer quotes a cell that begins with "~", so no row
/// line of a file it wrote can be one; rows never run across it.
bool ligne_de_section(std::string_view line) {
    return !line.empty() && line.front() == '~';
}

/// The end of the data section's rows: the lines up to the next section, whatever the count
/// line says (a count too small would leave analyses behind, one too large would make
/// analyses out of the settings that follow).
std::size_t fin_des_donnees(const std::vector<std::string_view>& lines, const Section& donnees) {
    const auto first = static_cast<std::size_t>(donnees.first);
    auto end = first;
    while (end < lines.size() && !ligne_de_section(lines[end])) {
        ++end;
    }
    const auto announced = static_cast<std::size_t>(std::max(donnees.count, 0));
    while (end - first > announced && end - first > 1 && sans_bords(lines[end - 1]).empty()) {
        --end; // blank lines closing a file that ends early are not rows
    }
    return end;
}

// ---- writing ----

class Writer {
public:
    void text(std::string_view value) {
        const auto first = out_.size();
        out_.append(value);
        std::replace_if(
            out_.begin() + static_cast<std::ptrdiff_t>(first), out_.end(),
            [](char c) { return c == '\r' || c == '\n'; }, ' ');
        end_line();
    }
    void integer(long long value) {
        out_ += std::to_string(value);
        end_line();
    }
    void row(std::span<const std::string> cells) {
        ajouter_ligne_vlq(out_, cells);
        end_line();
    }
    void grid(std::string_view name, const TextGrid& grid) {
        text(name);
        integer(static_cast<long long>(grid.size()));
        for (const auto& r : grid) {
            row(r);
        }
    }
    void slot(const SelectionSlot& s) {
        text(s.texte);
        integer(s.ligne);
    }
    void labels(const std::vector<LabelRecord>& records) {
        for (const auto& record : records) {
            integer(record.index);
            integer(record.x);
            integer(record.y);
            integer(record.label_x);
            integer(record.label_y);
            out_ += record.place == '\0' || record.place == '\r' || record.place == '\n'
                        ? ' '
                        : record.place;
            end_line();
        }
    }
    std::string& out() { return out_; }

private:
    void end_line() { out_ += "\r\n"; }
    std::string out_;
};

/// The records worth saving, in ascending index, one per index.
std::vector<LabelRecord> saved_labels(const std::vector<LabelRecord>& records) {
    std::map<int, LabelRecord> by_index;
    for (const auto& record : records) {
        if (record.index >= 1 && record.index <= nombre_max_etiquettes) {
            by_index[record.index] = record;
        }
    }
    std::vector<LabelRecord> sorted;
    sorted.reserve(by_index.size());
    for (const auto& [index, record] : by_index) {
        sorted.push_back(record);
    }
    return sorted;
}

void write_label_section(Writer& w, std::string_view name,
                         const std::vector<LabelRecord>& records) {
    const auto saved = saved_labels(records);
    w.text(name);
    w.integer(static_cast<long long>(saved.size()));
    w.labels(saved);
}

/// The bytes the data section will take, with a margin for quoted cells: the text is
/// reserved once, so a large table never needs its text twice while it grows.
std::size_t taille_donnees(const AnalysisTable& table) {
    std::size_t bytes = 4096;
    for (int row = 0; row <= table.analysis_count(); ++row) {
        for (const auto& cell : table.row(row)) {
            bytes += cell.size() + 1;
        }
        bytes += 2;
    }
    return bytes + bytes / 32;
}

// ---- reading ----

/// The line cut the way spreadsheets cut comma-separated text: blanks inside a bare field
/// belong to it and a double quote counts only at the start of a field.
std::vector<std::string> lire_ligne_csv(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && detail::blanc_vlq(line[i])) {
            ++i;
        }
        std::string field;
        if (i < line.size() && line[i] == '"') {
            for (++i; i < line.size(); ++i) {
                if (line[i] != '"') {
                    field += line[i];
                } else if (i + 1 < line.size() && line[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
        }
        const auto comma = std::min(line.find(',', i), line.size());
        field += sans_bords(line.substr(i, comma - i));
        fields.push_back(field.empty() ? std::string(" ") : std::move(field));
        if (comma == line.size()) {
            return fields;
        }
        i = comma + 1;
    }
}

/// The line cut at every comma, quotes kept as they stand.
std::vector<std::string> lire_ligne_virgules(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const auto comma = std::min(line.find(',', start), line.size());
        std::string field(sans_bords(line.substr(start, comma - start)));
        fields.push_back(field.empty() ? std::string(" ") : std::move(field));
        if (comma == line.size()) {
            return fields;
        }
        start = comma + 1;
    }
}

/// Blank fields beyond the header's count carry nothing: a trailing comma is no damage.
void drop_blank_extras(std::vector<std::string>& fields, std::size_t expected) {
    while (fields.size() > expected && sans_bords(fields.back()).empty()) {
        fields.pop_back();
    }
}

/// The fields of a row line, lined up with the header's. A row whose field count differs
/// (a stray quote, a bare name holding a space) would put every later value under the wrong
/// column. A row without quotes or blanks inside its fields keeps its cells in place (missing
/// ones stay blank); another is read again as plain comma-separated text, and left out when
/// no reading gives the header's count. Each case is reported with its line.
std::optional<std::vector<std::string>> aligned_fields(std::string_view line, std::size_t expected,
                                                       std::size_t line_index,
                                                       LineWarnings& warnings) {
    auto fields = lire_ligne_vlq(line);
    drop_blank_extras(fields, expected);
    if (fields.size() == expected) {
        return fields;
    }
    const auto found = champs_au_lieu_de(fields.size(), expected);
    auto commas = lire_ligne_virgules(line);
    drop_blank_extras(commas, expected);
    if (line.find('"') == std::string_view::npos &&
        (commas.size() == fields.size() || fields.empty())) {
        // Neither a quote nor a blank inside a field: every cell stands where its comma puts
        // it, the row is only shorter or longer than the header (a blank line is a blank row).
        warnings.add(line_index,
                     fields.size() < expected ? found + ", " + cellules_manquantes() : found);
        return fields;
    }
    auto csv = lire_ligne_csv(line);
    drop_blank_extras(csv, expected);
    for (auto* alternative : {&csv, &commas}) {
        if (alternative->size() == expected) {
            warnings.add(line_index, found + ", " + message(message_reread_without_quotes));
            return std::move(*alternative);
        }
    }
    warnings.add(line_index, found + " ; " + message(message_row_skipped));
    return std::nullopt;
}

long long lire_entier_signe(std::string_view line) {
    // The integer lines keep their sign: colours and coordinates may be negative.
    const auto trimmed = sans_bords(line);
    const long long magnitude = lire_entier(trimmed);
    return !trimmed.empty() && trimmed.front() == '-' ? -magnitude : magnitude;
}

/// Walks the sections of a sectioned text in their written order, noting those that are
/// missing or cut short.
class SectionReader {
public:
    SectionReader(const std::vector<std::string_view>& lines, std::vector<std::string>& missing)
        : lines_(lines), missing_(missing) {}

    /// Finds the section; its content is then read with the take_* calls.
    bool open(std::string_view name) {
        name_ = name;
        complete_ = true;
        const auto section = chercher_section(lines_, name, position_);
        if (!section) {
            missing_.emplace_back(name);
            return false;
        }
        count_ = std::max(section->count, 0);
        cursor_ = static_cast<std::size_t>(section->first);
        return true;
    }
    [[nodiscard]] int count() const { return count_; }
    [[nodiscard]] bool has_more() const { return cursor_ < lines_.size(); }
    /// Whether row lines follow: never across the next section line.
    [[nodiscard]] bool has_row() const { return has_more() && !ligne_de_section(lines_[cursor_]); }

    std::string_view take_line() {
        if (cursor_ >= lines_.size()) {
            complete_ = false;
            return {};
        }
        return lines_[cursor_++];
    }
    std::string take_text() { return std::string(take_line()); }
    long long take_integer() { return lire_entier_signe(take_line()); }
    std::int32_t take_int32() {
        return static_cast<std::int32_t>(
            std::clamp<long long>(take_integer(), INT32_MIN, INT32_MAX));
    }
    void take_grid(TextGrid& grid) {
        grid.clear();
        for (int i = 0; i < count_ && has_row(); ++i) {
            grid.push_back(lire_ligne_vlq(take_line()));
        }
        if (static_cast<int>(grid.size()) < count_) {
            complete_ = false;
        }
    }
    void take_slot(SelectionSlot& slot) {
        slot.texte = take_text();
        slot.ligne = take_int32();
    }
    void take_labels(std::vector<LabelRecord>& records, char default_place) {
        std::map<int, LabelRecord> by_index;
        for (int i = 0; i < count_; ++i) {
            if (cursor_ + 6 > lines_.size() || !has_row()) {
                complete_ = false;
                break;
            }
            LabelRecord record;
            const long long index = take_integer();
            record.x = take_int32();
            record.y = take_int32();
            record.label_x = take_int32();
            record.label_y = take_int32();
            const auto place = take_line();
            // The place is one printable ASCII character; a control character or a byte of a
            // longer character would not survive being written back alone.
            const auto first = place.empty() ? 0 : static_cast<unsigned char>(place.front());
            record.place = first < 0x20 || first >= 0x80 ? default_place : place.front();
            // Records outside the diagrams' range cannot be shown; they are skipped.
            if (index >= 1 && index <= nombre_max_etiquettes) {
                record.index = static_cast<int>(index);
                by_index[record.index] = record;
            }
        }
        records.clear();
        for (const auto& [index, record] : by_index) {
            records.push_back(record);
        }
    }
    /// Ends the section: the next search starts after what was read, whatever the count line
    /// said (a count too large would otherwise skip the sections that follow, and a text line
    /// already read could be taken for the next section).
    void close() {
        if (!complete_) {
            missing_.push_back(incomplete(name_));
        }
        position_ = static_cast<int>(cursor_);
    }
    void set_position(int position) { position_ = position; }

private:
    const std::vector<std::string_view>& lines_;
    std::vector<std::string>& missing_;
    std::string_view name_;
    int position_ = 0;
    int count_ = 0;
    std::size_t cursor_ = 0;
    bool complete_ = true;
};

/// Replaces the table content by the row lines [first, end) (line `first` is the header).
/// Header fields beyond the column set add columns, so that no saved column is lost. Rows are
/// lined up with the header (see `aligned_fields`); a row left out is not an analysis.
int store_rows(AnalysisTable& table, const std::vector<std::string_view>& lines, std::size_t first,
               std::size_t end, const std::string& nom) {
    table.reinitialiser();
    end = std::min(end, lines.size());
    if (first >= end) {
        return 0;
    }
    const auto header = lire_ligne_vlq(lines[first]);
    for (int column = 0; column < static_cast<int>(header.size()); ++column) {
        if (column >= table.column_count()) {
            if (sans_bords(header[static_cast<std::size_t>(column)]).empty() ||
                column >= colonnes_max) {
                break;
            }
            table.add_column(header[static_cast<std::size_t>(column)]);
        } else {
            table.set_header(column, header[static_cast<std::size_t>(column)]);
        }
    }
    // Each line goes straight into its row: a large table is never held a second time as
    // lists of fields. The rows a skipped line leaves are cut off at the end.
    table.set_analysis_count(static_cast<int>(end - first - 1));
    const auto columns = static_cast<std::size_t>(table.column_count());
    int analyses = 0;
    {
        LineWarnings warnings(nom);
        for (std::size_t i = first + 1; i < end; ++i) {
            auto fields = aligned_fields(lines[i], header.size(), i, warnings);
            if (!fields) {
                continue;
            }
            ++analyses;
            for (std::size_t column = 0; column < fields->size() && column < columns; ++column) {
                table.set_cell(analyses, static_cast<int>(column), std::move((*fields)[column]));
            }
        }
    }
    table.set_analysis_count(analyses);
    table.set_read_from_data_file(true);
    table.refresh_cached_indices();
    return analyses;
}

std::string message_pas_un_fichier(const std::string& nom, std::string_view attendu) {
    return message(message_the_file) + " " + nom + " " + message(message_not_made_by_us) + " \n\r" +
           message(message_first_line_lacks) + std::string(attendu);
}

void read_settings(SectionReader& r, WorkspaceSettings& s, const WorkspaceSettings& current,
                   const VlqReadOptions& options) {
    if (r.open(section_groupes)) {
        const bool legends_present = current.groupes.size() > 1 && current.groupes[1].size() > 1 &&
                                     !sans_bords(current.groupes[1][1]).empty();
        const bool keep = legends_present && options.conserver_groupes &&
                          options.conserver_groupes("\r\r" + message(825));
        if (keep) {
            s.groupes = current.groupes;
            TextGrid skipped;
            r.take_grid(skipped);
        } else {
            r.take_grid(s.groupes);
        }
        r.close();
    }
    if (r.open(section_piper)) {
        s.piper.titre = r.take_text();
        s.piper.titre2 = r.take_text();
        s.piper.legende_cations = r.take_text();
        s.piper.legende_anions = r.take_text();
        r.close();
    }
    if (r.open(section_piper_tableau)) {
        r.take_grid(s.piper.tableau);
        r.close();
    }
    if (r.open(section_couleurs)) {
        for (int slot = 1; slot <= nombre_groupes; ++slot) {
            s.couleurs.remplissage[static_cast<std::size_t>(slot)] = r.take_int32();
            s.couleurs.bordure[static_cast<std::size_t>(slot)] = r.take_int32();
        }
        r.close();
    }
    if (r.open(section_schoeller)) {
        s.schoeller.titre = r.take_text();
        r.close();
    }
    if (r.open(section_schoeller_tableau)) {
        r.take_grid(s.schoeller.tableau);
        for (int slot = 1; slot <= slots_schoeller; ++slot) {
            r.take_slot(s.schoeller.selection[static_cast<std::size_t>(slot)]);
        }
        s.schoeller.nombre_selection = r.take_int32();
        r.close();
    }
    if (r.open(section_stiff)) {
        s.stiff.titre = r.take_text();
        for (int polygon = 1; polygon <= 4; ++polygon) {
            s.stiff.couleurs[static_cast<std::size_t>(polygon)] = r.take_int32();
        }
        r.close();
    }
    if (r.open(section_stiff_tableau)) {
        for (int slot = 1; slot <= slots_stiff; ++slot) {
            r.take_slot(s.stiff.selection[static_cast<std::size_t>(slot)]);
        }
        s.stiff.nombre_selection = r.take_int32();
        r.close();
    }
    if (r.open(section_xy)) {
        s.xy.titre_x = r.take_text();
        s.xy.titre_y = r.take_text();
        s.xy.indice_x = r.take_int32();
        s.xy.indice_y = r.take_int32();
        r.close();
    }
    for (const auto& [name, grid] :
         {std::pair{section_xy_1, &s.xy.echelles}, std::pair{section_xy_2, &s.xy.styles_groupes},
          std::pair{section_xy_3, &s.xy.droites}}) {
        if (r.open(name)) {
            r.take_grid(*grid);
            r.close();
        }
    }
    for (const auto& [name, records, place] :
         {std::tuple{section_etiquettes_a, &s.piper.etiquettes_A, 'A'},
          std::tuple{section_etiquettes_l, &s.piper.etiquettes_L, 'B'},
          std::tuple{section_etiquettes_c, &s.piper.etiquettes_C, 'C'}}) {
        if (r.open(name)) {
            r.take_labels(*records, place);
            r.close();
        }
    }
    if (r.open(section_etiquettes_xy)) {
        s.xy.texte_liste_x = r.take_text();
        s.xy.texte_liste_y = r.take_text();
        r.take_labels(s.xy.etiquettes, ' ');
        r.close();
    }
    if (r.open(section_fin)) {
        r.close();
    }
}

} // namespace

std::string texte_vlq(const Workspace& workspace) {
    Writer w;
    const auto& table = workspace.table;
    const auto& s = workspace.settings;
    w.out().reserve(taille_donnees(table));
    w.text(section_donnees);
    w.integer(table.analysis_count() + 1);
    for (int row = 0; row <= table.analysis_count(); ++row) {
        w.row(table.row(row));
    }
    w.grid(section_groupes, s.groupes);
    w.text(section_piper);
    w.integer(4);
    w.text(s.piper.titre);
    w.text(s.piper.titre2);
    w.text(s.piper.legende_cations);
    w.text(s.piper.legende_anions);
    w.grid(section_piper_tableau, s.piper.tableau);
    w.text(section_couleurs);
    w.integer(nombre_groupes);
    for (int slot = 1; slot <= nombre_groupes; ++slot) {
        w.integer(s.couleurs.remplissage[static_cast<std::size_t>(slot)]);
        w.integer(s.couleurs.bordure[static_cast<std::size_t>(slot)]);
    }
    w.text(section_schoeller);
    w.integer(1);
    w.text(s.schoeller.titre);
    w.grid(section_schoeller_tableau, s.schoeller.tableau);
    for (int slot = 1; slot <= slots_schoeller; ++slot) {
        w.slot(s.schoeller.selection[static_cast<std::size_t>(slot)]);
    }
    w.integer(s.schoeller.nombre_selection);
    w.text(section_stiff);
    w.integer(5);
    w.text(s.stiff.titre);
    for (int polygon = 1; polygon <= 4; ++polygon) {
        w.integer(s.stiff.couleurs[static_cast<std::size_t>(polygon)]);
    }
    w.text(section_stiff_tableau);
    w.integer(slots_stiff);
    for (int slot = 1; slot <= slots_stiff; ++slot) {
        w.slot(s.stiff.selection[static_cast<std::size_t>(slot)]);
    }
    w.integer(s.stiff.nombre_selection);
    w.text(section_xy);
    w.integer(4);
    w.text(s.xy.titre_x);
    w.text(s.xy.titre_y);
    w.integer(s.xy.indice_x);
    w.integer(s.xy.indice_y);
    w.grid(section_xy_1, s.xy.echelles);
    w.grid(section_xy_2, s.xy.styles_groupes);
    w.grid(section_xy_3, s.xy.droites);
    write_label_section(w, section_etiquettes_a, s.piper.etiquettes_A);
    write_label_section(w, section_etiquettes_l, s.piper.etiquettes_L);
    write_label_section(w, section_etiquettes_c, s.piper.etiquettes_C);
    const auto xy_labels = saved_labels(s.xy.etiquettes);
    w.text(section_etiquettes_xy);
    w.integer(static_cast<long long>(xy_labels.size()));
    w.text(s.xy.texte_liste_x);
    w.text(s.xy.texte_liste_y);
    w.labels(xy_labels);
    w.text(section_fin);
    return std::move(w.out());
}

std::string octets_vlq(const Workspace& workspace) {
    constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";
    std::string bytes = texte_vlq(workspace);
    // The text is encoded where it lies: a table of a million analyses is too big to hold twice.
    if (!utf8_to_cp1252_in_place(bytes)) {
        return std::string(utf8_bom) + bytes;
    }
    // Windows-1252 bytes that happen to form UTF-8 ("Ã©") or to begin with a byte-order mark
    // would be read back as other characters; such a text is written as UTF-8 with its
    // byte-order mark instead. Any other Windows-1252 bytes read back as the text they came
    // from, so only these need the text again (the conversion is undone exactly).
    const bool read_as_unicode = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ||
                                 bytes.starts_with(utf8_bom) || is_valid_utf8(bytes);
    if (read_as_unicode) {
        std::string text = cp1252_to_utf8(bytes);
        if (decode_text(bytes).text != text) {
            return std::string(utf8_bom) + text;
        }
    }
    return bytes;
}

Outcome ecrire_fichier_vlq(const std::filesystem::path& path, const Workspace& workspace) {
    const std::string bytes = octets_vlq(workspace);
    // The writer's text already names the path: the place stays empty so it is not said twice.
    if (auto error = write_file_atomic(path, [&](std::ostream& out) { out << bytes; })) {
        return Outcome::failure(std::move(*error));
    }
    return {};
}

std::optional<Section> chercher_section(const std::vector<std::string_view>& lines,
                                        std::string_view name, int& position) {
    for (std::size_t i = static_cast<std::size_t>(std::max(position, 0)); i < lines.size(); ++i) {
        if (!commence_par(lines[i], name)) {
            continue;
        }
        Section section;
        const long long count = i + 1 < lines.size() ? lire_entier(lines[i + 1]) : 0;
        section.count = static_cast<int>(std::min<long long>(count, INT32_MAX / 2));
        section.first = static_cast<int>(i) + 2;
        section.last = section.first + section.count - 1;
        position = std::max(section.last, static_cast<int>(i) + 1);
        return section;
    }
    return std::nullopt;
}

VlqReadResult lire_texte_vlq(std::string_view text, const std::string& nom, Workspace& workspace,
                             const VlqReadOptions& options) {
    VlqReadResult result;
    const auto lines = split_lines(text);
    const auto line = [&](std::size_t i) {
        return i < lines.size() ? lines[i] : std::string_view();
    };
    if (commence_par(line(0), entete_ancien_format)) {
        // Header-first layout: rows up to a line "~"; nothing after it is read.
        const auto end = std::find(lines.begin(), lines.end(), std::string_view("~"));
        const auto count = static_cast<std::size_t>(end - lines.begin());
        result.analyses = store_rows(workspace.table, lines, 0, count, nom);
        result.lu = true;
        result.ancien_format = true;
        return result;
    }
    if (!commence_par(line(0), entete_donnees) && !commence_par(line(2), entete_donnees)) {
        report_diagnostic(Severity::error, message_pas_un_fichier(nom, "n,Nom,Libellé...(2)"));
        return result;
    }
    int position = 0;
    const auto donnees = chercher_section(lines, section_donnees, position);
    if (!donnees || donnees->count < 1 ||
        !commence_par(line(static_cast<std::size_t>(donnees->first)), entete_donnees)) {
        report_diagnostic(Severity::error, message(message_the_file) + " " + nom + " " +
                                               message(message_no_data_section));
        return result;
    }
    const auto first = static_cast<std::size_t>(donnees->first);
    const auto end = fin_des_donnees(lines, *donnees);
    const auto announced = static_cast<std::size_t>(donnees->count);
    const auto count_line = sans_bords(line(first - 1));
    if (count_line != std::to_string(end - first)) {
        report_diagnostic(Severity::warning,
                          lieu_ligne(nom, first - 1) + " : " + std::string(count_line) + " " +
                              message(message_announced_rows) + " " + std::to_string(end - first) +
                              " ; " + message(message_all_read));
    }
    result.analyses = store_rows(workspace.table, lines, first, end, nom);
    result.lu = true;
    position = static_cast<int>(end);
    if (announced > end - first) {
        result.sections_manquantes.push_back(incomplete(section_donnees));
    }
    if (options.complet) {
        WorkspaceSettings settings;
        SectionReader reader(lines, result.sections_manquantes);
        reader.set_position(position);
        read_settings(reader, settings, workspace.settings, options);
        workspace.settings = std::move(settings);
    }
    if (!result.sections_manquantes.empty()) {
        std::string list;
        for (const auto& name : result.sections_manquantes) {
            list += (list.empty() ? "" : ", ") + name;
        }
        report_diagnostic(Severity::warning, message(message_the_file) + " " + nom + " " +
                                                 message(message_incomplete_file) + " " + list);
    }
    return result;
}

VlqOutline esquisser_texte_vlq(std::string_view text) {
    VlqOutline outline;
    const auto lines = split_lines(text);
    const auto line = [&](std::size_t i) {
        return i < lines.size() ? lines[i] : std::string_view();
    };
    if (commence_par(line(0), entete_ancien_format)) {
        const auto end = std::find(lines.begin(), lines.end(), std::string_view("~"));
        outline.reconnu = true;
        outline.ancien_format = true;
        outline.analyses_lues = std::max(static_cast<int>(end - lines.begin()) - 1, 0);
        outline.analyses_annoncees = outline.analyses_lues;
        return outline;
    }
    int position = 0;
    const auto donnees = chercher_section(lines, section_donnees, position);
    if (!donnees || donnees->count < 1 ||
        !commence_par(line(static_cast<std::size_t>(donnees->first)), entete_donnees)) {
        return outline;
    }
    outline.reconnu = true;
    const auto end = fin_des_donnees(lines, *donnees);
    outline.analyses_lues = static_cast<int>(end - static_cast<std::size_t>(donnees->first)) - 1;
    outline.analyses_annoncees = donnees->count - 1;
    position = static_cast<int>(end);
    for (const auto name : sections_reglages) {
        if (!chercher_section(lines, name, position)) {
            outline.sections_manquantes.emplace_back(name);
        }
    }
    return outline;
}

std::string message_fichier_absent(const std::string& path) {
    return message(message_the_file_bracket) + path + "> \n " + message(message_does_not_exist) +
           "\n  ->  " + message(message_try_the_menu);
}

VlqReadResult lire_fichier_vlq(const std::filesystem::path& path, Workspace& workspace,
                               const VlqReadOptions& options) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        report_diagnostic(Severity::error, message_fichier_absent(path.string()));
        return {};
    }
    const auto file = read_text_file(path);
    if (!file) {
        report_diagnostic(Severity::error, message(message_the_file) + " " + path.string() + " " +
                                               message(message_cannot_be_read));
        return {};
    }
    return lire_texte_vlq(file->text, path.string(), workspace, options);
}

int ajouter_texte_vlq(std::string_view text, const std::string& nom, AnalysisTable& table) {
    const auto lines = split_lines(text);
    // The rows of a header-first file, or those of the data section of a file this program
    // saved, which are the same lines under a section heading.
    std::size_t header_at = 0;
    std::size_t end = lines.size();
    if (lines.empty() || !contient(lines.front(), entete_donnees)) {
        int position = 0;
        const auto donnees = chercher_section(lines, section_donnees, position);
        if (!donnees || donnees->count < 1 ||
            static_cast<std::size_t>(donnees->first) >= lines.size() ||
            !commence_par(lines[static_cast<std::size_t>(donnees->first)], entete_donnees)) {
            report_diagnostic(Severity::error,
                              message_pas_un_fichier(nom, "n,Nom,Libellé,Groupe...(1)"));
            return 0;
        }
        header_at = static_cast<std::size_t>(donnees->first);
        end = fin_des_donnees(lines, *donnees);
    }
    const auto header = lire_ligne_vlq(lines[header_at]);
    std::vector<std::string> file_keys;
    file_keys.reserve(header.size());
    for (const auto& field : header) {
        file_keys.push_back(majuscules(sans_bords(field)));
    }
    // For every table column from 1 on, the position of its header among the file's.
    std::vector<int> source(static_cast<std::size_t>(table.column_count()), -1);
    for (int column = 1; column < table.column_count(); ++column) {
        const auto key = majuscules(sans_bords(table.header(column)));
        const auto found = std::find(file_keys.begin(), file_keys.end(), key);
        if (!key.empty() && found != file_keys.end()) {
            source[static_cast<std::size_t>(column)] = static_cast<int>(found - file_keys.begin());
        }
    }
    std::vector<std::string_view> rows;
    for (std::size_t i = header_at + 1; i < end && lines[i] != "~"; ++i) {
        if (!sans_bords(lines[i]).empty()) {
            rows.push_back(lines[i]);
        }
    }
    if (rows.empty()) {
        return 0;
    }
    const int first = table.analysis_count() + 1;
    table.insert_rows(first, static_cast<int>(rows.size()));
    const int numero = table.find_column("n");
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int row = first + static_cast<int>(k);
        const auto fields = lire_ligne_vlq(rows[k]);
        for (int column = 1; column < table.column_count(); ++column) {
            const int at = source[static_cast<std::size_t>(column)];
            if (at >= 0 && at < static_cast<int>(fields.size())) {
                table.set_cell(row, column, fields[static_cast<std::size_t>(at)]);
            }
        }
        table.set_cell(row, numero, format_fixe(4, 0, row));
    }
    return static_cast<int>(rows.size());
}

int ajouter_fichier_vlq(const std::filesystem::path& path, AnalysisTable& table) {
    std::error_code error;
    const auto file =
        std::filesystem::is_regular_file(path, error) ? read_text_file(path) : std::nullopt;
    if (!file) {
        report_diagnostic(Severity::error, message_fichier_absent(path.string()));
        return 0;
    }
    return ajouter_texte_vlq(file->text, path.string(), table);
}

} // namespace velaqua
