/*
 * Desktop side of the platform interface: GLEW loads GL, a plain loop runs the frames and GLFW
 * switches full screen, while the hooks that only a page needs do nothing or return a neutral
 * value.
 */
#include <GL/glew.h>
// GLEW must come before GLFW's GL header.
#include <GLFW/glfw3.h>

#include <iostream>

#include "app/Gui.h"
#include "app/Platform.h"

void applyPlatformWindowHints() {}

bool loadGlEntryPoints(bool printVersions) {
    // Needs a current GL context, so AppWindow::open calls this after glfwMakeContextCurrent.
    const GLenum status = glewInit();
    if (status != GLEW_OK) {
        std::cerr << "Error: " << glewGetErrorString(status) << std::endl;
        return false;
    }
    if (!printVersions) return true;
    std::cout << "OpenGL version: " << glGetString(GL_VERSION) << std::endl;
    std::cout << "GLEW version: " << glewGetString(GLEW_VERSION) << std::endl;
    return true;
}

void runFrameLoop(bool (*frame)()) {
    // The whole frame runs inside the condition; its false ends the loop.
    while (frame()) {
    }
}

// Dear ImGui reads and writes imgui.ini in the working directory by itself.
void setUpGuiLayoutStore() {}
void storeGuiLayoutIfAsked() {}

void offerWrittenFile(const std::string& /*fileName*/) {}

bool opensFilesByPath() { return true; }
void chooseFileToOpen() {}
void forgetDroppedFiles(const std::vector<std::string>& /*paths*/) {}

std::string pageAddressFragment() { return std::string(); }

// At 1, scaleGui returns before touching fonts or pointer, and drawFrame exports in the same
// frame.
float frameScale() { return 1.0f; }

void enterFullScreen(const GuiContext& ctx) {
    if (!ctx.window) return;
    glfwSetWindowMonitor(ctx.window, glfwGetPrimaryMonitor(), 0, 0, ctx.monitorWidth, ctx.monitorHeight,
                         ctx.monitorRefreshRate);
}

void leaveFullScreen(const GuiContext& ctx, int width, int height) {
    if (!ctx.window) return;
    // A null monitor means windowed, where GLFW ignores the refresh rate; the 0, 0 corner is
    // provisional until centreWindow.
    glfwSetWindowMonitor(ctx.window, nullptr, 0, 0, width, height, 0);
    centreWindow(ctx.window, ctx, width, height);
}

void followBrowserWindow(AppSettings& /*s*/, const GuiContext& /*ctx*/) {}
