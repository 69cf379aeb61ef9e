// R's cluster file comes back from a script the user may edit: any content is either refused
// or matches each named analysis once, to a group from 1 to 30.
#include "io/cluster_file.hpp"
#include "table/analysis_table.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const velaqua::AnalysisTable table = [] {
        velaqua::AnalysisTable t;
        t.set_analysis_count(4);
        const char* names[] = {"A", "B", "A", ""};
        for (int row = 1; row <= 4; ++row) {
            t.set_cell(row, t.find_column("n"), std::to_string(row));
            t.set_cell(row, t.find_column("Nom"), names[row - 1]);
        }
        return t;
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto index : {velaqua::IndexUnique::nom, velaqua::IndexUnique::nom_n}) {
        const velaqua::ClustersLus read =
            velaqua::lire_clusters_texte(text, table, {index, "_", "NA"}, "fuzz");
        if (read.refus) {
            if (!read.affectations.empty()) {
                std::abort();
            }
            continue;
        }
        std::set<int> rows;
        for (const auto& a : read.affectations) {
            if (a.row < 1 || a.row > 4 || a.cluster < 1 || a.cluster > 30 ||
                !rows.insert(a.row).second) {
                std::abort();
            }
        }
        if (static_cast<int>(rows.size()) + read.analyses_absentes != 4) {
            std::abort();
        }
    }
    return 0;
}
