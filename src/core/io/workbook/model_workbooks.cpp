// The model workbooks: an example of a file the import reads, a balance sheet, a linear
// drift correction between two standards and the C14 sheet. Their templates are written
// here, so the shipped files and the filled C14 sheet share one layout.
#include "io/workbook/model_workbooks.hpp"

#include "base/paths.hpp"
#include "base/text_file.hpp"
#include "io/bdh_formatting.hpp"
#include "io/language.hpp"
#include "io/text_case.hpp"
#include "io/workbook/cell_text.hpp"
#include "table/numbers.hpp"
#include "table/text_fields.hpp"

#include <array>
#include <xlsxwriter.h>

namespace velaqua {
namespace {

constexpr int message_cannot_write = 1200;
constexpr int message_unknown_model = 1202;
constexpr int message_file_not_found = 1203;
constexpr int message_copy_failed = 1122;
constexpr int message_copy_to = 1123;

/// The workbook being written; closing it writes the file.
class Writer {
public:
    explicit Writer(const std::filesystem::path& path)
        : path_(path), book_(workbook_new(path.c_str())) {
        if (book_ != nullptr) {
            bold_ = workbook_add_format(book_);
            format_set_bold(bold_);
        }
    }
    ~Writer() {
        if (book_ != nullptr) {
            workbook_close(book_);
        }
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    [[nodiscard]] bool ok() const { return book_ != nullptr; }
    void sheet(const char* name) { sheet_ = workbook_add_worksheet(book_, name); }
    /// Row and column from 1, as in the import.
    void text(int row, int column, std::string_view value, bool header = false) {
        const std::string copy(value);
        worksheet_write_string(sheet_, cell_row(row), cell_col(column), copy.c_str(),
                               header ? bold_ : nullptr);
    }
    void number(int row, int column, double value) {
        worksheet_write_number(sheet_, cell_row(row), cell_col(column), value, nullptr);
    }
    /// A formula whose stored result is blank: the rows of a model are empty until the user
    /// types, and a reader that does not recalculate then sees nothing rather than zeros.
    void formula(int row, int column, const std::string& formula) {
        worksheet_write_formula_str(sheet_, cell_row(row), cell_col(column), formula.c_str(),
                                    nullptr, "");
    }
    void width(int first, int last, double characters) {
        worksheet_set_column(sheet_, cell_col(first), cell_col(last), characters, nullptr);
    }
    /// Writes the file; a failure names the path.
    Outcome close() {
        const lxw_error error = workbook_close(book_);
        book_ = nullptr;
        if (error != LXW_NO_ERROR) {
            return Outcome::failure(message(message_cannot_write) + " : " + lxw_strerror(error),
                                    in_file(path_.string()));
        }
        return {};
    }

private:
    static lxw_row_t cell_row(int row) { return static_cast<lxw_row_t>(row - 1); }
    static lxw_col_t cell_col(int column) { return static_cast<lxw_col_t>(column - 1); }

    std::filesystem::path path_;
    lxw_workbook* book_;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* bold_ = nullptr;
};

std::string column_letter(int column) {
    std::string letters;
    for (int c = column; c > 0; c = (c - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    }
    return letters;
}

std::string ref(int row, int column) {
    return column_letter(column) + std::to_string(row);
}

// A sheet laid out as the import expects: a place cell, the header row, two analyses and a
// group legend under the "Groupe" column.
void write_example(Writer& w) {
    w.sheet("Analyses");
    w.text(1, 1, "Lieu : exemple de fichier normé");
    const std::array<std::string_view, 16> headers{
        "Nom", "Libellé", "Date", "Groupe", "T°C", "pH",  "c25°C", "Ca",
        "Mg",  "Na",      "K",    "HCO3",   "Cl",  "SO4", "NO3",   "SiO2"};
    for (std::size_t c = 0; c < headers.size(); ++c) {
        w.text(3, static_cast<int>(c) + 1, headers[c], true);
    }
    const struct {
        const char* nom;
        const char* libelle;
        const char* date;
        std::array<double, 13> values; // Groupe .. SiO2
    } samples[] = {
        {"Source 1",
         "source karstique",
         "12/03/2024",
         {1, 12.5, 7.2, 620, 100, 10, 10, 2, 330, 15, 25, 10, 12}},
        {"Forage 2",
         "nappe alluviale",
         "13/03/2024",
         {2, 14, 7.5, 540, 75, 14, 20, 3, 250, 30, 40, 18, 15}},
    };
    int row = 4;
    for (const auto& s : samples) {
        w.text(row, 1, s.nom);
        w.text(row, 2, s.libelle);
        w.text(row, 3, s.date);
        for (std::size_t i = 0; i < s.values.size(); ++i) {
            w.number(row, static_cast<int>(i) + 4, s.values[i]);
        }
        ++row;
    }
    w.text(7, 4, "Karst");
    w.text(8, 4, "Alluvions");
    w.width(1, 3, 16);
}

// Ionic balance: each ion in meq/L from mg/L (molar mass and charge), the sums and the
// balance in percent.
void write_balance(Writer& w) {
    w.sheet("Balance");
    struct Ion {
        const char* name;
        double molar_mass;
        int charge;
    };
    const std::array<Ion, 8> ions{{{"Ca", 40.078, 2},
                                   {"Mg", 24.305, 2},
                                   {"Na", 22.98977, 1},
                                   {"K", 39.0983, 1},
                                   {"HCO3", 61.01684, 1},
                                   {"Cl", 35.4527, 1},
                                   {"SO4", 96.0636, 2},
                                   {"NO3", 62.0049, 1}}};
    w.text(1, 1, "Balance ionique : saisir les concentrations en mg/L à partir de la ligne 4");
    w.text(3, 1, "Nom", true);
    const int first_meq = 2 + static_cast<int>(ions.size());
    for (std::size_t i = 0; i < ions.size(); ++i) {
        const int c = static_cast<int>(i);
        w.text(3, 2 + c, std::string(ions[i].name) + " mg/L", true);
        w.text(3, first_meq + c, std::string(ions[i].name) + " meq/L", true);
    }
    const int cations = first_meq + static_cast<int>(ions.size());
    w.text(3, cations, "Cations meq/L", true);
    w.text(3, cations + 1, "Anions meq/L", true);
    w.text(3, cations + 2, "Balance %", true);
    for (int row = 4; row <= 53; ++row) {
        for (std::size_t i = 0; i < ions.size(); ++i) {
            const int c = static_cast<int>(i);
            const std::string mg = ref(row, 2 + c);
            w.formula(row, first_meq + c,
                      "=IF(" + mg + "=\"\",\"\"," + mg + "*" + std::to_string(ions[i].charge) +
                          "/" + nombre_texte(ions[i].molar_mass) + ")");
        }
        const std::string cat = "SUM(" + ref(row, first_meq) + ":" + ref(row, first_meq + 3) + ")";
        const std::string an =
            "SUM(" + ref(row, first_meq + 4) + ":" + ref(row, first_meq + 7) + ")";
        w.formula(row, cations, "=IF(" + ref(row, 1) + "=\"\",\"\"," + cat + ")");
        w.formula(row, cations + 1, "=IF(" + ref(row, 1) + "=\"\",\"\"," + an + ")");
        const std::string c_ref = ref(row, cations);
        const std::string a_ref = ref(row, cations + 1);
        // Nested so that the sums, blank for an empty row, are never added.
        w.formula(row, cations + 2,
                  "=IF(" + ref(row, 1) + "=\"\",\"\",IF(" + c_ref + "+" + a_ref + "=0,\"\",100*(" +
                      c_ref + "-" + a_ref + ")/(" + c_ref + "+" + a_ref + ")))");
    }
    w.width(1, 1, 16);
}

// Linear drift correction: a standard measured at the start and at the end of a run; each
// sample's measure is scaled by the standard's true value over its measure interpolated at
// the sample's position.
void write_drift(Writer& w) {
    w.sheet("Dérive");
    w.text(1, 1, "Valeur vraie de l'étalon");
    w.text(2, 1, "Mesure de l'étalon au début");
    w.text(3, 1, "Mesure de l'étalon à la fin");
    w.text(4, 1, "Position de l'étalon final");
    w.text(6, 1, "Position", true);
    w.text(6, 2, "Nom", true);
    w.text(6, 3, "Mesure", true);
    w.text(6, 4, "Valeur corrigée", true);
    for (int row = 7; row <= 106; ++row) {
        const std::string p = ref(row, 1);
        const std::string m = ref(row, 3);
        w.formula(row, 4,
                  "=IF(OR(" + m + "=\"\"," + p + "=\"\",$B$4=0),\"\"," + m +
                      "*$B$1/($B$2+($B$3-$B$2)*" + p + "/$B$4))");
    }
    w.width(1, 1, 30);
}

constexpr int kC14HeaderRow = premiere_ligne_c14 - 1;

void write_c14_layout(Writer& w) {
    w.sheet("C14");
    w.text(1, 1, "Carbone 14 : activité initiale et âge apparent");
    w.text(2, 1,
           "Les analyses commencent en ligne " + std::to_string(premiere_ligne_c14) +
               " ; les colonnes J à M donnent le CO2 du sol et le carbonate dissous.");
    const std::array<std::pair<int, std::string_view>, 10> headers{{{1, "Nom"},
                                                                    {4, "T°C"},
                                                                    {5, "pH"},
                                                                    {6, "TAC"},
                                                                    {7, "a_C14 (pcm)"},
                                                                    {9, "13C (‰)"},
                                                                    {10, "13C CO2 sol (‰)"},
                                                                    {11, "a_C14 CO2 sol (pcm)"},
                                                                    {12, "13C carbonate (‰)"},
                                                                    {13, "a_C14 carbonate (pcm)"}}};
    for (const auto& [column, text] : headers) {
        w.text(kC14HeaderRow, column, text, true);
    }
    w.width(1, 1, 16);
    w.width(10, 13, 12);
}

Outcome write_model(const std::filesystem::path& path, const std::function<void(Writer&)>& fill) {
    // Written aside and renamed over the target, so a failed write never leaves a broken
    // workbook where the previous one was; the failure's text names the path.
    const auto failed = replace_file_atomic(
        path, [&](const std::filesystem::path& temporary) -> std::optional<std::string> {
            Writer w(temporary);
            if (!w.ok()) {
                return message(message_cannot_write);
            }
            fill(w);
            const Outcome closed = w.close();
            return closed.ok() ? std::nullopt : std::optional(closed.what());
        });
    return failed ? Outcome::failure(*failed) : Outcome{};
}

/// A cell's number with a decimal point, or the text itself when it is not a number.
std::string with_point(std::string_view cell) {
    const std::string text(sans_bords(cell));
    return separateur_point(text);
}

/// A number cell when the text is a plain number (so the sheet's formulas can use it), the
/// text otherwise; nothing for a blank.
void write_value(Writer& w, int row, int column, const std::string& value) {
    if (value.empty()) {
        return;
    }
    const auto number = lire_double(value);
    if (column != 1 && number) {
        w.number(row, column, *number);
    } else {
        w.text(row, column, value);
    }
}

} // namespace

const std::vector<ModeleClasseur>& modeles_classeur() {
    static const std::vector<ModeleClasseur> models{
        {"__Fichier exemple1", "Fichier Excel normé "},
        {"Balance", "Modèle Balance.xls "},
        {"correction de dérive linéaire entre 2 points", "InterPolation entre 2 Points  "},
        {modele_c14, "C14"},
    };
    return models;
}

Outcome ecrire_modele(std::string_view nom, const std::filesystem::path& path) {
    if (nom == "__Fichier exemple1") {
        return write_model(path, write_example);
    }
    if (nom == "Balance") {
        return write_model(path, write_balance);
    }
    if (nom == "correction de dérive linéaire entre 2 points") {
        return write_model(path, write_drift);
    }
    if (nom == modele_c14) {
        return write_model(path, write_c14_layout);
    }
    return Outcome::failure(message(message_unknown_model) + " : <" + std::string(nom) + ">");
}

Outcome ecrire_modele_formatage_bdh(const std::filesystem::path& path) {
    return write_model(path, [](Writer& w) {
        w.sheet("BDH+");
        const auto rows = modele_formatage_bdh();
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                if (!rows[r][c].empty()) {
                    w.text(static_cast<int>(r) + 1, static_cast<int>(c) + 1, rows[r][c], r == 3);
                }
            }
        }
        w.width(1, 1, 28);
        w.width(2, 2, 30);
        w.width(3, 7, 16);
    });
}

ModelCopy copier_modele(std::string_view nom,
                        const std::function<bool(const std::string& texte)>& remplacer) {
    const std::string file = std::string(nom) + ".xlsx";
    const std::filesystem::path source = resource_directory() / file;
    const std::filesystem::path target = repertoire_programme() / file;
    std::error_code ec;
    if (!std::filesystem::exists(source, ec)) {
        return {{}, Outcome::failure(message(message_file_not_found), in_file(source.string()))};
    }
    if (std::filesystem::exists(target, ec)) {
        std::error_code ignored;
        const bool same_date = std::filesystem::last_write_time(target, ignored) ==
                               std::filesystem::last_write_time(source, ignored);
        if (same_date) {
            return {target, {}};
        }
        const std::string question =
            message(852) + " " + target.string() + "\r\r" + message(853) + "\r\r" + message(854);
        if (remplacer && !remplacer(question)) {
            return {target, {}};
        }
    }
    // The copy keeps the model's date, so an unchanged copy is not offered again; it is a
    // normal writable file whatever the attributes of the shipped one.
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing,
                               ec);
    if (ec) {
        // The text names both files, so the place stays empty.
        return {{},
                Outcome::failure(message(message_copy_failed) + " " + source.string() + "\n" +
                                 message(message_copy_to) + " " + target.string() + " (" +
                                 std::to_string(ec.value()) + ")")};
    }
    std::filesystem::permissions(
        target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
        std::filesystem::perm_options::add, ec);
    std::filesystem::last_write_time(target, std::filesystem::last_write_time(source, ec), ec);
    return {target, {}};
}

