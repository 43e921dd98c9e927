/*
 * Brings typed or computed settings into range and finds where a maze starts and ends.
 */
#include "maze/Limits.h"

#include <charconv>

int clampGridSize(int value) {
    return value < kMinGridSize ? kMinGridSize : (value > kMaxGridSize ? kMaxGridSize : value);
}

SeedInput parseSeed(std::string_view text) {
    if (text.empty()) return {};
    // Digits only: from_chars alone would take a sign.
    for (const char c : text)
        if (c < '0' || c > '9') return {false, std::nullopt};
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // A number too long for 64 bits fails in ec; 4294967296 still fits there and is refused by the
    // last test instead of wrapping to seed 0.
    if (ec != std::errc() || ptr != end || value > UINT32_MAX) return {false, std::nullopt};
    return {true, static_cast<uint32_t>(value)};
}

float clampReplaySpeed(float value) {
    if (!(value >= kMinReplaySpeed)) return kMinReplaySpeed;  // NaN too
    return value > kMaxReplaySpeed ? kMaxReplaySpeed : value;
}

Point startPointOf(const Graph& graph) { return {graph.node(0).getX(), graph.node(0).getY()}; }

Point endPointOf(const Graph& graph) {
    // The graph needs at least one node: with none, the index would be -1.
    const Node& n = graph.node(graph.getNodeCount() - 1);
    return {n.getX(), n.getY()};
}
