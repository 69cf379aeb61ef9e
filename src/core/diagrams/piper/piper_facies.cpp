#include "diagrams/piper/piper_facies.hpp"

#include <array>

namespace velaqua::piper {

std::vector<FaciesText> textes_types_eaux(int taille_etiquette) {
    // A place: its corner, how many label heights it stands below that corner, and the range
    // of messages written one under the other.
    struct Place {
        int x, y, decalage, premier, dernier;
    };
    static constexpr std::array<Place, 18> places = {{
        {572, 117, 0, 898, 899},
        {455, 294, 0, 900, 903},
        {360, 450, 0, 904, 906},
        {544, 431, 0, 907, 911},
        {452, 610, 0, 912, 914},
        {135, 432, 0, 915, 916},
        {752, 432, 0, 917, 918},
        {214, 638, 0, 919, 919},
        {117, 816, 0, 920, 920},
        {330, 803, 0, 921, 922},
        {225, 742, 0, 923, 925},
        {453, 932, 0, 926, 927},
        {703, 641, 0, 928, 928},
        {580, 810, 1, 929, 929},
        {708, 742, 0, 930, 930},
        {698, 742, 1, 931, 931},
        {693, 742, 2, 932, 932},
        {800, 816, 0, 933, 933},
    }};
    std::vector<FaciesText> out;
    out.reserve(36);
    for (const Place& place : places) {
        for (int n = place.premier; n <= place.dernier; ++n) {
            const int ligne = place.decalage + (n - place.premier);
            out.push_back({place.x, place.y + ligne * taille_etiquette, n});
        }
    }
    return out;
}

std::vector<FaciesLine> fleches_types_eaux() {
    return {{{501, 152}, {563, 138}},
            {{243, 452}, {309, 485}},
            {{691, 487}, {745, 459}},
            {{500, 819}, {500, 927}}};
}

std::vector<std::vector<Point>> limites_facies(PiperMode mode, bool options_standard,
                                               bool ternaire_miroir) {
    const std::vector<std::vector<Point>> cations = {{{230, 587}, {409, 587}, {587, 901}},
                                                     {{409, 587}, {587, 276}}};
    const std::vector<std::vector<Point>> anions = {{{318, 433}, {409, 587}, {228, 900}},
                                                    {{409, 587}, {767, 587}}};
    switch (mode) {
    case PiperMode::ternaire:
        return ternaire_miroir ? anions : cations;
    case PiperMode::cations:
        return options_standard ? cations : std::vector<std::vector<Point>>{};
    case PiperMode::anions:
        return options_standard ? anions : std::vector<std::vector<Point>>{};
    case PiperMode::global:
        break;
    }
    if (!options_standard) {
        return {};
    }
    return {{{79, 845}, {302, 845}, {371, 726}},
            {{334, 897}, {302, 845}},
            {{896, 812}, {704, 812}, {655, 899}},
            {{640, 700}, {704, 812}},
            {{399, 676}, {515, 477}, {614, 654}}};
}

} // namespace velaqua::piper
