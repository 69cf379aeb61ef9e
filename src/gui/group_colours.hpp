#pragma once

#include "table/text_fields.hpp"

namespace velaqua::gui {

/// Fill colour of a group slot (0 = no group) as the table paints it.
Rgb couleur_fond_groupe(int groupe);

} // namespace velaqua::gui
