#include "io/settings.hpp"

#include "base/diagnostics.hpp"
#include "base/paths.hpp"
#include "io/parameter_file.hpp"
#include "table/numbers.hpp"

#include <cmath>
#include <system_error>

namespace velaqua {

namespace fs = std::filesystem;

std::vector<ParametreParDefaut> parametres_par_defaut() {
    const std::string directory = repertoire_programme().string() + "/";
    return {
        {"coef_085_TDS_EC", "0.85"},
        {"limite_correction_TDS", "20"},
        {"balance_limite_correction", "5"},
        {"floutage_gaussien", "20"},
        {"floutage_balance", "5"},
        {"CO", "8.1"},
        {"d3H", "1/12/1960"},
        {"T1/2", "12.32"},
        {"n_col_lointaine", "50"},
        {"Feuille1-Only", "false"},
        {"quit_direct", "false"},
        {"aide_flottante", "false"},
        {"ne_pas_vider_groupe", "false"},
        {"calcul_facteur_concentration", "false"},
        {"TDS_sans_SiO2", "false"},
        {"librairie", "librairie OpenLibreOffice"},
        {"langage", "Velaqua_lng.fr.txt"},
        {"options_minimum", "false"},
        {"tableur", "OpenLibreOffice"},
        {"repertoire_presse_papier", directory},
        {"rep_vlq", directory},
        {"rep_xls", directory},
        {"rep_image", directory},
        {"f_mul", "1"},
        {"f_div", "1"},
        {"Spéciation", "ions libres"},
    };
}

Parametres lire_parametres(const fs::path& file) {
    Parametres p;
    const std::vector<std::string> values = lire_parametres_lot(file, parametres_par_defaut());
    std::size_t i = 0;
    const auto real = [&] { return lire_nombre(values[i++]); };
    const auto boolean = [&] { return lire_bool(values[i++]); };
    const auto text = [&] { return values[i++]; };
    p.coef_085_TDS_EC = real();
    p.limite_correction_TDS = real();
    p.balance_limite_correction = real();
    p.floutage_gaussien = real();
    p.floutage_balance = real();
    p.tritium_C0 = real();
    p.date_reference_3H = lire_date(values[i++]).value_or(Date{1960, 12, 1});
    p.demi_vie_3H = real();
    p.n_col_lointaine = static_cast<int>(std::lround(real()));
    p.feuille1_only = boolean();
    p.quit_direct = boolean();
    p.aide_flottante = boolean();
    p.ne_pas_vider_groupe = boolean();
    p.calcul_facteur_concentration = boolean();
    p.TDS_sans_SiO2 = boolean();
    p.librairie = text();
    p.langage = text();
    p.options_minimum = boolean();
    p.tableur = text();
    p.repertoire_presse_papier = text();
    p.rep_vlq = text();
    p.rep_xls = text();
    p.rep_image = text();
    p.f_mul = text();
    p.f_div = text();
    p.speciation = text();

    std::error_code error;
    if (!fs::is_regular_file(resource_path(p.langage), error)) {
        p.langage = "Velaqua_lng.fr.txt";
    }
    if (!fs::is_directory(p.repertoire_presse_papier, error)) {
        p.repertoire_presse_papier = repertoire_programme().string() + "/";
    }
    return p;
}

void ecrire_parametres_quitter(const fs::path& file, const Parametres& p) {
    const std::pair<const char*, std::string> stored[] = {
        {"langage", p.langage},
        {"options_minimum", texte_bool(p.options_minimum)},
        {"aide_flottante", texte_bool(p.aide_flottante)},
        {"ne_pas_vider_groupe", texte_bool(p.ne_pas_vider_groupe)},
        {"librairie", p.librairie},
        {"tableur", p.tableur},
        {"Feuille1-Only", texte_bool(p.feuille1_only)},
        {"quit_direct", texte_bool(p.quit_direct)},
        {"TDS_sans_SiO2", texte_bool(p.TDS_sans_SiO2)},
        {"f_mul", p.f_mul},
        {"f_div", p.f_div},
        {"Spéciation", p.speciation},
        {"coef_085_TDS_EC", nombre_texte(p.coef_085_TDS_EC)},
        {"limite_correction_TDS", nombre_texte(p.limite_correction_TDS)},
        {"floutage_gaussien", nombre_texte(p.floutage_gaussien)},
        {"balance_limite_correction", nombre_texte(p.balance_limite_correction)},
        {"floutage_balance", nombre_texte(p.floutage_balance)},
    };
    for (const auto& [key, value] : stored) {
        if (const Outcome written = ecrire_parametre(file, key, value); written.failed()) {
            report_diagnostic(Severity::error, written.what());
        }
    }
}

Outcome noter_rep_image(const fs::path& file, Parametres& p, std::string dossier) {
    p.rep_image = std::move(dossier);
    return ecrire_parametre(file, "rep_image", p.rep_image);
}

bool texte_seul(const Parametres& p) {
    return p.tableur != "OpenLibreOffice" && p.tableur != "Excel";
}

fs::path chemin_parametres() {
    return data_path(std::string(fichier_parametres));
}

} // namespace velaqua
