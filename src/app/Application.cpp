#include "app/Application.h"

#include <imgui.h>
#include <signal.h>

#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "app/AppSettings.h"
#include "app/Commands.h"
#include "app/GuiKeyboard.h"
#include "app/GuiPointer.h"
#include "app/MazeEditor.h"
#include "app/MazeGraphics.h"
#include "app/MazeInsight.h"
#include "app/Platform.h"
#include "app/Window.h"

namespace {

// The one settings record, reachable from the cursor callback.
AppSettings& settings() {
    static AppSettings instance;
    return instance;
}

// Moves the GUI takes (a window under the pointer, a drag, an open menu) are
// not the player's.
// The pointer comes in the canvas's pixels, which in an enlarged page are
// frameScale() to a program pixel.
void onCursorMoved(GLFWwindow* /*window*/, double xpos, double ypos) {
    const double scale = frameScale();
    const double x = xpos / scale;
    const double y = ypos / scale;
    if (guiTakesPointer(x, y)) return;
    handlePointerMove(settings(), x, y);
}

MazeEditor& editor() {
    static MazeEditor instance;
    return instance;
}

// Ctrl+Z undoes an edit, Ctrl+Shift+Z and Ctrl+Y redo one, unless a text
// field has the keys. Taken here, as they come: a quick press and release
// can fall between two frames of the GUI.
bool undoKey(int key, int action, int mods) {
    if (action == GLFW_RELEASE || (mods & GLFW_MOD_CONTROL) == 0 || ImGui::GetIO().WantTextInput) return false;
    if (key == GLFW_KEY_Z && (mods & GLFW_MOD_SHIFT) == 0)
        editor().undo(settings());
    else if (key == GLFW_KEY_Z || key == GLFW_KEY_Y)
        editor().redo(settings());
    else
        return false;
    return true;
}

// The arrow keys and W, A, S, D walk the player unless the GUI keeps them;
// presses for the panel wait for the next frame (GuiKeyboard.h).
void onKey(GLFWwindow* /*window*/, int key, int /*scancode*/, int action, int mods) {
    if (undoKey(key, action, mods)) return;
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

// What the frames use. Static: in the browser the frames run after
// runApplication's stack is gone.
struct Session {
    AppWindow window;
    MazeInsight insight;
    MazeGraphics graphics;
};

Session& session() {
    static Session instance;
    return instance;
}

// Files dropped on the window open as the maze shown.
void onDrop(GLFWwindow* /*window*/, int count, const char** paths) {
    if (count <= 0 || !paths) return;
    const std::vector<std::string> files(paths, paths + count);
    openFiles(settings(), session().window.gui(), files);
    forgetDroppedFiles(files);
}

// One frame; false once the window is to close.
bool runFrame() {
    AppSettings& s = settings();
    Session& run = session();
    if (glfwWindowShouldClose(run.window.handle()) || stopRequested != 0) return false;
    glfwPollEvents();
    followBrowserWindow(s, run.window.gui());
    run.window.drawFrame(s, run.graphics);
    return true;
}

}  // namespace

int runApplication() {
    AppSettings& s = settings();
    installSignalHandlers();

    if (!startWindowSystem()) return 1;
    Session& run = session();
    WindowOptions options;
    options.width = s.windowWidth;
    options.height = s.windowHeight;
    options.program = true;
    options.cursorMoved = onCursorMoved;
    options.keyPressed = onKey;
    options.dropped = onDrop;
    if (!run.window.open(options)) {
        glfwTerminate();
        return 1;
    }
    run.window.gui().insight = &run.insight;
    run.window.gui().editor = &editor();

    rebuildBackgroundMesh(s);
    // The page's address may name a maze: a seed alone stands in the Seed
    // field, so every Generate repeats it until the user changes it; a
    // recipe sets the panel and its maze is shown at once; the panel says
    // what is wrong with any other.
    bool generateNow = false;
    if (openAddress(s, pageAddressFragment(), generateNow, &run.insight.addressProblem) && generateNow)
        run.insight.generate(s);
    s.evolutionReferenceNs = s.monotonicNow();

    runFrameLoop(runFrame);

    run.window.close([&] { run.graphics.release(s); });
    glfwTerminate();
    return 0;
}
