/*
 * One pass over the nodes counts degrees and, at each live node not yet seen, floods its whole
 * part with an explicit stack; corridors and loops follow from the totals.
 */
#include "graph/GraphStatistics.h"

#include <vector>

GraphStatistics computeGraphStatistics(const Graph& graph) {
    GraphStatistics st;
    const int n = graph.getNodeCount();
    const auto at = [](int i) { return static_cast<std::size_t>(i); };
    // The range test comes first, so a bad index never reaches the graph's arrays.
    const auto live = [&](int i) { return i >= 0 && i < n && graph.hasNode(i) && graph.node(i).isAlive(); };
    std::vector<uint8_t> seen(at(n), 0);
    std::vector<int32_t> stack;
    int64_t ends = 0;  // corridor ends; a corridor listed on both sides counts once per side
    for (int i = 0; i < n; ++i) {
        if (!live(i)) continue;
        ++st.nodes;
        int degree = 0;
        for (const int k : graph.neighbors(i))
            if (live(k) && k != i) ++degree;
        ends += degree;
        if (degree == 1) ++st.deadEnds;
        if (degree >= 3) ++st.junctions;
        if (seen[at(i)]) continue;
        // A new connected part: mark all of it, without recursion.
        ++st.components;
        seen[at(i)] = 1;
        stack.assign(1, i);
        while (!stack.empty()) {
            const int c = stack.back();
            stack.pop_back();
            for (const int k : graph.neighbors(c)) {
                if (!live(k) || seen[at(k)]) continue;
                // Marked when pushed, so no node enters the stack twice.
                seen[at(k)] = 1;
                stack.push_back(k);
            }
        }
    }
    st.corridors = static_cast<int>(ends / 2);
    // Four nodes in a square: 4 - 4 + 1 = 1 loop.
    st.loops = st.corridors - st.nodes + st.components;
    return st;
}
