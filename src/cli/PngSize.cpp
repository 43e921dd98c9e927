// The PNG's size: the window's scale unless that makes too large a picture.
#include <cmath>

#include "cli/CliOptions.h"

namespace mazecli {

double defaultPngScale(const MazeRecipe& maze) {
    if (maze.height <= kDefaultPngSideLimit) return maze.gridSize;
    const double fits = std::floor(static_cast<double>(kDefaultPngSideLimit) * maze.gridSize / maze.height);
    return fits < 1.0 ? 1.0 : fits;
}

int pngSide(const MazeRecipe& maze, double scale) {
    const double px = static_cast<double>(maze.height) * scale / static_cast<double>(maze.gridSize);
    const int side = static_cast<int>(std::ceil(px - 1e-9));
    return side < 1 ? 1 : side;
}

}  // namespace mazecli
