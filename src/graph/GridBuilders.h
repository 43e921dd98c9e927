// The three complete grid graphs every maze starts from, optionally jittered
// ("Non-Grid"). Row r sits at x = gridSize * (r + 1), column c at
// y = gridSize * (c + 1); node (r, c) is slot r * cols + c.
#pragma once

#include <cstdint>
#include <memory>

#include "graph/Graph.h"
#include "graph/Random.h"

// The layouts by number (the catalogue's, maze/Catalogue.h, which never change).
// Stored as 32-bit ints: the panel's combo box edits them as indices.
enum GraphType : int32_t { Orthogonal = 0, Hexagonal = 1, OrthogonalDiagonal = 2, Triangular = 3, Circular = 4 };

std::shared_ptr<Graph> createOrthogonalGridGraph(int rows, int cols, bool nonGrid, int gridSize,
                                                 uint32_t seed = wallClockSeed());
std::shared_ptr<Graph> createHexagonalGridGraph(int rows, int cols, bool nonGrid, int gridSize,
                                                uint32_t seed = wallClockSeed());
std::shared_ptr<Graph> createOrthogonalDiagonalGridGraph(int rows, int cols, bool nonGrid, int gridSize,
                                                         uint32_t seed = wallClockSeed());

// Two grids that fill the same square as a rows x cols orthogonal grid (its
// nodes span gridSize .. gridSize * rows across and gridSize * cols down),
// with neighbouring nodes about gridSize apart. Jitter ("Non-Grid") takes
// the same draws as above, the offset shortened to stay inside the node's cell.
//
// Triangles pointing down and up in turn along each row of triangles; each
// is joined to the (at most 3) triangles sharing an edge with it. Graph row i
// is the i-th triangle from the left, column j the j-th row of triangles from
// the top; node (i, j) is slot i * cols + j, and points down when i + j is even.
std::shared_ptr<Graph> createTriangularGridGraph(int rows, int cols, bool nonGrid, int gridSize,
                                                 uint32_t seed = wallClockSeed());
// A centre cell (node 0) and rings gridSize apart, numbered ring by ring and
// clockwise from twelve o'clock. Ring 1 has 6 cells; a ring doubles the cells
// of the one inside it where they would grow wider than 2 gridSize. Each cell
// is joined to its two ring neighbours, the cell inside it and the one or two
// outside it. The graph has one column and a row per ring (its cell table).
std::shared_ptr<Graph> createCircularGridGraph(int rows, int cols, bool nonGrid, int gridSize,
                                               uint32_t seed = wallClockSeed());

// Dispatch on a GraphType value; any other value builds the orthogonal grid.
std::shared_ptr<Graph> createGridGraph(int graphType, int rows, int cols, bool nonGrid, int gridSize,
                                       uint32_t seed = wallClockSeed());
