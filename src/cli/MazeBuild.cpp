#include "cli/MazeBuild.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "cli/MaskReader.h"
#include "solving/Search.h"

namespace mazecli {

namespace {

// The searches take the window width to bound the nearest-node look-up. Both
// commands only ask for points standing exactly on nodes, so any bound finds
// them; the widest one keeps far-off coordinates of a hand-made file in reach.
constexpr int kNearestBound = std::numeric_limits<int>::max();

}  // namespace

std::shared_ptr<Graph> mazeAtGeneration(const MazeRecipe& m, uint32_t seed,
                                        const std::function<void(int)>& afterGeneration, int* nodesLeftOut) {
    BuiltMaze built = buildMaze(m, seed);
    if (m.mask && built.baseGraph->getNodeCount() < 2)
        throw CliError("the --mask picture leaves " + std::to_string(built.baseGraph->getNodeCount()) + " node" +
                       (built.baseGraph->getNodeCount() == 1 ? "" : "s") +
                       " of the grid; a maze needs at least 2 (dark pixels take nodes out)");
    if (nodesLeftOut) *nodesLeftOut = built.nodesLeftOut;
    if (!m.dynamic) return built.mazeGraph;
    for (int k = 0; k < m.generations; ++k) {
        built.automaton->evolve();
        if (afterGeneration) afterGeneration(k + 1);
    }
    return built.automaton->getGraph();
}

Solution solveMaze(const std::shared_ptr<Graph>& graph, const SolverChoice& choice, const Point& from, const Point& to,
                   SearchRecorder* recorder) {
    Solution s;
    s.solvable = isSolvable(graph, from, to, kNearestBound);
    if (!s.solvable) return s;
    // The parser only gives the catalogue's solvers; anything else is A*, as before.
    const int32_t solver = validSolver(choice.solver) ? choice.solver : AStar;
    s.path = solveWith(solver, choice.heuristic, graph, from, to, kNearestBound, recorder);
    // Dijkstra and A* return the path goal first.
    if (choice.solver != BreadthFirstSearch) std::reverse(s.path.begin(), s.path.end());
    return s;
}

std::vector<CompareRow> compareAll(const std::shared_ptr<Graph>& graph, const Point& from, const Point& to) {
    return compareSearches(graph, from, to, kNearestBound);
}

}  // namespace mazecli
