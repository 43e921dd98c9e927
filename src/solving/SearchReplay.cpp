/*
 * Replays a recorded search one expansion at a time, keeping the open list as it stood after each
 * step. The constructor indexes the expansions; advance() closes one node per step, then applies
 * the opens up to the next expansion. It moves only forward, so an earlier step needs restart()
 * first.
 */
#include "solving/SearchReplay.h"

#include <utility>

namespace {
std::size_t at(int i) { return static_cast<std::size_t>(i); }
}  // namespace

SearchReplay::SearchReplay(int nodeCount, std::vector<SearchEvent> steps, std::vector<Point> path)
    : nodes(nodeCount > 0 ? nodeCount : 0), events(std::move(steps)), finalPath(std::move(path)) {
    for (std::size_t e = 0; e < events.size(); ++e) {
        if (events[e].kind != SearchEvent::Expand) continue;
        expansionEvents.push_back(e);
        order.push_back(events[e].node);
    }
    restart();
}

void SearchReplay::restart() {
    firstExpansion.assign(at(nodes), -1);
    openSlot.assign(at(nodes), -1);
    openNodes.clear();
    applied = 0;
    // Opens recorded before the first expansion belong to step 0.
    applyOpensFrom(0);
}

void SearchReplay::advance(int n) {
    for (; n > 0 && applied < stepCount(); --n) {
        const std::size_t e = expansionEvents[at(applied)];
        const int32_t node = events[e].node;
        if (node >= 0 && node < nodes) {
            closeNode(node);
            // A node expanded again keeps its first step number.
            if (firstExpansion[at(node)] < 0) firstExpansion[at(node)] = applied;
        }
        // An out-of-range node still uses up its step.
        ++applied;
        applyOpensFrom(e + 1);
    }
}

// The opens that follow an expansion, up to the next one.
void SearchReplay::applyOpensFrom(std::size_t event) {
    for (; event < events.size() && events[event].kind == SearchEvent::Open; ++event)
        openNode(events[event].node);
}

void SearchReplay::openNode(int32_t node) {
    if (node < 0 || node >= nodes || openSlot[at(node)] >= 0) return;
    openSlot[at(node)] = static_cast<int32_t>(openNodes.size());
    openNodes.push_back(node);
}

void SearchReplay::closeNode(int32_t node) {
    const int32_t slot = openSlot[at(node)];
    if (slot < 0) return;
    const int32_t last = openNodes.back();
    // The last entry fills the gap: closing 4 in [4, 7, 9] leaves [9, 7].
    openNodes[at(slot)] = last;
    openSlot[at(last)] = slot;
    openNodes.pop_back();
    // Must come last: if the node was itself the last entry, its slot has just been rewritten.
    openSlot[at(node)] = -1;
}
