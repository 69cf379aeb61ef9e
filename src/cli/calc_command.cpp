// velaqua calc: runs the calculation pass over a table of analyses and writes the completed
// table, with the options of the main window's calculation controls.
#include "base/diagnostics.hpp"
#include "base/paths.hpp"
#include "chem/calculation_pass.hpp"
#include "chem/constants_database.hpp"
#include "cli/commands.hpp"
#include "cli/input_file.hpp"
#include "io/calculation_settings.hpp"
#include "io/language.hpp"
#include "io/settings.hpp"
#include "table/numbers.hpp"
#include "table/standard_columns.hpp"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

namespace velaqua::cli {

namespace {

struct CalcArguments {
    std::string input;
    std::string output;
    std::string model = "wateq";
    std::string balance = "with-h";
    double temperature = 25;
    bool tds_without_sio2 = false;
    std::string hco3 = "keep";
    std::string al = "keep";
    std::vector<std::string> correction_factors;
    bool bca = false;
    std::optional<double> bca_coef, bca_limit, bca_balance_limit, bca_tds_blur, bca_balance_blur;
    bool bca_regroup = false;
    bool bca_groups_2_and_3 = false;
    bool concentration_factor = false;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> speciation;
    int threads = 0;
    InputArguments reading;
};

/// A bar on standard error, redrawn in place; only used when standard error is a terminal.
class ProgressBar {
public:
    void operator()(int row, int count) {
        constexpr int width = 40;
        const int filled = count > 0 ? row * width / count : width;
        std::cerr << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
                  << std::string(static_cast<std::size_t>(width - filled), ' ') << "] "
                  << (count > 0 ? row * 100 / count : 100) << " %  " << row << "/" << count
                  << std::flush;
        drawn_ = true;
    }
    void finish() const {
        if (drawn_) {
            std::cerr << '\n';
        }
    }

private:
    bool drawn_ = false;
};

CalculationOptions options_from(const CalcArguments& a, const Parametres& settings) {
    static const std::map<std::string, ModeleActivite> models{
        {"wateq", ModeleActivite::wateq_debye_huckel},
        {"dh-simple", ModeleActivite::debye_huckel_simple},
        {"dh", ModeleActivite::debye_huckel},
        {"guntelberg", ModeleActivite::guntelberg},
        {"davies", ModeleActivite::davies}};
    static const std::map<std::string, ChoixHco3> hco3{{"equal-h", ChoixHco3::egal_h},
                                                       {"ka1-co2", ChoixHco3::ka1_co2_sur_h},
                                                       {"keep", ChoixHco3::ne_pas_modifier},
                                                       {"zero", ChoixHco3::zero},
                                                       {"zero-balance", ChoixHco3::balance_nulle}};
    static const std::map<std::string, ChoixAl> al{{"equal-h", ChoixAl::egal_h},
                                                   {"4h", ChoixAl::quatre_h},
                                                   {"keep", ChoixAl::ne_pas_modifier},
                                                   {"zero", ChoixAl::zero}};
    CalculationOptions o = options_depuis_parametres(settings);
    o.modele = models.at(a.model);
    o.mode_balance = a.balance == "without-h" ? ModeBalance::sans_h : ModeBalance::avec_h;
    o.temperature_defaut = a.temperature;
    o.tds_sans_sio2 = o.tds_sans_sio2 || a.tds_without_sio2;
    o.choix_hco3 = hco3.at(a.hco3);
    o.calcul_al = a.al != "keep";
    o.choix_al = al.at(a.al);
    o.facteurs_correctifs = !a.correction_factors.empty();
    for (const auto& item : a.correction_factors) {
        const auto equals = item.find('=');
        o.facteurs[item.substr(0, equals)] = lire_nombre(item.substr(equals + 1));
    }
    o.correction_bca = a.bca;
    o.bca.coef_tds_ec = a.bca_coef.value_or(o.bca.coef_tds_ec);
    o.bca.limite_tds = a.bca_limit.value_or(o.bca.limite_tds);
    o.bca.balance_limite = a.bca_balance_limit.value_or(o.bca.balance_limite);
    o.bca.floutage_gaussien = a.bca_tds_blur.value_or(o.bca.floutage_gaussien);
    o.bca.floutage_balance = a.bca_balance_blur.value_or(o.bca.floutage_balance);
    o.bca_reaffecter_groupes = a.bca_regroup;
    o.bca_groupes_2_et_3 = a.bca_groups_2_and_3;
    o.graine = a.seed.value_or(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    o.facteur_concentration = o.facteur_concentration || a.concentration_factor;
    o.threads = a.threads;
    if (a.speciation) {
        o.speciation = *a.speciation == "association" ? ModeleSpeciation::association_ions
                                                      : ModeleSpeciation::ions_libres;
    }
    return o;
}

std::string percent(double x) {
    const auto rounded = checked_round(x);
    return rounded ? std::to_string(*rounded) + " %" : std::string("- %");
}

void print_speciation(const CalculationSummary& summary) {
    const int n = summary.speciation_analyses;
    const auto failed = summary.lignes_speciation_echouee.size();
    std::cout << "ion-association speciation: " << n - static_cast<int>(failed) << " converged, "
              << failed << " without a result, " << std::setprecision(1)
              << static_cast<double>(summary.speciation_iterations) / n
              << " iterations per analysis\n";
}

int run_calc(const CalcArguments& a) {
    Diagnostics diagnostics;
    int status = exit_done;
    {
        DiagnosticScope scope(diagnostics);
        Session session = new_session();
        const auto read_start = std::chrono::steady_clock::now();
        if (!read_input_file(a.input, session, a.reading, std::nullopt).file.lu) {
            diagnostics.flush(default_sink(), "calc");
            return exit_refused;
        }
        CalculationOptions options = options_from(a, session.settings());
        options.apres_lecture = true;
        options.secondes_lecture =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - read_start).count();

        ProgressBar bar;
        ProgressCallback progress;
        if (isatty(STDERR_FILENO) != 0) {
            progress = std::ref(bar);
        }
        const CalculationSummary summary = session.calculate(options, progress);
        bar.finish();

        const int n = summary.analyses;
        std::cout << "analyses: " << n << '\n';
        if (summary.ran) {
            std::cout << "balance: mean " << percent(summary.balance_moyenne);
            if (summary.balance_max >= summary.balance_min) {
                std::cout << ", from " << percent(summary.balance_min) << " to "
                          << percent(summary.balance_max) << " (range "
                          << percent(summary.balance_max - summary.balance_min) << ")";
            }
            if (summary.cc_max >= summary.cc_min) {
                std::cout << "\nconductivity deviation cC%: mean " << percent(summary.cc_moyenne)
                          << ", from " << percent(summary.cc_min) << " to "
                          << percent(summary.cc_max) << " (range "
                          << percent(summary.cc_max - summary.cc_min) << ")";
            } else {
                std::cout << "\nconductivity deviation cC%: no measured conductivity (c25°C)";
            }
            std::cout << "\ncalculation: " << std::fixed << std::setprecision(3) << summary.secondes
                      << " s";
            if (summary.secondes > 0) {
                std::cout << " (" << std::lround(n / summary.secondes) << " analyses/s)";
            }
            std::cout << '\n';
            if (options.correction_bca) {
                std::cout << "BCa noise seed: " << options.graine << '\n';
            }
            if (summary.speciation_analyses > 0) {
                print_speciation(summary);
            }
        }
        if (!a.output.empty()) {
            if (const auto failure = session.save(a.output)) {
                std::cerr << "velaqua calc: " << *failure << '\n';
                status = exit_refused;
            } else {
                std::cout << "written: " << a.output << '\n';
            }
        }
    }
    diagnostics.flush(default_sink(), "calc");
    return status;
}

} // namespace

void add_calc_command(CLI::App& app, int& exit_status) {
    auto args = std::make_shared<CalcArguments>();
    auto* command = app.add_subcommand(
        "calc", "Complete every analysis of a table (balance, solids, activities, saturation, "
                "conductivity, isotopes) and write the completed table");
    command
        ->add_option("input", args->input,
                     "Table of analyses (.vlq, .txt, .csv, .tsv, .xlsx, .ods, .xls)")
        ->required();
    command->add_option("-o,--output", args->output,
                        "Completed table: .vlq, or tab-separated UTF-8 text for any other "
                        "extension");
    add_input_options(*command, args->reading);
    command->add_option("--model", args->model, "Activity model (\"Approximation\")")
        ->check(CLI::IsMember({"wateq", "dh", "dh-simple", "guntelberg", "davies"}))
        ->capture_default_str();
    command->add_option("--balance", args->balance, "H3O+ and OH- in the balance or not")
        ->check(CLI::IsMember({"with-h", "without-h"}))
        ->capture_default_str();
    command
        ->add_option("--temperature", args->temperature,
                     "Default temperature (°C) and reference of the calculated conductivity")
        ->capture_default_str();
    command->add_flag("--tds-without-sio2", args->tds_without_sio2,
                      "Leave SiO2 out of the ion sums (\"TDS sans SiO2\")");
    command->add_option("--hco3", args->hco3, "HCO3 replacement (\"calcul de HCO3\")")
        ->check(CLI::IsMember({"equal-h", "ka1-co2", "keep", "zero", "zero-balance"}))
        ->capture_default_str();
    command->add_option("--al", args->al, "Al 3+ replacement (\"calcul de Al 3+\")")
        ->check(CLI::IsMember({"equal-h", "4h", "keep", "zero"}))
        ->capture_default_str();
    command
        ->add_option("--correction-factors", args->correction_factors,
                     "Per-ion factors (\"Facteurs correctifs\"), e.g. Ca=1.02 Mg=0.97")
        ->delimiter(',');
    command->add_flag("--bca", args->bca, "BCa precipitation correction");
    command->add_option("--bca-coef", args->bca_coef, "TDS = coef x EC (default from settings)");
    command->add_option("--bca-limit", args->bca_limit, "TDS correction limit +- (mg/L)");
    command->add_option("--bca-balance-limit", args->bca_balance_limit, "Balance limit (%)");
    command->add_option("--bca-tds-blur", args->bca_tds_blur, "Modelled TDS uncertainty (mg/L)");
    command->add_option("--bca-balance-blur", args->bca_balance_blur,
                        "Modelled balance uncertainty (%)");
    command->add_flag("--bca-regroup", args->bca_regroup,
                      "Write the BCa class into \"Groupe\" (\"Réaffecter tous les Groupes\")");
    command->add_flag("--bca-groups-2-3", args->bca_groups_2_and_3,
                      "Correct groups 2 and 3, not group 2 only");
    command->add_flag("--concentration-factor", args->concentration_factor,
                      "Append the concentration factor to the ion cells");
    command
        ->add_option("--speciation", args->speciation,
                     "Activities of the free ions (default from the settings, \"ions libres\") "
                     "or of the ion-association model, with the saturation indices of 16 "
                     "minerals (\"association d'ions\")")
        ->check(CLI::IsMember({"free-ions", "association"}));
    command
        ->add_option("--threads", args->threads,
                     "Threads the calculation may use (0: one per processor); the results do "
                     "not depend on it")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    command->add_option("--seed", args->seed,
                        "Seed of the BCa noise, to repeat a run exactly (default: the clock)");
    command->callback([args, &exit_status] { exit_status = run_calc(*args); });
}

} // namespace velaqua::cli
