// Birth/survival rulestrings such as "B3/S1234".
#pragma once

#include <string>
#include <vector>

// True when the whole text matches B([0-9]+)/S([0-9]+).
bool isValidRulestring(const std::string& text);

// Digits after B (up to the slash) and after S, in order, duplicates kept.
// The text must be a valid rulestring.
void extractRuleCounts(const std::string& rulestring, std::vector<int>& birthCounts, std::vector<int>& survivalCounts);
