// Whole frames on a real GL context, as the program draws them: the control
// panel, the background, the maze layer, markers, both solutions and the
// player's trail, then the swap and glFinish. Needs a display (scripts/bench.sh
// starts Xvfb). Side 71 is Grid Size 10 in the default 1280 x 720 window,
// side 215 Grid Size 10 on a 3840 x 2160 full screen. Each case also reports
// its frame time as a multiple of the empty window's, measured beside it in
// the same process (x_empty).
#include <GL/glew.h>
// GLEW must come before GLFW's GL header.
#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "app/Commands.h"
#include "app/Gui.h"
#include "app/MazeInsight.h"
#include "app/MazeLayer.h"
#include "render/Shader.h"

namespace {

struct Screen {
    GLFWwindow* window = nullptr;
    ImGuiContext* gui = nullptr;
    GLuint program = 0;
    int width = 0, height = 0;
};

// One hidden window per size, kept for the whole run; null without a display.
Screen* screenFor(int side) {
    static std::map<int, Screen> screens;
    static bool glfwReady = false;
    static bool glfwFailed = false;
    if (glfwFailed) return nullptr;
    if (!glfwReady) {
        if (!glfwInit()) {
            glfwFailed = true;
            return nullptr;
        }
        glfwReady = true;
    }
    Screen& sc = screens[side];
    if (!sc.window) {
        sc.width = side == 215 ? 3840 : 1280;
        sc.height = side == 215 ? 2160 : 720;
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        sc.window = glfwCreateWindow(sc.width, sc.height, "maze_bench", nullptr, nullptr);
        if (!sc.window) return nullptr;
        glfwMakeContextCurrent(sc.window);
        if (glewInit() != GLEW_OK) return nullptr;
        glfwSwapInterval(0);
        sc.gui = ImGui::CreateContext();
        ImGui::SetCurrentContext(sc.gui);
        ImGui::StyleColorsDark();
        ImGui::GetIO().IniFilename = nullptr;
        ImGui_ImplGlfw_InitForOpenGL(sc.window, false);
        ImGui_ImplOpenGL3_Init("#version 330");
        const ShaderSources sources = parseShaderSource(shaderSource);
        sc.program = createShaderProgram(sources.vertexSource, sources.fragmentSource);
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glfwMakeContextCurrent(sc.window);
    ImGui::SetCurrentContext(sc.gui);
    return &sc;
}

// The frame loop's body without the event poll; with ctx.insight set, the
// maze area as the program draws it with its replays.
void frame(Screen& sc, AppSettings& s, GuiContext& ctx) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    ImGui::NewFrame();
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(sc.program);
    drawBackground(s);
    if (s.mazeGenerated) {
        checkEvolutionTimer(s);
        if (ctx.insight) {
            ctx.insight->drawMazeArea(s);
        } else {
            drawMazeLayer(s);
            drawMarkersAndPaths(s);
        }
    }
    buildControlPanel(s, ctx);
    ImGui::Render();
    glViewport(0, 0, sc.width, sc.height);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    glfwSwapBuffers(sc.window);
    glFinish();
}

enum class Scene { Empty, Static, Dynamic };

// The settings of a scene: Grid Size 10, both solutions shown, the player a
// few dozen steps along the way, and for a dynamic maze one generation due at
// every frame.
std::unique_ptr<AppSettings> prepare(const Screen& sc, Scene scene, int64_t& clock) {
    auto s = std::make_unique<AppSettings>();
    s->windowWidth = sc.width;
    s->windowHeight = sc.height;
    s->gridSize = 10;
    s->updateDerivedMetrics();
    s->monotonicNow = [&clock] { return clock += 2'000'000'000; };
    s->showSolution = true;
    s->showSolutionFromPlayer = true;
    s->speed = 1.0f;
    rebuildBackgroundMesh(*s);
    if (scene == Scene::Empty) return s;
    s->mazeType = scene == Scene::Dynamic ? Dynamic : Static;
    s->evolutionPaused = true;
    generateMaze(*s, 20261216u);
    // Walk along the solution, or anywhere the pointer leads, for a trail.
    const std::vector<Point> way = s->solutionPath;
    for (std::size_t k = way.size(); k-- > 0 && way.size() - k < 60;)
        handlePointerMove(*s, way[k].x + s->panelWidth, way[k].y);
    s->evolutionPaused = false;
    return s;
}

double medianFrameMs(Screen& sc, AppSettings& s, GuiContext& ctx, int frames) {
    std::vector<double> ms;
    for (int k = 0; k < frames; ++k) {
        const auto t0 = std::chrono::steady_clock::now();
        frame(sc, s, ctx);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::nth_element(ms.begin(), ms.begin() + frames / 2, ms.end());
    return ms[static_cast<std::size_t>(frames / 2)];
}

void runFrames(benchmark::State& state, Scene scene) {
    const int side = static_cast<int>(state.range(0));
    Screen* sc = screenFor(side);
    if (!sc) {
        state.SkipWithError("no display: run under Xvfb (scripts/bench.sh starts one)");
        return;
    }
    GuiContext ctx;
    ctx.window = sc->window;
    int64_t clock = 0;
    // The empty window beside it, for the ratio.
    auto empty = prepare(*sc, Scene::Empty, clock);
    const double emptyMs = medianFrameMs(*sc, *empty, ctx, 15);
    releaseMeshes(*empty);

    auto s = prepare(*sc, scene, clock);
    // First use: programs, buffers, and a still maze's layer drawn once.
    for (int k = 0; k < 3; ++k) frame(*sc, *s, ctx);
    double totalMs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        frame(*sc, *s, ctx);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        totalMs += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    const double perFrame = totalMs / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["x_empty"] = perFrame / emptyMs;
    state.counters["empty_ms"] = emptyMs;
    if (scene == Scene::Static || scene == Scene::Dynamic) state.counters["nodes"] = side * side;
    releaseMeshes(*s);
}

void BM_FrameEmpty(benchmark::State& state) { runFrames(state, Scene::Empty); }
void BM_FrameStatic(benchmark::State& state) { runFrames(state, Scene::Static); }
void BM_FrameDynamic(benchmark::State& state) { runFrames(state, Scene::Dynamic); }
BENCHMARK(BM_FrameEmpty)->ArgName("side")->Arg(71)->Arg(215)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameStatic)->ArgName("side")->Arg(71)->Arg(215)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameDynamic)->ArgName("side")->Arg(71)->Arg(215)->UseManualTime()->Unit(benchmark::kMillisecond);

// The still maze of BM_FrameStatic with a replay playing at 10,000 steps a
// second on the real clock (range 1: 0 the generation, 1 the search from the
// start, 2 one Step of the generation per frame), restarted whenever it ends.
void BM_FrameReplay(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const int mode = static_cast<int>(state.range(1));
    Screen* sc = screenFor(side);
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
    insight.generate(*s);
    GuiContext ctx;
    ctx.window = sc->window;
    ctx.insight = &insight;
    const auto keepPlaying = [&] {
        if (mode == 0 && !insight.generationPlayingNow()) insight.playGeneration(*s);
        if (mode == 1 && !insight.searchPlayingNow()) insight.playSearch(*s);
        if (mode == 2) insight.stepGeneration(*s);
    };
    for (int k = 0; k < 3; ++k) {
        keepPlaying();
        frame(*sc, *s, ctx);
    }
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        keepPlaying();
        frame(*sc, *s, ctx);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["nodes"] = side * side;
    insight.release();
    releaseMeshes(*s);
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
    Screen* sc = screenFor(side);
    if (!sc) {
        state.SkipWithError("no display: run under Xvfb (scripts/bench.sh starts one)");
        return;
    }
    int64_t clock = 0;
    auto s = prepare(*sc, Scene::Dynamic, clock);
    double bytes = 0;
    for (auto _ : state) {
        s->automaton->evolve();
        const auto t0 = std::chrono::steady_clock::now();
        rebuildMazeMesh(*s);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        bytes = static_cast<double>(s->mazeBytesUploaded);
    }
    glFinish();
    state.counters["bytes_uploaded"] = bytes;
    releaseMeshes(*s);
}
BENCHMARK(BM_GenerationUpdate)->ArgName("side")->Arg(215)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
