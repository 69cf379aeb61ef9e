#include "io/text_case.hpp"

namespace velaqua {

std::string majuscules(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'a' && c <= 'z') {
            out[i] = static_cast<char>(c - 'a' + 'A');
            continue;
        }
        if (i + 1 >= out.size()) {
            continue;
        }
        auto next = static_cast<unsigned char>(out[i + 1]);
        if (c == 0xC3 && next >= 0xA0 && next <= 0xBE && next != 0xB7) {
            // U+00E0..U+00FE, except the division sign: the capital is 0x20 lower.
            out[i + 1] = static_cast<char>(next - 0x20);
            ++i;
        } else if (c == 0xC5 && (next == 0x93 || next == 0xA1 || next == 0xBE)) {
            // œ, š, ž: the capital is the code point just before.
            out[i + 1] = static_cast<char>(next - 1);
            ++i;
        } else if (c == 0xC3 && next == 0xBF) {
            // ÿ → Ÿ (U+0178)
            out[i] = static_cast<char>(0xC5);
            out[i + 1] = static_cast<char>(0xB8);
            ++i;
        }
    }
    return out;
}

std::string_view sans_bords(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool commence_par(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool contient(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

} // namespace velaqua
