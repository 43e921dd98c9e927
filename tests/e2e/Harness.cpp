/*
 * Runs a maze program on a private virtual X server and lets tests drive it with synthetic pointer
 * and keyboard input and judge it by its pixels. MazeSession::launch() has to succeed first: it
 * finds the window and, through geometry(), fills lastGeometry_, the offset the pointer methods
 * add to window coordinates. Input and queries go out through runTool(), which starts a command
 * line tool and waits for it, while the program and the X server are long-lived Process children.
 * Captures come back as Image objects through a temporary file. Logs, captures and the program's
 * working directory share one temporary directory.
 */
#include "Harness.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

extern char** environ;

namespace e2e {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string toString(Rgb c) {
    std::ostringstream s;
    s << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
    return s.str();
}

// The largest difference in a single channel, so a tolerance bounds each channel separately:
// (29,29,29) against (31,28,29) gives 2.
int colorDistance(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

// ---------------------------------------------------------------- Image

Image::Image(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {}

std::optional<Image> Image::load(const std::string& path) {
    int w = 0, h = 0, n = 0;
    // Asking for 3 channels makes stb convert grey or alpha pictures, so the buffer is w * h * 3
    // bytes, the size of pixels_, whatever the file holds.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 3);
    if (data == nullptr) return std::nullopt;
    Image image(w, h);
    std::memcpy(image.pixels_.data(), data, image.pixels_.size());
    stbi_image_free(data);
    return image;
}

// Outside the picture this yields a default Rgb instead of failing. Rows are packed without
// padding: at width 720, pixel (2,1) starts at (720 + 2) * 3 = 2166.
Rgb Image::at(int x, int y) const {
    if (!contains(x, y)) return {};
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
}

void Image::set(int x, int y, Rgb c) {
    if (!contains(x, y)) return;
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
    pixels_[i] = c.r;
    pixels_[i + 1] = c.g;
    pixels_[i + 2] = c.b;
}

Image Image::crop(int x, int y, int w, int h) const {
    // The result has the requested size even where the rectangle leaves the source; those pixels
    // get the default colour from at(). Negative sizes become 0.
    Image out(std::max(w, 0), std::max(h, 0));
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            out.set(i, j, at(x + i, y + j));
    return out;
}

// A pixel missing from either picture counts as different, so a picture too small for the
// rectangle cannot pass as equal.
int Image::countDifferences(const Image& a, const Image& b, int x, int y, int w, int h, int tolerance) {
    int count = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (!a.contains(i, j) || !b.contains(i, j) || colorDistance(a.at(i, j), b.at(i, j)) > tolerance) ++count;
    return count;
}

// Unlike countDifferences(), pixels outside the picture are skipped, so a rectangle wholly outside
// gives 0, the same as a colour that is absent.
int Image::countColor(int x, int y, int w, int h, Rgb c, int tolerance) const {
    int count = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (contains(i, j) && colorDistance(at(i, j), c) <= tolerance) ++count;
    return count;
}

bool Image::savePng(const std::string& path) const {
    return stbi_write_png(path.c_str(), width_, height_, 3, pixels_.data(), width_ * 3) != 0;
}

// ---------------------------------------------------------------- processes

namespace {

// The pointers refer into the caller's strings, which must stay alive and unchanged until exec.
// The closing null is how execvpe finds the end of the list.
std::vector<char*> cStrings(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Follows the shell's convention for signals: a child killed by SIGKILL (9) gives 128 + 9 = 137.
int decodeStatus(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

Process::~Process() { stop(Millis(500)); }

// True means that the fork succeeded, not that the program runs: a failed exec shows up later as
// exit status 127.
bool Process::start(const Options& options) {
    // Everything the child needs is prepared before fork: after it only
    // async-signal-safe calls are made.
    std::vector<std::string> argv = options.argv;
    std::vector<std::string> env = options.env;
    std::vector<char*> argvPtr = cStrings(argv);
    std::vector<char*> envPtr = cStrings(env);
    const std::string outPath = options.stdoutPath.empty() ? "/dev/null" : options.stdoutPath;
    const std::string errPath = options.stderrPath.empty() ? "/dev/null" : options.stderrPath;
    const pid_t parent = getpid();

    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // The kernel kills the child when its parent dies, so an aborted test leaves no server
        // behind. The getppid() check covers a parent that died between fork and this call, when
        // no signal would come any more.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);
        // A process group of its own keeps terminal signals such as Ctrl-C, meant for the test's
        // group, from reaching the child.
        setpgid(0, 0);
        if (options.passFd >= 0) {
            // The child finds the passed descriptor at number 3. dup2 clears close-on-exec on its
            // copy but does nothing when both numbers are equal, so in that case the flag is
            // cleared by hand.
            if (options.passFd == 3) {
                fcntl(3, F_SETFD, 0);
            } else {
                dup2(options.passFd, 3);
            }
        }
        // Opened after descriptor 3 is settled: opened earlier, one of these files could land on 3
        // and be closed by the dup2 above.
        const int in = open("/dev/null", O_RDONLY);
        // O_TRUNC makes each start begin with an empty log, so launch() reads the messages of the
        // latest attempt alone.
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0) _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        // Comes after the opens, so relative log paths refer to the caller's directory, while a
        // relative program path containing a slash refers to the new one.
        if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(127);
        execvpe(argvPtr[0], argvPtr.data(), envPtr.data());
        // _exit skips exit handlers and the flushing of stdio buffers copied from the parent,
        // which would otherwise write their contents twice.
        _exit(127);
    }
    pid_ = pid;
    // Forgets the status of an earlier run, which waitExit() would otherwise report for this one.
    exitStatus_.reset();
    return true;
}

void Process::reap(int status) {
    exitStatus_ = decodeStatus(status);
    // Once reaped, the number may be given to another process, so it must not be signalled again.
    // A negative pid_ tells the other methods that there is no child to wait for.
    pid_ = -1;
}

// Also reaps a child that has ended and stores its status, so a later waitExit() returns it at
// once.
bool Process::running() {
    if (pid_ < 0) return false;
    int status = 0;
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
        reap(status);
        return false;
    }
    return r == 0;
}

// An empty result means the child is still running at the deadline or its status could not be
// learned. The child is polled before the clock, so a timeout of 0 still checks once.
std::optional<int> Process::waitExit(Millis timeout) {
    if (pid_ < 0) return exitStatus_;
    const auto deadline = Clock::now() + timeout;
    while (true) {
        int status = 0;
        const pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            reap(status);
            return exitStatus_;
        }
        // waitpid fails when, for instance, the child was already collected elsewhere. Waiting on
        // would be pointless, so the pid is dropped.
        if (r < 0) {
            pid_ = -1;
            return exitStatus_;
        }
        if (Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(Millis(10));
    }
}

// Asks with SIGTERM, then forces with SIGKILL after the grace period. running() comes first so
// that a child which has already ended is reaped rather than signalled.
void Process::stop(Millis grace) {
    if (pid_ < 0) return;
    if (!running()) return;
    kill(pid_, SIGTERM);
    if (waitExit(grace)) return;
    kill(pid_, SIGKILL);
    waitExit(Millis(5000));
}

// Blocks until the tool ends or is killed, and collects its standard output; its error output is
// discarded. A tool that cannot be executed gives 127, one killed for taking too long gives -1.
ToolResult runTool(const std::vector<std::string>& argvIn, const std::vector<std::string>& envIn, Millis timeout) {
    ToolResult result;
    int fds[2];
    // Close-on-exec removes both original pipe ends from the tool, which keeps just the copy dup2
    // makes at descriptor 1. Otherwise a stray write end could delay the end of file.
    if (pipe2(fds, O_CLOEXEC) != 0) return result;
    std::vector<std::string> argv = argvIn;
    std::vector<std::string> env = envIn;
    std::vector<char*> argvPtr = cStrings(argv);
    std::vector<char*> envPtr = cStrings(env);
    const pid_t parent = getpid();

    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return result;
    }
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);
        const int in = open("/dev/null", O_RDONLY);
        const int err = open("/dev/null", O_WRONLY);
        dup2(in, 0);
        dup2(fds[1], 1);
        dup2(err, 2);
        execvpe(argvPtr[0], argvPtr.data(), envPtr.data());
        _exit(127);
    }
    // The parent must give up its write end, or the read below would never see end of file.
    close(fds[1]);

