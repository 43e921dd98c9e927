// GCC 12 with sanitizers at -O1 reports std::function members inside
// <regex>'s compiler as maybe uninitialized; a known false positive there.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "automaton/Rulestring.h"

#include <algorithm>

const std::regex& rulestringPattern() {
    static const std::regex pattern("B([0-9]+)/S([0-9]+)");
    return pattern;
}

bool isValidRulestring(const std::string& text) { return std::regex_match(text, rulestringPattern()); }

void extractRuleCounts(const std::string& rulestring, std::vector<int>& birthCounts, std::vector<int>& survivalCounts) {
    birthCounts.clear();
    survivalCounts.clear();
    const std::size_t length = rulestring.size();
    // Without a slash the birth digits would run to the end of the text.
    const std::size_t slash = std::min(rulestring.find('/'), length);
    for (std::size_t p = 0; p < length; ++p) {
        if (rulestring[p] == 'B') {
            for (std::size_t q = p + 1; q < slash; ++q)
                birthCounts.push_back(rulestring[q] - '0');
        } else if (rulestring[p] == 'S' && p + 1 < length) {
            for (std::size_t q = p + 1; q < length; ++q)
                survivalCounts.push_back(rulestring[q] - '0');
        }
    }
}
