/*
 * Creates the grid from the recipe and one seed, then either carves it with a static generator or
 * sets up an automaton on it. The branch taken decides which BuiltMaze pointers get filled; the
 * other branch's stay null.
 */
#include "generators/MazeRecipe.h"

#include "generators/DepthFirstSearch.h"
#include "generators/KruskalModified.h"
#include "graph/GridBuilders.h"

BuiltMaze buildMaze(const MazeRecipe& r, std::optional<uint32_t> seed, GenerationRecorder* recorder) {
    BuiltMaze m;
    m.seed = seed ? *seed : wallClockSeed();
    const int dim = r.side;
    m.baseGraph = createGridGraph(r.layout, dim, dim, r.jitter, r.gridSize, m.seed);
    if (!r.dynamic) {
        // Any generator value other than 0 runs Kruskal's.
        if (r.generator == 0)
            m.mazeGraph = recorder ? generateDepthFirstSearchMaze(m.baseGraph, m.seed, *recorder)
                                   : generateDepthFirstSearchMaze(m.baseGraph, m.seed);
        else
            m.mazeGraph = recorder
                              ? generateKruskalModifiedMaze(m.baseGraph, r.verticalBias, r.cycleBias, m.seed, *recorder)
                              : generateKruskalModifiedMaze(m.baseGraph, r.verticalBias, r.cycleBias, m.seed);
        return m;
    }
    // Neighborhood 2 builds layout 1, for example; values outside 1..3 count along a clone, a
    // graph object separate from baseGraph.
    m.neighborhoodGraph = r.neighborhood >= 1 && r.neighborhood <= 3
                              ? createGridGraph(r.neighborhood - 1, dim, dim, r.jitter, r.gridSize, m.seed)
                              : m.baseGraph->clone();
    m.automaton =
        std::make_shared<CellularAutomata>(r.rulestring, m.baseGraph, m.neighborhoodGraph, r.initialSquareSize, m.seed);
    m.automaton->reset();
    return m;
}
