// maze-cli: reproducible mazes from the command line (see Cli.h).
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "cli/Interrupt.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    mazecli::installInterruptCleanup();
    const std::vector<std::string> args(argv + 1, argv + argc);
    int code = mazecli::runCli(args, std::cout, std::cerr, std::cin);
    // runCli flushed standard output; closing it is where a file system that
    // defers its errors (NFS, a full quota) reports that the bytes were lost.
    // EBADF: there was no standard output to close.
    if (code != mazecli::kExitBadInput && ::close(STDOUT_FILENO) != 0 && errno != EBADF) {
        std::cerr << "maze-cli: cannot write to standard output: " << std::strerror(errno) << "\n";
        code = mazecli::kExitBadInput;
    }
    return code;
}
