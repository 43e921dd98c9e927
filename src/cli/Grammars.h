// The command grammars of maze-cli: the arguments after the command's
// name turned into its options, or CliError naming the problem.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "cli/CliOptions.h"

namespace mazecli {

// The options a command takes: flags, and those that take a value.
struct OptionNames {
    std::set<std::string> flags;
    std::set<std::string> values;
};
OptionNames generateOptionNames();
OptionNames solveOptionNames();
OptionNames compareOptionNames();

// `args` starts with the command's name.
GenerateOptions parseGenerate(const std::vector<std::string>& args);
SolveOptions parseSolve(const std::vector<std::string>& args);
CompareOptions parseCompare(const std::vector<std::string>& args);

}  // namespace mazecli
