// Oracles for the searches under a chosen cost: Dijkstra written out as first
// taught (every round scans all nodes for the nearest unsettled one), and
// grid maps of free and blocked cells as path-finding benchmarks use them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graph/Graph.h"

// The cheapest cost from node s to node t over live neighbours (s itself may
// be dead), stepping as the searches do: Steps 1, Length the distance
// between the nodes, Terrain the weight of the node entered (1 when the
// vector has none for it). -1 when t cannot be reached.
double referenceCheapestCost(const Graph& graph, int s, int t, int cost, const std::vector<uint8_t>* terrain);

// A grid map, one string per row, '.' free and '@' blocked, as maze text:
// one node per cell at (spacing * (col + 1), spacing * (row + 1)), blocked
// cells dead, each free cell joined to its free neighbours among the eight,
// a diagonal only where both cells beside it are free.
std::string gridMapText(const std::vector<std::string>& map, int spacing);

// The octile length between two free cells walking the map directly (straight
// steps `spacing`, diagonal ones spacing * sqrt 2, the same corner rule),
// by the same scan-every-cell Dijkstra; -1 when there is no way.
double referenceOctileLength(const std::vector<std::string>& map, int spacing, int fromRow, int fromCol, int toRow,
                             int toCol);
