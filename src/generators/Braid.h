// The braid: after a generator has carved its maze, joins a share of the dead
// ends to a neighbour across a wall, which makes loops. Braided mazes have
// many routes, which is where the searches start to differ.
#pragma once

#include <cstdint>

#include "generators/GenerationRecorder.h"
#include "graph/Graph.h"

// Visits the dead ends of `maze` (cells with one corridor) in random order and
// joins each, while fewer than share x (dead ends at the start) have gone, to
// a random neighbour in `grid` it is not joined to, preferring a neighbour
// that is a dead end itself; such a join removes two dead ends, so one fewer
// than the share may be left. A dead end without such a neighbour stays. The
// new corridor is appended to both lists; nothing else changes. share is
// clamped to 0..1 (NaN counts as 0); at 0 nothing is drawn or changed.
// Returns the number of corridors added, each of which closes one loop.
int braidMaze(Graph& maze, const Graph& grid, float share, uint32_t seed);
// The same, every added corridor written to `recorder` as a Join.
int braidMaze(Graph& maze, const Graph& grid, float share, uint32_t seed, GenerationRecorder& recorder);
