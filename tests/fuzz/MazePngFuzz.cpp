// Maze pictures from outside for maze-cli solve -i FILE.png: any bytes must
// either be refused with a reason or give at most kMaxGridCells pixels, each
// open or a wall, whose graph joins only open pixels side by side.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "maze/PictureReader.h"

namespace {

void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    MazePicture picture;
    std::string error;
    if (!decodeMazePng(data, size, picture, error)) {
        require(!error.empty(), "a refusal names its reason");
        return 0;
    }
    const CellGrid& cells = picture.cells;
    const std::size_t count = static_cast<std::size_t>(cells.width) * static_cast<std::size_t>(cells.height);
    require(cells.width >= 1 && cells.height >= 1 && count <= kMaxGridCells, "size in range");
    require(cells.open.size() == count && picture.rgb.size() == count * 3, "one mark and one colour per pixel");
    if (count > 4096) return 0;
    const CellMaze maze = buildCellMaze(cells, 10, CellMoves::Four);
    const CellEnds ends = pictureEnds(cells);
    require((maze.graph->getNodeCount() == 0) == (ends.start < 0), "ends exactly when a pixel is open");
    for (int k = 0; k < maze.graph->getNodeCount(); ++k)
        for (const int n : maze.graph->neighbors(k)) {
            const Node& a = maze.graph->node(k);
            const Node& b = maze.graph->node(n);
            require(std::abs(a.getX() - b.getX()) + std::abs(a.getY() - b.getY()) == 10, "side by side only");
        }
    return 0;
}
