#pragma once

// The text rules of the file written for R: cleaned values and headers, and the unique row
// key that lets R's results come back to the right analyses whatever happened to the table's
// order in between.

#include <string>
#include <string_view>

namespace velaqua {

class AnalysisTable;

/// The three kinds of R file: a- principal components and clustering (first column the
/// unique key, without a title), b- the same interactively and c- distribution ridges (both
/// with every title and no key).
enum class FormatR { a, b, c };

/// What the unique key of an analysis is made of ("index UNIQUE").
enum class IndexUnique { nom = 0, nom_date, nom_libelle, nom_n, n_nom, n, libelle };

inline constexpr int nombre_index_unique = 7;

struct CleLigne {
    IndexUnique index = IndexUnique::nom;
    std::string jonction = "_";
    std::string manquant = "NA";
};

/// One value as R reads it: trimmed; blank or the missing-value text (in any case) gives the
/// missing-value text; a number gets "." as its decimal mark; apostrophes, "<" and ">" become
/// spaces (then trimmed away at the ends).
std::string valeur_r(std::string_view value, std::string_view manquant);

/// A column title as R reads it: cleaned as a value, its spaces made "_".
std::string intitule_r(std::string_view header);

/// The key of analysis `row` (1..n): its cleaned "Nom", "Date", "Libellé" and "n" combined as
/// the index asks, joined by the joining text.
std::string cle_unique(const AnalysisTable& table, int row, const CleLigne& cle);

} // namespace velaqua
