/*
 * Turns a list of recorded events into a maze that can be shown at any step. The constructor
 * numbers the carved corridors in event order and ties those numbers to the slots of the finished
 * maze's lists. Stepping then only moves counters, the visited marks and the stack. graphSoFar
 * compares the counters with the stored numbers to build the graph for the current step, so no
 * graph is kept per step. Going back means restart, then advance.
 */
#include "generators/GenerationReplay.h"

namespace {

constexpr int kSlots = NeighborList::kCapacity;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// A Wall event the replay can show: two distinct nodes of the maze.
bool isWall(const GenerationEvent& e, int n) {
    return e.from >= 0 && e.from < n && e.to >= 0 && e.to < n && e.from != e.to;
}

// The slot of b in a's list, or -1.
int slotOf(const Graph& g, int a, int b) {
    const NeighborList& list = g.neighbors(a);
    for (int j = 0; j < list.size(); ++j)
        if (list[j] == b) return j;
    return -1;
}

}  // namespace

GenerationReplay::GenerationReplay(std::shared_ptr<const Graph> finished, std::vector<GenerationEvent> steps)
    : maze(std::move(finished)), events(std::move(steps)) {
    const int n = maze ? maze->getNodeCount() : 0;
    // One entry per possible list slot, so slot j of node i is at i * kSlots + j; -1 means no
    // event made that corridor.
    slotCorridor.assign(at(n) * kSlots, -1);
    eventCorridor.assign(events.size(), -1);
    const auto valid = [n](int v) { return v >= 0 && v < n; };
    for (std::size_t e = 0; e < events.size(); ++e) {
        const GenerationEvent& ev = events[e];
        if (ev.kind == GenerationEvent::Wall) {
            if (isWall(ev, n)) walls.emplace_back(ev.from, ev.to);
            continue;
        }
        if (ev.kind != GenerationEvent::Carve && ev.kind != GenerationEvent::Join && ev.kind != GenerationEvent::Walk)
            continue;
        if (!valid(ev.from) || !valid(ev.to)) continue;
        // The number is the count of corridors before this one: number 4 shows once carvedSoFar
        // reaches 5.
        const auto number = static_cast<int32_t>(corridors.size());
        corridors.emplace_back(ev.from, ev.to);
        eventCorridor[e] = number;
        const int a = slotOf(*maze, ev.from, ev.to);
        const int b = slotOf(*maze, ev.to, ev.from);
        // Both directions get the same number, so a corridor opens at its two ends in the same
        // step.
        if (a >= 0) slotCorridor[at(ev.from) * kSlots + at(a)] = number;
        if (b >= 0) slotCorridor[at(ev.to) * kSlots + at(b)] = number;
    }
    layout = maze;
    if (!walls.empty()) {
        // The finished maze is shared and const, so the extra corridors go into a copy.
        auto all = std::make_shared<Graph>(*maze);
        addWalledCorridors(*all, 0);
        layout = all;
    }
    restart();
}

void GenerationReplay::addWalledCorridors(Graph& g, int from) const {
    for (std::size_t w = at(from); w < walls.size(); ++w) {
        const auto [a, b] = walls[w];
        NeighborList& la = g.neighbors(a);
        NeighborList& lb = g.neighbors(b);
        // A corridor already in the list is not added twice, and one that would overflow either
        // list is left out.
        if (la.contains(b) || la.size() >= kSlots || lb.size() >= kSlots) continue;
        la.pushBack(b);
        lb.pushBack(a);
    }
}

void GenerationReplay::restart() {
    // With walls to close, the cells count as visited from the start, since Wall events mark none.
    visitedCells.assign(at(maze ? maze->getNodeCount() : 0), walls.empty() ? 0 : 1);
    cellStack.clear();
    applied = 0;
    carvedSoFar = 0;
    wallsSoFar = 0;
    current = -1;
}

void GenerationReplay::advance(int n) {
    // The step counts even when apply ignores its event, so applied stays an index into events;
    // zero or negative n does nothing.
    for (; n > 0 && applied < stepCount(); --n)
        apply(events[at(applied++)]);
}

void GenerationReplay::apply(const GenerationEvent& e) {
    const int n = static_cast<int>(visitedCells.size());
    const auto valid = [n](int v) { return v >= 0 && v < n; };
    // Only `to` is checked for all kinds, because a Start event has -1 in `from`.
    if (!valid(e.to)) return;
    switch (e.kind) {
        case GenerationEvent::Start:
            visitedCells[at(e.to)] = 1;
            cellStack.assign(1, e.to);
            current = e.to;
            break;
        case GenerationEvent::Carve:
            ++carvedSoFar;
            visitedCells[at(e.to)] = 1;
            cellStack.push_back(e.to);
            current = e.to;
            break;
        case GenerationEvent::Backtrack:
            if (!cellStack.empty()) cellStack.pop_back();
            current = e.to;
            break;
        case GenerationEvent::Join:
            ++carvedSoFar;
            if (valid(e.from)) visitedCells[at(e.from)] = 1;
            visitedCells[at(e.to)] = 1;
            break;
        case GenerationEvent::Walk:
            ++carvedSoFar;
            if (valid(e.from)) visitedCells[at(e.from)] = 1;
            visitedCells[at(e.to)] = 1;
            current = e.to;
            break;
        case GenerationEvent::Wall:
            // The same test as in the constructor, so wallsSoFar is also the index in walls of the
            // next one to close.
            if (isWall(e, n)) ++wallsSoFar;
            break;
    }
}

std::shared_ptr<Graph> GenerationReplay::graphSoFar() const {
    if (!maze) return nullptr;
    auto g = maze->blankCopy();
    const int n = maze->getNodeCount();
    for (int i = 0; i < n; ++i) {
        if (!maze->hasNode(i)) continue;
        const Node& node = maze->node(i);
        g->addNode(i, node.getX(), node.getY());
        g->node(i).setAlive(node.isAlive());
        const NeighborList& list = maze->neighbors(i);
        NeighborList& out = g->neighbors(i);
        for (int j = 0; j < list.size(); ++j) {
            const int32_t number = slotCorridor[at(i) * kSlots + at(j)];
            // A corridor no event made was there from the start.
            if (number < carvedSoFar) out.pushBack(list[j]);
        }
    }
    // Walls from wallsSoFar on are still open: with 3 walls and 1 closed, walls 1 and 2 are added.
    // At the end none is left to add.
    addWalledCorridors(*g, wallsSoFar);
    return g;
}
