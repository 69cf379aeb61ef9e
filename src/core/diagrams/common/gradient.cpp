#include "diagrams/common/gradient.hpp"

#include <cstdint>
#include <cstdlib>

namespace velaqua {

int mul_div(int a, int b, int c) {
    if (c == 0) {
        return 0;
    }
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t magnitude = (std::llabs(product) + std::llabs(c) / 2) / std::llabs(c);
    return static_cast<int>(((product < 0) != (c < 0)) ? -magnitude : magnitude);
}

Rgb couleur_bande(int i, Rgb haut, Rgb bas) {
    const auto channel = [i](std::uint8_t top, std::uint8_t bottom) {
        return static_cast<std::uint8_t>(top + mul_div(i, bottom - top, 255));
    };
    return Rgb{channel(haut.r, bas.r), channel(haut.g, bas.g), channel(haut.b, bas.b)};
}

void degrader_fond(Canvas& canvas, int width, int height, Rgb haut, Rgb bas) {
    for (int i = 0; i < 256; ++i) {
        const int top = mul_div(i, height, 256);
        const int bottom = mul_div(i + 1, height, 256);
        if (bottom > top) {
            canvas.fill_rectangle(Rect{0, top, width, bottom}, couleur_bande(i, haut, bas));
        }
    }
}

} // namespace velaqua
