// Whole frames on a real GL context, as the program draws them: the control
// panel, the background, the maze layer, markers, both solutions and the
// player's trail, then the swap and glFinish. Needs a display (scripts/bench.sh
// starts Xvfb). Side 71 is Grid Size 10 in the default 1280 x 720 window,
// side 215 Grid Size 10 on a 3840 x 2160 full screen. Each case also reports
// its frame time as a multiple of the empty window's, measured beside it in
// the same process (x_empty).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "app/Commands.h"
#include "app/MazeEditor.h"
#include "app/MazeGraphics.h"
#include "app/MazeInsight.h"
#include "app/Window.h"

namespace {

// One hidden window per size, started as the program starts its own and kept
// for the whole run; null without a display.
AppWindow* screenFor(int side) {
    static std::map<int, AppWindow> screens;
    static bool started = false;
    static bool failed = false;
    if (failed) return nullptr;
    if (!started) {
        if (!startWindowSystem()) {
            failed = true;
            return nullptr;
        }
        started = true;
    }
    AppWindow& sc = screens[side];
    if (!sc.handle()) {
        WindowOptions options;
        options.width = side == 215 ? 3840 : 1280;
        options.height = side == 215 ? 2160 : 720;
        options.title = "maze_bench";
        options.visible = false;
        options.swapInterval = 0;
        if (!sc.open(options)) return nullptr;
    }
    sc.makeCurrent();
    return &sc;
}

// The program's frame without the event poll, then glFinish; with an insight,
// the maze area as the program draws it with its replays.
void frame(AppWindow& sc, AppSettings& s, MazeGraphics& graphics, MazeInsight* insight) {
    sc.gui().insight = insight;
    sc.drawFrame(s, graphics);
    glFinish();
}

// The Terrain scenes are Static and Dynamic with cost Terrain: the ground
// under the corridors, in the cached layer or redrawn at every generation.
enum class Scene { Empty, Static, Dynamic, StaticTerrain, DynamicTerrain };

// The settings of a scene: Grid Size 10, both solutions shown, the player a
// few dozen steps along the way, and for a dynamic maze one generation due at
// every frame.
std::unique_ptr<AppSettings> prepare(AppWindow& sc, Scene scene, int64_t& clock, int32_t layout = Orthogonal,
                                     int32_t shape = ShapeSquare) {
    auto s = std::make_unique<AppSettings>();
    glfwGetFramebufferSize(sc.handle(), &s->windowWidth, &s->windowHeight);
    s->gridSize = 10;
    s->baseGraphType = layout;
    s->shapeType = shape;
    s->updateDerivedMetrics();
    s->monotonicNow = [&clock] { return clock += 2'000'000'000; };
    s->showSolution = true;
    s->showSolutionFromPlayer = true;
    s->speed = 1.0f;
    rebuildBackgroundMesh(*s);
    if (scene == Scene::Empty) return s;
    const bool dynamic = scene == Scene::Dynamic || scene == Scene::DynamicTerrain;
    s->mazeType = dynamic ? Dynamic : Static;
    if (scene == Scene::StaticTerrain || scene == Scene::DynamicTerrain) s->costType = Terrain;
    s->evolutionPaused = true;
    generateMaze(*s, 20261216u);
    // Walk along the solution, or anywhere the pointer leads, for a trail.
    const std::vector<Point> way = s->solutionPath;
    for (std::size_t k = way.size(); k-- > 0 && way.size() - k < 60;)
        handlePointerMove(*s, way[k].x + s->panelWidth, way[k].y);
    s->evolutionPaused = false;
    return s;
}

double medianFrameMs(AppWindow& sc, AppSettings& s, MazeGraphics& graphics, int frames) {
    std::vector<double> ms;
    for (int k = 0; k < frames; ++k) {
        const auto t0 = std::chrono::steady_clock::now();
        frame(sc, s, graphics, nullptr);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::nth_element(ms.begin(), ms.begin() + frames / 2, ms.end());
    return ms[static_cast<std::size_t>(frames / 2)];
}

void runFrames(benchmark::State& state, Scene scene, int32_t layout = Orthogonal, int32_t shape = ShapeSquare) {
    const int side = static_cast<int>(state.range(0));
    AppWindow* sc = screenFor(side);
    if (!sc) {
        state.SkipWithError("no display: run under Xvfb (scripts/bench.sh starts one)");
        return;
    }
    MazeGraphics graphics;
    int64_t clock = 0;
    // The empty window beside it, for the ratio.
    auto empty = prepare(*sc, Scene::Empty, clock);
    const double emptyMs = medianFrameMs(*sc, *empty, graphics, 15);
    graphics.release(*empty);

    auto s = prepare(*sc, scene, clock, layout, shape);
    // First use: programs, buffers, and a still maze's layer drawn once.
    for (int k = 0; k < 3; ++k)
        frame(*sc, *s, graphics, nullptr);
    double totalMs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        frame(*sc, *s, graphics, nullptr);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        totalMs += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    const double perFrame = totalMs / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["x_empty"] = perFrame / emptyMs;
    state.counters["empty_ms"] = emptyMs;
    if (scene != Scene::Empty) state.counters["nodes"] = s->baseGraph ? s->baseGraph->getNodeCount() : 0;
    graphics.release(*s);
}

// A drag in edit mode that toggles a corridor at every frame: the pointer
// goes from one grid corridor's middle to the next, and each frame pays for
// the edit (the maze made again from the generated one, both solutions) and
// its drawing.
void BM_FrameEditDrag(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    AppWindow* sc = screenFor(side);
    if (!sc) {
        state.SkipWithError("no display: run under Xvfb (scripts/bench.sh starts one)");
        return;
    }
    MazeGraphics graphics;
    int64_t clock = 0;
    auto empty = prepare(*sc, Scene::Empty, clock);
    const double emptyMs = medianFrameMs(*sc, *empty, graphics, 15);
    graphics.release(*empty);

    auto s = prepare(*sc, Scene::Static, clock);
    s->editMode = true;
    MazeEditor editor;
    editor.follow(*s);
    std::vector<Point> middles;
    const Graph& grid = *s->gridGraph;
    for (int a = 0; a < grid.getNodeCount(); ++a)
        for (const int b : grid.neighbors(a))
            if (a < b)
                middles.push_back(
                    {(grid.node(a).getX() + grid.node(b).getX()) / 2, (grid.node(a).getY() + grid.node(b).getY()) / 2});
    for (int k = 0; k < 3; ++k)
        frame(*sc, *s, graphics, nullptr);
    double totalMs = 0;
    double editMs = 0;
    std::size_t at = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const Point p = middles[at % middles.size()];
        editor.pointer(*s, p.x, p.y, at == 0, true);
        editMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ++at;
        frame(*sc, *s, graphics, nullptr);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        totalMs += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    editor.release(*s);
    const double perFrame = totalMs / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["x_empty"] = perFrame / emptyMs;
    state.counters["empty_ms"] = emptyMs;
    state.counters["toggles"] = static_cast<double>(s->edits.toggles.size());
    state.counters["edit_ms"] = editMs / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    graphics.release(*s);
}
BENCHMARK(BM_FrameEditDrag)->ArgName("side")->Arg(71)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FrameEmpty(benchmark::State& state) { runFrames(state, Scene::Empty); }
void BM_FrameStatic(benchmark::State& state) { runFrames(state, Scene::Static); }
void BM_FrameDynamic(benchmark::State& state) { runFrames(state, Scene::Dynamic); }
BENCHMARK(BM_FrameEmpty)->ArgName("side")->Arg(71)->Arg(215)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameStatic)->ArgName("side")->Arg(71)->Arg(215)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameDynamic)->ArgName("side")->Arg(71)->Arg(215)->UseManualTime()->Unit(benchmark::kMillisecond);
void BM_FrameTerrain(benchmark::State& state) { runFrames(state, Scene::StaticTerrain); }
void BM_FrameDynamicTerrain(benchmark::State& state) { runFrames(state, Scene::DynamicTerrain); }
BENCHMARK(BM_FrameTerrain)->ArgName("side")->Arg(71)->Arg(215)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameDynamicTerrain)->ArgName("side")->Arg(71)->Arg(215)->UseManualTime()->Unit(benchmark::kMillisecond);

