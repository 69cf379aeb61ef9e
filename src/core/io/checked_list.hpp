#pragma once

// The parameter list of the clustering window ("liste-cochée-CHD.dls"), shared with the
// column selection of the main window: a number, the column count C, the row count R, then R
// lines of a C-column grid in comma text. Row 0 holds column headers, row 1 "x" under every
// chosen one.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velaqua {

inline constexpr std::string_view fichier_liste_classification = "liste-cochée-CHD.dls";

struct CheckedList {
    std::vector<std::string> headers;
    std::vector<bool> checked;
    /// The value choice of the export the list was saved from (line 1 of the file).
    int valeur = 0;

    /// The chosen headers, in list order.
    [[nodiscard]] std::vector<std::string> choisis() const;
};

/// One line of comma text: items split at commas outside double quotes; a quoted item keeps
/// its commas and spaces, "" inside it stands for one quote; unquoted items are trimmed.
std::vector<std::string> lire_texte_virgules(std::string_view line);
std::string texte_virgules(const std::vector<std::string>& items);

/// Reads the list from its text. Whatever the counts say, only the lines present are read;
/// a malformed file gives the headers it has, none chosen.
CheckedList lire_liste_cochee_texte(std::string_view text);
std::string texte_liste_cochee(const CheckedList& list);

/// The list file; nothing when it cannot be read.
std::optional<CheckedList> lire_liste_cochee(const std::filesystem::path& path);

} // namespace velaqua