    const auto deadline = Clock::now() + timeout;
    bool timedOut = false;
    char buffer[4096];
    while (true) {
        const auto left = std::chrono::duration_cast<Millis>(deadline - Clock::now()).count();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        // Waits in slices of at most 100 ms and rechecks the deadline after each; with 30 ms left
        // it waits 30. An interrupted poll goes round again.
        const int r = poll(&p, 1, static_cast<int>(std::min<long long>(left, 100)));
        if (r < 0 && errno != EINTR) break;
        // A hang-up also makes poll return a positive count; read then returns 0 and ends the
        // loop.
        if (r > 0) {
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0) break;  // EOF: the tool closed its output
            result.out.append(buffer, static_cast<std::size_t>(n));
        }
    }
    close(fds[0]);

    int status = 0;
    // Output gathered before the timeout stays in the result, so callers have to look at the exit
    // code as well.
    if (timedOut) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        result.exitCode = -1;
        return result;
    }
    // Output closed; the tool is about to exit (or left a child holding the pipe).
    const auto reapDeadline = Clock::now() + Millis(2000);
    while (true) {
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            result.exitCode = decodeStatus(status);
            return result;
        }
        // A tool that closed its output but lives on gets two seconds before it is killed, so the
        // wait stays bounded.
        if (Clock::now() >= reapDeadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            result.exitCode = -1;
            return result;
        }
        std::this_thread::sleep_for(Millis(5));
    }
}

