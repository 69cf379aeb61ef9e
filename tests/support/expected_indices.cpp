#include "support/expected_indices.hpp"

#include "table/numbers.hpp"

#include <fstream>
#include <sstream>

namespace velaqua::test {

std::vector<std::map<std::string, double>>
read_expected_indices(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    std::vector<std::string> names;
    std::stringstream header(line);
    for (std::string name; std::getline(header, name, '\t');) {
        names.push_back(name);
    }
    std::vector<std::map<std::string, double>> rows;
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        std::map<std::string, double> row;
        std::size_t k = 0;
        for (std::string field; std::getline(fields, field, '\t'); ++k) {
            if (k > 0 && k < names.size()) {
                row[names[k]] = lire_nombre(field);
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace velaqua::test
