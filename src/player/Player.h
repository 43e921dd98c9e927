// The walker that follows the mouse pointer along the corridors, and the two
// decisions around it: whether a pointer position steps it, and where an
// automaton generation that killed its cell moves it.
#pragma once

#include <memory>
#include <vector>

#include "graph/Graph.h"
#include "maze/Limits.h"
#include "solving/Point.h"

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

struct StepContext {
    int panelWidth = 560;
    int windowWidth = kDefaultWindowWidth;
    int windowHeight = kDefaultWindowHeight;
    int gridSize = 50;
    bool requireAliveTarget = false;  // dynamic maze: the target cell must live
};

// Node index the player steps to for a pointer at window position (xpos, ypos),
// or -1 when the pointer position gives no step (outside the active square,
// no edge from the player's node, a dead target where one is not allowed).
int pointerStepTarget(const Graph& graph, const Player& player, double xpos, double ypos, const StepContext& ctx);

// Node index the player must move to after a generation, or -1 when it stays
// (its nearest node lives, or no node lives at all).
int relocationTarget(const Graph& graph, const Player& player, int windowWidth);
