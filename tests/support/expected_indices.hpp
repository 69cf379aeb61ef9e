#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace velaqua::test {

/// The rows of a PHREEQC reference table such as expected_indices.tsv (a header of mineral
/// names after the sample column, then one row per sample): mineral name → saturation index,
/// in file order.
std::vector<std::map<std::string, double>> read_expected_indices(const std::filesystem::path& path);

} // namespace velaqua::test
