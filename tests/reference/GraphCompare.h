// Helpers for comparing a fast form's graph with the literal oracle's.
#pragma once

#include <string>

#include "graph/Graph.h"

// Empty when both graphs have the same nodes (positions, alive flags) and the
// same neighbour lists in the same order; otherwise a description of the
// first difference.
std::string describeGraphDifference(const Graph& a, const Graph& b);
