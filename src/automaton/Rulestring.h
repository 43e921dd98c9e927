// Birth/survival rulestrings such as "B3/S1234": which texts the rulestring
// field accepts, and how an accepted text splits into the neighbour counts at
// which a dead cell is born and a live cell survives.
#pragma once

#include <string>
#include <vector>

// The accepted language, as a whole-text match. Kept as text for the help
// and for tests: matching it with std::regex recurses once per character and
// overflows the stack on a long enough rulestring.
inline constexpr const char* rulestringPattern = "B([0-9]+)/S([0-9]+)";

// True when the whole text is in rulestringPattern's language. One pass over
// the characters with no allocation, so any length is answered at once.
bool isValidRulestring(const std::string& text);

// Digits after B (up to the slash) and after S, in order, duplicates kept.
// Both lists are cleared first. The text must be a valid rulestring; other
// texts never read out of range but give meaningless counts.
void extractRuleCounts(const std::string& rulestring, std::vector<int>& birthCounts, std::vector<int>& survivalCounts);
