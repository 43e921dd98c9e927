/*
 * Decides from the arguments alone whether the window starts or the program prints something and
 * ends. The argc/argv form drops the program name and hands the rest to the span form, where the
 * first argument settles the outcome. With no arguments the default action starts the window.
 */
#include "app/CommandLine.h"

#include <vector>

#ifndef MAZE_VERSION
#error "MAZE_VERSION must be defined by the build (the CMake project version)"
#endif

std::string usageText() {
    return "Usage: maze [--help | --version]\n"
           "Opens the Maze window: generate, solve and walk mazes, and export them as PNG.\n"
           "\n"
           "  -h, --help     print this help and exit\n"
           "      --version  print the name and version and exit\n"
           "\n"
           "Exports and the GUI layout file imgui.ini are written to the working directory.\n";
}

std::string versionText() { return std::string("maze ") + MAZE_VERSION + "\n"; }

CommandLineAction parseCommandLine(std::span<const std::string_view> args) {
    for (const std::string_view arg : args) {
        if (arg == "--help" || arg == "-h") return {false, 0, usageText(), {}};
        if (arg == "--version") return {false, 0, versionText(), {}};
        const std::string what = arg.starts_with('-') ? "unrecognised option" : "unexpected argument";
        return {false, usageExitCode, {}, "maze: " + what + " '" + std::string(arg) + "'\n" + usageText()};
    }
    return {};
}

// The views point into argv's own strings, so argv must outlive the call; the returned action
// holds copies.
CommandLineAction parseCommandLine(int argc, const char* const* argv) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return parseCommandLine(args);
}
