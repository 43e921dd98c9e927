// The command grammars of maze-cli: the arguments after the command's
// name turned into its options, or CliError naming the problem.
#pragma once

#include <string>
#include <vector>

#include "cli/CliOptions.h"

namespace mazecli {

// `args` starts with the command's name.
GenerateOptions parseGenerate(const std::vector<std::string>& args);
SolveOptions parseSolve(const std::vector<std::string>& args);
CompareOptions parseCompare(const std::vector<std::string>& args);

}  // namespace mazecli
