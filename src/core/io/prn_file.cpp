/*
 * Turns the text of an analyser printout into one row of cells per sample, then copies those rows
 * into an AnalysisTable. lire_prn reads the file and passes its text to lire_prn_texte. That
 * function refuses binary text, then has a Lecteur find where the analyses end and, when asked,
 * read the end-of-file dilution list. It then reads the blocks with either the tab or the comma
 * layout, chosen from the first line. The rows collect in a Lignes, and remplir_table_prn writes
 * them out afterwards. Lecteur keeps references to the file name and the options, so both must
 * outlive it.
 */
#include "io/prn_file.hpp"

#include "base/messages.hpp"
#include "base/text_file.hpp"
#include "io/text_case.hpp"
#include "io/vlq_row.hpp"
#include "table/numbers.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <unordered_map>

namespace velaqua {

namespace {

constexpr int message_no_dilution_line = 2070;
constexpr int message_dilutions_read = 2071;
constexpr int message_no_analysis = 2072;
constexpr int message_tab_layout = 2073;
constexpr int message_bad_value = 2074;
constexpr int message_bad_dilution = 2075;
constexpr int message_unclosed_quote = 2076;
constexpr int message_binary = 2077;
constexpr int message_missing_dilutions = 2078;
constexpr int message_unreadable = 1907;

struct Element {
    std::string_view nom;
    std::string_view colonne;
};

// Only these seven printout names start an element block; each maps to its table column, and only
// "Fe" is renamed.
constexpr std::array<Element, 7> elements{{{"Na", "Na"},
                                           {"K", "K"},
                                           {"Mg", "Mg"},
                                           {"Ca", "Ca"},
                                           {"Fe", "Fe(II)"},
                                           {"Mn", "Mn"},
                                           {"Sr", "Sr"}}};

// Fields of the quoted comma layout, counted from 0.
constexpr std::size_t champ_label = 2;
constexpr std::size_t champ_concentration = 3;
constexpr std::size_t champ_precision = 5;
constexpr std::size_t champ_absorbance = 6;
constexpr std::size_t champ_dilution_mecanique = 8;

std::string trimmed(std::string_view text) {
    return std::string(sans_bords(text));
}

/// A number as an instrument prints it ("12.5", "-0,03", "1.2E-3"); nothing for anything else.
std::optional<double> nombre_strict(std::string_view text) {
    // Commas become points, so "-0,03" parses as -0.03.
    std::string cleaned(sans_bords(text));
    for (char& c : cleaned) {
        if (c == ',') {
            c = '.';
        }
    }
    std::string_view digits = cleaned;
    // std::from_chars refuses a leading '+', so it is dropped first; a lone "+" leaves nothing and
    // is refused below.
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    double value = 0;
    const auto* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // A stop before the end refuses trailing text, so "12.5 mg" gives nothing rather than 12.5.
    if (digits.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

Outcome refus_ligne(const std::string& nom, std::size_t index, std::string what) {
    return Outcome::failure(std::move(what), Place{nom, static_cast<long long>(index) + 1, {}});
}

/// The layouts' element lines: the bare name (tab layout) or `"","","Ca"` (comma layout).
std::string element_tabulation(std::string_view line) {
    // Tabs become spaces, so a name surrounded by tabs such as "\tCa\t" trims to "Ca". Only a name
    // that colonne_element knows is returned.
    std::string text(line);
    for (char& c : text) {
        if (c == '\t') {
            c = ' ';
        }
    }
    const std::string name = trimmed(text);
    return colonne_element(name).empty() ? std::string() : name;
}

std::string element_virgules(std::string_view line) {
    const std::string_view s = sans_bords(line);
    constexpr std::string_view debut = R"("","",")";
    // The line must start with the two empty quoted fields, have at least one character after them
    // and end with a quote.
    if (!commence_par(s, debut) || s.size() <= debut.size() || s.back() != '"') {
        return {};
    }
    const std::string_view inner = s.substr(debut.size(), s.size() - debut.size() - 1);
    // A quote inside means further fields follow, so the line is a data line, not an element line.
    if (inner.find('"') != std::string_view::npos) {
        return {};
    }
    // The potassium name is printed with a space in front of it.
    const std::string name = trimmed(inner);
    return colonne_element(name).empty() ? std::string() : name;
}

/// Tab-separated fields, runs of tabs counting as one separator.
std::vector<std::string> champs_tabulation(std::string_view line) {
    // Starting with one empty field means a line without tabs gives one field and a leading tab
    // gives an empty first field. For example "a\t\tb" gives {"a","b"} and "\ta" gives {"","a"}.
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\t') {
            if (i == 0 || line[i - 1] != '\t') {
                fields.emplace_back();
            }
        } else {
            fields.back() += line[i];
        }
    }
    return fields;
}

/// The value field of a line: empty for "OVER" (above the range) and for nothing printed;
/// a text that is not a number refuses the file.
struct Valeur {
    std::string texte;
    std::optional<double> nombre;
};

std::optional<Valeur> lire_valeur(std::string_view field) {
    Valeur valeur{trimmed(field), std::nullopt};
    // "OVER" is emptied, so it is kept as an empty cell just like a value that was not printed.
    if (valeur.texte == "OVER") {
        valeur.texte.clear();
    }
    if (valeur.texte.empty()) {
        return valeur;
    }
    valeur.nombre = nombre_strict(valeur.texte);
    if (!valeur.nombre) {
        return std::nullopt;
    }
    return valeur;
}

/// The rows being built, found by name without regard to letter case.
class Lignes {
public:
    // The key is the upper-cased name, so "ca1" and "CA1" share one row, which keeps the first
    // spelling met. `rang` receives the row's index.
    PrnAnalyse& par_nom(const std::string& nom, std::size_t& rang) {
        const std::string key = majuscules(nom);
        if (const auto found = index_.find(key); found != index_.end()) {
            rang = found->second;
            return analyses_[rang];
        }
        index_.emplace(key, analyses_.size());
        return nouvelle(nom, rang);
    }
    // Rows made here are not entered in the index, so par_nom never finds them. The returned
    // reference lasts only until the next row is added.
    PrnAnalyse& nouvelle(const std::string& nom, std::size_t& rang) {
        rang = analyses_.size();
        analyses_.push_back(PrnAnalyse{nom, {}, {}});
        return analyses_.back();
    }
    // Moves the rows out; called once, after reading.
    std::vector<PrnAnalyse> prendre() { return std::move(analyses_); }

private:
    std::vector<PrnAnalyse> analyses_;
    std::unordered_map<std::string, std::size_t> index_;
};

// Keeps the first-met order without duplicates.
void ajouter_colonne(std::vector<std::string>& columns, const std::string& column) {
    for (const std::string& existing : columns) {
        if (existing == column) {
            return;
        }
    }
    columns.push_back(column);
}

/// The dilution of a label under the marker ("P12 x10" → 10): 1 without the marker or with
/// nothing after it. A marker that is not followed by a number is part of the name.
struct NomDilution {
    std::string nom;
    double dilution = 1;
};

NomDilution separer_marqueur(const std::string& label, const std::string& marqueur) {
    // An empty marker never matches, and only the first occurrence of the marker is used. Example
    // with " x": "P12 x10" gives name "P12" and dilution 10, "P12 x" gives "P12" and 1, and "P12
    // xA" keeps the whole label with 1.
    const auto at = marqueur.empty() ? std::string::npos : label.find(marqueur);
    if (at == std::string::npos) {
        return {label, 1};
    }
    const std::string after = trimmed(std::string_view(label).substr(at + marqueur.size()));
    if (after.empty()) {
        return {trimmed(label.substr(0, at)), 1};
    }
    long long factor = 0;
    const auto [stop, error] = std::from_chars(after.data(), after.data() + after.size(), factor);
    if (error != std::errc() || stop == after.data()) {
        return {label, 1};
    }
    return {trimmed(label.substr(0, at)), static_cast<double>(factor)};
}

/// Group number of a standard with the standards: its second word as a number, plus one.
std::string groupe_etalon(const std::string& label) {
    // "ET 3" gives rest "3", rank 3 and group "4"; a label without a space gives group "1".
    const auto space = label.find(' ');
    double rank = 0;
    if (space != std::string::npos) {
        const std::string rest = trimmed(std::string_view(label).substr(space + 1));
        rank = lire_nombre(rest.substr(0, rest.find(' ')));
    }
    return nombre_texte(rank + 1);
}

class Lecteur {
public:
    Lecteur(const std::string& nom, const PrnOptions& options) : nom_(nom), options_(options) {}

