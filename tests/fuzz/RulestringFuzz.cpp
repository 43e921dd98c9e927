// Rulestrings from outside: isValidRulestring must accept exactly the
// pattern's language, the digit extraction must stay in range on any text,
// and an automaton built from an accepted rulestring must run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "automaton/CellularAutomata.h"
#include "automaton/Rulestring.h"
#include "graph/GridBuilders.h"

namespace {

void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const bool valid = isValidRulestring(text);
    // The regex engine recurses per character: only short texts go to it.
    if (text.size() <= 200) {
        static const std::regex pattern(rulestringPattern);
        require(valid == std::regex_match(text, pattern), "the scan and the pattern disagree");
    }

    std::vector<int> birth, survival;
    extractRuleCounts(text, birth, survival);
    if (!valid) return 0;

    const std::size_t slash = text.find('/');
    std::vector<int> expectedBirth, expectedSurvival;
    for (std::size_t k = 1; k < slash; ++k)
        expectedBirth.push_back(text[k] - '0');
    for (std::size_t k = slash + 2; k < text.size(); ++k)
        expectedSurvival.push_back(text[k] - '0');
    require(birth == expectedBirth && survival == expectedSurvival, "counts other than the digits");

    // A few generations on a small grid; the first and last node always live.
    auto base = createGridGraph(static_cast<int>(size % 3), 5, 5, false, 50, static_cast<uint32_t>(size));
    CellularAutomata automaton(text, base, base->clone(), -1, static_cast<uint32_t>(size));
    require(automaton.getBirthCounts() == birth && automaton.getSurvivalCounts() == survival,
            "the automaton took other counts");
    for (int generation = 0; generation < 3; ++generation) {
        automaton.evolve();
        const auto& g = automaton.getGraph();
        require(g->node(0).isAlive() && g->node(g->getNodeCount() - 1).isAlive(), "an end node died");
    }
    return 0;
}
