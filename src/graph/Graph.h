// Graph of positioned nodes on a rows x cols grid, with two-way neighbour lists.
// Every maze is one of these. Nodes live in one shared block and neighbour lists
// are stored inline, so cloning a graph (done once per automaton generation) is
// a couple of flat copies instead of one allocation per node.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

class Node {
public:
    Node() = default;
    Node(int nodeIndex, int nodeX, int nodeY) : index(nodeIndex), x(nodeX), y(nodeY), alive(1) {}

    int getIndex() const { return index; }
    int getX() const { return x; }
    int getY() const { return y; }
    bool isAlive() const { return alive != 0; }
    void setAlive(bool value) { alive = value ? 1 : 0; }

private:
    int32_t index = 0;
    int32_t x = 0;
    int32_t y = 0;
    uint8_t alive = 1;
};

// A neighbour list of at most kCapacity entries, kept in insertion order.
// Every grid layout has at most eight neighbours per node.
class NeighborList {
public:
    static constexpr int kCapacity = 8;

    int size() const { return count; }
    bool empty() const { return count == 0; }
    int operator[](int i) const { return items[static_cast<std::size_t>(i)]; }
    int& operator[](int i) { return items[static_cast<std::size_t>(i)]; }
    const int32_t* begin() const { return items.data(); }
    const int32_t* end() const { return items.data() + count; }
    int32_t* begin() { return items.data(); }
    int32_t* end() { return items.data() + count; }

    bool contains(int v) const {
        for (int i = 0; i < count; ++i)
            if (items[static_cast<std::size_t>(i)] == v) return true;
        return false;
    }
    // Appends v; the caller guarantees it is absent.
    void pushBack(int v);
    // Removes every occurrence of v, keeping the order of the rest.
    void erase(int v) {
        int w = 0;
        for (int i = 0; i < count; ++i)
            if (items[static_cast<std::size_t>(i)] != v)
                items[static_cast<std::size_t>(w++)] = items[static_cast<std::size_t>(i)];
        count = w;
    }
    void clear() { count = 0; }
    // Keeps the first n entries; 0 <= n <= size(). With operator[] it lets a
    // hot loop filter a list in place without a branch per entry.
    void truncate(int n) { count = n; }

    friend bool operator==(const NeighborList& a, const NeighborList& b) {
        if (a.count != b.count) return false;
        for (int i = 0; i < a.count; ++i)
            if (a.items[static_cast<std::size_t>(i)] != b.items[static_cast<std::size_t>(i)]) return false;
        return true;
    }

private:
    std::array<int32_t, kCapacity> items{};
    int32_t count = 0;
};

using AdjacencyList = std::vector<NeighborList>;

// Which cell of its layout's rows x cols grid each node stands in. A full
// grid keeps node k in cell k and needs no table; a grid cut to a shape, or
// one whose cells are not a rectangle (the rings of the circular grid), keeps
// fewer nodes and names each one's cell here. Kruskal's gap crossings and the
// automaton's start square read rows and columns through it.
using CellTable = std::shared_ptr<const std::vector<int32_t>>;

class Graph {
public:
    Graph(int rowCount, int colCount);
    // cells->size() nodes, node k in cell (*cells)[k] of a rows x cols grid.
    Graph(int rowCount, int colCount, CellTable cells);

    int getRows() const { return rows; }
    int getCols() const { return cols; }
    int getNodeCount() const { return nodeCount; }
    // The cell of node k and its row and column in the layout's grid.
    int cellOf(int k) const { return cells ? (*cells)[idx(k)] : k; }
    int cellRow(int k) const { return cols > 0 ? cellOf(k) / cols : 0; }
    int cellCol(int k) const { return cols > 0 ? cellOf(k) % cols : 0; }
    const CellTable& getCellTable() const { return cells; }
    // A graph of the same rows, cols, cells and node count, with every slot
    // empty and no edges.
    std::shared_ptr<Graph> blankCopy() const;
    // Keeps only the nodes `kept` names, in ascending order, as nodes 0, 1, ..
    // with the cells `keptCells`; each list keeps its order, less the entries
    // of nodes left out. In place: a grid cut to a shape allocates nothing new.
    void keepOnly(const std::vector<int32_t>& kept, CellTable keptCells);

    // A copy of the slot pointers; each shares the graph's node, so setAlive
    // through it changes this graph. Empty slots give null pointers.
    std::vector<std::shared_ptr<Node>> getNodes() const;
    AdjacencyList& getAdjacencyList() { return adjacency; }
    const AdjacencyList& getAdjacencyList() const { return adjacency; }

    void addNode(int index, int x, int y);
    void addEdge(int a, int b);
    // addEdge for a pair known not to be joined yet (the grid builders).
    void addNewEdge(int a, int b) {
        adjacency[idx(a)].pushBack(b);
        adjacency[idx(b)].pushBack(a);
    }
    void removeEdge(int a, int b);
    bool hasEdge(int a, int b) const { return adjacency[idx(a)].contains(b); }

    // Deep copy. Node i's list in the copy holds its neighbours below i in
    // ascending order, then its neighbours above i in the source's order:
    // exactly what replaying addEdge(i, k) over the source lists gives.
    std::shared_ptr<Graph> clone() const;
    // A copy with every list in the same order and a node block of its own, so
    // that setAlive on it leaves this graph alone (a plain copy shares the
    // nodes and copies only the lists).
    std::shared_ptr<Graph> copyWithOwnNodes() const;

    // Index of the node nearest to (x, y); ties go to the earlier node. Only
    // nodes with squared distance below 2 * windowWidth^2 count; -1 when none.
    int findNearestNode(int x, int y, int windowWidth) const;
    // The same, among live nodes only; -1 when no live node is within the bound.
    int findNearestAliveNode(int x, int y, int windowWidth) const;
    // findNearestNode for two points, in one pass over the nodes.
    std::pair<int, int> findNearestNodePair(int x1, int y1, int x2, int y2, int windowWidth) const;

    // Direct access for the hot loops of generators, automaton and solvers.
    bool hasNode(int i) const { return present[idx(i)] != 0; }
    const Node& node(int i) const { return nodes.get()[i]; }
    Node& node(int i) { return nodes.get()[i]; }
    const NeighborList& neighbors(int i) const { return adjacency[idx(i)]; }
    NeighborList& neighbors(int i) { return adjacency[idx(i)]; }
    // Number of undirected edges.
    int edgeCount() const;

private:
    static std::size_t idx(int i) { return static_cast<std::size_t>(i); }
    int nearest(int x, int y, int windowWidth, bool aliveOnly) const;

    int32_t rows;
    int32_t cols;
    int32_t nodeCount;
    AdjacencyList adjacency;
    std::shared_ptr<Node[]> nodes;
    std::vector<uint8_t> present;
    int32_t presentCount = 0;
    CellTable cells;  // null: node k in cell k
};
