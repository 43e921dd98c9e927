#include "app/Application.h"

#include "render/Gl.h"
// The GL header must come before GLFW's.
#include <GLFW/glfw3.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <signal.h>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#endif

#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "app/AppSettings.h"
#include "app/Commands.h"
#include "app/Export.h"
#include "app/Gui.h"
#include "app/GuiKeyboard.h"
#include "app/GuiPointer.h"
#include "app/MazeInsight.h"
#include "app/MazeLayer.h"
#include "app/Platform.h"
#include "render/Shader.h"

namespace {

// The one settings record, reachable from the cursor callback.
AppSettings& settings() {
    static AppSettings instance;
    return instance;
}

void onGlfwError(int code, const char* description) { std::fprintf(stderr, "GLFW Error %d: %s\n", code, description); }

// Moves the GUI takes (a window under the pointer, a drag, an open menu) are
// not the player's.
void onCursorMoved(GLFWwindow* /*window*/, double xpos, double ypos) {
    if (guiTakesPointer(xpos, ypos)) return;
    handlePointerMove(settings(), xpos, ypos);
}

// The arrow keys and W, A, S, D walk the player unless the GUI keeps them;
// presses for the panel wait for the next frame (GuiKeyboard.h).
void onKey(GLFWwindow* /*window*/, int key, int /*scancode*/, int action, int mods) {
    if (const std::optional<StepDirection> dir = routeKeyEvent(key, action, mods)) handleKeyStep(settings(), *dir);
}

// Set by SIGTERM, SIGINT and SIGHUP; the frame loop then ends the way a close
// does, so the GL objects are released and the GUI saves its layout.
volatile std::sig_atomic_t stopRequested = 0;

void onStopSignal(int /*signal*/) { stopRequested = 1; }

void installSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // A second signal of the same kind ends the program at once, in case the
    // shutdown itself hangs.
    action.sa_flags = static_cast<int>(SA_RESETHAND);
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        sigaction(sig, &action, nullptr);
    // Past a file-size limit a write should fail (and the export report it),
    // not kill the program.
    std::signal(SIGXFSZ, SIG_IGN);
}

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds only. Closing the display unloads the GL driver, after
// which the leak report at exit can no longer name the driver's frames, so the
// allocations the driver keeps for the life of the process (tests/lsan.supp)
// could not be told from our own. Keep every loaded *_dri.so mapped until exit.
void keepGlDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, "_dri.so") != nullptr)
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
#else
void keepGlDriverLoaded() {}
#endif

// What the frames use. Static: in the browser the frames run after
// runApplication's stack is gone.
struct Session {
    GLFWwindow* window = nullptr;
    GuiContext ctx;
    MazeInsight insight;
    GLuint program = 0;
};

Session& session() {
    static Session instance;
    return instance;
}

void drawFrame(AppSettings& s, MazeInsight& insight, GLuint program) {
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program);
    drawBackground(s);
    if (s.mazeGenerated) {
        checkEvolutionTimer(s);
        insight.drawMazeArea(s);
    }
}

// One frame; false once the window is to close.
bool runFrame() {
    AppSettings& s = settings();
    Session& run = session();
    GLFWwindow* window = run.window;
    GuiContext& ctx = run.ctx;
    if (glfwWindowShouldClose(window) || stopRequested != 0) return false;

    glfwPollEvents();
    followBrowserWindow(s, ctx);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    prepareGuiKeyboard();
    ImGui::NewFrame();

    drawFrame(s, run.insight, run.program);

    ctx.pendingExport = ExportKind::None;
    buildControlPanel(s, ctx);
    if (s.showGraphicsSettings) buildGraphicsSettingsWindow(s, ctx);
    if (s.showAbout) buildAboutWindow(s);

    ImGui::Render();
    int fbWidth = 0;
    int fbHeight = 0;
    glfwGetFramebufferSize(window, &fbWidth, &fbHeight);
    glViewport(0, 0, fbWidth, fbHeight);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // Captured before the swap: the back buffer holds exactly the frame
    // about to be presented.
    exportPresentedFrame(s, ctx.pendingExport);
    storeGuiLayoutIfAsked();
    glfwSwapBuffers(window);
    glfwSwapInterval(1);
    return true;
}

}  // namespace

int runApplication() {
    AppSettings& s = settings();
    installSignalHandlers();

    glfwSetErrorCallback(onGlfwError);
    if (!glfwInit()) return 1;
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    applyPlatformWindowHints();
    GLFWwindow* window = glfwCreateWindow(s.windowWidth, s.windowHeight, "Maze", nullptr, nullptr);
    if (!window) {
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);

    Session& run = session();
    run.window = window;
    GuiContext& ctx = run.ctx;
    ctx.window = window;
    ctx.insight = &run.insight;
    if (const GLFWvidmode* mode = glfwGetVideoMode(glfwGetPrimaryMonitor())) {
        ctx.monitorWidth = mode->width;
        ctx.monitorHeight = mode->height;
        ctx.monitorRefreshRate = mode->refreshRate;
    }
    centreWindow(window, ctx, s.windowWidth, s.windowHeight);

    if (!loadGlEntryPoints()) return 1;
    keepGlDriverLoaded();

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
    setUpGuiLayoutStore();
    ImGui::StyleColorsDark();

    // Installed before the back-end, which then chains to them.
    glfwSetCursorPosCallback(window, onCursorMoved);
    glfwSetKeyCallback(window, onKey);
    ImGui_ImplGlfw_InitForOpenGL(window, true);
    ImGui_ImplOpenGL3_Init(guiShaderVersion);

    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    const ShaderSources sources = parseShaderSource(shaderSource);
    run.program = createShaderProgram(sources.vertexSource, sources.fragmentSource);
    rebuildBackgroundMesh(s);
    // A seed the page's address fixes stands in the Seed field, so every
    // Generate repeats it until the user changes it.
    if (const std::optional<uint32_t> seed = fixedGenerateSeed()) s.seedText = std::to_string(*seed);
    s.evolutionReferenceNs = s.monotonicNow();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    runFrameLoop(runFrame);

    glDeleteProgram(run.program);
    run.insight.release();
    releaseMeshes(s);

    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext();
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
