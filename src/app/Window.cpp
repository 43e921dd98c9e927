#include "app/Window.h"

#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#endif

#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <thread>

#include "app/Export.h"
#include "app/GuiKeyboard.h"
#include "app/MazeGraphics.h"
#include "app/Platform.h"
#include "render/OffscreenTarget.h"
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
            // RTLD_NOLOAD finds only a library that is already mapped, and RTLD_NODELETE then pins
            // it. This is why the call comes after the context is created, when the driver has
            // been loaded.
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
    // GLFW allows this before glfwInit, so failures of the initialisation itself are reported too.
    glfwSetErrorCallback(onGlfwError);
    for (int attempt = 1;; ++attempt) {
        if (glfwInit()) return true;
        // With attempts = 3 there are at most three tries and two pauses. Zero or a negative
        // number still gives one try.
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
    // The pointer is cleared at the end, so a second close, or one without an opened window, does
    // nothing.
    if (!window) return;
    makeCurrent();
    glDeleteProgram(shaderProgram);
    shaderProgram = 0;
    if (releaseGl) releaseGl();
    if (guiContext) {
        // Both back-ends keep their data in the ImGui context, and the OpenGL one deletes GL
        // objects, so they must shut down before either context is destroyed.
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

void AppWindow::scaleGui(float canvasScale, float drawScale, float fontSize) {
    ImGuiIO& io = ImGui::GetIO();
    if (canvasScale != fontScale) {
        // The program's font, and the same font at the canvas's pixels: text
        // drawn at a scale is rasterised for it, not an enlarged 13 px font.
        io.FontDefault = nullptr;
        io.FontGlobalScale = 1.0f;
        io.Fonts->Clear();
        io.Fonts->AddFontDefault();
        if (canvasScale != 1.0f) {
            ImFontConfig config;
            config.SizePixels = 13.0f * canvasScale;
            io.Fonts->AddFontDefault(&config);
        }
        // Lines as shapes, not sampled from the atlas, which may be sampled
        // pixel for pixel below.
        io.Fonts->Flags = canvasScale != 1.0f ? ImFontAtlasFlags_NoBakedLines : 0;
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
        fontScale = canvasScale;
        fontTexelsSharp = false;
    }
    if (fontScale == 1.0f) return;
    // A glyph lies at a fraction of a device pixel when the scale is no whole
    // number; drawn at its atlas size, one texel per pixel keeps it sharp.
    // Font Size enlarges it, smoothly as on the desktop.
    const bool sharp = fontSize == 1.0f;
    if (sharp != fontTexelsSharp) {
        const GLint filter = sharp ? GL_NEAREST : GL_LINEAR;
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::intptr_t>(io.Fonts->TexID)));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glBindTexture(GL_TEXTURE_2D, 0);
        fontTexelsSharp = sharp;
    }
    const bool scaled = drawScale != 1.0f;
    io.FontDefault = scaled ? io.Fonts->Fonts[1] : io.Fonts->Fonts[0];
    io.FontGlobalScale = scaled ? 1.0f / drawScale : 1.0f;
    io.DisplayFramebufferScale = ImVec2(drawScale, drawScale);
    // The pointer comes in the canvas's pixels.
    if (io.MousePos.x != -FLT_MAX && io.MousePos.y != -FLT_MAX)
        io.MousePos = ImVec2(io.MousePos.x / canvasScale, io.MousePos.y / canvasScale);
}

void AppWindow::drawFrame(AppSettings& s, MazeGraphics& graphics) {
    context.graphics = &graphics;
    // An export of the window asked for in an enlarged frame is this frame,
    // drawn at the program's size into a framebuffer of its own: the file is
    // the one the program's own pixels give.
    const float canvasScale = frameScale();
    const bool exportAtProgramSize = exportNextFrame;
    exportNextFrame = false;
    const float drawScale = exportAtProgramSize ? 1.0f : canvasScale;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    scaleGui(canvasScale, drawScale, s.fontSize);
    prepareGuiKeyboard();
    ImGui::NewFrame();
    moveGuiKeyboardCursor();
    if (context.editor) handleEditInput(s, *context.editor);

    OffscreenTarget programSizeTarget;
    int fbWidth = 0;
    int fbHeight = 0;
    glfwGetFramebufferSize(window, &fbWidth, &fbHeight);
    if (exportAtProgramSize) {
        programSizeTarget.bind(fbWidth, fbHeight);
    } else if (drawScale != 1.0f) {
        fbWidth = static_cast<int>(std::lround(static_cast<float>(fbWidth) * drawScale));
        fbHeight = static_cast<int>(std::lround(static_cast<float>(fbHeight) * drawScale));
    }
    // The maze area's geometry is in program pixels, projected onto the whole
    // drawing buffer: at a scale its corridors, discs and lines grow alike.
    glViewport(0, 0, fbWidth, fbHeight);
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
    glViewport(0, 0, fbWidth, fbHeight);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    if (exportAtProgramSize) {
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        writeRegionPng(exportFileName(), 0, fbWidth, fbHeight);
        // On screen this once the program's pixels, enlarged.
        const int canvasWidth = static_cast<int>(std::lround(static_cast<float>(fbWidth) * canvasScale));
        const int canvasHeight = static_cast<int>(std::lround(static_cast<float>(fbHeight) * canvasScale));
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, fbWidth, fbHeight, 0, 0, canvasWidth, canvasHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        programSizeTarget.destroy();
        glViewport(0, 0, canvasWidth, canvasHeight);
    }
    if (context.pendingExport == ExportKind::WithGui && canvasScale != 1.0f) {
        exportNextFrame = true;
    } else {
        // Captured before the swap: the back buffer holds exactly the frame
        // about to be presented.
        exportPresentedFrame(s, graphics, context.pendingExport);
    }
    storeGuiLayoutIfAsked();
    glfwSwapBuffers(window);
    glfwSwapInterval(swapInterval);
}
