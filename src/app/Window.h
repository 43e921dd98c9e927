// One window with its GL context, the program's shader and, when asked, Dear
// ImGui with its two back-ends; and the frame drawn in it. The program, the
// GL tests, the raw-maze export of the page tests and the frame benchmark all
// start their windows here and the program and the benchmark draw the same
// frame, so none of them tests or measures a start-up of its own.
#pragma once

#include "render/Gl.h"
// The GL header must come before GLFW's.
#include <GLFW/glfw3.h>

#include <functional>

#include "app/AppSettings.h"
#include "app/Gui.h"

struct ImGuiContext;
class MazeGraphics;

// Installs the error callback ("GLFW Error %d: %s") and initialises GLFW,
// trying `attempts` times a second apart: under parallel tests the display
// now and then refuses a connection for a moment.
bool startWindowSystem(int attempts = 1);

struct WindowOptions {
    int width = 1280;
    int height = 720;
    const char* title = "Maze";
    bool visible = true;
    // Dear ImGui with its GLFW and OpenGL 3 back-ends.
    bool gui = true;
    // The program's own window: the start-up lines on standard output, the
    // GUI's layout kept (imgui.ini, or the page's storage), and the pointer's
    // moves to `cursorMoved` (installed before the GUI's back-end, which then
    // chains to it) and to the GUI.
    bool program = false;
    GLFWcursorposfun cursorMoved = nullptr;
    // The program's window: keys to `keyPressed` (installed before the GUI's
    // back-end too) and the panel navigable by keyboard.
    GLFWkeyfun keyPressed = nullptr;
    // The program's window: files dropped on it.
    GLFWdropfun dropped = nullptr;
    // Set after every swap: 1 paces the frames by the display.
    int swapInterval = 1;
};

class AppWindow {
public:
    // Creates the window (GL 3.0 without a profile hint, so the driver's
    // compatibility context; not resizable), centres it on the primary
    // monitor, loads GL, starts the GUI, builds the shader program and sets
    // the clear colour (white) and the blend function. False when the window
    // or the GL loader fails; GLFW stays initialised.
    bool open(const WindowOptions& options);
    // Deletes the shader program, runs `releaseGl` (the other GL objects, while
    // the context lives), shuts the GUI down and destroys the window.
    void close(const std::function<void()>& releaseGl = {});
    // Makes this window's context and GUI the current ones.
    void makeCurrent() const;

    GLFWwindow* handle() const { return window; }
    GLuint program() const { return shaderProgram; }
    // The monitor, the pending export and the MazeInsight for the GUI windows.
    GuiContext& gui() { return context; }

    // One frame once the events are handled: the GUI frame begun, the maze
    // area (clear, shader, background, maze), the GUI's windows built and
    // drawn over it, an export asked for in it captured, then the swap.
    void drawFrame(AppSettings& s, MazeGraphics& graphics);

private:
    // The GUI laid out in program pixels and drawn at `drawScale` device
    // pixels each, on a canvas of `canvasScale` (frameScale()); its fonts
    // rebuilt when the canvas's scale changes. Nothing changes at scale 1.
    void scaleGui(float canvasScale, float drawScale, float fontSize);

    GLFWwindow* window = nullptr;
    // The scale the GUI's fonts are rasterised for, and whether their
    // texture is sampled texel for pixel.
    float fontScale = 1.0f;
    bool fontTexelsSharp = false;
    bool exportNextFrame = false;
    ImGuiContext* guiContext = nullptr;
    GLuint shaderProgram = 0;
    int swapInterval = 1;
    GuiContext context;
};
