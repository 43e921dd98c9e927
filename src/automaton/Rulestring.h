// Birth/survival rulestrings such as "B3/S1234": which texts the rulestring
// field accepts, and how an accepted text splits into the neighbour counts at
// which a dead cell is born and a live cell survives.
#pragma once

#include <regex>
#include <string>
#include <vector>

// B([0-9]+)/S([0-9]+), compiled on first use and shared for the whole run.
const std::regex& rulestringPattern();

// True when the whole text matches rulestringPattern().
bool isValidRulestring(const std::string& text);

// Digits after B (up to the slash) and after S, in order, duplicates kept.
// Both lists are cleared first. The text must be a valid rulestring; other
// texts never read out of range but give meaningless counts.
void extractRuleCounts(const std::string& rulestring, std::vector<int>& birthCounts, std::vector<int>& survivalCounts);
