// The limits and defaults every front end shares, once: the grid size and
// the side it gives, the seed's range and its reader, the replay speeds, the
// window's size, the palette and how a colour byte becomes a channel, and the
// start and end nodes of a maze.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "graph/Graph.h"
#include "graph/Point.h"

// Grid Size: maze pixels from one node to the next.
constexpr int kMinGridSize = 10;
constexpr int kMaxGridSize = 100;
constexpr int kDefaultGridSize = 50;
int clampGridSize(int value);
// Nodes per row and per column of a square maze area `height` pixels high.
constexpr int sideOf(int height, int gridSize) { return gridSize > 0 ? height / gridSize - 1 : 0; }

// Nodes per side maze-cli makes at most.
constexpr int kMaxSide = 1000;
// The most automaton steps maze-cli takes (--generations): the window's
// fastest evolution (one generation a frame) shows this many in under three
// minutes. At large sides maze-cli's cell-step limit comes first.
constexpr int kMaxGenerations = 10000;

// The window at start-up; its maze area is the height square on the right.
constexpr int kDefaultWindowWidth = 1280;
constexpr int kDefaultWindowHeight = 720;

// Seeds are 0..4294967295. A seed as typed: empty means none (a new one each
// time); otherwise decimal digits only, within the range.
struct SeedInput {
    bool valid = true;
    std::optional<uint32_t> seed;
};
SeedInput parseSeed(std::string_view text);
constexpr const char* kSeedRangeText = "0 to 4294967295";

// Replays advance this many steps per second.
constexpr float kMinReplaySpeed = 1.0f;
constexpr float kMaxReplaySpeed = 10000.0f;
constexpr float kDefaultReplaySpeed = 100.0f;
float clampReplaySpeed(float value);

// A colour as three bytes, and one byte as a channel in 0..1.
struct ColorBytes {
    int r = 0;
    int g = 0;
    int b = 0;
};
constexpr float byteChannel(int byte) { return static_cast<float>(byte) / 255.0f; }

// The default colours, in the order of the Graphics Settings window, then
// the two a search replay adds. Explored and frontier both read on white
// corridors over the dark and the light background.
struct PaletteBytes {
    ColorBytes background{29, 29, 29};
    ColorBytes paths{255, 255, 255};
    ColorBytes startEnd{0, 0, 255};
    ColorBytes player{0, 255, 0};
    ColorBytes playerPath{255, 0, 0};
    ColorBytes solution{0, 25, 185};
    ColorBytes solutionFromPlayer{0, 185, 110};
    ColorBytes explored{255, 140, 0};
    ColorBytes frontier{200, 0, 200};
};
constexpr PaletteBytes kDefaultPalette{};

// A maze starts at its first node and ends at its last.
Point startPointOf(const Graph& graph);
Point endPointOf(const Graph& graph);
