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
    const int left = built.baseGraph->getNodeCount();
    const std::string leaves = " leaves " + std::to_string(left) + " node" + (left == 1 ? "" : "s") + " of the ";
    if (m.mask && left < 2)
        throw CliError("the --mask picture" + leaves + "grid; a maze needs at least 2 (dark pixels take nodes out)");
    // A shape that takes (nearly) every node of a small grid leaves no maze:
    // its start and end would be nodes that are not there. A whole grid of
    // one node stays the one-node maze it always was.
    if (left < 2 && built.nodesLeftOut > 0) {
        const CatalogueEntry* shape = shapeChoices().find(m.shape);
        throw CliError("the shape " + std::string(shape ? shape->word : "?") + leaves + std::to_string(m.side()) +
                       " x " + std::to_string(m.side()) + " grid; a maze needs at least 2 (a larger side keeps more)");
    }
    if (!built.editsProblem.empty()) throw CliError("the recipe's edits do not fit its maze: " + built.editsProblem);
    if (nodesLeftOut) *nodesLeftOut = built.nodesLeftOut;
    if (!m.dynamic) return built.mazeGraph;
    for (int k = 0; k < m.generations; ++k) {
        built.automaton->evolve();
        applyCellEditsAt(*built.automaton, m.edits, k + 1);
        if (afterGeneration) afterGeneration(k + 1);
    }
    return built.automaton->getGraph();
}

Solution solveMaze(const std::shared_ptr<Graph>& graph, const SolverChoice& choice, const Point& from, const Point& to,
                   SearchRecorder* recorder, const std::vector<uint8_t>* terrain) {
    Solution s;
    s.solvable = isSolvable(graph, from, to, kNearestBound);
    if (!s.solvable) return s;
    // The parser only gives the catalogue's solvers; anything else is A*, as before.
    const int32_t solver = validSolver(choice.solver) ? choice.solver : AStar;
    if (choice.cost == Steps && choice.weight == 1.0) {
        s.path = solveWith(solver, choice.heuristic, graph, from, to, kNearestBound, recorder);
    } else {
        SearchOptions options;
        options.solver = solver;
        options.heuristic = choice.heuristic;
        options.cost = choice.cost;
        options.weight = choice.weight;
        options.terrain = terrain;
        s.path = solveWith(options, graph, from, to, kNearestBound, recorder);
    }
    s.gaveUp = s.path.empty();
    return s;
}

double solutionCost(const Graph& graph, const Solution& solution, const SolverChoice& choice,
                    const std::vector<uint8_t>* terrain) {
    if (!solution.solvable || solution.path.empty()) return 0.0;
    return pathCost(graph, solution.path, solution.path.front(), choice.cost, terrain, kNearestBound);
}

std::vector<CompareRow> compareAll(const std::shared_ptr<Graph>& graph, const Point& from, const Point& to) {
    return compareSearches(graph, from, to, kNearestBound);
}

std::vector<CompareRow> compareAll(const std::shared_ptr<Graph>& graph, const Point& from, const Point& to, int cost,
                                   const std::vector<uint8_t>* terrain, double weight) {
    return compareAllSearches(graph, from, to, kNearestBound, cost, terrain, weight);
}

}  // namespace mazecli
