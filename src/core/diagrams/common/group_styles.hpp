#pragma once

// The drawing style of the 30 sample groups (slot 0: samples without a group), shared by every
// diagram that draws samples as symbols, by the Stiff diagram and by the main table's "Groupe"
// cells. The style fields stay texts as the user typed them in the grid; they are read as
// numbers when a symbol is drawn.

#include "table/group_cell.hpp"
#include "table/text_fields.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace velaqua {

struct GroupSlot {
    std::string identifiant; ///< "Gr."
    std::string legende;     ///< "Légende"
    std::string affiche;     ///< "Affiche": non-blank shows the group
    std::string taille;      ///< "Taille": radius, diagram units
    std::string polygone;    ///< "Polyg.": vertices; below 3 or above 49 a circle
    std::string penche;      ///< "Penché": non-blank rotates by half a sector
    std::string plein;       ///< "Plein": non-blank paints opaque, blank in mask mode
    std::string epaisseur;   ///< "épais.": outline width, diagram units
    std::string croix;       ///< "Croix": non-blank draws a "+" through the centre
    Rgb fond;                ///< fill colour ("Fond")
    Rgb bord;                ///< border colour ("Bord")
};

/// A flag cell is set when it is not blank once trimmed.
bool drapeau(std::string_view cell);

/// The columns of the style grid, in order.
inline constexpr int colonnes_grille_styles = 10;
inline constexpr std::array<std::string_view, colonnes_grille_styles> entetes_grille_styles{
    "Gr.", "Bord", "Légende", "Affiche", "Taille", "Polyg.", "Penché", "Plein", "épais.", "Croix"};

class GroupStyleTable {
public:
    static constexpr int nombre_groupes = velaqua::nombre_groupes;

    /// Every slot with its default style and colours.
    GroupStyleTable();

    [[nodiscard]] const GroupSlot& slot(int n) const;
    GroupSlot& slot(int n);

    /// Grid cell of slot `n` (1..30) in column 0..9; column 1 has no text of its own.
    [[nodiscard]] std::string cellule(int n, int colonne) const;
    void set_cellule(int n, int colonne, std::string text);

    /// The slot of the group whose identifier equals the trimmed "Groupe" cell, or 0 when the
    /// cell names no group (empty, "0", "31", "A", "07", "1.0").
    [[nodiscard]] int groupe_de(std::string_view groupe_cell) const;

    /// Whether a slot's samples are drawn: a real group with "Affiche" set.
    [[nodiscard]] bool affiche(int n) const;

private:
    std::array<GroupSlot, nombre_groupes + 1> slots_;
};

/// Whether a grid column is a flag that a double click toggles: "Affiche", "Penché", "Plein",
/// "Croix".
bool colonne_drapeau(int colonne);

/// Double click on a cell of slot `n` (1..30): a flag goes between "x" and empty. Returns
/// false, changing nothing, for a column that is not a flag.
bool basculer_drapeau(GroupStyleTable& styles, int n, int colonne);

/// F9 in the style grid: the cell of slot `n` copied into every later slot. Column 0 copies the
/// fill colour and column 1 the border colour (their texts are not styles), the others their
/// text.
void recopier_vers_le_bas(GroupStyleTable& styles, int n, int colonne);

/// Default colours (fill, border) of slot 0..30: ten hues in turn, the border a darker shade
/// of the fill; with the default shapes no two groups look alike and neighbouring groups
/// differ in both hue and shape.
Rgb fond_defaut(int n);
Rgb bord_defaut(int n);

} // namespace velaqua
