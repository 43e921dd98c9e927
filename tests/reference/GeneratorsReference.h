// The two static maze generators written step by step, without shortcuts:
// all ordered node pairs for the unwalked-edge removal and for Kruskal's
// forced and extra corridors. Test oracles for the fast forms only.
#pragma once

#include <cstdint>
#include <memory>

#include "graph/Graph.h"

std::shared_ptr<Graph> referenceDepthFirstSearchMaze(std::shared_ptr<Graph>& graph, uint32_t seed);
std::shared_ptr<Graph> referenceKruskalModifiedMaze(std::shared_ptr<Graph>& graph, float verticalBias, float cycleBias,
                                                    uint32_t seed);
