#include "generators/GenerationReplay.h"

namespace {

constexpr int kSlots = NeighborList::kCapacity;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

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
    slotCorridor.assign(at(n) * kSlots, -1);
    eventCorridor.assign(events.size(), -1);
    const auto valid = [n](int v) { return v >= 0 && v < n; };
    for (std::size_t e = 0; e < events.size(); ++e) {
        const GenerationEvent& ev = events[e];
        if (ev.kind != GenerationEvent::Carve && ev.kind != GenerationEvent::Join) continue;
        if (!valid(ev.from) || !valid(ev.to)) continue;
        const auto number = static_cast<int32_t>(corridors.size());
        corridors.emplace_back(ev.from, ev.to);
        eventCorridor[e] = number;
        const int a = slotOf(*maze, ev.from, ev.to);
        const int b = slotOf(*maze, ev.to, ev.from);
        if (a >= 0) slotCorridor[at(ev.from) * kSlots + at(a)] = number;
        if (b >= 0) slotCorridor[at(ev.to) * kSlots + at(b)] = number;
    }
    restart();
}

void GenerationReplay::restart() {
    visitedCells.assign(at(maze ? maze->getNodeCount() : 0), 0);
    cellStack.clear();
    applied = 0;
    carvedSoFar = 0;
    current = -1;
}

void GenerationReplay::advance(int n) {
    for (; n > 0 && applied < stepCount(); --n)
        apply(events[at(applied++)]);
}

void GenerationReplay::apply(const GenerationEvent& e) {
    const int n = static_cast<int>(visitedCells.size());
    const auto valid = [n](int v) { return v >= 0 && v < n; };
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
    return g;
}
