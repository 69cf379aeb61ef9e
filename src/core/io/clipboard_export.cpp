#include "io/clipboard_export.hpp"

#include "io/balance_export.hpp"
#include "table/analysis_table.hpp"
#include "table/decimal_separator.hpp"
#include "table/group_cell.hpp"
#include "table/numbers.hpp"
#include "table/numeric_view.hpp"
#include "table/text_fields.hpp"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace velaqua {

namespace {

constexpr std::array<std::string_view, 5> saturation_columns = {
    "IsCalcite", "IsAragonite", "IsDolomite", "IsGypse", "pCO2 éq.[atm]"};

/// The description columns the unique key of format a replaces.
constexpr std::array<std::string_view, 4> key_columns = {"n", "Nom", "Libellé", "Date"};

bool marked(const std::vector<bool>& marks, int column) {
    return column >= 0 && static_cast<std::size_t>(column) < marks.size() &&
           marks[static_cast<std::size_t>(column)];
}

void mark_range(const AnalysisTable& table, std::vector<bool>& marks, std::string_view from,
                std::string_view to) {
    const int first = table.find_column(from);
    const int last = table.find_column(to);
    for (int c = first; first >= 0 && c <= last; ++c) {
        marks[static_cast<std::size_t>(c)] = true;
    }
}

std::string joined(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        line += (i > 0 ? "\t" : "") + fields[i];
    }
    return line;
}

/// The grid rows and the columns an export reads, and whether it writes the header row.
struct Extent {
    std::vector<int> rows;
    std::vector<int> columns;
    bool header = false;
};

Extent extent(const AnalysisTable& table, const OptionsExport& options) {
    Extent e;
    const bool format_a = options.r && options.r->format == FormatR::a;
    const auto keep = [&](int column) {
        return !format_a || std::ranges::find(key_columns, ote_espaces(table.header(column))) ==
                                key_columns.end();
    };
    if (options.lignes == ChoixLignes::selection ||
        options.lignes == ChoixLignes::selection_avec_nom) {
        const PlageSelection& s = options.selection;
        const bool with_name = options.lignes == ChoixLignes::selection_avec_nom;
        e.header = with_name || s.haut <= 0;
        for (int row = std::max(1, s.haut); row <= std::min(s.bas, table.analysis_count()); ++row) {
            e.rows.push_back(row);
        }
        for (int c = 0; with_name && c < 2; ++c) {
            if ((c < s.gauche || c > s.droite) && keep(c)) {
                e.columns.push_back(c);
            }
        }
        for (int c = std::max(0, s.gauche); c <= std::min(s.droite, table.column_count() - 1);
             ++c) {
            if (keep(c)) {
                e.columns.push_back(c);
            }
        }
        return e;
    }
    e.header = !options.sans_intitule;
    for (int row = 1; row <= table.analysis_count(); ++row) {
        e.rows.push_back(row);
    }
    const std::vector<bool> usual = options.lignes == ChoixLignes::colonnes_usuelles
                                        ? coches_colonnes_usuelles(table)
                                        : options.coches;
    for (int c = 0; c < table.column_count(); ++c) {
        if ((options.lignes == ChoixLignes::tableau_entier || marked(usual, c)) && keep(c)) {
            e.columns.push_back(c);
        }
    }
    return e;
}

/// A value as the spreadsheet reads it: numbers with the system's decimal mark.
std::string for_spreadsheet(const std::string& value) {
    return read_value(value).state == ValueState::absent ? value : separateur_local(value);
}

class Writer {
public:
    Writer(const AnalysisTable& table, const SpeciesTable& species, const OptionsExport& options,
           const std::vector<std::string>& legends)
        : table_(table), species_(species), options_(options), legends_(legends),
          groupe_(table.find_column("Groupe")) {}

    std::vector<std::string> header(const std::vector<int>& columns) const {
        std::vector<std::string> fields;
        for (const int c : columns) {
            const std::string name = ote_espaces(table_.header(c));
            if (!colonne_ion_export(table_, c)) {
                fields.push_back(name);
                continue;
            }
            fields.push_back(name + "[" + libelle_unite(options_.valeur, name) + "]");
            if (options_.valeur == ChoixValeur::mg_l_et_meq_l) {
                fields.push_back(name + "[meq/L]");
            }
        }
        if (options_.r) {
            std::ranges::transform(fields, fields.begin(), intitule_r);
        }
        return fields;
    }

