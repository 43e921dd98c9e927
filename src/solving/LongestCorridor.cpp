// The longest corridor of a graph, which the heuristics' scale needs: one
// pass over every neighbour list.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "solving/StepCosts.h"

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__EMSCRIPTEN__)
#include <immintrin.h>
#define MAZE_GATHERED_SCAN 1
#else
#define MAZE_GATHERED_SCAN 0
#endif

namespace search_internal {

// Squared lengths in doubles: a difference of two int32 is exact, and so is
// a squared length below 2^53 (any maze drawn on a screen); farther apart a
// sum rounds, the same way in both passes, and nothing overflows.
double scanLongestCorridorOneByOne(const Graph& graph) {
    const int n = graph.getNodeCount();
    if (n <= 0) return 0.0;
    const Node* nodes = &graph.node(0);
    const NeighborList* lists = &graph.neighbors(0);
    // One running maximum per slot, so that they do not wait on each other.
    double most[4] = {0.0, 0.0, 0.0, 0.0};
    // A fixed four slots (eight for longer lists), the unused ones pointing
    // at the node itself, which is 0 pixels away: the number of neighbours
    // changes from node to node in a maze, and any branch on it mispredicted
    // at nearly every node.
    for (int i = 0; i < n; ++i) {
        const NeighborList& list = lists[i];
        const int count = list.size() & -static_cast<int>(graph.hasNode(i));
        const int32_t* items = list.begin();
        const double x = nodes[i].getX(), y = nodes[i].getY();
        auto take = [&](int k) __attribute__((always_inline)) {
            const int32_t keep = -static_cast<int32_t>(k < count);  // all ones for a real entry
            const int32_t j = (items[k] & keep) | (i & ~keep);      // a stale slot is never read as a node
            const double dx = x - nodes[j].getX(), dy = y - nodes[j].getY();
            most[k & 3] = std::max(most[k & 3], dx * dx + dy * dy);
        };
        take(0);
        take(1);
        take(2);
        take(3);
        if (count > 4)
            for (int k = 4; k < NeighborList::kCapacity; ++k)
                take(k);
    }
    return std::sqrt(std::max(std::max(most[0], most[1]), std::max(most[2], most[3])));
}

#if MAZE_GATHERED_SCAN
namespace {

static_assert(sizeof(Node) == 16 && NeighborList::kCapacity == 8);

// Four neighbours' squared distances from (x, y), as above.
__attribute__((target("avx2"))) inline __m256d squaresFrom(const long long* positions, __m128i nodes4, __m256d x,
                                                            __m256d y) {
    // Each node's x and y as one 64-bit word, 16 bytes to a node.
    const __m256i xy = _mm256_i32gather_epi64(positions, _mm_add_epi32(nodes4, nodes4), 8);
    // The four x low, the four y high.
    const __m256i split = _mm256_permutevar8x32_epi32(xy, _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7));
    const __m256d dx = _mm256_sub_pd(x, _mm256_cvtepi32_pd(_mm256_castsi256_si128(split)));
    const __m256d dy = _mm256_sub_pd(y, _mm256_cvtepi32_pd(_mm256_extracti128_si256(split, 1)));
    return _mm256_add_pd(_mm256_mul_pd(dx, dx), _mm256_mul_pd(dy, dy));
}

__attribute__((target("avx2"))) double gatheredScan(const Graph& graph) {
    const int n = graph.getNodeCount();
    if (n <= 0) return 0.0;
    const Node* nodes = &graph.node(0);
    const NeighborList* lists = &graph.neighbors(0);
    const auto* positions = reinterpret_cast<const long long*>(reinterpret_cast<const char*>(nodes) +
                                                               Node::positionOffset());
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256d most = _mm256_setzero_pd();
    for (int i = 0; i < n; ++i) {
        const NeighborList& list = lists[i];
        const int count = list.size() & -static_cast<int>(graph.hasNode(i));
        // Unused slots point at the node itself, 0 pixels away (a stale
        // slot is never read as a node).
        const __m256i items = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(list.begin()));
        const __m256i used = _mm256_cmpgt_epi32(_mm256_set1_epi32(count), lanes);
        const __m256i slots = _mm256_blendv_epi8(_mm256_set1_epi32(i), items, used);
        const __m256d x = _mm256_set1_pd(nodes[i].getX());
        const __m256d y = _mm256_set1_pd(nodes[i].getY());
        most = _mm256_max_pd(most, squaresFrom(positions, _mm256_castsi256_si128(slots), x, y));
        if (count > 4) most = _mm256_max_pd(most, squaresFrom(positions, _mm256_extracti128_si256(slots, 1), x, y));
    }
    alignas(32) double lanesOut[4];
    _mm256_store_pd(lanesOut, most);
    return std::sqrt(std::max(std::max(lanesOut[0], lanesOut[1]), std::max(lanesOut[2], lanesOut[3])));
}

}  // namespace
#endif

double scanLongestCorridor(const Graph& graph) {
#if MAZE_GATHERED_SCAN
    static const bool gathers = __builtin_cpu_supports("avx2");
    if (gathers) return gatheredScan(graph);
#endif
    return scanLongestCorridorOneByOne(graph);
}

}  // namespace search_internal
