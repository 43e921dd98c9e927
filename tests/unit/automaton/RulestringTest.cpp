#include <gtest/gtest.h>

#include <regex>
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

// Every text of up to six characters over the letters that matter (and one
// that does not) gets the same answer as the pattern matched by std::regex,
// which is safe on texts this short.
TEST(Rulestring, SameLanguageAsThePatternOnEveryShortText) {
    const std::regex pattern(rulestringPattern);
    const std::string alphabet = "BS/09x";
    std::string text;
    int valid = 0;
    for (std::size_t length = 0; length <= 6; ++length) {
        std::vector<std::size_t> digit(length, 0);
        while (true) {
            text.assign(length, ' ');
            for (std::size_t i = 0; i < length; ++i)
                text[i] = alphabet[digit[i]];
            const bool expected = std::regex_match(text, pattern);
            ASSERT_EQ(isValidRulestring(text), expected) << '"' << text << '"';
            valid += expected;
            std::size_t i = 0;
            while (i < length && ++digit[i] == alphabet.size())
                digit[i++] = 0;
            if (i == length) break;
        }
    }
    EXPECT_EQ(valid, 4 + 2 * 8);  // B?/S? and the two ways to add one more digit
}

// Long texts once crashed the program (the regex engine recursed per
// character); each size is answered, valid or not.
TEST(Rulestring, LongAndHugeTextsAreAnswered) {
    const std::string digits30k(30000, '3');
    const std::string digits1m(1 << 20, '7');
    const struct {
        std::string text;
        bool valid;
    } cases[] = {
        {"B" + digits30k + "/S1", true},          {"B3/S" + digits30k, true},
        {"B" + digits30k + "/S", false},          {"B" + digits30k + "S1", false},
        {"B" + digits1m + "/S" + digits1m, true}, {"B" + digits1m + "/S" + digits1m + "x", false},
        {std::string(1 << 20, 'B'), false},       {"B1/S" + std::string(1 << 20, '/'), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isValidRulestring(c.text), c.valid)
            << c.text.substr(0, 40) << "... (" << c.text.size() << " characters)";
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