// Copies this process's environment with changes: a value sets or replaces a variable, nullopt
// removes it. Old entries of the named variables are dropped first, so a replaced one does not
// appear twice.
std::vector<std::string> environmentWith(std::vector<std::pair<std::string, std::optional<std::string>>> changes) {
    std::vector<std::string> env;
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        const bool changed =
            std::any_of(changes.begin(), changes.end(), [&](const auto& change) { return change.first == name; });
        if (!changed) env.push_back(entry);
    }
    for (const auto& [name, value] : changes)
        if (value) env.push_back(name + "=" + *value);
    return env;
}

// A file that cannot be opened gives an empty string, so callers cannot tell it from an empty
// file.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A final newline adds no empty line: "a\nb\n" gives two lines, and empty text gives none. A lone
// newline gives one empty line, which findWindow() checks for.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// Searching backwards from position 0 can match at the very start alone, so the rest of the string
// is not scanned.
bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "maze-e2e-XXXXXX").string();
    // mkdtemp fills in the X characters in place. On failure path_ stays empty, which launch()
    // reports and the destructor takes as nothing to delete.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TempDir::~TempDir() {
    if (path_.empty() || keep_) return;
    // The error code overload keeps a failed removal from throwing out of a destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

// The condition is tested before the clock, so it runs at least once and once more after the last
// sleep. A slow condition can overrun the timeout, since it is not interrupted.
bool waitUntil(const std::function<bool()>& condition, Millis timeout, Millis step) {
    const auto deadline = Clock::now() + timeout;
    while (true) {
        if (condition()) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(step);
    }
}

void sleepFor(Millis duration) { std::this_thread::sleep_for(duration); }

// ---------------------------------------------------------------- Xvfb

VirtualDisplay::VirtualDisplay(const std::string& logDir) : logDir_(logDir) { open(); }

// Stops the server under any client still connected, so launch() calls it after the program has
// ended.
void VirtualDisplay::reopen() {
    if (server_) server_->stop();
    server_.reset();
    display_.clear();
    open();
}

// Tries up to five servers, each confirmed by a real xdpyinfo connection because a socket file
// alone does not prove that the server answers. After five failures display_ is left empty.
void VirtualDisplay::open() {
    for (int attempt = 0; attempt < 5; ++attempt) {
        // starts_ keeps counting across reopen(), so each server writes its own log and earlier
        // ones survive.
        if (start(logDir_ + "/xvfb" + std::to_string(starts_++) + ".log")) {
            const ToolResult probe =
                runTool({"xdpyinfo", "-display", display_}, environmentWith({}), Millis(10000));
            if (probe.exitCode == 0) return;
        }
        if (server_) server_->stop();
        server_.reset();
        display_.clear();
        sleepFor(Millis(200));
    }
}

