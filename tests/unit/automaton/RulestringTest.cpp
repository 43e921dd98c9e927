#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automaton/Rulestring.h"

namespace {

TEST(Rulestring, AcceptsOnlyTheWholeBDigitsSlashSDigitsForm) {
    const struct {
        std::string text;
        bool valid;
    } cases[] = {
        {"B3/S23", true},   {"B3/S1234", true},  {"B0/S0", true},    {"B012345678/S9", true}, {"B/S23", false},
        {"B3/S", false},    {"B/S", false},      {"b3/s23", false},  {"B3/s23", false},       {"B3S23", false},
        {" B3/S23", false}, {"B3/S23 ", false},  {"B3 /S23", false}, {"B3/S2a", false},       {"B3-/S23", false},
        {"B３/S23", false}, {"S23/B3", false},   {"", false},        {"B3/S23/S1", false},    {"B3//S23", false},
        {"XB3/S23", false}, {"B3/S23\n", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isValidRulestring(c.text), c.valid) << '"' << c.text << '"';
    EXPECT_FALSE(
        isValidRulestring(std::string("B3/S2\0"
                                      "3",
                                      6)));
}

TEST(Rulestring, DigitsInOrderWithDuplicatesKept) {
    const struct {
        std::string text;
        std::vector<int> birth;
        std::vector<int> survival;
    } cases[] = {
        {"B3/S23", {3}, {2, 3}}, {"B3/S1234", {3}, {1, 2, 3, 4}}, {"B36/S23", {3, 6}, {2, 3}}, {"B33/S1", {3, 3}, {1}},
        {"B0/S0", {0}, {0}},     {"B12/S987", {1, 2}, {9, 8, 7}},
    };
    for (const auto& c : cases) {
        std::vector<int> birth{42};
        std::vector<int> survival{42};
        extractRuleCounts(c.text, birth, survival);
        EXPECT_EQ(birth, c.birth) << c.text;
        EXPECT_EQ(survival, c.survival) << c.text;
    }
}

// The field tests its text after every keystroke, so each valid text on the
// way is stored and an invalid one keeps the last stored value.
TEST(Rulestring, DeletingTowardsAnotherRuleStoresEachValidText) {
    const std::vector<std::string> typed = {"B3/S123", "B3/S12", "B3/S1", "B3/S", "B3/S2", "B3/S23"};
    const std::vector<std::string> expectedStored = {"B3/S123", "B3/S12", "B3/S1", "B3/S1", "B3/S2", "B3/S23"};
    std::string stored = "B3/S1234";
    for (std::size_t i = 0; i < typed.size(); ++i) {
        if (isValidRulestring(typed[i])) stored = typed[i];
        EXPECT_EQ(stored, expectedStored[i]) << "after typing " << typed[i];
    }
}

TEST(Rulestring, ExtractionOfOtherTextsStaysInRange) {
    std::vector<int> birth;
    std::vector<int> survival;
    extractRuleCounts("B12", birth, survival);
    EXPECT_EQ(birth, (std::vector<int>{1, 2}));
    extractRuleCounts("S", birth, survival);
    EXPECT_TRUE(birth.empty());
    EXPECT_TRUE(survival.empty());
    extractRuleCounts("", birth, survival);
    EXPECT_TRUE(survival.empty());
}

}  // namespace
