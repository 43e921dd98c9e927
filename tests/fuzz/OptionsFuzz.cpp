// Argument vectors from outside: the parser must answer each with a command or
// one CliError, and a command it accepts must stay within the limits it
// promises (maze side, PNG size, rulestring).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "automaton/Rulestring.h"
#include "cli/CliOptions.h"

using namespace mazecli;

namespace {

void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

}  // namespace

// The input is the arguments after the program name, each ended by a NUL.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string current;
    for (std::size_t k = 0; k < size; ++k) {
        if (data[k] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[k]);
        }
    }
    if (!current.empty()) args.push_back(current);

    Command command;
    try {
        command = parseCommandLine(args);
    } catch (const CliError& e) {
        for (const char c : std::string(e.what()))
            require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f, "a control character in the message");
        return 0;
    }
    if (command.kind != Command::Kind::Generate) return 0;
    const GenerateOptions& o = command.generate;
    require(o.maze.side() >= 1 && o.maze.side() <= 1000, "a side outside 1..1000");
    require(!o.maze.dynamic || isValidRulestring(o.maze.rulestring), "an invalid rulestring accepted");
    if (o.format == OutputFormat::Png) {
        require(o.scale > 0.0, "a PNG scale that is not positive");
        const int side = pngSide(o.maze, o.scale);
        require(side >= 1 && side <= kMaxPngSide, "a PNG side outside the limit");
    }
    return 0;
}
