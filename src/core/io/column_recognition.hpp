#pragma once

#include "io/correspondence_file.hpp"
#include "io/sheet.hpp"

#include <string>
#include <string_view>

namespace velaqua {

/// A header cell of a sheet (1-based row and column).
struct CellPosition {
    int row = 0;
    int column = 0;
    friend bool operator==(const CellPosition&, const CellPosition&) = default;
};

/// What one import's recognition carries from header to header.
struct RecognitionContext {
    const Correspondance* correspondance = nullptr; ///< aliases; none when null
    /// 1000 when the recognised conductivity header reads in millisiemens, 1 otherwise;
    /// the caller resets it before searching the conductivity column.
    double facteur_conductivite = 1;
    /// The header row holds a "LIBELL…" cell (see detecter_presence_libelle).
    bool presence_libelle = false;
};

/// Where the header row and the sample-name column of a sheet are, and whether the user
/// should confirm it.
struct HeaderSearch {
    CellPosition position{-1, 255}; ///< row -1 when absent
    /// The name cell holds "NAME" but not "NOM": the user confirms with
    /// message_confirmation_nom before the import goes on.
    bool confirmer = false;
    [[nodiscard]] bool trouve() const { return position.row >= 1; }
};

/// Searches a header text, column by column (column 1 rows 1..40, then column 2, ...) over
/// columns 1..255 and rows 1..40 (1..5 and 1..5 for "LIEU"): the first cell whose upper-cased
/// text contains it. For "NOM" a cell also matches when it contains "NAME" but not
/// "SAMPLESITENAME", or begins with "SAMPLE" or "CODE".
HeaderSearch chercher_intitule(const Sheet& sheet, std::string_view texte);

/// The question shown when the name header was found through "NAME".
std::string message_confirmation_nom(const Sheet& sheet, CellPosition position);

/// The column (1..12) that most likely holds the sample names when no header names them:
/// over rows ligne_mg..ligne_mg+9, the column whose upper-cased texts have the greatest sum
/// of character codes of letters and symbols ("-", "/" or code 58 and above); the leftmost
/// wins a tie.
int deviner_colonne_nom(const Sheet& sheet, int ligne_mg);

/// The question shown after deviner_colonne_nom.
std::string message_colonne_nom_devinee(int ligne_mg, int colonne);

/// Rewrites a header cell text into `cible` when it stands for that table column (a
/// recognised conductivity header in millisiemens also sets the context's factor). An empty
/// result means the cell is refused for this target; any other text means "not this one".
void reconnaitre_intitule(std::string& cellule, std::string_view cible, RecognitionContext& ctx);

/// Whether the cell stands for the target column.
bool intitule_reconnu(std::string_view cellule, std::string_view cible, RecognitionContext& ctx);

/// The header cell of a target column: rows ligne_debut..ligne_max, columns 1..255; (0, 0)
/// when absent. With `second`, a header whose cell below is blank gives way to a later
/// matching header of the same row.
CellPosition chercher_colonne(const Sheet& sheet, std::string_view cible, int ligne_debut,
                              int ligne_max, bool second, RecognitionContext& ctx);

/// True when the header row holds a cell whose trimmed, upper-cased text contains "LIBELL"
/// (columns 1..254).
bool detecter_presence_libelle(const Sheet& sheet, int ligne);

/// The long French element names of laboratory reports turned into table column names
/// ("NITRATES (MG/L)" → "NO3"), then the correspondence file; otherwise the trimmed,
/// upper-cased text cut before "(" and "[".
std::string nom_long_vers_symbole(std::string_view texte, const Correspondance& correspondance);

/// Turns UTF-8 accented letters that were read as two Windows-1252 characters ("Ã©") back
/// into the letter.
std::string reparer_utf8_lu_en_ansi(std::string_view texte);

/// Rewrites the header line of a text file: "+", "-" and double quotes removed, mis-read
/// accents repaired, every field after the first trimmed, upper-cased and passed through
/// nom_long_vers_symbole. Fields are separated by tabs.
std::string normaliser_intitules_texte(std::string_view ligne,
                                       const Correspondance& correspondance);

} // namespace velaqua
