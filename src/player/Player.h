// The walker that follows the mouse pointer (or a finger, or the arrow keys)
// along the corridors, and the decisions around it: whether a pointer position
// or a key steps it, and where an automaton generation that killed its cell
// moves it.
#pragma once

#include <memory>
#include <vector>

#include "graph/Graph.h"
#include "graph/Point.h"

class Player {
public:
    Player(int startX, int startY) : x(startX), y(startY), path{{startX, startY}} {}
    int getX() const { return x; }
    int getY() const { return y; }
    void moveTo(int newX, int newY) {
        x = newX;
        y = newY;
        path.push_back({newX, newY});
    }
    std::vector<Point> getPath() const { return path; }
    const std::vector<Point>& pathRef() const { return path; }

private:
    int x;
    int y;
    std::vector<Point> path;
};

// The window's geometry as it is now (the caller's to give).
struct StepContext {
    int panelWidth = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    int gridSize = 50;
    bool requireAliveTarget = false;  // dynamic maze: the target cell must live
};

// Node index the player steps to for a pointer at window position (xpos, ypos),
// or -1 when the pointer position gives no step (outside the active square,
// no edge from the player's node, a dead target where one is not allowed).
int pointerStepTarget(const Graph& graph, const Player& player, double xpos, double ypos, const StepContext& ctx);

// The four directions a walking key stands for, on screen (y grows downwards).
enum class StepDirection { Up, Down, Left, Right };

// Node index the player steps to for a key in direction `dir`: of the
// corridors leaving the player's node, the one whose direction is nearest the
// key's, at most 60 degrees off it; between equally near corridors the lower
// node index. -1 when no corridor is that near. In a dynamic maze
// (ctx.requireAliveTarget) an edge to a dead cell is no corridor. The
// comparison is exact, in integers, so symmetric grids tie exactly and the
// tie rule decides.
int keyStepTarget(const Graph& graph, const Player& player, StepDirection dir, const StepContext& ctx);

// Node index the player must move to after a generation, or -1 when it stays
// (its nearest node lives, or no node lives at all).
int relocationTarget(const Graph& graph, const Player& player, int windowWidth);
