/*
 * Turns a graph into fixed corridor quads and node centres in NDC, and keeps one packed array of
 * bits saying which nodes and corridors show. build numbers the corridors in the order it finds
 * them, and that number indexes the quads, the lookup rows and the corridor bits alike. The update
 * methods then rewrite only the bits, so build has to run first for a graph with the same node
 * count. updateVisibility walks the neighbour lists, while updateVisibilityFromCells works from
 * the stored corridor ends.
 */
#include "render/MazeGeometry.h"

#include <algorithm>

#include "render/WideLines.h"

namespace {

bool lists(const Graph& g, int i, int j) { return g.neighbors(i).contains(j); }

}  // namespace

void MazeGeometry::build(const Graph& g, int lineWidthPx, const Viewport& vp) {
    nodes = g.getNodeCount();
    corridorEnds.clear();
    std::vector<uint32_t> degree(static_cast<std::size_t>(nodes) + 1, 0);
    for (int i = 0; i < nodes; ++i) {
        const auto& list = g.neighbors(i);
        for (auto it = list.begin(); it != list.end(); ++it) {
            const int j = *it;
            // Self-loops and neighbour numbers outside the graph get no corridor, which also keeps
            // the degree index below in range.
            if (j == i || j < 0 || j >= nodes) continue;
            // Each pair once: from its smaller end, or from the larger end when
            // only that one names the other; a list naming j twice counts once.
            if (j < i && lists(g, j, i)) continue;
            if (std::find(list.begin(), it, j) != it) continue;
            corridorEnds.push_back(std::min(i, j));
            corridorEnds.push_back(std::max(i, j));
            ++degree[static_cast<std::size_t>(i)];
            ++degree[static_cast<std::size_t>(j)];
        }
    }
    const std::size_t corridors = corridorEnds.size() / 2;

    // Prefix sums turn degrees into slices: node i owns the slots from rowStart[i] up to, but not
    // including, rowStart[i + 1]. Corridors {0, 1} and {0, 2} give degrees 2, 1, 1 and starts 0,
    // 2, 3, 4.
    rowStart.assign(static_cast<std::size_t>(nodes) + 1, 0);
    for (int i = 0; i < nodes; ++i) rowStart[static_cast<std::size_t>(i) + 1] = rowStart[static_cast<std::size_t>(i)] + degree[static_cast<std::size_t>(i)];
    rowNeighbour.resize(rowStart.back());
    rowCorridor.resize(rowStart.back());
    // The next free slot of each node. Every corridor is entered under both of its ends, so
    // findCorridor succeeds from either one.
    std::vector<uint32_t> fill(rowStart.begin(), rowStart.end() - 1);
    for (std::size_t c = 0; c < corridors; ++c) {
        const int a = corridorEnds[2 * c];
        const int b = corridorEnds[2 * c + 1];
        const uint32_t sa = fill[static_cast<std::size_t>(a)]++;
        rowNeighbour[sa] = b;
        rowCorridor[sa] = static_cast<uint32_t>(c);
        const uint32_t sb = fill[static_cast<std::size_t>(b)]++;
        rowNeighbour[sb] = a;
        rowCorridor[sb] = static_cast<uint32_t>(c);
    }

    corners.resize(corridors * 4);
    for (std::size_t c = 0; c < corridors; ++c) {
        const Node& a = g.node(corridorEnds[2 * c]);
        const Node& b = g.node(corridorEnds[2 * c + 1]);
        const auto quad = wideSegmentQuad(vp, {a.getX(), a.getY()}, {b.getX(), b.getY()}, lineWidthPx);
        std::copy(quad.begin(), quad.end(), corners.begin() + static_cast<std::ptrdiff_t>(4 * c));
    }
    centres.resize(static_cast<std::size_t>(nodes));
    for (int i = 0; i < nodes; ++i) centres[static_cast<std::size_t>(i)] = mazeToNdc(vp, g.node(i).getX(), g.node(i).getY());

    leftCorner = 1.0f;
    for (const NdcPoint& p : corners) leftCorner = std::min(leftCorner, p.x);
    leftCentre = 1.0f;
    for (const NdcPoint& p : centres) leftCentre = std::min(leftCentre, p.x);

    // Corridor bits start on a fresh word so that updateVisibilityFromCells can store whole words
    // without touching node bits. With 40 nodes the base is 64, and 10 corridors then need 3 words
    // in all.
    bitBase = static_cast<uint32_t>((nodes + 31) / 32 * 32);
    words.assign((bitBase + corridors + 31) / 32, 0);
}

int MazeGeometry::findCorridor(int from, int to) const {
    for (uint32_t s = rowStart[static_cast<std::size_t>(from)]; s < rowStart[static_cast<std::size_t>(from) + 1]; ++s)
        if (rowNeighbour[s] == to) return static_cast<int>(rowCorridor[s]);
    return -1;
}

bool MazeGeometry::updateVisibility(const Graph& g) {
    if (g.getNodeCount() != nodes) return false;
    std::fill(words.begin(), words.end(), 0u);
    uint32_t* w = words.data();
    for (int i = 0; i < nodes; ++i)
        if (g.node(i).isAlive()) w[i >> 5] |= 1u << (i & 31);
    // Runs after all node bits are set, because it tests both ends through them. The lists of dead
    // nodes are skipped, so a valid pair that was not laid out fails the update only when both
    // ends live.
    for (int i = 0; i < nodes; ++i) {
        if (!(w[i >> 5] >> (i & 31) & 1u)) continue;
        for (int j : g.neighbors(i)) {
            if (j == i) continue;
            if (j < 0 || j >= nodes) return false;
            if (!(w[j >> 5] >> (j & 31) & 1u)) continue;
            const int c = findCorridor(i, j);
            if (c < 0) return false;
            const uint32_t bit = bitBase + static_cast<uint32_t>(c);
            w[bit >> 5] |= 1u << (bit & 31);
        }
    }
    return true;
}

bool MazeGeometry::updateVisibilityFromCells(const Graph& g) {
    if (g.getNodeCount() != nodes) return false;
    uint32_t* w = words.data();
    const std::size_t nodeWords = bitBase / 32;
    for (std::size_t k = 0; k < nodeWords; ++k) {
        uint32_t bits = 0;
        const int first = static_cast<int>(32 * k);
        const int last = std::min(nodes, first + 32);
        for (int i = first; i < last; ++i) bits |= static_cast<uint32_t>(g.node(i).isAlive()) << (i - first);
        w[k] = bits;
    }
    const std::size_t corridors = corridorEnds.size() / 2;
    const int32_t* ends = corridorEnds.data();
    for (std::size_t k = nodeWords; k < words.size(); ++k) {
        uint32_t bits = 0;
        const std::size_t first = 32 * (k - nodeWords);
        const std::size_t last = std::min(corridors, first + 32);
        for (std::size_t c = first; c < last; ++c) {
            const auto a = static_cast<uint32_t>(ends[2 * c]);
            const auto b = static_cast<uint32_t>(ends[2 * c + 1]);
            // Shifts each end's alive bit to position 0; the final mask drops the bits of other
            // nodes. For corridor {3, 37} that is word 0 shifted by 3 and word 1 shifted by 5.
            const uint32_t shown = (w[a >> 5] >> (a & 31)) & (w[b >> 5] >> (b & 31)) & 1u;
            bits |= shown << (c - first);
        }
        w[k] = bits;
    }
    return true;
}
