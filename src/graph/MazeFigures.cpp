/*
 * Measures finished mazes and averages the results per generator. computeMazeFigures classifies
 * each node by its number of corridors, checks two-corridor nodes for a turn on the unjittered
 * grid, and searches for the shortest way to the last node. GeneratorFiguresSum only adds up raw
 * counts in add; mean does the divisions and can be called at any point, also before the first
 * maze.
 */
#include "graph/MazeFigures.h"

#include <vector>

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Node i's grid place in half cells: rows two apart, columns two apart, odd
// hexagonal rows one further along.
struct GridPlace {
    int x;
    int y;
};

GridPlace placeOf(int i, int cols, int layout) {
    const int r = i / cols;
    const int c = i % cols;
    // The half-cell shift keeps hexagonal coordinates whole, so directions can be compared
    // exactly. In layout 1, row 1, column 2 becomes (2, 5), midway between columns 2 and 3 of row
    // 0 at 4 and 6.
    return {2 * r, 2 * c + (layout == 1 && r % 2 == 1 ? 1 : 0)};
}

// Corridors from node 0 to the last node by breadth-first search; -1 when
// the last node cannot be reached.
int shortestSteps(const Graph& maze) {
    const int n = maze.getNodeCount();
    const int goal = n - 1;
    std::vector<int32_t> distance(at(n), -1);
    std::vector<int32_t> queue;
    queue.reserve(at(n));
    // Needs at least one node, which computeMazeFigures checks first. With exactly one, start and
    // goal coincide and the result is 0 steps, not -1.
    distance[0] = 0;
    queue.push_back(0);
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int v = queue[head];
        if (v == goal) return distance[at(v)];
        for (const int k : maze.neighbors(v)) {
            if (k < 0 || k >= n || distance[at(k)] >= 0) continue;
            distance[at(k)] = distance[at(v)] + 1;
            queue.push_back(k);
        }
    }
    return -1;
}

}  // namespace

MazeFigures computeMazeFigures(const Graph& maze, int layout) {
    MazeFigures f;
    const int n = maze.getNodeCount();
    const int cols = maze.getCols();
    if (n <= 0 || cols <= 0) return f;
    f.nodes = n;
    for (int i = 0; i < n; ++i) {
        const NeighborList& list = maze.neighbors(i);
        const int degree = list.size();
        if (degree == 1) ++f.deadEnds;
        if (degree >= 3) ++f.junctions;
        if (degree != 2) continue;
        ++f.passages;
        const GridPlace p = placeOf(i, cols, layout);
        const GridPlace a = placeOf(list[0], cols, layout);
        const GridPlace b = placeOf(list[1], cols, layout);
        // In line means the step from a to p equals the step from p to b. In layout 1, a (0, 4), p
        // (2, 5) and b (4, 6) give (-2, -1) both times, so the passage is straight.
        if (a.x - p.x == p.x - b.x && a.y - p.y == p.y - b.y) ++f.straight;
    }
    const int steps = shortestSteps(maze);
    f.solvable = steps >= 0;
    f.solutionSteps = f.solvable ? steps : 0;
    return f;
}

void GeneratorFiguresSum::add(const MazeFigures& f, double ms) {
    ++mazes;
    nodes += f.nodes;
    deadEnds += f.deadEnds;
    junctions += f.junctions;
    passages += f.passages;
    straight += f.straight;
    milliseconds += ms;
    if (f.solvable && f.nodes > 0) {
        ++solved;
        solutionSteps += f.solutionSteps;
        // A path of 19 steps visits 20 cells, a share of 0.2 in a maze of 100. Shares are summed
        // per maze, so each solved maze weighs the same whatever its size, unlike the pooled cell
        // counts.
        solutionShare += static_cast<double>(f.solutionSteps + 1) / f.nodes;
    }
}

GeneratorFigures GeneratorFiguresSum::mean() const {
    GeneratorFigures g;
    g.mazes = mazes;
    const auto percent = [](int64_t part, int64_t whole) {
        return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
    };
    g.deadEndPercent = percent(deadEnds, nodes);
    g.junctionPercent = percent(junctions, nodes);
    g.straightPercent = percent(straight, passages);
    if (solved > 0) {
        g.solutionSteps = static_cast<double>(solutionSteps) / solved;
        g.solutionSharePercent = 100.0 * solutionShare / solved;
    }
    if (mazes > 0) g.milliseconds = milliseconds / mazes;
    return g;
}
