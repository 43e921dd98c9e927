/*
 * Parses the command line, then either runs the application or prints the parser's texts and
 * returns its exit code.
 */
#include <cstdio>

#include "app/Application.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    const CommandLineAction action = parseCommandLine(argc, argv);
    if (action.startWindow) return runApplication();
    std::fputs(action.standardOutput.c_str(), stdout);
    std::fputs(action.standardError.c_str(), stderr);
    return action.exitCode;
}
