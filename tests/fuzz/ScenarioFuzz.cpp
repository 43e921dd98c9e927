// Scenario files from outside for maze-cli solve --scen, read against a
// fixed map: any bytes must either be refused with one line naming the
// problem or give scenarios whose starts and goals are passable cells.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "maze/GridMap.h"
#include "maze/RecipeText.h"

namespace {

void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

const CellGrid& fixedMap() {
    static const CellGrid map = [] {
        std::istringstream in("type octile\nheight 4\nwidth 6\nmap\n......\n.@@T..\n..W...\n....O.\n");
        return readGridMap(in, "fixed.map");
    }();
    return map;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const CellGrid& map = fixedMap();
    std::vector<Scenario> scenarios;
    try {
        scenarios = readScenarios(in, "fuzz.scen", map);
    } catch (const InputError& e) {
        const std::string what = e.what();
        require(!what.empty() && what.find('\n') == std::string::npos, "a refusal is one line");
        return 0;
    }
    require(scenarios.size() <= kMaxScenarios, "at most kMaxScenarios");
    for (const Scenario& s : scenarios) {
        require(map.isOpen(s.startX, s.startY) && map.isOpen(s.goalX, s.goalY), "ends on passable cells");
        require(s.optimal >= 0.0, "lengths are not negative");
    }
    return 0;
}
