// The command line of the `maze` executable. The window takes no options; these
// only answer --help and --version, and turn anything else away before a window
// or a GL context exists.
#pragma once

#include <span>
#include <string>
#include <string_view>

// What main() does with the arguments: start the window, or print and exit.
struct CommandLineAction {
    bool startWindow = true;
    int exitCode = 0;
    std::string standardOutput;
    std::string standardError;
};

// Exit code for a command line we do not understand, as most Unix tools use.
constexpr int usageExitCode = 2;

// `args` are the arguments after the program name. They are read left to
// right; the first one decides, so "--help --bogus" prints the help.
CommandLineAction parseCommandLine(std::span<const std::string_view> args);

// The same for main()'s own argc/argv.
CommandLineAction parseCommandLine(int argc, const char* const* argv);

std::string usageText();
std::string versionText();
