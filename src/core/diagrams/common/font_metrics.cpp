#include "diagrams/common/font_metrics.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace velaqua {

namespace {

// Advance widths in thousandths of an em for U+0020 … U+007E.
constexpr std::array<short, 95> regular{
    278,  278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278, // ' '…'/'
    556,  556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, // '0'…'?'
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778, // '@'…'O'
    667,  778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556, // 'P'…'_'
    333,  556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556, // '`'…'o'
    556,  556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};     // 'p'…'~'

constexpr std::array<short, 95> bold{
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278, 556, 556, 556,
    556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611, 975, 722, 722, 722, 722, 667,
    611, 778, 722, 278, 556, 722, 611, 833, 722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667,
    667, 611, 333, 278, 333, 584, 556, 333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556,
    278, 889, 611, 611, 611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584};

// Accented Latin-1 letters take the width of their base letter (U+00C0 … U+00FF).
constexpr std::string_view latin1_base =
    "AAAAAAACEEEEIIIIDNOOOOO*OUUUUYPsaaaaaaaceeeeiiiidnooooo/ouuuuypy";
static_assert(latin1_base.size() == 64);

// Font heights beyond any drawing are clamped so that widths stay within int.
constexpr int max_height = 1 << 16;

// Arial's ascent + descent is 1.117 em.
constexpr double cell_per_em = 1.117;

int width_per_mille(char32_t c, bool is_bold) {
    const auto& table = is_bold ? bold : regular;
    if (c >= 0xC0 && c <= 0xFF) {
        const char base = latin1_base[c - 0xC0];
        c = (base == '*' || base == '/') ? U'x' : static_cast<char32_t>(base);
    }
    if (c >= 0x20 && c <= 0x7E) {
        return table[c - 0x20];
    }
    if (c == U'°') {
        return 400;
    }
    return 556;
}

} // namespace

std::u32string code_points(std::string_view text) {
    std::u32string result;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            c = lead & 0x1F;
            extra = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            c = lead & 0x0F;
            extra = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            c = lead & 0x07;
            extra = 3;
        } else {
            result.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool valid = i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            result.push_back(0xFFFD);
            ++i;
            continue;
        }
        result.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return result;
}

double taille_em(int height) {
    return std::clamp(height, 0, max_height) / cell_per_em;
}

std::vector<int> avances_caracteres(std::string_view text, const Font& font) {
    const double em = taille_em(font.height);
    std::vector<int> advances;
    double position = 0.0;
    int placed = 0;
    // Rounding the running position keeps the sum of the advances equal to the rounded width.
    for (const char32_t c : code_points(text)) {
        position += em * width_per_mille(c, font.bold) / 1000.0;
        const int next = static_cast<int>(std::lround(position));
        advances.push_back(next - placed);
        placed = next;
    }
    return advances;
}

TextSize mesure_texte(std::string_view text, const Font& font) {
    const std::vector<int> advances = avances_caracteres(text, font);
    const long long width = std::accumulate(advances.begin(), advances.end(), 0LL);
    return TextSize{static_cast<int>(std::min<long long>(width, 1 << 30)),
                    std::clamp(font.height, 0, max_height)};
}

} // namespace velaqua
