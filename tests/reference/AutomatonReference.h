// The automaton's first generation and its generation step written out
// node by node, the slow way, as oracles for the fast forms in
// src/automaton. Test use only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graph/Graph.h"

// The first generation: a clone of base in which every cell outside the
// start square dies and every cell inside it dies on a set top bit of its
// MT19937 draw; a dead cell loses every corridor through removeEdge.
std::shared_ptr<Graph> referenceFirstGeneration(const Graph& base, int initialSquareSize, uint32_t seed);

// One generation: clone, count over every node with hasEdge, set the flags,
// keep the first and last node alive, then addEdge/removeEdge over every pair.
std::shared_ptr<Graph> referenceEvolve(const Graph& current, const Graph& base, const Graph& neighborhood,
                                       const std::vector<int>& birthCounts, const std::vector<int>& survivalCounts);
