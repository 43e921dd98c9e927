// The longest corridor of a graph, which the heuristics' scale needs: one
// pass over every neighbour list. Bidirectional A* takes every node's
// potential in the same pass.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "solving/StepCosts.h"

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__EMSCRIPTEN__)
#include <immintrin.h>
#define MAZE_AVX2_SCAN 1
#else
#define MAZE_AVX2_SCAN 0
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

namespace {

// floor(factor * difference / 2) in 32 bits, rounded down as the searches
// round their potentials; false when it does not fit.
inline bool potentialOf(double factor, double difference, int32_t& out) {
    const double p = factor * difference / 2;
    if (!(p >= -2147483648.0 && p < 2147483648.0)) return false;
    const auto whole = static_cast<int64_t>(p);
    out = static_cast<int32_t>(whole - static_cast<int64_t>(p < static_cast<double>(whole)));
    return true;
}

template <int Heuristic>
inline double differenceAt(const Node& node, const Point& from, const Point& to) {
    return heuristicOf<Heuristic, false>(node.getX(), node.getY(), to.x, to.y) -
           heuristicOf<Heuristic, false>(node.getX(), node.getY(), from.x, from.y);
}

template <int Heuristic>
bool potentialsOneByOne(const Graph& graph, const Point& from, const Point& to, double factor, int32_t* out) {
    bool fits = true;
    for (int i = 0; i < graph.getNodeCount(); ++i)
        fits &= potentialOf(factor, differenceAt<Heuristic>(graph.node(i), from, to), out[i]);
    return fits;
}

// f.template operator()<Heuristic>() for a heuristic 0..4, anything else -1
// (no heuristic: every difference 0).
template <typename F>
decltype(auto) withHeuristic(int heuristic, F&& f) {
    switch (heuristic) {
        case Manhattan:
            return f.template operator()<Manhattan>();
        case Euclidean:
            return f.template operator()<Euclidean>();
        case CosineSimilarity:
            return f.template operator()<CosineSimilarity>();
        case Octile:
            return f.template operator()<Octile>();
        case Chebyshev:
            return f.template operator()<Chebyshev>();
        default:
            return f.template operator()<-1>();
    }
}

}  // namespace

#if MAZE_AVX2_SCAN
namespace {

static_assert(sizeof(Node) == 16 && NeighborList::kCapacity == 8);

// Four neighbours' squared distances from (x, y), as above.
__attribute__((target("avx2"))) inline __m256d squaresFrom(const Node* nodes, __m128i nodes4, __m256d x, __m256d y) {
    // Each node's x and y as one 64-bit word, 16 bytes to a node; four loads
    // of them took less time than one gather.
    auto at = [nodes](int node) {
        long long xy;
        std::memcpy(&xy, reinterpret_cast<const char*>(nodes + node) + Node::positionOffset(), sizeof xy);
        return xy;
    };
    const __m256i xy = _mm256_setr_epi64x(at(_mm_cvtsi128_si32(nodes4)), at(_mm_extract_epi32(nodes4, 1)),
                                          at(_mm_extract_epi32(nodes4, 2)), at(_mm_extract_epi32(nodes4, 3)));
    // The four x low, the four y high.
    const __m256i split = _mm256_permutevar8x32_epi32(xy, _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7));
    const __m256d dx = _mm256_sub_pd(x, _mm256_cvtepi32_pd(_mm256_castsi256_si128(split)));
    const __m256d dy = _mm256_sub_pd(y, _mm256_cvtepi32_pd(_mm256_extracti128_si256(split, 1)));
    return _mm256_add_pd(_mm256_mul_pd(dx, dx), _mm256_mul_pd(dy, dy));
}

// Node i's corridors into the running maxima.
__attribute__((target("avx2"), always_inline)) inline void scanNode(const Graph& graph, const NeighborList* lists,
                                                                    const Node* nodes, int i, __m256d& most) {
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const NeighborList& list = lists[i];
    const int count = list.size() & -static_cast<int>(graph.hasNode(i));
    // Unused slots point at the node itself, 0 pixels away (a stale
    // slot is never read as a node).
    const __m256i items = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(list.begin()));
    const __m256i used = _mm256_cmpgt_epi32(_mm256_set1_epi32(count), lanes);
    const __m256i slots = _mm256_blendv_epi8(_mm256_set1_epi32(i), items, used);
    const __m256d x = _mm256_set1_pd(nodes[i].getX());
    const __m256d y = _mm256_set1_pd(nodes[i].getY());
    most = _mm256_max_pd(most, squaresFrom(nodes, _mm256_castsi256_si128(slots), x, y));
    if (count > 4) most = _mm256_max_pd(most, squaresFrom(nodes, _mm256_extracti128_si256(slots, 1), x, y));
}

