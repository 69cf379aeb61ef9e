#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velaqua {

/// The editable table of equilibrium constants: one row per reaction with its constant at
/// 25 °C, its enthalpy and the coefficients of its analytical temperature function. Columns are
/// found by header text, never by position, since a constants file may order them otherwise.
class ConstantsTable {
public:
    static constexpr int nombre_colonnes = 13;
    [[nodiscard]] static const std::array<std::string_view, nombre_colonnes>& headers();

    /// The header row and the three carbonate rows ("K0", "K1", "K2"), whose "Log(K(25))" is
    /// computed from their analytical function.
    ConstantsTable();

    /// Grid rows including the header row.
    [[nodiscard]] int row_count() const { return static_cast<int>(rows_.size()); }
    [[nodiscard]] int column_count() const;
    /// Out-of-range cells read as empty.
    [[nodiscard]] const std::string& cell(int row, int column) const;
    /// Out-of-range writes are ignored.
    void set_cell(int row, int column, std::string text);
    /// Column of the trimmed header text (case-sensitive, the last one wins), or -1.
    [[nodiscard]] int colonne(std::string_view header) const;
    /// Appends an empty row and returns its index.
    int add_row();
    /// Replaces the whole table, the first row being the header row.
    void replace_all(std::vector<std::vector<std::string>> rows);

    /// Appends the calcite, aragonite, dolomite, gypsum and anhydrite rows used when no
    /// database file is found.
    void ajouter_mineraux_par_defaut();

    /// log K of one row at T kelvin; 0 for a row outside the table.
    [[nodiscard]] double calcul_log_K(int row, double temperature_k) const;
    /// The first row (from the top) whose "cste" equals the name, letter case ignored; 0 when
    /// none.
    [[nodiscard]] int indice_constante(std::string_view name) const;
    /// log K of the named constant at T kelvin; 0 when the name is absent.
    [[nodiscard]] double f_log(std::string_view name, double temperature_k) const;

    /// Fills "Log(K(T))" and "K(T)" of every row for t °C and returns the status text.
    std::string calcul_tous_les_KT(double t);

    /// Where the rows came from ("de wateq4f_comma.dat", "de wateq4f.dat" or empty).
    [[nodiscard]] const std::string& origine() const { return origine_; }
    void set_origine(std::string text) { origine_ = std::move(text); }

private:
    struct ParsedRow {
        bool a_empty = true;
        bool dh_empty = true;
        bool log_k25_empty = true;
        double log_k25 = 0;
        double dh = 0;
        double a = 0;
        double b = 0;
        double c = 0;
        double d = 0;
        double e = 0;
    };
    void refresh_cache() const;

    std::vector<std::vector<std::string>> rows_;
    std::string origine_;
    mutable bool cache_valid_ = false;
    mutable std::vector<ParsedRow> parsed_;
    mutable std::unordered_map<std::string, int> by_name_;
};

/// The "Log(K(25))" cell of the named constant's row, as the table shows it, or
/// "non trouvée " when no row has that name.
std::string texte_log_k25(const ConstantsTable& table, std::string_view name);

/// A number with at most `decimals` decimals and no trailing zeros ("0.##" style), written
/// with the locale decimal separator.
std::string format_decimales(double x, int decimals);

} // namespace velaqua
