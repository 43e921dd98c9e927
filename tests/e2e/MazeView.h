// Reading an orthogonal grid maze back from a screenshot of the maze area: which
// corridors exist, where the markers and the player are, and paths through it.
#pragma once

#include <optional>
#include <vector>

#include "Harness.h"

namespace e2e {

// Node (r, c) of a side x side grid with spacing g sits at maze-area pixel
// (g * (r + 1), g * (c + 1)); node index r * side + c. The maze area starts at window
// column `originX` (the panel width).
struct GridLayout {
    int side = 13;
    int spacing = 50;
    int originX = 560;

    int nodeCount() const { return side * side; }
    int nodeX(int node) const { return originX + spacing * (node / side + 1); }
    int nodeY(int node) const { return spacing * (node % side + 1); }
    // Orthogonal grid neighbours of a node, in ascending index order.
    std::vector<int> gridNeighbors(int node) const;
    // Nearest node to a window pixel.
    int nearestNode(double x, double y) const;
};

enum class Passage { Corridor, Wall, Unclear };

struct GridMaze {
    GridLayout layout;
    std::vector<std::vector<int>> adjacency;  // corridors read from the picture
    int corridorCount = 0;
    int unclearCount = 0;  // midpoints that were neither corridor nor background

    bool joined(int a, int b) const;
    // Shortest path by corridors (node indices, both ends included); empty when none.
    std::vector<int> path(int from, int to) const;
    int reachableFrom(int node) const;
};

// Reads every grid edge at its midpoint. `trailIsCorridor` accepts the half-transparent
// red walked path over a white corridor as corridor (for pictures taken after walking).
GridMaze readGridMaze(const Image& window, const GridLayout& layout, bool trailIsCorridor = false);
Passage passageAt(Rgb c, bool trailIsCorridor);

// Pixels of colour c within radius r (window pixels) of a point.
int countNear(const Image& image, int cx, int cy, double r, Rgb c);
// Centre of the pixels of colour c inside a rectangle; nullopt when there are none.
std::optional<std::pair<double, double>> centroidOf(const Image& image, int x, int y, int w, int h, Rgb c,
                                                    int* count = nullptr);

}  // namespace e2e