    PrnLecture lecture;
    /// Some sample row had no entry in the end-of-file list.
    bool sans_dilution = false;

    Outcome chercher_dilutions(const std::vector<std::string_view>& lines) {
        // The analyses end at the first trimmed line that begins with "dilution", which also
        // matches "dilutions"; without one, every line is read.
        fin_ = lines.size();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (commence_par(sans_bords(lines[i]), "dilution")) {
                fin_ = i;
                break;
            }
        }
        if (!options_.dilutions_fin) {
            return {};
        }
        std::size_t at = lines.size();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (sans_bords(lines[i]) == "dilutions") {
                at = i;
                break;
            }
        }
        if (at == lines.size()) {
            return Outcome::failure(message(message_no_dilution_line), in_file(nom_));
        }
        // Entry 0 is a placeholder, so that index k matches sample row k. Blank lines are skipped,
        // and every other line down to the end must be a positive number.
        dilutions_.push_back(1);
        for (std::size_t i = at + 1; i < lines.size(); ++i) {
            const std::string_view text = sans_bords(lines[i]);
            if (text.empty()) {
                continue;
            }
            const auto factor = nombre_strict(text);
            if (!factor || *factor <= 0) {
                return refus_ligne(
                    nom_, i, message(message_bad_dilution) + " \"" + std::string(text) + "\"");
            }
            dilutions_.push_back(*factor);
        }
        // The count leaves out the placeholder entry.
        lecture.dilutions_lues = static_cast<int>(dilutions_.size()) - 1;
        lecture.remarques.push_back(std::to_string(lecture.dilutions_lues) +
                                    message(message_dilutions_read));
        return {};
    }

    void entrer_element(const std::string& element) {
        lecture.dernier_element = element;
        ajouter_colonne(lecture.colonnes_elements, colonne_element(element));
    }

    Outcome tabulation(const std::vector<std::string_view>& lines, Lignes& lignes) {
        lecture.remarques.push_back(message(message_tab_layout));
        std::string element;
        // Only lines before the end of the analyses are read, and lines before the first element
        // line are ignored. In this layout the value is stored as printed: no marker, dilution,
        // companion column or standard row is used.
        for (std::size_t i = 0; i < fin_; ++i) {
            if (const std::string found = element_tabulation(lines[i]); !found.empty()) {
                element = found;
                entrer_element(element);
                continue;
            }
            if (element.empty()) {
                continue;
            }
            const std::vector<std::string> fields = champs_tabulation(lines[i]);
            // The sample name is the third tab field; calibration lines are skipped by their
            // names.
            const std::string sample = fields.size() > 2 ? trimmed(fields[2]) : std::string();
            if (sample.empty() || sample == "CAL ZERO" || commence_par(sample, "STANDARD") ||
                contient(sample, "RESLOP")) {
                continue;
            }
            const auto valeur = lire_valeur(fields.size() > 3 ? fields[3] : std::string());
            if (!valeur) {
                // This is only reached when field 3 exists, because an absent field reads as an
                // empty value and is accepted.
                return refus_ligne(nom_, i, message(message_bad_value) + " \"" + fields[3] + "\"");
            }
            // Rows are matched by name: a sample missing from one block cannot shift the
            // values of the samples after it into the wrong rows.
            std::size_t rang = 0;
            lignes.par_nom(sample, rang).poser(colonne_element(element), valeur->texte);
        }
        return {};
    }

    Outcome virgules(const std::vector<std::string_view>& lines, Lignes& lignes) {
        std::string element;
        for (std::size_t i = 0; i < fin_; ++i) {
            const std::string_view line = lines[i];
            // An odd number of quotes refuses the file, even on lines before the first element.
            if (std::count(line.begin(), line.end(), '"') % 2 != 0) {
                return refus_ligne(nom_, i, message(message_unclosed_quote));
            }
            if (const std::string found = element_virgules(line); !found.empty()) {
                element = found;
                entrer_element(element);
                continue;
            }
            const std::vector<std::string> fields = lire_ligne_vlq(line);
            // Lines of four fields or fewer are skipped, so stocker can read the label field
            // without a bounds check.
            if (element.empty() || fields.size() <= 4) {
                continue;
            }
            if (Outcome stored = stocker(fields, element, lignes); stored.failed()) {
                // stocker's message gets the line number added here.
                return refus_ligne(nom_, i, stored.what());
            }
        }
        return {};
    }

    Outcome stocker(const std::vector<std::string>& fields, const std::string& element,
                    Lignes& lignes) {
        const std::string label = trimmed(fields[champ_label]);
        const bool etalon = est_etalon(label);
        // Empty labels are skipped, and standards are skipped unless the standards option is set.
        if (label.empty() || (etalon && !options_.avec_etalons)) {
            return {};
        }
        // With the precision choice the marker is not looked for, so the whole label is the name.
        const NomDilution parts = options_.calcul == PrnCalcul::precision
                                      ? NomDilution{label, 1}
                                      : separer_marqueur(label, options_.marqueur);
        const std::size_t value_field =
            options_.absorbance ? champ_absorbance : champ_concentration;
        const std::string raw = value_field < fields.size() ? fields[value_field] : std::string();
        const auto valeur = lire_valeur(raw);
        if (!valeur) {
            return Outcome::failure(message(message_bad_value) + " \"" + trimmed(raw) + "\"");
        }
        std::size_t rang = 0;
        // With standards, every line becomes its own row, so a sample appears once per element
        // block. Without them, a sample's values from every block meet in one row.
        PrnAnalyse& analyse = options_.avec_etalons ? lignes.nouvelle(parts.nom, rang)
                                                    : lignes.par_nom(parts.nom, rang);
        // The group is set once per row. Without standards every row gets "1"; with standards only
        // standards get a group, taken from the label.
        if (analyse.groupe.empty()) {
            if (!options_.avec_etalons) {
                analyse.groupe = "1";
            } else if (etalon) {
                analyse.groupe = groupe_etalon(label);
            }
        }
        const std::string colonne = colonne_element(element);
        const std::string compagne = colonne_compagne(element, options_.calcul);
        ajouter_colonne(lecture.colonnes_compagnes, compagne);
        const auto field = [&fields](std::size_t k) {
            return k < fields.size() ? trimmed(fields[k]) : std::string();
        };
        // Outside the dilution choice, a negative concentration is stored as "0" while absorbances
        // keep their sign. The companion cell takes the precision field or the mechanical-dilution
        // field.
        if (options_.calcul != PrnCalcul::dilution) {
            std::string stored = valeur->texte;
            if (valeur->nombre && *valeur->nombre < 0 && !options_.absorbance) {
                stored = "0";
            }
            analyse.poser(colonne, stored);
            analyse.poser(compagne, field(options_.calcul == PrnCalcul::precision
                                              ? champ_precision
                                              : champ_dilution_mecanique));
            return {};
        }
        // Sample row k (from 1) takes entry k of the end-of-file list, 1 beyond it.
        const std::size_t row = rang + 1;
        double dilution = parts.dilution;
        if (options_.dilutions_fin) {
            dilution = row < dilutions_.size() ? dilutions_[row] : 1.0;
            if (row >= dilutions_.size()) {
                sans_dilution = true;
            }
        }
        // The global factor multiplies both the list and the marker dilutions: marker 10 with
        // factor 2 gives 20, so 1.5 is stored as 30.
        dilution *= options_.facteur_global;
        std::string stored;
        if (valeur->nombre) {
            const double v = *valeur->nombre;
            // A negative value becomes "0" unless standards are kept. An empty value stays empty,
            // but its dilution is still written beside it.
            if (v >= 0 || options_.avec_etalons) {
                // mg/L in the sample before dilution (absorbances are never multiplied)
                const double x = options_.absorbance || dilution <= 0 ? v : v * dilution;
                stored = format_fixe(4, 3, x);
            } else {
                stored = "0";
            }
        }
        analyse.poser(colonne, stored);
        analyse.poser(compagne, nombre_texte(dilution));
        return {};
    }

