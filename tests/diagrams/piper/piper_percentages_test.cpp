#include "diagrams/piper/piper_geometry.hpp"
#include "diagrams/piper/piper_percentages.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace velaqua::piper {
namespace {

struct Placed {
    Point cations;
    Point anions;
    Point losange;
};

Placed placer_global(const IonsMeq& ions, CationOption c, AnionOption a, bool sans_no3 = false) {
    const PiperLayout layout = disposition_piper(PiperMode::global, DrawingUnits{1000, 1000});
    const PiperPercentages pc = pourcentages_piper(ions, c, a, sans_no3);
    return {placer(Figure::cations, *layout.cations, pc.cations.p, pc.cations.q),
            placer(Figure::anions, *layout.anions, pc.anions.p, pc.anions.q),
            placer(Figure::losange, *layout.losange, pc.losange.p, pc.losange.q)};
}

TEST(PiperPlacement, PureCalciumBicarbonateAndSodiumChloride) {
    IonsMeq ca_hco3;
    ca_hco3.ca = 4;
    ca_hco3.hco3 = 4;
    const Placed a = placer_global(ca_hco3, CationOption::ca_mg, AnionOption::clno3_so4);
    EXPECT_EQ(a.cations, (Point{50, 900}));  // cation bottom-left
    EXPECT_EQ(a.anions, (Point{525, 900}));  // anion bottom-left
    EXPECT_EQ(a.losange, (Point{288, 489})); // diamond left corner

    IonsMeq nacl;
    nacl.na = 10;
    nacl.cl = 10;
    const Placed b = placer_global(nacl, CationOption::ca_mg, AnionOption::clno3_so4);
    EXPECT_EQ(b.cations, (Point{475, 900}));
    EXPECT_EQ(b.anions, (Point{950, 900}));
    EXPECT_EQ(b.losange, (Point{712, 489}));
}

TEST(PiperPlacement, SampleWithoutCationsOrAnions) {
    IonsMeq anions_only; // half SO4, half HCO3: diamond q = 50 %
    anions_only.so4 = 2;
    anions_only.hco3 = 2;
    const Placed a = placer_global(anions_only, CationOption::ca_mg, AnionOption::clno3_so4);
    EXPECT_EQ(a.cations, (Point{50, 900}));
    // Lower-right side of the diamond (p = 0), halfway up: q = 212 px.
    EXPECT_EQ(a.losange, (Point{500 + 106, 857 - 184}));

    IonsMeq cations_only; // all Mg: diamond p = 100 %
    cations_only.mg = 3;
    const Placed b = placer_global(cations_only, CationOption::ca_mg, AnionOption::clno3_so4);
    EXPECT_EQ(b.anions, (Point{525, 900}));
    EXPECT_EQ(b.cations, (Point{262, 532})); // Mg apex
    EXPECT_EQ(b.losange, (Point{288, 489})); // lower-left side (q = 0) at its top: left corner

    const Placed empty = placer_global(IonsMeq{}, CationOption::nak_ca, AnionOption::so4_hco3co3);
    EXPECT_EQ(empty.losange, (Point{500, 857}));
}

TEST(PiperPercentages, EveryOptionByHand) {
    // Ca 2, Mg 1, Na 0.5, K 0.5 (sum 4); Cl 1, NO3 1, SO4 1, HCO3 1.5, CO3 0.5 (sum 5) meq/L.
    const IonsMeq ions{2, 1, 0.5, 0.5, 1, 1, 1, 1.5, 0.5};
    struct Case {
        CationOption c;
        AnionOption a;
        bool sans_no3;
        PiperPercentages expected;
    };
    const Case cases[] = {
        // Cations: p = Na+K 25, q = Mg 25, diamond Ca+Mg 75. Anions: p = Cl+NO3 40,
        // q = SO4 20, diamond = Cl+NO3+SO4 60.
        {CationOption::ca_mg, AnionOption::clno3_so4, false, {{25, 25}, {40, 20}, {75, 60}}},
        // p = Ca 50, q = Na+K 25, diamond 100 - Ca; p = HCO3+CO3 40, q = Cl+NO3 40, 100 - SO4.
        {CationOption::nak_mg, AnionOption::clno3_hco3co3, false, {{50, 25}, {40, 40}, {50, 80}}},
        // p = Mg 25, q = Ca 50, diamond 100 - Mg; p = SO4 20, q = HCO3+CO3 40, 100 - Cl-NO3.
        {CationOption::nak_ca, AnionOption::so4_hco3co3, false, {{25, 50}, {20, 40}, {75, 60}}},
        // Without NO3 the anion sum is 4: Cl 25, SO4 25, diamond 50.
        {CationOption::ca_mg, AnionOption::clno3_so4, true, {{25, 25}, {25, 25}, {75, 50}}},
    };
    for (const Case& c : cases) {
        const PiperPercentages got = pourcentages_piper(ions, c.c, c.a, c.sans_no3);
        const std::string where = "cations " + std::to_string(static_cast<int>(c.c)) + " anions " +
                                  std::to_string(static_cast<int>(c.a));
        EXPECT_DOUBLE_EQ(got.cations.p, c.expected.cations.p) << where;
        EXPECT_DOUBLE_EQ(got.cations.q, c.expected.cations.q) << where;
        EXPECT_DOUBLE_EQ(got.anions.p, c.expected.anions.p) << where;
        EXPECT_DOUBLE_EQ(got.anions.q, c.expected.anions.q) << where;
        EXPECT_DOUBLE_EQ(got.losange.p, c.expected.losange.p) << where;
        EXPECT_DOUBLE_EQ(got.losange.q, c.expected.losange.q) << where;
    }
}

TEST(PiperPercentages, NegativeAndInfiniteValuesCountAsZero) {
    IonsMeq ions;
    ions.ca = 2;
    ions.na = -5;
    ions.cl = std::numeric_limits<double>::infinity();
    ions.hco3 = 1;
    const PiperPercentages got =
        pourcentages_piper(ions, CationOption::ca_mg, AnionOption::clno3_so4, false);
    EXPECT_DOUBLE_EQ(got.cations.p, 0);
    EXPECT_DOUBLE_EQ(got.losange.p, 100);
    EXPECT_DOUBLE_EQ(got.anions.p, 0);
    EXPECT_DOUBLE_EQ(got.losange.q, 0);
}

// A second construction of the diamond point, independent of the oblique transforms: on the
// drawing (y up here), the line through the cation point parallel to the cation triangle's
// outer (left) side, and the line through the anion point parallel to the anion triangle's
// outer (right) side, meet at the sample's diamond point. The triangle points are placed
// exactly from the triangles' corners (sides of 425 px on the base line y = 900).
struct Vec {
    double x;
    double y;
};

Vec intersection(Vec p1, Vec d1, Vec p2, Vec d2) {
    const double det = d1.x * d2.y - d1.y * d2.x;
    const double t = ((p2.x - p1.x) * d2.y - (p2.y - p1.y) * d2.x) / det;
    return {p1.x + t * d1.x, p1.y + t * d1.y};
}

TEST(PiperPlacement, DiamondPointIsTheMeetingOfTheParallelsFromBothTriangles) {
    std::mt19937 random(20261212);
    std::uniform_real_distribution<double> meq(0.0, 20.0);
    const Vec base{1.0, 0.0};
    const Vec gauche{0.5, std::sqrt(3.0) / 2};  // left side, upwards
    const Vec droite{-0.5, std::sqrt(3.0) / 2}; // right side, upwards
    const double side = 425;
    const auto point = [&](Vec origin, Percentages pc) {
        return Vec{origin.x + side * (pc.p * base.x + pc.q * gauche.x) / 100,
                   origin.y + side * (pc.p * base.y + pc.q * gauche.y) / 100};
    };
    const PiperLayout layout = disposition_piper(PiperMode::global, DrawingUnits{1000, 1000});
    for (const CationOption c : {CationOption::ca_mg, CationOption::nak_mg, CationOption::nak_ca}) {
        for (const AnionOption a :
             {AnionOption::clno3_so4, AnionOption::clno3_hco3co3, AnionOption::so4_hco3co3}) {
            for (int i = 0; i < 200; ++i) {
                const IonsMeq ions{meq(random), meq(random), meq(random), meq(random), meq(random),
                                   meq(random), meq(random), meq(random), meq(random)};
                const PiperPercentages pc = pourcentages_piper(ions, c, a, i % 2 == 1);
                const Vec cation = point({50, -900}, pc.cations);
                const Vec anion = point({525, -900}, pc.anions);
                const Vec meet = intersection(cation, gauche, anion, droite);
                const Point plotted =
                    placer(Figure::losange, *layout.losange, pc.losange.p, pc.losange.q);
                // Error budget of the plotted point: p and q rounded to pixels (together up to
                // 0.87 px vertically), the transform rounded (0.5 px) and the bottom corner on
                // a rounded height (857 for 856.7): 1.7 px at most.
                EXPECT_NEAR(plotted.x, meet.x, 1.7) << "sample " << i;
                EXPECT_NEAR(-plotted.y, meet.y, 1.7) << "sample " << i;
            }
        }
    }
}

} // namespace
} // namespace velaqua::piper
