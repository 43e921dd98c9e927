/*
 * Builds the maze a recipe describes: a grid, cut to a shape or picture if asked, then either
 * carved by a static generator or handed to a cellular automaton. One seed, stored in the result,
 * feeds the grid, the carving, the braid and the automaton. Edits come last, because they are kept
 * against the maze as generated. Corridor toggles and the cell edits of generation 0 are applied
 * here; painted weights are checked but left to the caller, and applyCellEditsAt serves later
 * generations.
 */
#include "maze/MazeRecipe.h"

#include <vector>

#include "generators/AldousBroder.h"
#include "generators/BinaryTree.h"
#include "generators/Braid.h"
#include "generators/DepthFirstSearch.h"
#include "generators/Eller.h"
#include "generators/GrowingTree.h"
#include "generators/HuntAndKill.h"
#include "generators/KruskalModified.h"
#include "generators/Prim.h"
#include "generators/RecursiveDivision.h"
#include "generators/Sidewinder.h"
#include "generators/Wilson.h"
#include "graph/GridBuilders.h"

namespace {

// The static generators by number: each carves `grid` in place.
std::shared_ptr<Graph> carve(const MazeRecipe& r, std::shared_ptr<Graph>& grid, uint32_t seed,
                             GenerationRecorder* recorder) {
    // The generators that take nothing but the grid and the seed.
    using Plain = std::shared_ptr<Graph> (*)(std::shared_ptr<Graph>&, uint32_t);
    using Recorded = std::shared_ptr<Graph> (*)(std::shared_ptr<Graph>&, uint32_t, GenerationRecorder&);
    // Each generator's name is passed twice: the two pointer types select the overload without and
    // with a recorder. A generator with further settings does not fit these types and is called
    // directly.
    const auto either = [&](Plain plain, Recorded recorded) {
        return recorder ? recorded(grid, seed, *recorder) : plain(grid, seed);
    };
    switch (r.generator) {
        case DepthFirstSearch:
            return recorder ? generateDepthFirstSearchMaze(grid, seed, *recorder)
                            : generateDepthFirstSearchMaze(grid, seed);
        case Prim:
            return either(generatePrimMaze, generatePrimMaze);
        case Wilson:
            return either(generateWilsonMaze, generateWilsonMaze);
        case AldousBroder:
            return either(generateAldousBroderMaze, generateAldousBroderMaze);
        case HuntAndKill:
            return either(generateHuntAndKillMaze, generateHuntAndKillMaze);
        case GrowingTree:
            return recorder ? generateGrowingTreeMaze(grid, r.newestShare, seed, *recorder)
                            : generateGrowingTreeMaze(grid, r.newestShare, seed);
        case Eller:
            return either(generateEllerMaze, generateEllerMaze);
        case RecursiveDivision:
            return either(generateRecursiveDivisionMaze, generateRecursiveDivisionMaze);
        case BinaryTree:
            return either(generateBinaryTreeMaze, generateBinaryTreeMaze);
        case Sidewinder:
            return either(generateSidewinderMaze, generateSidewinderMaze);
        case KruskalModified:
        // A generator number that matches no case is carved by this one too.
        default: {
            // The square grids keep the algorithm's own result, parts apart
            // and all; cut grids and the later layouts are always joined.
            const bool cut = r.shape != ShapeSquare || r.mask;
            const PartsApart parts =
                cut || r.layout == Triangular || r.layout == Circular ? PartsApart::Join : PartsApart::Leave;
            return recorder ? generateKruskalModifiedMaze(grid, r.verticalBias, r.cycleBias, seed, *recorder, parts)
                            : generateKruskalModifiedMaze(grid, r.verticalBias, r.cycleBias, seed, parts);
        }
    }
}

}  // namespace

void applyCellEditsAt(CellularAutomata& automaton, const MazeEdits& edits, int generation) {
    // Without edits the automaton keeps its graph and no copy is made.
    if (!hasCellEdits(edits, generation)) return;
    // applyCellEdits changes the nodes' alive flags as well as the edges, so the copy needs its
    // own nodes; otherwise the flips would reach the graph being replaced. The automaton then goes
    // on from the edited copy.
    auto edited = automaton.getGraph()->copyWithOwnNodes();
    applyCellEdits(*edited, *automaton.getBaseGraph(), edits, generation);
    automaton.getGraph() = edited;
}