Outcome remplir_modele_c14(const AnalysisTable& table, const std::filesystem::path& path) {
    const auto column = [&table](std::string_view name) { return table.find_column(name); };
    return write_model(path, [&](Writer& w) {
        write_c14_layout(w);
        const std::array<std::pair<int, int>, 5> copied{{{1, column("Nom")},
                                                         {4, column("T°C")},
                                                         {5, column("pH")},
                                                         {7, column("a_C14")},
                                                         {9, column("13C")}}};
        const int tac = column("TAC");
        const int tac_calc = column("_TAC");
        for (int i = 1; i <= table.analysis_count(); ++i) {
            const int row = i + kC14HeaderRow;
            for (const auto& [target, source] : copied) {
                const std::string value = target == 1
                                              ? std::string(sans_bords(table.cell(i, source)))
                                              : with_point(champ_cellule(table.cell(i, source), 1));
                write_value(w, row, target, value);
            }
            std::string tac_value = with_point(table.cell(i, tac));
            if (tac_value.empty()) {
                tac_value = with_point(champ_cellule(table.cell(i, tac_calc), 1));
            }
            write_value(w, row, 6, tac_value);
            w.number(row, 10, -21);
            w.number(row, 11, 100);
            w.number(row, 12, 0);
            w.number(row, 13, 0);
        }
    });
}

} // namespace velaqua
