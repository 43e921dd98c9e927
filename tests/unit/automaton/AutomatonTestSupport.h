// Checks and copies shared by the automaton tests.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "graph/Graph.h"

// Empty when gen has base's nodes and positions, its first and last node
// alive, and exactly the base edges between live nodes; else the first fault.
inline std::string generationFault(const Graph& gen, const Graph& base) {
    std::ostringstream out;
    const int n = base.getNodeCount();
    if (gen.getRows() != base.getRows() || gen.getCols() != base.getCols() || gen.getNodeCount() != n)
        return "size differs from the base";
    if (n > 0 && (!gen.node(0).isAlive() || !gen.node(n - 1).isAlive())) return "first or last node dead";
    for (int i = 0; i < n; ++i) {
        const Node& a = gen.node(i);
        const Node& b = base.node(i);
        if (!gen.hasNode(i) || a.getIndex() != i || a.getX() != b.getX() || a.getY() != b.getY()) {
            out << "node " << i << " moved or missing";
            return out.str();
        }
        int expected = 0;
        if (a.isAlive())
            for (int k : base.neighbors(i))
                expected += gen.node(k).isAlive() ? 1 : 0;
        int listed = 0;
        for (int k : gen.neighbors(i)) {
            if (!a.isAlive() || !gen.node(k).isAlive() || !base.hasEdge(i, k)) {
                out << "list of " << i << " holds " << k;
                return out.str();
            }
            ++listed;
        }
        if (listed != expected) {
            out << "list of " << i << " misses a corridor";
            return out.str();
        }
    }
    return {};
}

// A copy that keeps every list in its order (clone would reorder them).
inline std::shared_ptr<Graph> exactCopy(const Graph& g) {
    auto copy = g.blankCopy();
    for (int i = 0; i < g.getNodeCount(); ++i) {
        copy->addNode(i, g.node(i).getX(), g.node(i).getY());
        copy->node(i).setAlive(g.node(i).isAlive());
        copy->neighbors(i) = g.neighbors(i);
    }
    return copy;
}

inline std::vector<int> aliveNodes(const Graph& g) {
    std::vector<int> alive;
    for (int i = 0; i < g.getNodeCount(); ++i)
        if (g.node(i).isAlive()) alive.push_back(i);
    return alive;
}

// base with every node outside `alive` dead and its corridors cut.
inline std::shared_ptr<Graph> generationWith(const Graph& base, const std::vector<int>& alive) {
    auto g = base.clone();
    for (int i = 0; i < g->getNodeCount(); ++i) {
        bool keep = false;
        for (int a : alive)
            keep = keep || a == i;
        if (keep) continue;
        g->node(i).setAlive(false);
        for (int k = 0; k < g->getNodeCount(); ++k)
            g->removeEdge(i, k);
    }
    return g;
}
