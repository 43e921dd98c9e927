// A search played back expansion by expansion, for the window to draw: the
// nodes expanded so far with the step at which each was first expanded, the
// open list (frontier) at this step, and at the end the path. Plain data, no
// GL. Step 0 shows the start on the open list; step k has the first k
// expansions applied, each with the nodes it put on the open list.
#pragma once

#include <cstdint>
#include <vector>

#include "graph/Point.h"
#include "solving/SearchRecorder.h"

class SearchReplay {
public:
    SearchReplay() = default;
    // nodeCount: nodes of the searched graph; path: what the search returned.
    SearchReplay(int nodeCount, std::vector<SearchEvent> events, std::vector<Point> path);

    // One step per expansion.
    int stepCount() const { return static_cast<int>(expansionEvents.size()); }
    int step() const { return applied; }
    bool atEnd() const { return applied >= stepCount(); }

    void stepForward() { advance(1); }
    // Moves n steps on, stopping at the end.
    void advance(int n);
    void toEnd() { advance(stepCount() - applied); }
    void restart();

    // Every expansion in order (a node may come back under A*); the first
    // step() of them are applied.
    const std::vector<int32_t>& expansionOrder() const { return order; }
    // Per node: the step (0-based expansion number) at which it was first
    // expanded, or -1 when not expanded yet.
    const std::vector<int32_t>& expandedAt() const { return firstExpansion; }
    // The nodes on the open list at this step, in no particular order.
    const std::vector<int32_t>& frontier() const { return openNodes; }
    // The found path from start to end once at the end; empty before.
    const std::vector<Point>& path() const { return atEnd() ? finalPath : noPath; }

private:
    void applyOpensFrom(std::size_t event);
    void openNode(int32_t node);
    void closeNode(int32_t node);

    int nodes = 0;
    std::vector<SearchEvent> events;
    std::vector<std::size_t> expansionEvents;  // index in events of each Expand
    std::vector<int32_t> order;
    std::vector<Point> finalPath;
    std::vector<Point> noPath;
    std::vector<int32_t> firstExpansion;
    std::vector<int32_t> openNodes;
    std::vector<int32_t> openSlot;  // per node: its place in openNodes, or -1
    int applied = 0;
};
