#include "table/analysis_table.hpp"
#include "table/editing/navigation.hpp"

#include <gtest/gtest.h>

namespace velaqua {
namespace {

TEST(Navigation, FirstVisibleColumnStaysRightOfTheFrozenOnes) {
    const AnalysisTable table;
    const int count = table.column_count();
    struct Case {
        Navigation command;
        int first;
        int expected;
    };
    const Case cases[] = {
        {Navigation::debut, 40, 2},
        {Navigation::gauche, 40, 30},
        {Navigation::gauche, 5, 2},
        {Navigation::droite, 40, 50},
        {Navigation::droite, count - 12, count - 9},
        {Navigation::cations, 0, table.find_column("Ca")},
        {Navigation::anions, 0, table.find_column("HCO3")},
        {Navigation::fin, 0, count - 26},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(colonne_apres_navigation(table, c.command, c.first, 2), c.expected)
            << static_cast<int>(c.command) << " from " << c.first;
    }
}

} // namespace
} // namespace velaqua
