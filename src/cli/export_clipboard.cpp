// The spreadsheet, R and balance layouts of "presse_papier.txt" from the command line.
#include "cli/export_clipboard.hpp"

#include "base/diagnostics.hpp"
#include "base/text_file.hpp"
#include "cli/commands.hpp"
#include "session/r_run.hpp"
#include "table/analysis_table.hpp"

#include <iostream>
#include <map>

namespace velaqua::cli {

namespace {

const std::map<std::string, ChoixValeur>& value_names() {
    static const std::map<std::string, ChoixValeur> names = {
        {"mg", ChoixValeur::mg_l},
        {"meq", ChoixValeur::meq_l},
        {"activity-coefficient", ChoixValeur::coef_activite},
        {"activity", ChoixValeur::activite},
        {"fc", ChoixValeur::facteur_concentration},
        {"mg+meq", ChoixValeur::mg_l_et_meq_l},
        {"mmol", ChoixValeur::mmol_l}};
    return names;
}

const std::map<std::string, IndexUnique>& index_names() {
    static const std::map<std::string, IndexUnique> names = {
        {"nom", IndexUnique::nom},
        {"nom+date", IndexUnique::nom_date},
        {"nom+libelle", IndexUnique::nom_libelle},
        {"nom+n", IndexUnique::nom_n},
        {"n+nom", IndexUnique::n_nom},
        {"n", IndexUnique::n},
        {"libelle", IndexUnique::libelle}};
    return names;
}

template <class Map> std::vector<std::string> keys(const Map& map) {
    std::vector<std::string> names;
    names.reserve(map.size());
    for (const auto& [name, value] : map) {
        names.push_back(name);
    }
    return names;
}

} // namespace

void add_clipboard_export_options(CLI::App& command, ClipboardExportArguments& a) {
    command.add_option("--values", a.values, "Which value of the ion cells")
        ->check(CLI::IsMember(keys(value_names())))
        ->default_val("mg");
    command
        .add_option("--columns", a.columns,
                    "Only these columns, comma-separated (default: every column)")
        ->delimiter(',');
    command.add_flag("--usual-columns", a.usual_columns,
                     "Only n, Nom, Libellé, the ions Ca..SiO2, TDS..Débit and the saturation "
                     "indices");
    command.add_flag("--no-header", a.no_header,
                     "No header line (balance: the layout without titles)");
    command.add_option("--index", a.index, "R format a: what the unique key of a row is made of")
        ->check(CLI::IsMember(keys(index_names())))
        ->default_val(a.index);
    command.add_option("--join", a.join, "R format a: the text joining the parts of the key")
        ->default_val(a.join);
    command.add_option("--missing", a.missing, "R: the text of a missing value")
        ->default_val(a.missing);
    command.add_flag("--group-legends", a.group_legends,
                     "R: the group's legend in place of its number (always with r-c)");
}

ExportChoices clipboard_choices(const AnalysisTable& table, const std::string& layout,
                                const ClipboardExportArguments& a) {
    ExportChoices choices;
    OptionsExport& o = choices.options;
    o.valeur = value_names().at(a.values);
    o.sans_intitule = a.no_header;
    if (layout == "balance") {
        o.lignes =
            a.no_header ? ChoixLignes::modele_balance_sans_titre : ChoixLignes::modele_balance;
        return choices;
    }
    o.lignes = a.usual_columns     ? ChoixLignes::colonnes_usuelles
               : a.columns.empty() ? ChoixLignes::tableau_entier
                                   : ChoixLignes::cases_cochees;
    o.coches.assign(static_cast<std::size_t>(table.column_count()), false);
    for (const auto& column : a.columns) {
        const int c = table.find_column(column);
        if (c < 0) {
            choices.error = "--columns: the table has no column \"" + column + "\"";
            return choices;
        }
        o.coches[static_cast<std::size_t>(c)] = true;
    }
    if (layout.starts_with("r-")) {
        OptionsR r;
        r.format = layout == "r-a" ? FormatR::a : layout == "r-b" ? FormatR::b : FormatR::c;
        r.cle = {index_names().at(a.index), a.join, a.missing};
        r.legendes_groupes = r.format == FormatR::c || a.group_legends;
        o.r = r;
    }
    return choices;
}

int run_clipboard_export(const std::string& input, const std::string& output,
                         const std::string& layout, bool no_calc, const InputArguments& reading,
                         const ClipboardExportArguments& arguments) {
    Diagnostics diagnostics;
    int status = exit_done;
    {
        DiagnosticScope scope(diagnostics);
        Session session = new_session();
        const OpenResult loaded =
            read_input_file(input, session, reading,
                            no_calc ? std::nullopt : std::optional(settings_calculation(session)));
        if (!loaded.file.lu) {
            status = exit_refused;
        } else if (const ExportChoices choices =
                       clipboard_choices(session.table(), layout, arguments);
                   !choices.error.empty()) {
            report_diagnostic(Severity::error, choices.error);
            status = exit_usage;
        } else {
            const ExportTexte text = exporter_tableau(session.table(), session.species(),
                                                      choices.options, legendes_groupes(session));
            if (const auto error = write_text_file_atomic(output, text.lignes)) {
                report_diagnostic(Severity::error, *error);
                status = exit_refused;
            } else {
                std::cout << output << ": " << text.lignes.size() << " lines\n";
                if (text.doublons > 0) {
                    report_diagnostic(
                        Severity::warning,
                        " pca et hcpc.FactomineR ne supportent pas les doublons dans la première "
                        "colonne, " +
                            std::to_string(text.doublons) +
                            " doublon(s) détecté , choisir un index unique (<" +
                            text.premier_doublon + ">)");
                }
            }
        }
    }
    if (status == exit_done && diagnostics.has_errors()) {
        status = exit_refused;
    }
    diagnostics.flush(default_sink(), "export");
    return status;
}

} // namespace velaqua::cli
