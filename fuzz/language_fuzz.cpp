// Language files come from users (overlays) and must never crash the reader.
#include "base/text_file.hpp"
#include "io/language.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto text = velaqua::decode_text(bytes);
    velaqua::MessageTable table;
    table.charger_texte(text.text, true, false);
    table.charger_texte(text.text, false, true);
    for (int n = -1; n < 5; ++n) {
        (void)table.message(n);
    }
    return 0;
}
