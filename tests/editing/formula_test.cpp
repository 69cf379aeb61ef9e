#include "base/diagnostics.hpp"
#include "table/decimal_separator.hpp"
#include "table/editing/formula.hpp"

#include <gtest/gtest.h>

namespace velaqua {
namespace {

class FormulaTest : public ::testing::TestWithParam<char> {
protected:
    void SetUp() override { set_separateur_decimal(GetParam()); }
    void TearDown() override { set_separateur_decimal('.'); }
};

struct ExpressionCase {
    const char* text;
    double value;
};

TEST_P(FormulaTest, OperatorsApplyByKindInTheirFixedOrder) {
    const ExpressionCase cases[] = {
        {"3*4+1", 13}, {"1+3*4", 13},       {"10-2-3", 5}, {"8/2*2", 2},   {"10-2+3", 5},
        {"2.5", 2.5},  {"2,5*2", 5},        {"-5+3", -2},  {"-2*3+1", -5}, {"1+-2*3", -5},
        {"1/4", 0.25}, {"2.5E-3*2", 0.005}, {" 7 ", 7},    {"1-5*2", -9},  {"", 0},
    };
    for (const auto& c : cases) {
        Diagnostics d;
        DiagnosticScope scope(d);
        EXPECT_DOUBLE_EQ(evaluer_expression(c.text), c.value) << c.text;
        EXPECT_TRUE(d.empty()) << c.text << ": " << d.joined();
    }
}

TEST_P(FormulaTest, UnreadableOperandsAndDivisionByZeroAreReportedAndCountAsZero) {
    const ExpressionCase cases[] = {{"1.2.3+1", 1}, {"4/0", 0}, {"E*2", 0}};
    for (const auto& c : cases) {
        Diagnostics d;
        DiagnosticScope scope(d);
        EXPECT_DOUBLE_EQ(evaluer_expression(c.text), c.value) << c.text;
        EXPECT_FALSE(d.empty()) << c.text;
    }
}

TEST_P(FormulaTest, EntriesBecomeNumbersMgPerLitreOrStayText) {
    const std::string sep(1, GetParam());
    struct Case {
        const char* typed;
        double mass;
        std::string stored;
    };
    const Case cases[] = {
        {"2m", 40.08, "80" + sep + "16"},
        {"2M", 40.08, "80" + sep + "16"},
        {"1.5m", 0, "1" + sep + "5"},
        {"1+1m", 10, "20"},
        {"3*4+1", 0, "13"},
        {"12,5", 0, "12" + sep + "5"},
        {"Ammonium", 18.04, "Ammonium"},
        {"m", 18.04, "m"},
        {"1/12/1960", 0, "1/12/1960"},
        {"  ", 0, ""},
        {"n.d.", 0, "n.d."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(traite_formule(c.typed, c.mass), c.stored) << c.typed;
    }
}

INSTANTIATE_TEST_SUITE_P(BothSeparators, FormulaTest, ::testing::Values('.', ','));

} // namespace
} // namespace velaqua
