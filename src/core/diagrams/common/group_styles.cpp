#include "diagrams/common/group_styles.hpp"

namespace velaqua {

namespace {

// Ten hues that stay apart on white paper and in a projector (the "tab10" qualitative
// palette of Tableau and matplotlib, cyan and brown exchanged so that the tenth and the
// eleventh group, brown and blue, differ as much as the others); the border is the hue at 55 %
// brightness, so that legend texts written in it stay readable.
constexpr int nombre_teintes = 10;
constexpr std::array<Rgb, nombre_teintes> teintes{{{31, 119, 180},
                                                   {255, 127, 14},
                                                   {44, 160, 44},
                                                   {214, 39, 40},
                                                   {148, 103, 189},
                                                   {23, 190, 207},
                                                   {227, 119, 194},
                                                   {127, 127, 127},
                                                   {188, 189, 34},
                                                   {140, 86, 75}}};

// Six shapes told apart at a few pixels: triangle up, square, circle, diamond, triangle down,
// pentagon. With ten hues and six shapes, neighbouring groups differ in both and the 30 groups
// take 30 different pairs (30 is the least common multiple of 10 and 6).
struct Forme {
    const char* polygone;
    bool penche;
};
constexpr int nombre_formes = 6;
constexpr std::array<Forme, nombre_formes> formes{
    {{"3", false}, {"4", false}, {"0", false}, {"4", true}, {"3", true}, {"5", false}}};

constexpr Rgb fond_slot_0{255, 255, 255};
constexpr Rgb bord_slot_0{0, 0, 128};

Rgb assombrir(Rgb c) {
    // 55 % of each channel, rounded.
    const auto part = [](std::uint8_t v) { return static_cast<std::uint8_t>((v * 55 + 50) / 100); };
    return {part(c.r), part(c.g), part(c.b)};
}

int slot_index(int n) {
    return (n >= 0 && n <= GroupStyleTable::nombre_groupes) ? n : 0;
}

} // namespace

bool drapeau(std::string_view cell) {
    return !ote_espaces(cell).empty();
}

Rgb fond_defaut(int n) {
    const int slot = slot_index(n);
    return slot == 0 ? fond_slot_0 : teintes[static_cast<std::size_t>((slot - 1) % nombre_teintes)];
}
Rgb bord_defaut(int n) {
    const int slot = slot_index(n);
    return slot == 0 ? bord_slot_0 : assombrir(fond_defaut(slot));
}

GroupStyleTable::GroupStyleTable() {
    for (int n = 0; n <= nombre_groupes; ++n) {
        GroupSlot& s = slots_[static_cast<std::size_t>(n)];
        s.fond = fond_defaut(n);
        s.bord = bord_defaut(n);
        if (n == 0) {
            continue;
        }
        s.identifiant = std::to_string(n);
        s.affiche = "x";
        s.taille = "9";
        const Forme& forme = formes[static_cast<std::size_t>((n - 1) % nombre_formes)];
        s.polygone = forme.polygone;
        s.penche = forme.penche ? "x" : "";
        s.plein = "x";
        s.epaisseur = "2";
    }
}

const GroupSlot& GroupStyleTable::slot(int n) const {
    return slots_[static_cast<std::size_t>(slot_index(n))];
}

GroupSlot& GroupStyleTable::slot(int n) {
    return slots_[static_cast<std::size_t>(slot_index(n))];
}

std::string GroupStyleTable::cellule(int n, int colonne) const {
    if (n < 1 || n > nombre_groupes) {
        return {};
    }
    const GroupSlot& s = slot(n);
    switch (colonne) {
    case 0:
        return s.identifiant;
    case 2:
        return s.legende;
    case 3:
        return s.affiche;
    case 4:
        return s.taille;
    case 5:
        return s.polygone;
    case 6:
        return s.penche;
    case 7:
        return s.plein;
    case 8:
        return s.epaisseur;
    case 9:
        return s.croix;
    default:
        return {};
    }
}

void GroupStyleTable::set_cellule(int n, int colonne, std::string text) {
    if (n < 1 || n > nombre_groupes) {
        return;
    }
    GroupSlot& s = slot(n);
    switch (colonne) {
    case 0:
        s.identifiant = std::move(text);
        break;
    case 2:
        s.legende = std::move(text);
        break;
    case 3:
        s.affiche = std::move(text);
        break;
    case 4:
        s.taille = std::move(text);
        break;
    case 5:
        s.polygone = std::move(text);
        break;
    case 6:
        s.penche = std::move(text);
        break;
    case 7:
        s.plein = std::move(text);
        break;
    case 8:
        s.epaisseur = std::move(text);
        break;
    case 9:
        s.croix = std::move(text);
        break;
    default:
        break;
    }
}

int GroupStyleTable::groupe_de(std::string_view groupe_cell) const {
    const std::string wanted = ote_espaces(groupe_cell);
    if (wanted.empty()) {
        return 0;
    }
    for (int n = 1; n <= nombre_groupes; ++n) {
        if (slot(n).identifiant == wanted) {
            return n;
        }
    }
    return 0;
}

bool GroupStyleTable::affiche(int n) const {
    return n >= 1 && n <= nombre_groupes && drapeau(slot(n).affiche);
}

bool colonne_drapeau(int colonne) {
    return colonne == 3 || colonne == 6 || colonne == 7 || colonne == 9;
}

bool basculer_drapeau(GroupStyleTable& styles, int n, int colonne) {
    if (!colonne_drapeau(colonne) || n < 1 || n > GroupStyleTable::nombre_groupes) {
        return false;
    }
    styles.set_cellule(n, colonne, drapeau(styles.cellule(n, colonne)) ? "" : "x");
    return true;
}

void recopier_vers_le_bas(GroupStyleTable& styles, int n, int colonne) {
    if (n < 1 || n > GroupStyleTable::nombre_groupes) {
        return;
    }
    const GroupSlot source = styles.slot(n);
    for (int target = n + 1; target <= GroupStyleTable::nombre_groupes; ++target) {
        if (colonne == 0) {
            styles.slot(target).fond = source.fond;
        } else if (colonne == 1) {
            styles.slot(target).bord = source.bord;
        } else {
            styles.set_cellule(target, colonne, styles.cellule(n, colonne));
        }
    }
}

} // namespace velaqua
