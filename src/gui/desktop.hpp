#pragma once

#include <optional>
#include <string>

namespace velaqua::gui {

/// Runs the desktop program until the user quits; `file` is opened at start-up when given.
int run_desktop(int argc, char** argv, const std::optional<std::string>& file);

} // namespace velaqua::gui
