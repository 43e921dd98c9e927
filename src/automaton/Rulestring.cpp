/*
 * Checks a birth/survival text and splits it into two lists of neighbour counts. The check walks
 * one index forward through the text; the split does no checking of its own, so it belongs after a
 * successful check.
 */
#include "automaton/Rulestring.h"

#include <algorithm>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Skips one or more digits from `at`; false when there is none.
bool skipDigits(const std::string& text, std::size_t& at) {
    const std::size_t first = at;
    while (at < text.size() && isDigit(text[at]))
        ++at;
    return at > first;
}

}  // namespace

bool isValidRulestring(const std::string& text) {
    std::size_t at = 0;
    if (at >= text.size() || text[at++] != 'B') return false;
    if (!skipDigits(text, at)) return false;
    if (at >= text.size() || text[at++] != '/') return false;
    if (at >= text.size() || text[at++] != 'S') return false;
    if (!skipDigits(text, at)) return false;
    return at == text.size();
}

void extractRuleCounts(const std::string& rulestring, std::vector<int>& birthCounts, std::vector<int>& survivalCounts) {
    birthCounts.clear();
    survivalCounts.clear();
    const std::size_t length = rulestring.size();
    // Without a slash the birth digits would run to the end of the text.
    const std::size_t slash = std::min(rulestring.find('/'), length);
    // With B3/S12 the slash is at 2, so the B at 0 gives birth count 3 and the S at 3 gives
    // survival counts 1 and 2. An accepted text has one B and one S, so each inner loop is entered
    // once.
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