bool VirtualDisplay::start(const std::string& logPath) {
    // A display number of our own, drawn from a wide range: servers that pick
    // the first free number (-displayfd) raced each other when parallel tests
    // started theirs at once, and a client could then fail to connect to a
    // server that had just answered its probe. A number already in use makes
    // the server exit, and open() draws another.
    static std::mt19937 pick(std::random_device{}() ^ static_cast<unsigned>(::getpid()));
    // The remainder runs from 0 to 29999, so display numbers lie between 200 and 30199.
    const std::string number = std::to_string(200 + pick() % 30000);
    server_ = std::make_unique<Process>();
    Process::Options options;
    options.argv = {"Xvfb", ":" + number, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"};
    options.env = environmentWith({});
    options.stderrPath = logPath;
    if (!server_->start(options)) return false;
    // It accepts connections once its socket exists.
    const std::string socket = "/tmp/.X11-unix/X" + number;
    // The wait also ends when the server exits, so a number in use costs no 15 seconds. The socket
    // may belong to another server, hence the second check that ours is running.
    const bool listening = waitUntil([&] { return fs::exists(socket) || !server_->running(); }, Millis(15000),
                                     Millis(50));
    if (!listening || !server_->running()) return false;
    display_ = ":" + number;
    return true;
}

VirtualDisplay::~VirtualDisplay() {
    if (server_) server_->stop();
}

// ---------------------------------------------------------------- MazeSession

MazeSession::MazeSession() : workDir_(root_.path() + "/work"), display_(root_.path()) {
    // The program runs in this subdirectory, which keeps its exports apart from the logs and
    // captures in the root.
    fs::create_directories(workDir_);
}

// Runs before the members are destroyed, so the program ends while its display and directory still
// exist.
MazeSession::~MazeSession() { maze_.stop(); }

void MazeSession::keepArtifacts() { root_.keep(); }

// The picture goes into the temporary directory and disappears with it unless keepArtifacts() is
// called.
void MazeSession::saveArtifact(const Image& image, const std::string& name) const {
    image.savePng(root_.path() + "/" + name + ".png");
}

std::string MazeSession::stdoutText() const { return readFile(root_.path() + "/maze.stdout"); }
std::string MazeSession::stderrText() const { return readFile(root_.path() + "/maze.stderr"); }

ToolResult MazeSession::xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return runTool(argv, environmentWith({{"DISPLAY", display()}}), Millis(10000));
}

// The anchored pattern accepts the exact title alone. With several matches the first id is taken.
std::optional<std::string> MazeSession::findWindow() {
    const ToolResult r = xdotool({"search", "--onlyvisible", "--name", "^Maze$"});
    const auto lines = splitLines(r.out);
    if (r.exitCode != 0 || lines.empty() || lines.front().empty()) return std::nullopt;
    return lines.front();
}

// Returns an empty string on success and otherwise a message for the test to print.
std::string MazeSession::launch(const std::string& binary) {
    if (root_.path().empty()) return "no temporary directory";
    if (!display_.ok()) return "Xvfb did not start (see " + root_.path() + "/xvfb*.log)";
    const std::string program = binary.empty() ? std::string(MAZE_BINARY) : binary;
    Process::Options options;
    options.argv = {program};
    options.cwd = workDir_;
    options.stdoutPath = root_.path() + "/maze.stdout";
    options.stderrPath = root_.path() + "/maze.stderr";
    std::optional<std::string> id;
    bool found = false;
    // Under parallel tests the program sometimes cannot open a display that
    // has just answered its probe, and keeps failing for a second or two,
    // whatever the server. That says nothing about the program: start it
    // again on a fresh display, after a pause that outlasts such a spell.
    for (int attempt = 0; attempt < 6; ++attempt) {
        if (attempt > 0) sleepFor(Millis(1000));
        // Rebuilt for each attempt because reopen() changes the display. Without WAYLAND_DISPLAY
        // the program cannot pick a Wayland session over the virtual display.
        options.env = environmentWith({{"DISPLAY", display()}, {"WAYLAND_DISPLAY", std::nullopt}});
        if (!maze_.start(options)) return "could not start " + program;
        found = waitUntil(
            [&] {
                id = findWindow();
                return id.has_value() || !maze_.running();
            },
            Millis(20000), Millis(100));
        // Another attempt needs all three: no window, an ended program and the display message in
        // its error output. Any other outcome is final.
        if (id || maze_.running() || stderrText().find("Failed to open display") == std::string::npos) break;
        maze_.waitExit(Millis(0));
        display_.reopen();
        if (!display_.ok()) return "Xvfb did not restart (see " + root_.path() + "/xvfb*.log)";
    }
    // found is also true when the wait ended because the program exited, so the id decides. The
    // message then carries the exit status, or the time limit if the program still runs.
    if (!found || !id) {
        const auto status = maze_.waitExit(Millis(0));
        return "no window \"Maze\" appeared" +
               (status ? " (maze exited with " + std::to_string(*status) + ")" : std::string(" within 20 s")) +
               "; stderr: " + stderrText();
    }
    windowId_ = *id;

    // The first frames: the maze area turns from the clear colour to its background.
    const bool drawn = waitUntil(
        [&] {
            if (!geometry()) return false;
            const Image shot = windowShot();
            // Samples the middle of the square at the window's right edge, whose side is the
            // window height: for 1280x720 that is x = 1280 - 360 = 920, y = 360.
            const Rgb centre = shot.at(shot.width() - shot.height() / 2, shot.height() / 2);
            return isNear(centre, Rgb{29, 29, 29}, 2);
        },
        Millis(20000), Millis(100));
    if (!drawn) return "the window never showed the maze background";
    return {};
}

