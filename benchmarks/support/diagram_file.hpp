#pragma once

#include "diagrams/common/diagram.hpp"
#include "diagrams/common/export_rules.hpp"

#include <benchmark/benchmark.h>
#include <string>

namespace velaqua::bench {

/// Writes the diagram to a square image file of the temporary folder on each iteration, as
/// "Enregistrer l'image" does, then reports the file's size in the counter "octets" and removes
/// it. Formats drawn through Qt need a build with the desktop renderer.
void write_diagram_file(benchmark::State& state, Diagram& diagram, ImageFormat format,
                        const std::string& file_name, int side);

} // namespace velaqua::bench
