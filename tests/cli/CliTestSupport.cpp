/*
 * Runs command lines as child processes and hands back exit code and output, and also provides
 * scratch directories and PNG decoding for checking results. A run goes through runShell, which
 * sends both streams to temporary files, waits for the shell, then reads and deletes the files;
 * runCli and runCliWithin just build the line it gets. Temporary names combine the process id with
 * a plain shared counter, so runs from several threads at once are not supported.
 */
#include "CliTestSupport.h"

#include <cairo.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace clitest {

namespace {

// Single quotes make the shell take the text literally. An embedded quote closes the string, adds
// an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (const char c : s) {
        if (c == '\'') q += "'\\''";
        else q += c;
    }
    return q + "'";
}

int counter = 0;

}  // namespace

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

RunResult runShell(const std::string& command) {
    const std::filesystem::path tmp = std::filesystem::temp_directory_path();
    const std::string stem = "maze-cli-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    const std::string outPath = (tmp / (stem + ".out")).string();
    const std::string errPath = (tmp / (stem + ".err")).string();
    // The parentheses make the redirections cover the whole command, even one with several parts
    // joined by ; or &&.
    const std::string line = "(" + command + ") >" + shellQuote(outPath) + " 2>" + shellQuote(errPath);
    const int status = std::system(line.c_str());
    RunResult r;
    // -1 marks a shell that did not exit normally, outside the 0 to 255 a real exit code can have.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readFile(outPath);
    r.err = readFile(errPath);
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return r;
}

namespace {

std::string cliCommand(const std::vector<std::string>& args, const std::string& stdinFile) {
    std::string command = shellQuote(MAZE_CLI_BINARY);
    for (const std::string& a : args) {
        command += ' ';
        command += shellQuote(a);
    }
    if (stdinFile.empty()) {
        // Otherwise the child would inherit the test's own standard input and could block waiting
        // on it.
        command += " </dev/null";
    } else {
        command += " <";
        command += shellQuote(stdinFile);
    }
    return command;
}

}  // namespace

RunResult runCli(const std::vector<std::string>& args, const std::string& stdinFile) {
    return runShell(cliCommand(args, stdinFile));
}

RunResult runCliWithin(const std::string& limiter, const std::vector<std::string>& args, const std::string& stdinFile) {
    return runShell(limiter + " " + cliCommand(args, stdinFile));
}

ScratchDir::ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "maze-cli-test-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp fills in the X's in place, hence the writable, null-terminated copy. If it fails,
    // dir stays empty and the destructor removes nothing.
    if (mkdtemp(name.data())) dir = name.data();
}

ScratchDir::~ScratchDir() {
    // The error_code overload reports failures without throwing, which a destructor must not do.
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
}

std::vector<std::string> ScratchDir::entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    return names;
}

Image readPng(const std::string& path) {
    Image img;
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(s);
        img.width = cairo_image_surface_get_width(s);
        img.height = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        for (int y = 0; y < img.height; ++y) {
            for (int x = 0; x < img.width; ++x) {
                uint32_t v = 0;
                // Rows are stride bytes apart, which may exceed width * 4. Copying into a native
                // 32-bit word puts red in bits 16 to 23 on either byte order.
                std::memcpy(&v, data + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) +
                                    static_cast<std::size_t>(x) * 4,
                            4);
                img.pixels.push_back({static_cast<int>(v >> 16 & 0xFF), static_cast<int>(v >> 8 & 0xFF),
                                      static_cast<int>(v & 0xFF)});
            }
        }
    }
    cairo_surface_destroy(s);
    return img;
}

}  // namespace clitest