// Besides returning the reading, a success updates lastGeometry_. After the window moves this has
// to run again before any pointer method, or clicks land at the old place.
std::optional<WindowGeometry> MazeSession::geometry() {
    if (windowId_.empty()) return std::nullopt;
    const ToolResult r =
        runTool({"xwininfo", "-id", windowId_}, environmentWith({{"DISPLAY", display()}}), Millis(10000));
    if (r.exitCode != 0) return std::nullopt;
    WindowGeometry g;
    int found = 0;
    for (const std::string& raw : splitLines(r.out)) {
        std::string line = raw;
        // On a blank line the search returns npos, and erase then clears the whole line, which
        // matches no key.
        line.erase(0, line.find_first_not_of(' '));
        auto value = [&](const std::string& key, int& field) {
            if (startsWith(line, key)) {
                // atoi skips the blanks after the key and accepts a minus sign, so "Width: 1280"
                // gives 1280.
                field = std::atoi(line.c_str() + key.size());
                ++found;
            }
        };
        value("Absolute upper-left X:", g.x);
        value("Absolute upper-left Y:", g.y);
        value("Width:", g.width);
        value("Height:", g.height);
    }
    // A partial reading is rejected and leaves lastGeometry_ as it was.
    if (found != 4) return std::nullopt;
    lastGeometry_ = g;
    return g;
}

std::string MazeSession::sizeHints() {
    if (windowId_.empty()) return {};
    return runTool({"xprop", "-id", windowId_, "WM_NORMAL_HINTS"}, environmentWith({{"DISPLAY", display()}}),
                   Millis(10000))
        .out;
}

// Returns the last reading even on timeout, so a test can show the actual size; it is empty if
// that last reading failed.
std::optional<WindowGeometry> MazeSession::waitForGeometry(const WindowGeometry& expected, Millis timeout) {
    std::optional<WindowGeometry> last;
    waitUntil(
        [&] {
            last = geometry();
            return last && *last == expected;
        },
        timeout, Millis(50));
    return last;
}

void MazeSession::moveTo(int x, int y) {
    xdotool({"mousemove", std::to_string(lastGeometry_.x + x), std::to_string(lastGeometry_.y + y)});
}

void MazeSession::click(int x, int y) {
    // Press and release in separate frames: the GUI must see the button held over the widget.
    xdotool({"mousemove", std::to_string(lastGeometry_.x + x), std::to_string(lastGeometry_.y + y), "sleep", "0.05",
             "mousedown", "1", "sleep", "0.08", "mouseup", "1"});
    sleepFor(Millis(120));
}

// The pause gives the GUI frames in which the pointer rests on the widget before the press.
void MazeSession::hoverThenClick(int x, int y) {
    moveTo(x, y);
    sleepFor(Millis(150));
    click(x, y);
}

