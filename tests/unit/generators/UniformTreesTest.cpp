// Wilson's and Aldous-Broder sample every spanning tree with the same
// probability. On 3 x 3 grids every spanning tree can be listed, so the
// frequency of each over many fixed seeds goes through a chi-squared test at
// significance 0.001 (deterministic: the seeds are fixed). The same test
// rejects depth-first search and Prim's, which shows it can tell.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "generators/AldousBroder.h"
#include "generators/DepthFirstSearch.h"
#include "generators/Prim.h"
#include "generators/Wilson.h"
#include "graph/GridBuilders.h"

namespace {

using Generate = std::shared_ptr<Graph> (*)(std::shared_ptr<Graph>&, uint32_t);

// Bit e of every key in treeNumber stands for edges[e], so a mask only means something together
// with the edges list it was built from.
struct TreeCensus {
    std::vector<std::pair<int, int>> edges;  // the grid's corridors, numbered
    std::map<uint32_t, int> treeNumber;      // edge set (bit per corridor) -> tree number
};

// Packs the listed corridors that g still has into one mask. A corridor of g that is not in edges
// leaves no bit, which is why sampleTrees also checks the edge count. The list may hold at most 32
// corridors; the 3 x 3 grid of layout 0 has 12.
uint32_t edgeSet(const Graph& g, const std::vector<std::pair<int, int>>& edges) {
    uint32_t bits = 0;
    for (std::size_t e = 0; e < edges.size(); ++e)
        if (g.hasEdge(edges[e].first, edges[e].second)) bits |= 1u << e;
    return bits;
}

// Union-find over the chosen corridors. A corridor whose ends already share a root would close a
// loop, so the set is rejected; n - 1 joins without a loop leave one part, for example 8 joins for
// 9 nodes.
bool spansAsTree(uint32_t bits, const std::vector<std::pair<int, int>>& edges, int n) {
    std::vector<int> part(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        part[static_cast<std::size_t>(i)] = i;
    auto find = [&](int i) {
        while (part[static_cast<std::size_t>(i)] != i)
            i = part[static_cast<std::size_t>(i)];
        return i;
    };
    int joins = 0;
    for (std::size_t e = 0; e < edges.size(); ++e) {
        if (!(bits >> e & 1u)) continue;
        const int a = find(edges[e].first);
        const int b = find(edges[e].second);
        if (a == b) return false;
        // a and b are roots, so this link merges two whole parts. Linking the corridor's own ends
        // instead would cut nodes off from their root.
        part[static_cast<std::size_t>(a)] = b;
        ++joins;
    }
    return joins == n - 1;
}

TreeCensus listSpanningTrees(const Graph& grid) {
    TreeCensus census;
    // Each corridor stands in the lists of both its ends; k > i takes it once, from the lower end.
    for (int i = 0; i < grid.getNodeCount(); ++i)
        for (const int k : grid.neighbors(i))
            if (k > i) census.edges.emplace_back(i, k);
    const auto count = static_cast<uint32_t>(census.edges.size());
    // Tries every subset of corridors: 12 corridors give 4096 masks. The shift needs count below
    // 32, and the work doubles with each further corridor, so this suits tiny grids only.
    for (uint32_t bits = 0; bits < (1u << count); ++bits) {
        // A spanning tree of n nodes has n - 1 corridors. For 12 corridors and 9 nodes this leaves
        // 495 of the 4096 masks for the costlier check.
        if (std::popcount(bits) != grid.getNodeCount() - 1) continue;
        if (spansAsTree(bits, census.edges, grid.getNodeCount()))
            census.treeNumber.emplace(bits, static_cast<int>(census.treeNumber.size()));
    }
    return census;
}

// Upper 0.001 point of chi-squared with k degrees of freedom (Wilson-Hilferty).
double chiSquaredCritical(double k) {
    // The point a standard normal variable exceeds with probability 0.001. For k = 191 the formula
    // below gives about 257.
    const double z = 3.090232;
    const double a = 2.0 / (9.0 * k);
    return k * std::pow(1.0 - a + z * std::sqrt(a), 3.0);
}

struct Outcome {
    double statistic = 0.0;
    double critical = 0.0;
    int trees = 0;
    int strays = 0;  // samples that were no spanning tree of the grid
};

// Draws samplesPerTree times as many mazes as there are trees, so 40 per tree on 192 trees makes
// 7680 samples, and compares the count of each tree with an even spread.
Outcome sampleTrees(Generate generate, int layout, int samplesPerTree) {
    const auto grid = createGridGraph(layout, 3, 3, false, 10, 1);
    const TreeCensus census = listSpanningTrees(*grid);
    Outcome out;
    out.trees = static_cast<int>(census.treeNumber.size());
    std::vector<int> seen(census.treeNumber.size(), 0);
    const int samples = samplesPerTree * out.trees;
    for (int s = 0; s < samples; ++s) {
        // The maze is read back from g, which the generator carves, so every sample needs a fresh
        // full grid.
        auto g = createGridGraph(layout, 3, 3, false, 10, 1);
        generate(g, static_cast<uint32_t>(s) * 2654435761u + 12345u);
        const auto found = census.treeNumber.find(edgeSet(*g, census.edges));
        // The edge count catches corridors that edgeSet cannot see; 8 is one less than the 9
        // nodes.
        if (found == census.treeNumber.end() || g->edgeCount() != 8)
            ++out.strays;
        else
            ++seen[static_cast<std::size_t>(found->second)];
    }
    // An even spread gives each tree samplesPerTree hits. With 40 expected, a tree seen 46 times
    // adds 36 / 40 = 0.9.
    const double expected = samplesPerTree;
    for (const int o : seen)
        out.statistic += (o - expected) * (o - expected) / expected;
    // The counts must add up to the number of samples, which takes away one degree of freedom: 192
    // trees leave 191.
    out.critical = chiSquaredCritical(out.trees - 1);
    return out;
}

TEST(UniformSpanningTrees, TheGridsHaveTheKnownTreeCounts) {
    // The 3 x 3 grid graph has 192 spanning trees (the matrix-tree theorem).
    EXPECT_EQ(listSpanningTrees(*createGridGraph(0, 3, 3, false, 10, 1)).treeNumber.size(), 192u);
    EXPECT_GT(listSpanningTrees(*createGridGraph(1, 3, 3, false, 10, 1)).treeNumber.size(), 192u);
}

TEST(UniformSpanningTrees, WilsonAndAldousBroderPassChiSquared) {
    const std::pair<const char*, Generate> uniform[] = {{"Wilson's", generateWilsonMaze},
                                                        {"Aldous-Broder", generateAldousBroderMaze}};
    for (const auto& [name, generate] : uniform) {
        for (const int layout : {0, 1}) {
            const Outcome o = sampleTrees(generate, layout, 40);
            EXPECT_EQ(o.strays, 0) << name << " layout " << layout;
            EXPECT_LT(o.statistic, o.critical) << name << " layout " << layout << ", " << o.trees << " trees";
        }
    }
}

TEST(UniformSpanningTrees, TheTestRejectsBiasedGenerators) {
    const std::pair<const char*, Generate> biased[] = {
        {"depth-first search",
         [](std::shared_ptr<Graph>& g, uint32_t s) { return generateDepthFirstSearchMaze(g, s); }},
        {"Prim's", generatePrimMaze}};
    // These generators also carve spanning trees, so strays stay at 0; only the uneven frequencies
    // push the statistic over the critical value.
    for (const auto& [name, generate] : biased) {
        const Outcome o = sampleTrees(generate, 0, 40);
        EXPECT_EQ(o.strays, 0) << name;
        EXPECT_GT(o.statistic, o.critical) << name;
    }
}

}  // namespace
