// Benchmark grid maps from outside for maze-cli solve --map: any bytes must
// either be refused with one line naming the problem or give a map of at
// most kMaxGridCells whose graph has a node on each passable cell and only
// the eight moves without corner cutting.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "graph/CellMaze.h"
#include "maze/GridMap.h"
#include "maze/RecipeText.h"

namespace {

void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    CellGrid map;
    try {
        map = readGridMap(in, "fuzz.map");
    } catch (const InputError& e) {
        const std::string what = e.what();
        require(!what.empty() && what.find('\n') == std::string::npos, "a refusal is one line");
        return 0;
    }
    require(map.width >= 1 && map.height >= 1, "a map has cells");
    require(static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height) <= kMaxGridCells,
            "at most kMaxGridCells");
    require(map.open.size() == static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height),
            "one mark per cell");
    const CellMaze maze = buildCellMaze(map, 10, CellMoves::Eight);
    const Graph& g = *maze.graph;
    for (int k = 0; k < g.getNodeCount(); ++k) {
        const int x = g.node(k).getX() / 10 - 1, y = g.node(k).getY() / 10 - 1;
        require(map.isOpen(x, y), "nodes stand on passable cells");
        for (const int n : g.neighbors(k)) {
            const int nx = g.node(n).getX() / 10 - 1, ny = g.node(n).getY() / 10 - 1;
            require(std::abs(nx - x) <= 1 && std::abs(ny - y) <= 1, "moves go to a neighbouring cell");
            require(map.isOpen(nx, y) && map.isOpen(x, ny), "no corner cutting");
        }
    }
    return 0;
}
