// The two searches that walk rather than spread: depth-first search, which
// goes as deep as it can before it backs up, and the wall follower, which
// keeps its left hand on the wall as people do on paper.
#include <algorithm>
#include <cmath>
#include <vector>

#include "solving/CostSearches.h"
#include "solving/NeighborWalk.h"
#include "solving/SearchScratch.h"
#include "solving/StepCosts.h"

namespace search_internal {

namespace {

// Depth-first with an explicit stack of discovered nodes: after expanding c
// its unexpanded neighbours go on top, the lowest index last so that it comes
// off first; a node already waiting moves up (its old entry is skipped later),
// so nodes come off in the order of the recursive search, each with the parent
// that reached it last.
template <typename Recorder>
std::vector<Point> depthFirst(const Graph& graph, int s, int goal, Recorder& recorder) {
    WalkSide& side = costScratch().forward;
    side.begin(graph.getNodeCount());
    std::vector<int32_t>& stack = side.stack;
    stack.clear();
    const uint32_t open = side.markOf(WalkSide::Open);
    const uint32_t closed = side.markOf(WalkSide::Closed);
    side[s] = {0, -1, open};
    stack.push_back(s);
    recorder.open(s);
    while (!stack.empty()) {
        const int c = stack.back();
        stack.pop_back();
        WalkSide::Entry& ce = side[c];
        if (ce.mark != open) continue;
        ce.mark = closed;
        recorder.expand(c);
        if (c == goal) return pathByParents(graph, goal, [&side](int v) { return side[v].parent; });
        int nb[NeighborList::kCapacity];
        const int count = sortedNeighbors(graph, c, nb);
        for (int i = count - 1; i >= 0; --i) {
            const int r = nb[i];
            if (r == c || !graph.node(r).isAlive()) continue;
            WalkSide::Entry& re = side[r];
            if (re.mark == closed) continue;
            if (re.mark != open) recorder.open(r);
            re = {0, c, open};
            stack.push_back(r);
            // The last one pushed comes off next, the others as the walk
            // backs up: their lists are fetched meanwhile.
            prefetchNeighbors(graph, r);
        }
    }
    return {};
}

constexpr double kPi = 3.14159265358979323846;

// Direction from a to b, as an angle that grows clockwise on the screen (y
// points down), in [0, 2 pi).
double angleOf(const Node& a, const Node& b) {
    const double t = std::atan2(static_cast<double>(b.getY()) - a.getY(), static_cast<double>(b.getX()) - a.getX());
    return t < 0 ? t + 2 * kPi : t;
}

// Left hand on the wall: standing on v, having come from the direction
// `back` points to, turn clockwise from `back` (left, then straight on, then
// right) and take the first corridor; the way back comes last. Ties of angle
// go to the lower index. The start node s counts as usable even when dead:
// the walk stood on it. -1 when v has no usable corridor.
int leftHandNext(const Graph& graph, int v, double back, int s) {
    const Node& vn = graph.node(v);
    int best = -1;
    double bestTurn = 0.0;
    int nb[NeighborList::kCapacity];
    const int count = sortedNeighbors(graph, v, nb);
    for (int i = 0; i < count; ++i) {
        const int r = nb[i];
        if (r == v || !(graph.node(r).isAlive() || r == s)) continue;
        double turn = angleOf(vn, graph.node(r)) - back;
        while (turn <= 1e-12)
            turn += 2 * kPi;
        if (best < 0 || turn < bestTurn) {
            best = r;
            bestTurn = turn;
        }
    }
    return best;
}

// Walks from s along the left-hand wall until it stands on the goal. A state
// is a corridor walked in one direction, and the next one follows from it
// alone, so coming back to a state means going round for ever: the walk stops
// there without a path. There are two states per corridor, so it never takes
// more steps than twice the corridors.
template <typename Recorder>
std::vector<Point> followWall(const Graph& graph, int s, int goal, Recorder& recorder) {
    recorder.open(s);
    recorder.expand(s);
    std::vector<int> walk{s};
    if (s == goal) return pointsOf(graph, walk);
    // Walked states, per node the slots of its neighbour list it left by.
    std::vector<uint8_t> left(static_cast<std::size_t>(graph.getNodeCount()), 0);
    auto slotOf = [&](int v, int r) {
        const NeighborList& list = graph.neighbors(v);
        for (int i = 0; i < list.size(); ++i)
            if (list[i] == r) return i;
        return 0;
    };
    // Entering the maze at the start as if from its left (west).
    double back = kPi;
    int v = s;
    for (;;) {
        const int next = leftHandNext(graph, v, back, s);
        if (next < 0) return {};
        const uint8_t bit = static_cast<uint8_t>(1u << slotOf(v, next));
        if (left[static_cast<std::size_t>(v)] & bit) {
            recorder.stoppedInLoop();
            return {};
        }
        left[static_cast<std::size_t>(v)] |= bit;
        recorder.open(next);
        recorder.expand(next);
        walk.push_back(next);
        if (next == goal) return pointsOf(graph, walk);
        back = angleOf(graph.node(next), graph.node(v));
        v = next;
    }
}

}  // namespace

std::vector<Point> depthFirstSearch(const Graph& graph, int s, int goal, SearchRecorder* recorder) {
    return withRecorder(recorder, [&](auto& r) { return depthFirst(graph, s, goal, r); });
}

std::vector<Point> wallFollower(const Graph& graph, int s, int goal, SearchRecorder* recorder) {
    return withRecorder(recorder, [&](auto& r) { return followWall(graph, s, goal, r); });
}

}  // namespace search_internal