__attribute__((target("avx2"))) inline double longestOf(__m256d most) {
    alignas(32) double lanesOut[4];
    _mm256_store_pd(lanesOut, most);
    return std::sqrt(std::max(std::max(lanesOut[0], lanesOut[1]), std::max(lanesOut[2], lanesOut[3])));
}

__attribute__((target("avx2"))) double avx2Scan(const Graph& graph) {
    const int n = graph.getNodeCount();
    if (n <= 0) return 0.0;
    const Node* nodes = &graph.node(0);
    const NeighborList* lists = &graph.neighbors(0);
    __m256d most = _mm256_setzero_pd();
    for (int i = 0; i < n; ++i)
        scanNode(graph, lists, nodes, i, most);
    return longestOf(most);
}

// Four nodes' heuristic from p, the nodes' positions as doubles: the scalar
// form's operations in its order (no fused multiply-add here), so the same
// doubles. Differences of integers below 2^33 are exact, as its are.
template <int Heuristic>
__attribute__((target("avx2"), always_inline)) inline __m256d heuristicOfFour(__m256d x, __m256d y, __m256d px,
                                                                              __m256d py) {
    const __m256d sign = _mm256_set1_pd(-0.0);
    const __m256d dx = _mm256_andnot_pd(sign, _mm256_sub_pd(x, px));
    const __m256d dy = _mm256_andnot_pd(sign, _mm256_sub_pd(y, py));
    if constexpr (Heuristic == Manhattan) return _mm256_add_pd(dx, dy);
    if constexpr (Heuristic == Euclidean) return _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(dx, dx), _mm256_mul_pd(dy, dy)));
    if constexpr (Heuristic == Octile)
        return _mm256_add_pd(_mm256_max_pd(dx, dy),
                             _mm256_mul_pd(_mm256_set1_pd(std::sqrt(2.0) - 1.0), _mm256_min_pd(dx, dy)));
    if constexpr (Heuristic == Chebyshev) return _mm256_max_pd(dx, dy);
    return _mm256_setzero_pd();
}

// The heuristics worked out four nodes at a time; the cosine one, an integer
// function, one by one.
template <int Heuristic>
constexpr bool kFourAtATime = Heuristic == Manhattan || Heuristic == Euclidean || Heuristic == Octile || Heuristic == Chebyshev;

// The potentials of nodes i .. i + 3; `outside` collects the lanes that do not
// fit in 32 bits.
struct FourPotentials {
    __m256d fromX, fromY, toX, toY, factor;
};

template <int Heuristic>
__attribute__((target("avx2"), always_inline)) inline void potentialsOfFour(const FourPotentials& k, const Node* nodes,
                                                                            int i, int32_t* out, __m256d& outside) {
    // Two nodes to a load, each node's x and y in the two words after its
    // index (a gather of them took three times as long as all the rest).
    static_assert(Node::positionOffset() == sizeof(int32_t));
    const auto* words = reinterpret_cast<const __m256i*>(nodes + i);
    const __m256i xyOrder = _mm256_setr_epi32(1, 5, 2, 6, 1, 5, 2, 6);
    const __m128i first = _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(_mm256_loadu_si256(words), xyOrder));
    const __m128i second = _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(_mm256_loadu_si256(words + 1), xyOrder));
    const __m256d x = _mm256_cvtepi32_pd(_mm_unpacklo_epi64(first, second));
    const __m256d y = _mm256_cvtepi32_pd(_mm_unpackhi_epi64(first, second));
    const __m256d difference = _mm256_sub_pd(heuristicOfFour<Heuristic>(x, y, k.toX, k.toY),
                                             heuristicOfFour<Heuristic>(x, y, k.fromX, k.fromY));
    // factor * difference / 2: halving is exact, so a product by 0.5 is the
    // same number.
    const __m256d p = _mm256_mul_pd(_mm256_mul_pd(k.factor, difference), _mm256_set1_pd(0.5));
    outside = _mm256_or_pd(outside, _mm256_or_pd(_mm256_cmp_pd(p, _mm256_set1_pd(-2147483648.0), _CMP_NGE_UQ),
                                                 _mm256_cmp_pd(p, _mm256_set1_pd(2147483648.0), _CMP_NLT_UQ)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm256_cvttpd_epi32(_mm256_floor_pd(p)));
}

__attribute__((target("avx2"))) inline FourPotentials fourPotentials(const Point& from, const Point& to,
                                                                     double factor) {
    return {_mm256_set1_pd(from.x), _mm256_set1_pd(from.y), _mm256_set1_pd(to.x), _mm256_set1_pd(to.y),
            _mm256_set1_pd(factor)};
}

