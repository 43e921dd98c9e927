// Mazes brought from outside: a 1024 x 1024 benchmark grid map read and made
// into a graph, and a 2001 x 2001 maze picture solved by maze-cli as a user
// runs it (decoding, graph, search and the printed path), each beside
// breadth-first search on a generated maze of the same node count. The
// counter MB is the memory the process holds at its peak so far (run one
// benchmark at a time for its own figure).
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "cli/Cli.h"
#include "generators/DepthFirstSearch.h"
#include "graph/CellMaze.h"
#include "graph/GridBuilders.h"
#include "maze/GridMap.h"
#include "solving/Search.h"

namespace {

constexpr uint32_t kSeed = 20270105;

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A map of rooms: a quarter of the cells rock, in blobs of four.
const std::string& mapText(int side) {
    static std::string text;
    if (!text.empty()) return text;
    std::mt19937 engine(kSeed);
    std::vector<std::string> rows(static_cast<std::size_t>(side), std::string(static_cast<std::size_t>(side), '.'));
    for (int k = 0; k < side * side / 16; ++k) {
        const int x = static_cast<int>(engine() % static_cast<uint32_t>(side - 1));
        const int y = static_cast<int>(engine() % static_cast<uint32_t>(side - 1));
        for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
            rows[static_cast<std::size_t>(y + dy)][static_cast<std::size_t>(x + dx)] = '@';
    }
    text = "type octile\nheight " + std::to_string(side) + "\nwidth " + std::to_string(side) + "\nmap\n";
    for (const std::string& row : rows)
        text += row + "\n";
    return text;
}

void BM_LoadGridMap(benchmark::State& state) {
    const std::string& text = mapText(static_cast<int>(state.range(0)));
    int nodes = 0;
    for (auto _ : state) {
        std::istringstream in(text);
        const CellGrid map = readGridMap(in, "bench.map");
        const CellMaze maze = buildCellMaze(map, 50, CellMoves::Eight);
        nodes = maze.graph->getNodeCount();
        benchmark::DoNotOptimize(maze.graph.get());
    }
    state.counters["nodes"] = nodes;
    state.counters["MB"] = peakMegabytes();
}
BENCHMARK(BM_LoadGridMap)->Arg(1024)->Unit(benchmark::kMillisecond);

// A perfect maze of side s as a picture of 2s + 1 pixels a side: cells at
// odd positions, a light pixel between two joined cells, walls elsewhere.
std::string writeMazePicture(int side) {
    auto g = createOrthogonalGridGraph(side, side, false, 10, kSeed);
    generateDepthFirstSearchMaze(g, kSeed);
    const int w = 2 * side + 1;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, w);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    std::memset(data, 0, static_cast<std::size_t>(stride) * static_cast<std::size_t>(w));
    auto light = [&](int x, int y) { reinterpret_cast<uint32_t*>(data + y * stride)[x] = 0xffffff; };
    for (int k = 0; k < g->getNodeCount(); ++k) {
        // Row r stands at x = 10 (r + 1), column c at y = 10 (c + 1).
        const int x = 2 * (g->node(k).getX() / 10 - 1) + 1, y = 2 * (g->node(k).getY() / 10 - 1) + 1;
        light(x, y);
        for (const int n : g->neighbors(k)) {
            const int nx = 2 * (g->node(n).getX() / 10 - 1) + 1, ny = 2 * (g->node(n).getY() / 10 - 1) + 1;
            light((x + nx) / 2, (y + ny) / 2);
        }
    }
    cairo_surface_mark_dirty(s);
    const std::string path =
        (std::filesystem::temp_directory_path() / ("maze-bench-" + std::to_string(::getpid()) + ".png")).string();
    cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
    return path;
}

void BM_SolvePictureInMazeCli(benchmark::State& state) {
    const std::string path = writeMazePicture(static_cast<int>(state.range(0)));
    std::size_t printed = 0;
    for (auto _ : state) {
        std::ostringstream out, err;
        std::istringstream in;
        const int code = mazecli::runCli({"solve", "-i", path}, out, err, in);
        if (code != 0) state.SkipWithError(err.str().c_str());
        printed = out.str().size();
    }
    std::filesystem::remove(path);
    state.counters["printed_bytes"] = static_cast<double>(printed);
    state.counters["MB"] = peakMegabytes();
}
BENCHMARK(BM_SolvePictureInMazeCli)->Arg(1000)->Unit(benchmark::kMillisecond);

// Breadth-first search corner to corner on a depth-first maze of side s.
void BM_BfsOnGeneratedMaze(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    auto g = createOrthogonalGridGraph(side, side, false, 10, kSeed);
    generateDepthFirstSearchMaze(g, kSeed);
    const int last = g->getNodeCount() - 1;
    const Point start{g->node(0).getX(), g->node(0).getY()}, end{g->node(last).getX(), g->node(last).getY()};
    for (auto _ : state)
        benchmark::DoNotOptimize(solveWith(0, 0, g, start, end, 1 << 30));
    state.counters["nodes"] = g->getNodeCount();
}
// The map's passable cells (0.82 M) and the picture's light pixels (2 M).
BENCHMARK(BM_BfsOnGeneratedMaze)->Arg(904)->Arg(1414)->Unit(benchmark::kMillisecond);

}  // namespace
