#include "gui/group_colours.hpp"

#include <array>

namespace velaqua::gui {

// Default fill colours of slots 0..30, used until the group style table holds the user's.
Rgb couleur_fond_groupe(int groupe) {
    static constexpr std::array<Rgb, 31> fills{{
        {255, 255, 255}, {255, 115, 50}, {51, 231, 101}, {255, 229, 61},  {98, 127, 250},
        {248, 121, 250}, {254, 0, 6},    {52, 245, 244}, {50, 255, 115},  {101, 51, 231},
        {71, 145, 209},  {250, 98, 127}, {6, 254, 0},    {250, 204, 121}, {244, 52, 245},
        {155, 115, 50},  {1, 231, 101},  {155, 229, 61}, {0, 127, 250},   {148, 121, 250},
        {154, 0, 6},     {255, 15, 50},  {151, 31, 101}, {255, 29, 61},   {98, 27, 250},
        {248, 21, 250},  {254, 100, 6},  {152, 45, 244}, {50, 55, 115},   {121, 151, 131},
        {71, 145, 209},
    }};
    return groupe >= 1 && groupe <= 30 ? fills[static_cast<std::size_t>(groupe)] : fills[0];
}

} // namespace velaqua::gui