// Pauses go between points, so 100 points at 60 ms take 99 * 0.06 = 5.94 s. The whole trace has to
// fit into the ten seconds xdotool() allows.
void MazeSession::trace(const std::vector<std::pair<int, int>>& points, Millis pause) {
    // One xdotool run for the whole trace: a process per point would dominate the pace.
    std::vector<std::string> args;
    const std::string seconds = std::to_string(static_cast<double>(pause.count()) / 1000.0);
    for (const auto& [x, y] : points) {
        if (!args.empty()) args.insert(args.end(), {"sleep", seconds});
        args.insert(args.end(),
                    {"mousemove", std::to_string(lastGeometry_.x + x), std::to_string(lastGeometry_.y + y)});
    }
    if (!args.empty()) xdotool(args);
}

void MazeSession::drag(const std::vector<std::pair<int, int>>& points, Millis pause) {
    if (points.empty()) return;
    const std::string seconds = std::to_string(static_cast<double>(pause.count()) / 1000.0);
    const auto at = [&](const std::pair<int, int>& p) {
        return std::vector<std::string>{"mousemove", std::to_string(lastGeometry_.x + p.first),
                                        std::to_string(lastGeometry_.y + p.second)};
    };
    std::vector<std::string> args = at(points.front());
    // Pressed and released in frames of their own, as click() does.
    args.insert(args.end(), {"sleep", "0.1", "mousedown", "1"});
    // The button stays down across all moves. With a single point the loop is skipped and the drag
    // becomes a press and release in place.
    for (std::size_t k = 1; k < points.size(); ++k) {
        args.insert(args.end(), {"sleep", seconds});
        const auto move = at(points[k]);
        args.insert(args.end(), move.begin(), move.end());
    }
    args.insert(args.end(), {"sleep", "0.1", "mouseup", "1"});
    xdotool(args);
    sleepFor(Millis(120));
}

void MazeSession::key(const std::string& keys) {
    xdotool({"key", keys});
    sleepFor(Millis(100));
}

void MazeSession::typeText(const std::string& text) {
    xdotool({"type", "--delay", "20", text});
    sleepFor(Millis(100));
}

// The hold happens inside one xdotool run, so it must stay below that method's ten-second limit.
void MazeSession::holdKey(const std::string& keys, Millis hold) {
    xdotool({"keydown", keys, "sleep", std::to_string(static_cast<double>(hold.count()) / 1000.0), "keyup", keys});
    sleepFor(Millis(100));
}

// Uses absolute screen coordinates, unlike the other pointer methods, and so does not depend on
// lastGeometry_.
void MazeSession::parkPointer() {
    // Off the window altogether: no widget is hovered and the player cannot follow.
    xdotool({"mousemove", "2", "2"});
    sleepFor(Millis(150));
}

// The counter gives each capture its own file, which is deleted after loading. If the tool or the
// loading fails, a default Image is returned, so callers get no separate error.
Image MazeSession::capture(const std::string& window) {
    // PPM: no compression to wait for, and stb_image reads it.
    const std::string path = root_.path() + "/shot-" + std::to_string(shotCounter_++) + ".ppm";
    const ToolResult r = runTool({"import", "-silent", "-window", window, path},
                                 environmentWith({{"DISPLAY", display()}}), Millis(20000));
    std::optional<Image> image;
    if (r.exitCode == 0) image = Image::load(path);
    std::error_code ec;
    fs::remove(path, ec);
    return image ? *image : Image();
}

Image MazeSession::screenshot() { return capture("root"); }

Image MazeSession::windowShot() {
    if (windowId_.empty()) return {};
    return capture(windowId_);
}

// Lists the .png files whose names are all digits, in numeric order: 999.png comes before
// 1000.png, which sorting by text would reverse. An unreadable directory gives an empty list.
std::vector<std::string> MazeSession::exportedFiles() const {
    std::vector<std::pair<unsigned long long, std::string>> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(workDir_, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() < 5 || name.substr(name.size() - 4) != ".png") continue;
        const std::string stem = name.substr(0, name.size() - 4);
        // At most 19 digits: the largest such number, just under 10^19, fits into 64 bits, so
        // stoull cannot throw.
        if (stem.empty() || stem.size() > 19 ||
            !std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        found.emplace_back(std::stoull(stem), entry.path().string());
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> paths;
    for (auto& f : found)
        paths.push_back(f.second);
    return paths;
}

}  // namespace e2e