// The potentials alone, four nodes at a time.
template <int Heuristic>
__attribute__((target("avx2"))) bool fourByFourPotentials(const Graph& graph, const Point& from, const Point& to,
                                                          double factor, int32_t* out) {
    const int n = graph.getNodeCount();
    if (n <= 0) return true;
    const Node* nodes = &graph.node(0);
    const FourPotentials k = fourPotentials(from, to, factor);
    __m256d outside = _mm256_setzero_pd();
    int i = 0;
    for (; i + 4 <= n; i += 4)
        potentialsOfFour<Heuristic>(k, nodes, i, out, outside);
    bool fits = _mm256_movemask_pd(outside) == 0;
    for (; i < n; ++i)
        fits &= potentialOf(factor, differenceAt<Heuristic>(nodes[i], from, to), out[i]);
    return fits;
}

// The scan above and the potentials of the nodes it passes.
template <int Heuristic>
__attribute__((target("avx2"))) double avx2ScanWithPotentials(const Graph& graph, const Point& from, const Point& to,
                                                              double factor, int32_t* out, bool& fits) {
    const int n = graph.getNodeCount();
    fits = true;
    if (n <= 0) return 0.0;
    const Node* nodes = &graph.node(0);
    const NeighborList* lists = &graph.neighbors(0);
    const FourPotentials k = fourPotentials(from, to, factor);
    __m256d most = _mm256_setzero_pd();
    __m256d outside = _mm256_setzero_pd();
    int i = 0;
    if constexpr (kFourAtATime<Heuristic>) {
        for (; i + 4 <= n; i += 4) {
            for (int j = i; j < i + 4; ++j)
                scanNode(graph, lists, nodes, j, most);
            potentialsOfFour<Heuristic>(k, nodes, i, out, outside);
        }
        fits = _mm256_movemask_pd(outside) == 0;
    }
    for (; i < n; ++i) {
        scanNode(graph, lists, nodes, i, most);
        fits &= potentialOf(factor, differenceAt<Heuristic>(nodes[i], from, to), out[i]);
    }
    return longestOf(most);
}

bool hasAvx2() {
    static const bool supported = __builtin_cpu_supports("avx2");
    return supported;
}

}  // namespace
#endif

double scanLongestCorridor(const Graph& graph) {
#if MAZE_AVX2_SCAN
    if (hasAvx2()) return avx2Scan(graph);
#endif
    return scanLongestCorridorOneByOne(graph);
}

bool heuristicPotentials(const Graph& graph, int heuristic, const Point& from, const Point& to, double factor,
                         int32_t* out) {
    return withHeuristic(heuristic, [&]<int Heuristic>() {
#if MAZE_AVX2_SCAN
        if constexpr (kFourAtATime<Heuristic>)
            if (hasAvx2()) return fourByFourPotentials<Heuristic>(graph, from, to, factor, out);
#endif
        return potentialsOneByOne<Heuristic>(graph, from, to, factor, out);
    });
}

double scanLongestCorridorAndPotentials(const Graph& graph, int heuristic, const Point& from, const Point& to,
                                        double factor, int32_t* out, bool& fits) {
    return withHeuristic(heuristic, [&]<int Heuristic>() {
#if MAZE_AVX2_SCAN
        if (hasAvx2()) return avx2ScanWithPotentials<Heuristic>(graph, from, to, factor, out, fits);
#endif
        fits = potentialsOneByOne<Heuristic>(graph, from, to, factor, out);
        return scanLongestCorridorOneByOne(graph);
    });
}

}  // namespace search_internal

std::vector<SameGraphScope::Kept>& SameGraphScope::kept() {
    thread_local std::vector<Kept> list;
    return list;
}

double SameGraphScope::longestOf(const Graph& graph) {
    for (auto it = kept().rbegin(); it != kept().rend(); ++it)
        if (it->graph == &graph) {
            if (!it->known) *it = {&graph, true, search_internal::scanLongestCorridor(graph)};
            return it->longest;
        }
    return search_internal::scanLongestCorridor(graph);
}

bool SameGraphScope::known(const Graph& graph, double& longest) {
    for (auto it = kept().rbegin(); it != kept().rend(); ++it)
        if (it->graph == &graph) {
            longest = it->longest;
            return it->known;
        }
    return false;
}

void SameGraphScope::keep(const Graph& graph, double longest) {
    for (auto it = kept().rbegin(); it != kept().rend(); ++it)
        if (it->graph == &graph) {
            *it = {&graph, true, longest};
            return;
        }
}