    std::vector<std::string> analysis(int row, const std::vector<int>& columns) const {
        std::vector<std::string> fields;
        for (const int c : columns) {
            const std::string_view cell = table_.cell(row, c);
            if (colonne_ion_export(table_, c)) {
                fields.push_back(valeur_ion(cell, table_.header(c), options_.valeur, species_));
                if (options_.valeur == ChoixValeur::mg_l_et_meq_l) {
                    fields.push_back(champ_cellule(cell, 2));
                }
            } else if (c == groupe_ && options_.r && options_.r->legendes_groupes) {
                fields.push_back(legend(cell));
            } else {
                fields.push_back(valeur_champ(cell, champ_choisi(options_.valeur)));
            }
        }
        for (auto& field : fields) {
            field = options_.r ? valeur_r(field, options_.r->cle.manquant) : for_spreadsheet(field);
        }
        return fields;
    }

private:
    std::string legend(std::string_view cell) const {
        const auto group = entier_cellule(cell);
        if (group && *group >= 1 && static_cast<std::size_t>(*group) < legends_.size() &&
            !ote_espaces(legends_[static_cast<std::size_t>(*group)]).empty()) {
            return ote_espaces(legends_[static_cast<std::size_t>(*group)]);
        }
        return std::string(cell);
    }

    const AnalysisTable& table_;
    const SpeciesTable& species_;
    const OptionsExport& options_;
    const std::vector<std::string>& legends_;
    int groupe_;
};

} // namespace

std::vector<bool> coches_colonnes_usuelles(const AnalysisTable& table) {
    std::vector<bool> marks(static_cast<std::size_t>(table.column_count()), false);
    for (int c = 0; c < std::min(3, table.column_count()); ++c) {
        marks[static_cast<std::size_t>(c)] = true;
    }
    mark_range(table, marks, "Ca", "SiO2");
    mark_range(table, marks, "TDS", "Débit");
    for (const auto header : saturation_columns) {
        if (const int c = table.find_column(header); c >= 0) {
            marks[static_cast<std::size_t>(c)] = true;
        }
    }
    return marks;
}

bool forcer_coches_format_a(const AnalysisTable& table, std::vector<bool>& coches) {
    coches.resize(std::max(coches.size(), static_cast<std::size_t>(table.column_count())), false);
    bool changed = false;
    for (const auto header : key_columns) {
        const int c = table.find_column(header);
        const bool wanted = header == "Nom";
        if (c >= 0 && coches[static_cast<std::size_t>(c)] != wanted) {
            coches[static_cast<std::size_t>(c)] = wanted;
            changed = true;
        }
    }
    return changed;
}

ExportTexte exporter_tableau(const AnalysisTable& table, const SpeciesTable& species,
                             const OptionsExport& options,
                             const std::vector<std::string>& legendes) {
    ExportTexte result;
    if (options.lignes == ChoixLignes::modele_balance ||
        options.lignes == ChoixLignes::modele_balance_sans_titre) {
        result.lignes = exporter_modele_balance(table, species, options.valeur,
                                                options.lignes == ChoixLignes::modele_balance);
        return result;
    }
    const Extent e = extent(table, options);
    const Writer writer(table, species, options, legendes);
    const bool format_a = options.r && options.r->format == FormatR::a;
    if (e.header) {
        result.lignes.push_back(joined(writer.header(e.columns)));
    }
    std::unordered_set<std::string> keys;
    for (const int row : e.rows) {
        std::vector<std::string> fields = writer.analysis(row, e.columns);
        if (format_a) {
            std::string key = cle_unique(table, row, options.r->cle);
            if (!keys.insert(key).second) {
                if (result.doublons++ == 0) {
                    result.premier_doublon = key;
                }
            }
            fields.insert(fields.begin(), std::move(key));
        }
        result.lignes.push_back(joined(fields));
    }
    return result;
}

} // namespace velaqua
