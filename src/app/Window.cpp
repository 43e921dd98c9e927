#include "app/Window.h"

#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#endif

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/Export.h"
#include "app/GuiKeyboard.h"
#include "app/MazeGraphics.h"
#include "app/Platform.h"
#include "render/Shader.h"

namespace {

void onGlfwError(int code, const char* description) { std::fprintf(stderr, "GLFW Error %d: %s\n", code, description); }

#if !defined(__EMSCRIPTEN__)
// Closing the display unloads the GL driver, after which LeakSanitizer's
// report at exit can no longer name the driver's frames, so the allocations
// the driver keeps for the life of the process (tests/lsan.supp) could not be
// told from our own. Keep every loaded *_dri.so mapped until exit.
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

}  // namespace

bool startWindowSystem(int attempts) {
    glfwSetErrorCallback(onGlfwError);
    for (int attempt = 1;; ++attempt) {
        if (glfwInit()) return true;
        if (attempt >= attempts) return false;
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
}

bool AppWindow::open(const WindowOptions& options) {
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
    applyPlatformWindowHints();
    window = glfwCreateWindow(options.width, options.height, options.title, nullptr, nullptr);
    if (!window) return false;
    glfwMakeContextCurrent(window);
    swapInterval = options.swapInterval;

    context.window = window;
    if (const GLFWvidmode* mode = glfwGetVideoMode(glfwGetPrimaryMonitor())) {
        context.monitorWidth = mode->width;
        context.monitorHeight = mode->height;
        context.monitorRefreshRate = mode->refreshRate;
    }
    centreWindow(window, context, options.width, options.height);

    if (!loadGlEntryPoints(options.program)) return false;
    keepGlDriverLoaded();

    if (options.gui) {
        IMGUI_CHECKVERSION();
        guiContext = ImGui::CreateContext();
        ImGui::SetCurrentContext(guiContext);
        if (options.program)
            setUpGuiLayoutStore();
        else
            ImGui::GetIO().IniFilename = nullptr;
        if (options.program) ImGui::GetIO().ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
        ImGui::StyleColorsDark();
        if (options.cursorMoved) glfwSetCursorPosCallback(window, options.cursorMoved);
        if (options.keyPressed) glfwSetKeyCallback(window, options.keyPressed);
        if (options.dropped) glfwSetDropCallback(window, options.dropped);
        ImGui_ImplGlfw_InitForOpenGL(window, options.program);
        ImGui_ImplOpenGL3_Init(guiShaderVersion);
    }

    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    const ShaderSources sources = parseShaderSource(shaderSource);
    shaderProgram = createShaderProgram(sources.vertexSource, sources.fragmentSource);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    return true;
}

void AppWindow::close(const std::function<void()>& releaseGl) {
    if (!window) return;
    makeCurrent();
    glDeleteProgram(shaderProgram);
    shaderProgram = 0;
    if (releaseGl) releaseGl();
    if (guiContext) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplGlfw_Shutdown();
        ImGui::DestroyContext(guiContext);
        guiContext = nullptr;
    }
    glfwDestroyWindow(window);
    window = nullptr;
}

void AppWindow::makeCurrent() const {
    glfwMakeContextCurrent(window);
    if (guiContext) ImGui::SetCurrentContext(guiContext);
}

void AppWindow::drawFrame(AppSettings& s, MazeGraphics& graphics) {
    context.graphics = &graphics;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    prepareGuiKeyboard();
    ImGui::NewFrame();
    moveGuiKeyboardCursor();
    if (context.editor) handleEditInput(s, *context.editor);

    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(shaderProgram);
    drawBackground(s);
    graphics.drawMazeArea(s, context.insight);

    context.pendingExport = ExportKind::None;
    buildControlPanel(s, context);
    if (s.showGraphicsSettings) buildGraphicsSettingsWindow(s, context);
    if (s.showAbout) buildAboutWindow(s);
    if (context.insight) buildStatisticsWindow(s, *context.insight, context.statistics);

    ImGui::Render();
    int fbWidth = 0;
    int fbHeight = 0;
    glfwGetFramebufferSize(window, &fbWidth, &fbHeight);
    glViewport(0, 0, fbWidth, fbHeight);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // Captured before the swap: the back buffer holds exactly the frame
    // about to be presented.
    exportPresentedFrame(s, graphics, context.pendingExport);
    storeGuiLayoutIfAsked();
    glfwSwapBuffers(window);
    glfwSwapInterval(swapInterval);
}
