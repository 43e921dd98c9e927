// maze-cli as a function of its arguments and streams, so tests can run it
// in-process; main() only hands it the process's own.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace mazecli {

// Exit codes.
constexpr int kExitOk = 0;
constexpr int kExitNotSolvable = 1;
constexpr int kExitBadInput = 2;

// `args` are the arguments after the program name. Text output goes to
// `out`, messages (one line each) to `err`, "-i -" reads `in`.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, std::istream& in);

}  // namespace mazecli
