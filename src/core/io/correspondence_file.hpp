#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velaqua {

/// Name of the user-editable file listing other names of the table columns.
inline constexpr std::string_view fichier_correspondance = "Velaqua_correspondance.txt";

/// The correspondence file in memory: per line, a table column name followed by other names
/// of that column. An import loads it once, so edits take effect at the next import.
class Correspondance {
public:
    Correspondance() = default;
    /// Parses the file text: apostrophe lines and empty lines are comments; fields are
    /// separated by commas (a run of commas is one separator) and trimmed.
    explicit Correspondance(std::string_view text);

    /// Reads the file; a missing or unreadable file gives no aliases.
    static Correspondance charger(const std::filesystem::path& path);
    /// The file of the data directory.
    static Correspondance charger_defaut();

    /// True when the first line naming `cible` lists `cellule` (trimmed, upper-cased) among
    /// its other names.
    [[nodiscard]] bool est_alias(std::string_view cible, std::string_view cellule) const;

    /// The column name of the first line holding `texte` (trimmed, upper-cased) in any of its
    /// fields, the first included; `texte` itself when no line does.
    [[nodiscard]] std::string correspondance_colonne(std::string_view texte) const;

private:
    struct Line {
        std::string colonne;
        std::vector<std::string> noms_majuscules; ///< every field upper-cased, column first
    };
    std::vector<Line> lines_;
};

} // namespace velaqua