private:
    const std::string& nom_;
    const PrnOptions& options_;
    std::vector<double> dilutions_; ///< entry k: sample row k (from 1); entry 0 unused
    std::size_t fin_ = 0;           ///< the line where the analyses end
};

} // namespace

// Replaces the cell that already has this header, otherwise appends one, so columns keep the order
// they were first set in.
void PrnAnalyse::poser(const std::string& colonne, std::string value) {
    for (auto& [header, text] : cellules) {
        if (header == colonne) {
            text = std::move(value);
            return;
        }
    }
    cellules.emplace_back(colonne, std::move(value));
}

// Gives an empty text when the row has no cell for that header.
std::string PrnAnalyse::valeur(std::string_view colonne) const {
    for (const auto& [header, text] : cellules) {
        if (header == colonne) {
            return text;
        }
    }
    return {};
}

// The match is exact and case-sensitive: "ca" gives an empty column.
std::string colonne_element(std::string_view element) {
    for (const Element& e : elements) {
        if (e.nom == element) {
            return std::string(e.colonne);
        }
    }
    return {};
}

// The dilution choice falls through to the shared return after the switch.
std::string colonne_compagne(std::string_view element, PrnCalcul calcul) {
    switch (calcul) {
    case PrnCalcul::precision:
        return std::string(element) + " précision";
    case PrnCalcul::dilution_mecanique:
        return std::string(element) + " dilution mécanique";
    case PrnCalcul::dilution:
        break;
    }
    return std::string(element) + " dilution";
}

