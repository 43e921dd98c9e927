/*
 * Collects the cells with one corridor, shuffles them and gives each a second corridor until
 * enough dead ends are gone. The maze's lists change during the loop, so degrees are read afresh
 * at each visit rather than taken from the first count. Candidate partners come from the uncarved
 * grid, which must number its cells as the maze does.
 */
#include "generators/Braid.h"

#include <cmath>
#include <vector>

#include "generators/CarveSupport.h"
#include "graph/Random.h"

namespace {

using carve::at;

template <typename Recorder>
int braid(Graph& maze, const Graph& grid, float share, uint32_t seed, Recorder& recorder) {
    // Written as a negation so that NaN, which fails the comparison, also returns here.
    if (!(share > 0.0f)) return 0;
    const int n = maze.getNodeCount();
    if (grid.getNodeCount() != n) return 0;
    std::vector<int32_t> deadEnds;
    for (int i = 0; i < n; ++i)
        if (maze.neighbors(i).size() == 1) deadEnds.push_back(i);
    const double clamped = std::fmin(static_cast<double>(share), 1.0);
    // Halves round away from zero: 5 dead ends at share 0.5 give a target of 3, and two joins
    // between dead ends then remove 4.
    const auto target = static_cast<int64_t>(std::llround(clamped * static_cast<double>(deadEnds.size())));
    if (target == 0) return 0;
    Engine engine(seed);
    shuffleInPlace(deadEnds, engine);
    int64_t removed = 0;
    int joins = 0;
    for (const int cell : deadEnds) {
        if (removed >= target) break;
        NeighborList& list = maze.neighbors(cell);
        if (list.size() != 1) continue;  // joined already, as another dead end's partner
        const int joined = list[0];
        int32_t deadPartners[NeighborList::kCapacity];
        int32_t otherPartners[NeighborList::kCapacity];
        int dead = 0;
        int other = 0;
        for (const int k : grid.neighbors(cell)) {
            if (k == joined || k == cell || k < 0 || k >= n) continue;
            const int degree = maze.neighbors(k).size();
            // A full list has no room for the new corridor.
            if (degree >= NeighborList::kCapacity) continue;
            if (degree == 1)
                deadPartners[dead++] = k;
            else
                otherPartners[other++] = k;
        }
        int partner;
        if (dead > 0)
            partner = deadPartners[uniformBelow(engine, static_cast<uint32_t>(dead))];
        else if (other > 0)
            partner = otherPartners[uniformBelow(engine, static_cast<uint32_t>(other))];
        else
            continue;
        // The cell itself stops being a dead end, and so does a partner that was one.
        removed += dead > 0 ? 2 : 1;
        list.pushBack(partner);
        maze.neighbors(partner).pushBack(cell);
        recorder.join(cell, partner);
        ++joins;
    }
    return joins;
}

}  // namespace

int braidMaze(Graph& maze, const Graph& grid, float share, uint32_t seed) {
    NoGenerationRecorder none;
    return braid(maze, grid, share, seed, none);
}

int braidMaze(Graph& maze, const Graph& grid, float share, uint32_t seed, GenerationRecorder& recorder) {
    return braid(maze, grid, share, seed, recorder);
}
