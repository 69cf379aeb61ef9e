#pragma once

#include "io/parameter_file.hpp"
#include "table/text_fields.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace velaqua {

/// Every setting of the settings file, typed.
struct Parametres {
    double coef_085_TDS_EC = 0.85;
    double limite_correction_TDS = 20;
    double balance_limite_correction = 5;
    double floutage_gaussien = 20;
    double floutage_balance = 5;
    double tritium_C0 = 8.1;
    Date date_reference_3H{1960, 12, 1};
    double demi_vie_3H = 12.32;
    int n_col_lointaine = 50;
    bool feuille1_only = false;
    bool quit_direct = false;
    bool aide_flottante = false;
    bool ne_pas_vider_groupe = false;
    bool calcul_facteur_concentration = false;
    bool TDS_sans_SiO2 = false;
    std::string librairie = "librairie OpenLibreOffice";
    std::string langage = "Velaqua_lng.fr.txt";
    bool options_minimum = false;
    std::string tableur = "OpenLibreOffice";
    std::string repertoire_presse_papier;
    std::string rep_vlq;
    std::string rep_xls;
    std::string rep_image;
    std::string f_mul = "1";
    std::string f_div = "1";
    /// "Spéciation": "ions libres" or "association d'ions".
    std::string speciation = "ions libres";
};

/// The keys in the order they are read at start-up, with the defaults written for a missing
/// key. Directory keys default to the data directory.
std::vector<ParametreParDefaut> parametres_par_defaut();

/// Reads every key in order (appending the missing ones with their defaults) into a typed set.
/// A language whose file is missing falls back to French; a clipboard directory that does not
/// exist falls back to the data directory.
Parametres lire_parametres(const std::filesystem::path& file);

/// Stores the keys written when the program quits, in their order.
void ecrire_parametres_quitter(const std::filesystem::path& file, const Parametres& p);

/// The folder of an image just exported becomes the last image folder ("rep_image"), in the
/// settings and at once in the parameter file, where the next export dialog starts.
Outcome noter_rep_image(const std::filesystem::path& file, Parametres& p, std::string dossier);

/// Text-only mode: "tableur" names neither "OpenLibreOffice" nor "Excel", so no workbook is
/// opened.
bool texte_seul(const Parametres& p);

/// The settings file of the data directory.
std::filesystem::path chemin_parametres();

} // namespace velaqua
