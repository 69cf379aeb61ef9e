#pragma once

#include "base/diagnostics.hpp"
#include "io/correspondence_file.hpp"
#include "io/unit_conversion.hpp"
#include "io/workbook/workbook.hpp"
#include "table/analysis_table.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velaqua {

/// The questions and the feedback of a workbook import. The desktop program shows dialogs and
/// a progress label; the command line answers from its options. Every default lets the
/// import go on without asking.
class ImportInteraction {
public:
    virtual ~ImportInteraction() = default;
    /// A Yes/No confirmation (the name header found through "NAME", the guessed name column).
    virtual bool confirmer(const std::string& /*titre*/, const std::string& /*texte*/) {
        return true;
    }
    /// More than 50 analyses: true keeps emptying the group of analyses with a blank major
    /// ion, false ticks "ne_pas_vider_groupe".
    virtual bool vider_groupes(const std::string& /*titre*/, const std::string& /*texte*/) {
        return true;
    }
    /// The table is not empty: true replaces it, false appends the workbook's analyses.
    virtual bool remplacer_tableau(const std::string& /*titre*/, const std::string& /*texte*/) {
        return true;
    }
    /// Polled after every row: true stops the import, keeping the analyses read so far.
    virtual bool interrompre() { return false; }
    virtual void progression(const std::string& /*texte*/) {}
};

/// A value as read from the sheet and its table column, converted to mg/L from the import
/// unit (the text import's `convertir_unite`); none leaves every value as read.
using ConvertisseurUnite =
    std::function<std::string(std::string_view valeur, std::string_view colonne)>;

/// The conversion of the values of a table's columns from `unite` to mg/L with the species
/// data (the text import's rule); none for mg/L.
ConvertisseurUnite convertisseur_unite(const AnalysisTable& table, ImportUnit unite,
                                       SpeciesLookup especes);

/// Whether a file name is one the workbook import reads (".xlsx", ".xls", ".ods", any case).
bool est_fichier_classeur(const std::string& path);

/// The sheet chooser's fields and the settings an import reads.
struct OptionsClasseur {
    int feuille = 1;         ///< sheet number, from 1
    std::string filtre_noms; ///< "Filtrer les Noms ( -FV exclu FV)"
    std::string du_numero;   ///< "du n°", blank for the first analysis
    std::string au_numero;   ///< "au n°", blank for no limit
    bool ne_pas_vider_groupe = false;
    int n_col_lointaine = 50;
    ConvertisseurUnite convertir;
};

inline constexpr int max_analyses_classeur = 10496;
/// An appended workbook stops when the table holds this many analyses.
inline constexpr int max_analyses_ajout = 10500;
/// Reading stops after this many consecutive rows without a usable name.
inline constexpr int lignes_vides_max = 91;

/// What an import leaves besides the table, for the windows to show.
struct ResultatClasseur {
    bool importe = false;            ///< analyses were read
    bool entete_trouve = true;       ///< false: the sheet chooser should open
    int analyses = 0;                ///< analyses added by this workbook
    std::vector<int> lignes_feuille; ///< sheet row of each added analysis
    std::optional<std::string> lieu; ///< the place title from the "Lieu" cell
    /// Legend names of groups 1..30 found under the "Groupe" column (blank for none).
    std::vector<std::string> legendes;
    bool ne_pas_vider_groupe = false; ///< the setting after the import (the user may tick it)
    bool reinitialiser_etiquettes_xy = false;
    /// The workbook went into an empty table: the precipitation (BCa) correction is to be
    /// switched off before the pass.
    bool couper_correction_precipitation = false;
};

/// The workbook currently open for an import, read whole into memory; the cell access of the
/// import goes through it. There is no office suite to start or stop and no working copy to
/// make: the file is only read.
class Classeur {
public:
    /// Reads the workbook and selects sheet `feuille` (from 1). False with a message in
    /// `erreur` when the file cannot be read or has no such sheet.
    bool ouvrir_classeur(const std::filesystem::path& path, int feuille, std::string& erreur);
    /// Uses a workbook already read (tests, the sheet chooser's second pass).
    bool ouvrir_classeur(Workbook workbook, std::filesystem::path path, int feuille,
                         std::string& erreur);
    /// The cell as the suite shows it; "???" when no workbook is open.
    [[nodiscard]] std::string lire_cellule(int ligne, int colonne) const;
    /// Changes the in-memory copy only; the file is never written.
    void ecrire_cellule(int ligne, int colonne, std::string texte);
    void fermer_classeur();