bool est_etalon(std::string_view label) {
    const std::string upper = majuscules(label);
    // The comparison is done on the upper-cased label.
    if (upper == "ET" || commence_par(upper, "DIST") || commence_par(upper, "RESLOP")) {
        return true;
    }
    // "ETALON", "ÉTALON": "TALON" from the second character (an accented first letter takes
    // two bytes).
    if (!upper.empty()) {
        // The walk skips the continuation bytes of the first character without checking that
        // character, so any first letter followed by "TALON" counts.
        std::size_t second = 1;
        while (second < upper.size() &&
               (static_cast<unsigned char>(upper[second]) & 0xC0U) == 0x80U) {
            ++second;
        }
        if (commence_par(std::string_view(upper).substr(second), "TALON")) {
            return true;
        }
    }
    // These last three tests use the label as given, so they are case-sensitive.
    return label == "CAL ZERO" || commence_par(label, "STANDARD") || commence_par(label, "RESLOP");
}

PrnLecture lire_prn_texte(std::string_view text, const std::string& nom, const PrnOptions& given) {
    PrnOptions options = given;
    // Absorbance forces the standards option on a copy, leaving the caller's options unchanged.
    if (options.absorbance) {
        options.avec_etalons = true;
    }
    Lecteur lecteur(nom, options);
    // A NUL byte anywhere refuses the text as binary before any line is read.
    if (text.find('\0') != std::string_view::npos) {
        lecteur.lecture.outcome = Outcome::failure(message(message_binary), in_file(nom));
        return lecteur.lecture;
    }
    const std::vector<std::string_view> lines = split_lines(text);
    if (Outcome found = lecteur.chercher_dilutions(lines); found.failed()) {
        lecteur.lecture.outcome = std::move(found);
        return lecteur.lecture;
    }
    Lignes lignes;
    // The layout is decided from the first line only: a tab there selects the tab layout.
    lecteur.lecture.tabulation =
        !lines.empty() && lines.front().find('\t') != std::string_view::npos;
    Outcome read = lecteur.lecture.tabulation ? lecteur.tabulation(lines, lignes)
                                              : lecteur.virgules(lines, lignes);
    if (read.failed()) {
        lecteur.lecture.outcome = std::move(read);
        return lecteur.lecture;
    }
    lecteur.lecture.analyses = lignes.prendre();
    // A text without any row is refused. The missing-dilutions remark is added only when the read
    // succeeds.
    if (lecteur.lecture.analyses.empty()) {
        lecteur.lecture.outcome = Outcome::failure(message(message_no_analysis), in_file(nom));
    } else if (lecteur.sans_dilution) {
        lecteur.lecture.remarques.push_back(message(message_missing_dilutions));
    }
    return lecteur.lecture;
}

