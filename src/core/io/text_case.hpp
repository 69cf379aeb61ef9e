#pragma once

#include <string>
#include <string_view>

namespace velaqua {

/// Upper-cases a UTF-8 text the way the Windows-1252 code page does: ASCII letters and the
/// accented Latin letters (é → É, à → À, œ → Œ ...) change, everything else is kept byte for
/// byte, so that header comparisons work on accented French names too.
std::string majuscules(std::string_view text);

/// The text without its leading and trailing spaces and tabs.
std::string_view sans_bords(std::string_view text);

bool commence_par(std::string_view text, std::string_view prefix);
bool contient(std::string_view text, std::string_view part);

} // namespace velaqua
