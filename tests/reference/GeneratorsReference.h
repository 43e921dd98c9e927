// The two static maze generators written step by step, without shortcuts:
// all ordered node pairs for the unwalked-edge removal and for Kruskal's
// forced and extra corridors. Test oracles for the fast forms only.
#pragma once

#include <cstdint>
#include <memory>

#include "generators/KruskalModified.h"
#include "graph/Graph.h"

std::shared_ptr<Graph> referenceDepthFirstSearchMaze(std::shared_ptr<Graph>& graph, uint32_t seed);
// The literal algorithm; PartsApart::Join adds the joining pass that cut
// grids and the later layouts take after the budgeted carving.
std::shared_ptr<Graph> referenceKruskalModifiedMaze(std::shared_ptr<Graph>& graph, float verticalBias, float cycleBias,
                                                    uint32_t seed, PartsApart parts = PartsApart::Leave);
