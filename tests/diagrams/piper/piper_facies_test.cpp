#include "diagrams/piper/piper_facies.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace velaqua::piper {
namespace {

TEST(PiperFacies, EveryWaterTypeNameIsWrittenOnce) {
    const auto texts = textes_types_eaux(25);
    ASSERT_EQ(texts.size(), 36u);
    for (int n = 898; n <= 933; ++n) {
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                                [n](const FaciesText& t) { return t.message == n; }),
                  1)
            << n;
    }
    // Lines of one place go down by the label size.
    const auto at = [&](int n) {
        return *std::find_if(texts.begin(), texts.end(),
                             [n](const FaciesText& t) { return t.message == n; });
    };
    EXPECT_EQ(at(903).y - at(900).y, 75);
    EXPECT_EQ(at(929).y, 835);
    EXPECT_EQ(at(932).y, 792);
}

TEST(PiperFacies, BoundariesOnlyWhereTheOverlayHasAnExample) {
    EXPECT_EQ(limites_facies(PiperMode::global, true, false).size(), 5u);
    EXPECT_TRUE(limites_facies(PiperMode::global, false, false).empty());
    EXPECT_TRUE(limites_facies(PiperMode::cations, false, false).empty());
    const auto cations = limites_facies(PiperMode::cations, true, false);
    const auto anions = limites_facies(PiperMode::anions, true, false);
    EXPECT_NE(cations.front().front(), anions.front().front());
    EXPECT_EQ(limites_facies(PiperMode::ternaire, false, false).front().front(),
              cations.front().front());
    EXPECT_EQ(limites_facies(PiperMode::ternaire, false, true).front().front(),
              anions.front().front());
}

} // namespace
} // namespace velaqua::piper
