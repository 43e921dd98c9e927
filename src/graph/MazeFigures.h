// Figures that tell the generators apart, for "Compare generators" and
// `maze-cli compare`: dead ends, junctions, the solution from node 0 to the
// last node, and how often a corridor runs straight on through a cell. One
// maze gives counts; GeneratorFigures averages them over many mazes.
#pragma once

#include <cstdint>

#include "graph/Graph.h"

struct MazeFigures {
    int nodes = 0;
    int deadEnds = 0;   // cells with one corridor
    int junctions = 0;  // cells with three or more
    bool solvable = false;
    int solutionSteps = 0;  // corridors on the shortest way from node 0 to the last node
    int passages = 0;       // cells with exactly two corridors
    int straight = 0;       // passages whose two corridors continue in one line (no turn)

    friend bool operator==(const MazeFigures&, const MazeFigures&) = default;
};

// layout (0 orthogonal, 1 hexagonal, 2 orthogonal and diagonal) says where the
// grid put each node, so "straight on" ignores the jitter: two corridors are
// in line when their grid directions are opposite. Every node counts, live or
// not (static mazes have no dead cells).
MazeFigures computeMazeFigures(const Graph& maze, int layout);

// Means over the mazes added, in percent of the cells where it says so.
struct GeneratorFigures {
    int mazes = 0;
    double deadEndPercent = 0.0;
    double junctionPercent = 0.0;
    double solutionSteps = 0.0;         // mean over the solvable mazes
    double solutionSharePercent = 0.0;  // cells on the solution (steps + 1) per cell
    double straightPercent = 0.0;       // straight passages per passage
    double milliseconds = 0.0;          // mean time to make one maze
};

class GeneratorFiguresSum {
public:
    void add(const MazeFigures& f, double milliseconds);
    GeneratorFigures mean() const;

private:
    int mazes = 0;
    int solved = 0;
    int64_t nodes = 0;
    int64_t deadEnds = 0;
    int64_t junctions = 0;
    int64_t passages = 0;
    int64_t straight = 0;
    int64_t solutionSteps = 0;
    double solutionShare = 0.0;
    double milliseconds = 0.0;
};
