#include "cli/MazeBuild.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "cli/MaskReader.h"
#include "solving/Search.h"

namespace {

// The searches take the window width to bound the nearest-node look-up. Both
// commands only ask for points standing exactly on nodes, so any bound finds
// them; the widest one keeps far-off coordinates of a hand-made file in reach.
constexpr int kNearestBound = std::numeric_limits<int>::max();

}  // namespace

MazeRecipe recipeOf(const MazeSettings& m) {
    MazeRecipe r;
    r.layout = m.layout;
    r.height = m.height;
    r.jitter = m.jitter;
    r.gridSize = m.gridSize;
    r.dynamic = m.dynamic;
    r.generator = m.generator;
    // The window keeps vertical = 1 - horizontal and hands the generator the vertical one.
    r.verticalBias = 1.0f - m.horizontalBias;
    r.cycleBias = m.cycleBias;
    r.rulestring = m.rulestring;
    r.neighborhood = m.neighborhood;
    r.initialSquareSize = m.initialSquareSize;
    return r;
}

std::shared_ptr<Graph> buildMaze(const MazeSettings& m, uint32_t seed, const std::function<void(int)>& afterGeneration,
                                 int* nodesLeftOut) {
    MazeRecipe recipe = recipeOf(m);
    if (!m.maskPath.empty()) {
        auto mask = std::make_shared<MaskPicture>();
        std::string error;
        if (!readMaskPng(m.maskPath, *mask, error))
            throw CliError("cannot read the --mask picture " + m.maskPath + ": " + error);
        recipe.mask = std::move(mask);
    }
    BuiltMaze built = buildMaze(recipe, seed);
    if (!m.maskPath.empty() && built.baseGraph->getNodeCount() < 2)
        throw CliError("the --mask picture " + m.maskPath + " leaves " +
                       std::to_string(built.baseGraph->getNodeCount()) + " node" +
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

Solution solveMaze(const std::shared_ptr<Graph>& graph, const SolverChoice& choice, const Point& from,
                   const Point& to, SearchRecorder* recorder) {
    Solution s;
    s.solvable = isSolvable(graph, from, to, kNearestBound);
    if (!s.solvable) return s;
    // The parser only gives solvers 0 to 2; anything else is A*, as before.
    const int solver = choice.solver == 0 || choice.solver == 1 ? choice.solver : 2;
    s.path = solveWith(solver, choice.heuristic, graph, from, to, kNearestBound, recorder);
    // Dijkstra and A* return the path goal first.
    if (choice.solver != 0) std::reverse(s.path.begin(), s.path.end());
    return s;
}

std::vector<CompareRow> compareAll(const std::shared_ptr<Graph>& graph, const Point& from, const Point& to) {
    return compareSearches(graph, from, to, kNearestBound);
}