PrnLecture lire_prn(const std::filesystem::path& path, const PrnOptions& options) {
    const auto decoded = read_text_file(path);
    if (!decoded) {
        PrnLecture lecture;
        lecture.outcome = Outcome::failure(message(message_unreadable), in_file(path.string()));
        return lecture;
    }
    return lire_prn_texte(decoded->text, path.string(), options);
}

void remplir_table_prn(const PrnLecture& lecture, AnalysisTable& table) {
    // The table is reset first, then sized to the rows read.
    table.reinitialiser();
    table.set_analysis_count(static_cast<int>(lecture.analyses.size()));
    // Finds a column by header, or adds it when it is missing.
    const auto column = [&table](const std::string& header) {
        const int found = table.find_column(header);
        return found >= 0 ? found : table.add_column(header);
    };
    const int numero = column("n");
    const int nom = column("Nom");
    const int groupe = column("Groupe");
    const int xy = column("XY");
    // Companion columns are added before any row is filled; element columns are added as their
    // cells are set.
    for (const std::string& header : lecture.colonnes_compagnes) {
        column(header);
    }
    for (std::size_t i = 0; i < lecture.analyses.size(); ++i) {
        const PrnAnalyse& analyse = lecture.analyses[i];
        // Table rows count from 1, and "n" holds that row number.
        const int row = static_cast<int>(i) + 1;
        table.set_cell(row, numero, format_fixe(4, 0, row));
        table.set_cell(row, nom, analyse.nom);
        table.set_cell(row, xy, "oui");
        if (!analyse.groupe.empty()) {
            table.set_cell(row, groupe, analyse.groupe);
        }
        for (const auto& [header, text] : analyse.cellules) {
            table.set_cell(row, column(header), text);
        }
    }
    table.set_read_from_data_file(true);
    table.refresh_cached_indices();
}

} // namespace velaqua