BuiltMaze buildMaze(const MazeRecipe& r, std::optional<uint32_t> seed, GenerationRecorder* recorder,
                    bool keepForEditing) {
    BuiltMaze m;
    // The argument goes before the recipe's seed, and the clock is used only when neither is set.
    // Presence is tested, not value, so seed 0 counts as a seed.
    m.seed = seed ? *seed : r.seed ? *r.seed : wallClockSeed();
    const int dim = r.side();
    m.baseGraph = createGridGraph(r.layout, dim, dim, r.jitter, r.gridSize, m.seed);
    // The square without a picture is the grid as built, untouched.
    std::vector<int32_t> keptNodes;
    // Read before the cut, since both the number of nodes left out and the neighbourhood check
    // further down need the full count.
    const int gridNodes = m.baseGraph->getNodeCount();
    if (r.shape != ShapeSquare || r.mask) {
        const std::vector<uint8_t> keep =
            selectNodes(*m.baseGraph, r.shape, shapeFrame(dim, dim, r.gridSize), r.mask.get(), r.height);
        // The kept nodes are remembered because the neighbourhood grid may need the same cut.
        keptNodes = largestPart(*m.baseGraph, keep);
        cutToNodes(*m.baseGraph, keptNodes);
        m.nodesLeftOut = gridNodes - static_cast<int>(keptNodes.size());
    }
    if (!r.dynamic) {
        // The braid needs the grid's corridors, which carving removes: a copy
        // is kept, only when there is a braid to make.
        const bool braided = r.braid > 0.0f;
        // Besides the braid, editing needs the uncarved grid, and so do toggles, which
        // editsProblem checks against its corridors. The copy must be taken before carve, which
        // works on baseGraph in place.
        const bool keepGrid = braided || keepForEditing || !r.edits.toggles.empty();
        const std::shared_ptr<Graph> grid = keepGrid ? std::make_shared<Graph>(*m.baseGraph) : nullptr;
        m.mazeGraph = carve(r, m.baseGraph, m.seed, recorder);
        if (braided && m.mazeGraph) {
            if (recorder)
                braidMaze(*m.mazeGraph, *grid, r.braid, m.seed, *recorder);
            else
                braidMaze(*m.mazeGraph, *grid, r.braid, m.seed);
        }
        if (!m.mazeGraph) return m;
        if (keepForEditing) {
            m.grid = grid;
            // Copied after the braid but before the toggles, so that later edits can start again
            // from the maze as generated.
            m.generated = std::make_shared<Graph>(*m.mazeGraph);
        }
        m.editsProblem = editsProblem(r.edits, grid.get(), m.mazeGraph->getNodeCount());
        // With a problem the maze is still returned, without any toggle applied; the caller has to
        // look at editsProblem.
        if (m.editsProblem.empty()) applyCorridorToggles(*m.mazeGraph, r.edits);
        return m;
    }
    if (r.neighborhood >= 1 && r.neighborhood <= 3) {
        // Neighbourhoods 1 to 3 stand for layouts 0 to 2, so 2 builds layout 1. Any other value
        // uses a clone of the base grid, which has already been cut.
        m.neighborhoodGraph = createGridGraph(r.neighborhood - 1, dim, dim, r.jitter, r.gridSize, m.seed);
        // A grid numbered like the base one is cut the same way.
        if (m.nodesLeftOut > 0 && m.neighborhoodGraph->getNodeCount() == gridNodes)
            cutToNodes(*m.neighborhoodGraph, keptNodes);
    } else {
        m.neighborhoodGraph = m.baseGraph->clone();
    }
    m.automaton =
        std::make_shared<CellularAutomata>(r.rulestring, m.baseGraph, m.neighborhoodGraph, r.initialSquareSize, m.seed);
    m.automaton->reset();
    // The null grid is allowed here because editsProblem is asked only when there are no toggles
    // to check.
    m.editsProblem = r.edits.toggles.empty() ? editsProblem(r.edits, nullptr, m.baseGraph->getNodeCount())
                                             : "corridors are toggled in a static maze only";
    // Must follow reset, as the flips apply to the first generation the automaton made. Edits of
    // later generations wait until the automaton reaches them.
    if (m.editsProblem.empty()) applyCellEditsAt(*m.automaton, r.edits, 0);
    return m;
}
