#include "io/checked_list.hpp"

#include <gtest/gtest.h>

namespace velaqua {
namespace {

TEST(CheckedList, CommaTextQuotesWhatNeedsIt) {
    struct Case {
        const char* line;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {"Ca,Mg, Na ", {"Ca", "Mg", "Na"}},
        {R"("Na + K","a,b",x)", {"Na + K", "a,b", "x"}},
        {R"("say ""hi""",,"")", {"say \"hi\"", "", ""}},
        {R"("unterminated)", {"unterminated"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lire_texte_virgules(c.line), c.items) << c.line;
    }
    // A tab at an item's end was lost unquoted (found by fuzz_checked_list).
    const std::vector<std::string> awkward{"Na + K", "", "a\"b", "c,d", "pH", "Na\t"};
    EXPECT_EQ(lire_texte_virgules(texte_virgules(awkward)), awkward);
}

TEST(CheckedList, ChosenHeadersAreThoseMarkedX) {
    const auto list = lire_liste_cochee_texte("0\r\n4\r\n2\r\nCa,Mg,\"Na + K\",HCO3\r\nx,,x,X\r\n");
    EXPECT_EQ(list.choisis(), (std::vector<std::string>{"Ca", "Na + K"}));
    EXPECT_EQ(lire_liste_cochee_texte(texte_liste_cochee(list)).choisis(), list.choisis());
    const auto meq = lire_liste_cochee_texte("1\r\n1\r\n2\r\nCa\r\nx\r\n");
    EXPECT_EQ(meq.valeur, 1) << "line 1 is the value choice of the export";
    EXPECT_EQ(lire_liste_cochee_texte(texte_liste_cochee(meq)).valeur, 1);
    EXPECT_TRUE(lire_liste_cochee_texte("garbage").choisis().empty());
    EXPECT_TRUE(lire_liste_cochee_texte("0\n2\n2\nCa,Mg\n").choisis().empty()) << "no mark line";
}

} // namespace
} // namespace velaqua
