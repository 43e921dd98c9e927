// maze-cli: reproducible mazes from the command line (see Cli.h).
#include <iostream>
#include <string>
#include <vector>

#include "cli/Cli.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return runCli(args, std::cout, std::cerr, std::cin);
}
