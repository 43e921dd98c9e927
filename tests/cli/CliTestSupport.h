// What the maze-cli tests share: running the binary as a child process,
// a scratch directory, and reading a PNG back into pixels.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace clitest {

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs maze-cli with `args` (no shell involved in quoting: each is quoted
// here), standard input from `stdinFile` when not empty.
RunResult runCli(const std::vector<std::string>& args, const std::string& stdinFile = "");
// The same under a command that limits it, such as "prlimit --as=...".
RunResult runCliWithin(const std::string& limiter, const std::vector<std::string>& args,
                       const std::string& stdinFile = "");
// Runs a shell command line; used for rsvg-convert, pdfinfo and pdftoppm.
RunResult runShell(const std::string& command);

// A fresh empty directory, removed with everything in it at destruction.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    std::filesystem::path path() const { return dir; }
    std::string file(const std::string& name) const { return (dir / name).string(); }
    std::vector<std::string> entries() const;

private:
    std::filesystem::path dir;
};

struct Rgb8 {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb8&, const Rgb8&) = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgb8> pixels;  // rows top-down
    Rgb8 at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

// Empty image (width 0) when the file is not a readable PNG.
Image readPng(const std::string& path);

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);

}  // namespace clitest