// The triangular and circular grids, and the orthogonal grid cut to a heart,
// at the largest size: args side, layout, shape.
void BM_FrameStaticGrid(benchmark::State& state) {
    runFrames(state, Scene::Static, static_cast<int32_t>(state.range(1)), static_cast<int32_t>(state.range(2)));
}
void BM_FrameDynamicGrid(benchmark::State& state) {
    runFrames(state, Scene::Dynamic, static_cast<int32_t>(state.range(1)), static_cast<int32_t>(state.range(2)));
}
BENCHMARK(BM_FrameStaticGrid)
    ->ArgNames({"side", "layout", "shape"})
    ->Args({215, Triangular, ShapeSquare})
    ->Args({215, Circular, ShapeSquare})
    ->Args({215, Orthogonal, ShapeHeart})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameDynamicGrid)
    ->ArgNames({"side", "layout", "shape"})
    ->Args({215, Triangular, ShapeSquare})
    ->Args({215, Circular, ShapeSquare})
    ->Args({215, Orthogonal, ShapeHeart})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The still maze of BM_FrameStatic with a replay playing at 10,000 steps a
// second on the real clock (range 1: 0 the generation, 1 the search from the
// start, 2 one Step of the generation per frame), restarted whenever it ends.
void BM_FrameReplay(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const int mode = static_cast<int>(state.range(1));
    AppWindow* sc = screenFor(side);
    if (!sc) {
        state.SkipWithError("no display: run under Xvfb (scripts/bench.sh starts one)");
        return;
    }
    int64_t clock = 0;
    auto s = prepare(*sc, Scene::Static, clock);
    s->monotonicNow = [] {
        return static_cast<int64_t>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count());
    };
    s->replaySpeed = 10000.0f;
    s->seedText = "20261216";
    MazeInsight insight;
    MazeGraphics graphics;
    insight.generate(*s);
    const auto keepPlaying = [&] {
        if (mode == 0 && !insight.playing(ReplayKind::Generation))
            insight.press(*s, ReplayKind::Generation, ReplayButton::Play);
        if (mode == 1 && !insight.playing(ReplayKind::Search))
            insight.press(*s, ReplayKind::Search, ReplayButton::Play);
        if (mode == 2) insight.press(*s, ReplayKind::Generation, ReplayButton::Step);
    };
    for (int k = 0; k < 3; ++k) {
        keepPlaying();
        frame(*sc, *s, graphics, &insight);
    }
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        keepPlaying();
        frame(*sc, *s, graphics, &insight);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["nodes"] = side * side;
    graphics.release(*s);
}
BENCHMARK(BM_FrameReplay)
    ->ArgNames({"side", "replay"})
    ->Args({215, 0})
    ->Args({215, 1})
    ->Args({215, 2})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One generation's upload at side 215: from the end of evolve to the last
// buffer write (the visibility bits of cells and corridors).
void BM_GenerationUpdate(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    AppWindow* sc = screenFor(side);
    if (!sc) {
        state.SkipWithError("no display: run under Xvfb (scripts/bench.sh starts one)");
        return;
    }
    int64_t clock = 0;
    auto s = prepare(*sc, Scene::Dynamic, clock);
    MazeGraphics graphics;
    graphics.followMaze(*s);
    double bytes = 0;
    for (auto _ : state) {
        s->automaton->evolve();
        const auto t0 = std::chrono::steady_clock::now();
        bytes = static_cast<double>(graphics.followMaze(*s));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    glFinish();
    state.counters["bytes_uploaded"] = bytes;
    graphics.release(*s);
}
BENCHMARK(BM_GenerationUpdate)->ArgName("side")->Arg(215)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