    [[nodiscard]] bool ouvert() const { return workbook_.has_value(); }
    [[nodiscard]] const Worksheet* feuille() const;
    [[nodiscard]] std::vector<std::string> noms_feuilles() const;
    [[nodiscard]] const std::filesystem::path& chemin() const { return path_; }

private:
    std::optional<Workbook> workbook_;
    std::filesystem::path path_;
    int feuille_ = 1;
};

/// The first rows of every sheet, for the sheet chooser's preview.
struct ApercuFeuille {
    std::string nom;
    int lignes = 0;
    int colonnes = 0;
    std::vector<std::vector<std::string>> premieres_lignes;
};
std::vector<ApercuFeuille> apercu_classeur(const Workbook& workbook, int lignes = 20,
                                           int colonnes = 30);

/// The error log "erreur_log.txt": its heading, then one line per analysis whose group was
/// emptied because a major ion was blank.
class JournalImport {
public:
    /// Starts a new log (the first file of a series).
    void commencer(const std::filesystem::path& path);
    void ajouter(int ligne, std::string_view colonne);
    /// Writes the file; true when it holds errors (the caller then shows it).
    bool terminer();
    [[nodiscard]] int erreurs() const { return erreurs_; }
    [[nodiscard]] const std::filesystem::path& chemin() const { return path_; }

private:
    std::filesystem::path path_;
    std::vector<std::string> lignes_;
    int erreurs_ = 0;
};

/// Full import of the open sheet into the table, which is emptied first.
ResultatClasseur importer_classeur(AnalysisTable& table, const Worksheet& feuille,
                                   OptionsClasseur& options, const Correspondance& correspondance,
                                   JournalImport& journal, ImportInteraction& interaction,
                                   Diagnostics& diagnostics);

/// Appends the sheet's analyses to the table, in group `groupe` unless it has a "Groupe"
/// column.
ResultatClasseur ajouter_classeur(AnalysisTable& table, const Worksheet& feuille, int groupe,
                                  OptionsClasseur& options, const Correspondance& correspondance,
                                  JournalImport& journal, ImportInteraction& interaction,
                                  Diagnostics& diagnostics);

/// One workbook of a series of `nombre_fichiers` (file `indice_fichier`, from 1): opens it,
/// replaces or appends as the table and the position in the series ask, and closes it
/// unless the sheet chooser must stay on it. The first file starts the log; the last one
/// writes it. The table changes only when analyses were imported: a refused or cancelled
/// workbook leaves it as it was.
ResultatClasseur traite_xls_no_afchoix_nbfic(AnalysisTable& table, Classeur& classeur,
                                             std::string chemin, int indice_fichier,
                                             int nombre_fichiers, OptionsClasseur& options,
                                             JournalImport& journal, ImportInteraction& interaction,
                                             Diagnostics& diagnostics);

/// What a series of workbooks leaves: the legends of groups 1..30 (the first file's "Groupe"
/// legends, then each file's name for a group still without one) and the folder of the last
/// file (the new "rep_xls" and "rep_vlq").
struct ResultatSerie {
    int fichiers_importes = 0;
    std::vector<std::string> legendes;
    std::filesystem::path repertoire;
    bool journal_a_afficher = false; ///< the error log holds errors: show it
    bool choisir_feuille = false;    ///< one file whose names were not found: open the chooser
    std::optional<std::string> lieu; ///< the place title of the first imported workbook
};

/// Imports the chosen workbooks in name order, the first as `importer_classeur` (or the
/// replace/append question), the others appended as groups 2, 3, ... The classeur stays open
/// only when the sheet chooser must list its sheets.
ResultatSerie importer_serie_classeurs(AnalysisTable& table, Classeur& classeur,
                                       std::vector<std::filesystem::path> chemins,
                                       OptionsClasseur& options, ImportInteraction& interaction,
                                       Diagnostics& diagnostics);

/// The clean-up of the spreadsheet processes the program started. The import reads workbooks
/// itself and never starts an office suite, so there is never one to stop; the text says so.
std::string terminer_processus_tableur();

} // namespace velaqua
