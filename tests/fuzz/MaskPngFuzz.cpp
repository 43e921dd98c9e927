// Pictures from outside for maze-cli --mask: any bytes must either be refused
// with a reason or give a picture of at most kMaxMaskSide a side whose dark
// pixels then cut a grid into a connected maze.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli/MaskReader.h"
#include "graph/GridBuilders.h"
#include "graph/GridShapes.h"

namespace {

void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    MaskPicture mask;
    std::string error;
    if (!decodeMaskPng(data, size, mask, error)) {
        require(!error.empty(), "a refusal names its reason");
        return 0;
    }
    require(mask.width >= 1 && mask.width <= kMaxMaskSide, "width in range");
    require(mask.height >= 1 && mask.height <= kMaxMaskSide, "height in range");
    require(mask.dark.size() == static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height),
            "one mark per pixel");
    auto grid = createGridGraph(static_cast<int>(size % 5), 9, 9, false, 20, 1u);
    const ShapedGraph shaped =
        keepLargestPart(*grid, selectNodes(*grid, ShapeSquare, shapeFrame(9, 9, 20), &mask, 200));
    require(shaped.graph->getNodeCount() + shaped.leftOut == grid->getNodeCount(), "every node kept or left out");
    return 0;
}
