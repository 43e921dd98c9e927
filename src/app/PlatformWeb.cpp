// The page: emscripten runs the frames from the browser's animation frames,
// WebGL 2 needs no loader, the GUI layout lives in the page's local storage,
// exports become downloads, full screen is the browser's, and a browser
// window larger than the program gets a canvas of its device pixels.
#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>
#include <emscripten.h>
#include <imgui.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/Commands.h"
#include "app/Gui.h"
#include "app/Platform.h"

namespace {

bool (*frameFunction)() = nullptr;

void runOneFrame() {
    if (!frameFunction()) emscripten_cancel_main_loop();
}

// JavaScript bodies: clang-format would break their operators and patterns.
// clang-format off

// The page's address after '#', as typed (percent escapes decoded), when it
// has at most `limit` bytes (malloc'd, its length in `size`; the caller frees
// it), or null.
EM_JS(char*, addressFragment, (int limit, int* size), {
    var text = window.location.hash.substring(1);
    try {
        text = decodeURIComponent(text);
    } catch (e) {
        // A stray % or an escape that is no UTF-8 stays as it is; the reader
        // says what it cannot read.
    }
    var length = lengthBytesUTF8(text);
    if (length > limit) return 0;
    var copy = _malloc(length + 1);
    stringToUTF8(text, copy, length + 1);
    HEAP32[size >> 2] = length;
    return copy;
});

// A copy of the stored layout text (malloc'd; the caller frees it), or null.
EM_JS(char*, loadStoredLayout, (), {
    var text = null;
    try {
        text = window.localStorage.getItem("maze.imgui.ini");
    } catch (e) {
        // Storage switched off: every visit starts from the default layout.
    }
    if (text === null) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});

EM_JS(void, storeLayout, (const char* text), {
    try {
        window.localStorage.setItem("maze.imgui.ini", UTF8ToString(text));
    } catch (e) {
        // Storage full or switched off: the layout is not kept.
    }
});

EM_JS(void, downloadBytes, (const char* name, const unsigned char* data, int size), {
    var blob = new Blob([HEAPU8.slice(data, data + size)], {type: "image/png"});
    var link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    document.body.removeChild(link);
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
});

// The chooser opens only in answer to a user's gesture: the click on the
// menu item, a frame ago, still counts as one.
EM_JS(void, clickOpenFileButton, (), {
    var input = document.getElementById("open-file");
    if (input) input.click();
});

EM_JS(void, requestBrowserFullScreen, (), {
    // Resizes the canvas to the screen; emscripten's GLFW reports the new size.
    Module.requestFullscreen(false, true);
});

EM_JS(void, exitBrowserFullScreen, (), {
    if (document.fullscreenElement) document.exitFullscreen();
});

EM_JS(int, browserFullScreen, (), { return document.fullscreenElement ? 1 : 0; });

// Device pixels per program pixel that fill the browser window (the page's
// enlargedScale), 1 when the program is not to be enlarged.
EM_JS(double, pageEnlargedScale, (int width, int height), { return enlargedScale(width, height); });

// The canvas's drawing buffer at the screen's pixels; emscripten's GLFW keeps
// the program's size as the window's (and scales the pointer by the canvas).
EM_JS(void, setCanvasPixels, (int width, int height, double scale), {
    if (Module.canvas.width !== width) Module.canvas.width = width;
    if (Module.canvas.height !== height) Module.canvas.height = height;
    Module.frameScale = scale;
});

EM_JS(int, canvasWidth, (), { return Module.canvas.width; });
EM_JS(int, canvasHeight, (), { return Module.canvas.height; });

// clang-format on

// Whether the requested full screen has been granted since, and how many
// frames ago it was asked for.
bool fullScreenSeen = false;
// The canvas's device pixels per program pixel.
float canvasScale = 1.0f;
int framesSinceRequest = 0;
// A browser grants full screen within a few frames or refuses it (without a
// click just before, say); a request still pending after this counts as refused.
constexpr int kFullScreenGrantFrames = 120;

}  // namespace

void applyPlatformWindowHints() {
    // An opaque canvas: the frame's alpha (0.5 where the shaders draw) must
    // not let the page show through.
    glfwWindowHint(GLFW_ALPHA_BITS, 0);
}

