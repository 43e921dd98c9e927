// End-to-end harness: runs the shipped `maze` binary on a private Xvfb display,
// drives it with xdotool, and reads the screen back through ImageMagick's `import`.
// Every wait is bounded; every child process dies with its owner.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

using Millis = std::chrono::milliseconds;

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

std::string toString(Rgb c);

// Largest per-channel difference.
int colorDistance(Rgb a, Rgb b);
inline bool isNear(Rgb a, Rgb b, int tolerance) { return colorDistance(a, b) <= tolerance; }

// An RGB image, row-major, top row first.
class Image {
public:
    Image() = default;
    Image(int width, int height);

    static std::optional<Image> load(const std::string& path);

    int width() const { return width_; }
    int height() const { return height_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Rgb at(int x, int y) const;
    void set(int x, int y, Rgb c);
    Image crop(int x, int y, int w, int h) const;

    // Pixels of the rectangle that differ between the two images (same rectangle in both).
    static int countDifferences(const Image& a, const Image& b, int x, int y, int w, int h, int tolerance = 0);
    // Pixels of the rectangle exactly equal to c.
    int countColor(int x, int y, int w, int h, Rgb c, int tolerance = 0) const;

    bool savePng(const std::string& path) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

// A child process with its standard streams redirected to files. The child receives
// SIGKILL if the test process dies, so nothing outlives a crashed or timed-out test.
class Process {
public:
    struct Options {
        std::vector<std::string> argv;  // argv[0] is looked up on PATH
        std::vector<std::string> env;   // the complete environment
        std::string cwd;                // empty: inherit
        std::string stdoutPath;         // empty: /dev/null
        std::string stderrPath;         // empty: /dev/null
        int passFd = -1;                // handed to the child as fd 3
    };

    Process() = default;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    bool start(const Options& options);
    bool running();
    // Exit status (128 + signal for a signalled child) or nullopt on timeout.
    std::optional<int> waitExit(Millis timeout);
    // SIGTERM, a grace period, then SIGKILL. Safe to call twice.
    void stop(Millis grace = Millis(1500));
    pid_t pid() const { return pid_; }

private:
    void reap(int status);

    pid_t pid_ = -1;
    std::optional<int> exitStatus_;
};

struct ToolResult {
    int exitCode = -1;  // -1 when it timed out or could not start
    std::string out;
};

// Runs a short-lived tool to completion with the given environment, capturing stdout.
ToolResult runTool(const std::vector<std::string>& argv, const std::vector<std::string>& env, Millis timeout);

// Current environment with `name` replaced (value set) or removed (nullopt).
std::vector<std::string> environmentWith(std::vector<std::pair<std::string, std::optional<std::string>>> changes);

std::string readFile(const std::string& path);
std::vector<std::string> splitLines(const std::string& text);
bool startsWith(const std::string& s, const std::string& prefix);

// A fresh temporary directory, removed by the destructor unless kept.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    void keep() { keep_ = true; }

private:
    std::string path_;
    bool keep_ = false;
};

bool waitUntil(const std::function<bool()>& condition, Millis timeout, Millis step = Millis(50));
void sleepFor(Millis duration);

struct WindowGeometry {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const WindowGeometry&, const WindowGeometry&) = default;
};

// Xvfb on a display it picks itself (-displayfd), 1920x1080x24. Servers
// started in parallel can race for one display number, so a display that
// does not answer is given up and another one started.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::string& logDir);
    ~VirtualDisplay();
    // Stops the server and starts another, on a newly drawn number.
    void reopen();
    bool ok() const { return !display_.empty(); }
    const std::string& display() const { return display_; }  // ":N"

private:
    void open();
    bool start(const std::string& logPath);

    std::string logDir_;
    int starts_ = 0;  // numbers the log files
    std::unique_ptr<Process> server_;
    std::string display_;
};

// One running `maze` on its own display, in its own working directory.
class MazeSession {
public:
    MazeSession();
    ~MazeSession();
    MazeSession(const MazeSession&) = delete;
    MazeSession& operator=(const MazeSession&) = delete;

    // Starts the program and waits until its window shows a first frame. Empty on
    // success, otherwise what went wrong. `binary` defaults to the build's `maze`;
    // the package tests pass the copy unpacked from the .deb.
    std::string launch(const std::string& binary = "");

    const std::string& workDir() const { return workDir_; }
    const std::string& display() const { return display_.display(); }
    std::string stdoutText() const;
    std::string stderrText() const;

    std::optional<WindowGeometry> geometry();
    // Waits until the window reports this geometry; returns the last one seen.
    std::optional<WindowGeometry> waitForGeometry(const WindowGeometry& expected, Millis timeout);

    // The window's WM_NORMAL_HINTS as xprop prints them.
    std::string sizeHints();

    // Pointer and keys, in window coordinates (converted with the current geometry).
    void moveTo(int x, int y);
    void click(int x, int y);
    // Moves there, lets a frame see the hover, then clicks.
    void hoverThenClick(int x, int y);
    // Moves the pointer through the points in order, pausing between them.
    void trace(const std::vector<std::pair<int, int>>& points, Millis pause);
    // The same with the left button held from the first point to the last.
    void drag(const std::vector<std::pair<int, int>>& points, Millis pause);
    void key(const std::string& keys);
    // Types the text character by character; the GUI queues typed characters,
    // so none is lost between frames.
    void typeText(const std::string& text);
    // Presses the keys, holds them, then releases them. The GUI samples keys
    // once a frame: a press and release between two frames would be missed.
    void holdKey(const std::string& keys, Millis hold = Millis(100));
    // Moves the pointer off the window, so nothing is hovered and the player stays.
    void parkPointer();

    Image screenshot();  // the whole screen
    Image windowShot();  // the window's current rectangle
    // Waits until two consecutive window shots agree (the GUI settled), returns the last.
    Image stableWindowShot(Millis timeout = Millis(3000));

    // Numeric "<ticks>.png" files in the working directory, sorted by value.
    std::vector<std::string> exportedFiles() const;

    std::optional<int> waitExit(Millis timeout) { return maze_.waitExit(timeout); }
    bool running() { return maze_.running(); }
    pid_t pid() const { return maze_.pid(); }
    // The program's window as xdotool names it (a decimal X window id).
    const std::string& windowId() const { return windowId_; }
    // Where the window was last seen (moveTo and click use it).
    const WindowGeometry& lastGeometry() const { return lastGeometry_; }

    // Keeps the temporary directory (screenshots, logs) for a failed test.
    void keepArtifacts();
    std::string artifactDir() const { return root_.path(); }
    // Saves an image into the artifact directory under this name.
    void saveArtifact(const Image& image, const std::string& name) const;

private:
    ToolResult xdotool(const std::vector<std::string>& args);
    Image capture(const std::string& window);
    std::optional<std::string> findWindow();

    TempDir root_;
    std::string workDir_;
    VirtualDisplay display_;
    Process maze_;
    std::string windowId_;
    WindowGeometry lastGeometry_{};
    int shotCounter_ = 0;
};

}  // namespace e2e
