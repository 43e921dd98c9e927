// maze-cli: reproducible mazes from the command line (see Cli.h).
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "cli/Interrupt.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    // compare answers an interrupt with the rows it has, from its start on;
    // the signal then ends the program once they are out.
    std::optional<mazecli::StopOnInterrupt> stopSoftly;
    if (!args.empty() && args[0] == "compare") stopSoftly.emplace();
    mazecli::installInterruptCleanup();
    int code = mazecli::runCli(args, std::cout, std::cerr, std::cin);
    stopSoftly.reset();
    // runCli flushed standard output; closing it is where a file system that
    // defers its errors (NFS, a full quota) reports that the bytes were lost.
    // EBADF: there was no standard output to close.
    if (code != mazecli::kExitBadInput && ::close(STDOUT_FILENO) != 0 && errno != EBADF) {
        std::cerr << "maze-cli: cannot write to standard output: " << std::strerror(errno) << "\n";
        code = mazecli::kExitBadInput;
    }
    return code;
}