bool loadGlEntryPoints(bool printVersions) {
    if (printVersions) {
        std::printf("OpenGL version: %s\n", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
        std::fflush(stdout);
    }
    return true;
}

void runFrameLoop(bool (*frame)()) {
    frameFunction = frame;
    // The browser's animation frames pace the loop; this does not return.
    emscripten_set_main_loop(runOneFrame, 0, true);
}

void setUpGuiLayoutStore() {
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    if (char* text = loadStoredLayout()) {
        ImGui::LoadIniSettingsFromMemory(text);
        std::free(text);
    }
}

void storeGuiLayoutIfAsked() {
    ImGuiIO& io = ImGui::GetIO();
    if (!io.WantSaveIniSettings) return;
    storeLayout(ImGui::SaveIniSettingsToMemory());
    io.WantSaveIniSettings = false;
}

void offerWrittenFile(const std::string& fileName) {
    std::vector<unsigned char> bytes;
    if (std::FILE* in = std::fopen(fileName.c_str(), "rb")) {
        unsigned char chunk[65536];
        std::size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0)
            bytes.insert(bytes.end(), chunk, chunk + got);
        std::fclose(in);
    }
    // The page's file system lives in memory: the download is the only copy kept.
    std::remove(fileName.c_str());
    if (bytes.empty()) return;
    downloadBytes(fileName.c_str(), bytes.data(), static_cast<int>(bytes.size()));
}

bool opensFilesByPath() { return false; }
void chooseFileToOpen() { clickOpenFileButton(); }

void forgetDroppedFiles(const std::vector<std::string>& paths) {
    // Emscripten's GLFW wrote them into the page's memory; what was opened is kept in the maze.
    for (const std::string& path : paths)
        std::remove(path.c_str());
}

std::string pageAddressFragment() {
    // Far more than a recipe, so that the reader's message counts a long
    // address's characters; a longer one (a browser takes up to 2 MB) is read
    // as one more than this, which the reader refuses as too long all the same.
    constexpr int kLimit = 64 * 1024;
    int size = 0;
    char* text = addressFragment(kLimit, &size);
    if (!text) return std::string(kLimit + 1, ' ');
    std::string fragment(text, static_cast<std::size_t>(size));
    std::free(text);
    return fragment;
}

void enterFullScreen(const GuiContext& /*ctx*/) {
    fullScreenSeen = false;
    framesSinceRequest = 0;
    requestBrowserFullScreen();
}

void leaveFullScreen(const GuiContext& ctx, int width, int height) {
    fullScreenSeen = false;
    exitBrowserFullScreen();
    if (ctx.window) glfwSetWindowSize(ctx.window, width, height);
}

void followBrowserWindow(AppSettings& s, const GuiContext& ctx) {
    if (!ctx.window) return;
    const bool now = browserFullScreen() != 0;
    if (!s.fullscreen) {
        if (now) return;
        // Leaving full screen, the browser may restore the canvas after the
        // program sized it: the window's size, at the scale the browser
        // window calls for, wins.
        const auto scale = static_cast<float>(pageEnlargedScale(s.windowWidth, s.windowHeight));
        const int width = static_cast<int>(std::lround(static_cast<float>(s.windowWidth) * scale));
        const int height = static_cast<int>(std::lround(static_cast<float>(s.windowHeight) * scale));
        if (canvasWidth() != width || canvasHeight() != height || scale != canvasScale) {
            glfwSetWindowSize(ctx.window, s.windowWidth, s.windowHeight);
            setCanvasPixels(width, height, scale);
            canvasScale = scale;
        }
        return;
    }
    if (canvasScale != 1.0f) {
        // Full screen has the screen's size as the program's.
        canvasScale = 1.0f;
        setCanvasPixels(canvasWidth(), canvasHeight(), 1.0);
    }
    if (now) fullScreenSeen = true;
    const bool refused = !fullScreenSeen && ++framesSinceRequest > kFullScreenGrantFrames;
    if ((fullScreenSeen && !now) || refused) {
        // Left by the browser (Escape) or never granted: back to the window.
        fullScreenSeen = false;
        applyWindowSize(s, kDefaultWindowWidth, kDefaultWindowHeight);
        glfwSetWindowSize(ctx.window, kDefaultWindowWidth, kDefaultWindowHeight);
        s.fullscreen = false;
        return;
    }
    // The granted full screen has the canvas's size, which need not be the
    // screen size known at start-up.
    int width = 0;
    int height = 0;
    glfwGetWindowSize(ctx.window, &width, &height);
    if (now && width > 0 && height > 0 && (width != s.windowWidth || height != s.windowHeight))
        applyWindowSize(s, width, height);
}

float frameScale() { return canvasScale; }
