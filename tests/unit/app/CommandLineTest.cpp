/*
 * Runs a table of command lines through parseCommandLine and checks the action it returns: whether
 * to open the window, what to print on which stream and the exit code. Parsing only describes the
 * outcome, so nothing is printed and no process exits during the tests. Two plain tests cover the
 * usage text with the version, and the overload that takes argc and argv.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"

namespace {

// Selects which set of expectations a row is held to; a row names only the outcome, not each field
// of the action.
enum class Outcome { Window, Help, Version, Usage };

struct Case {
    std::vector<std::string_view> args;
    Outcome outcome;
    // Empty for the other outcomes, which do not read it; the line break is added in the
    // comparison.
    std::string_view complaint;  // the first line on stderr for a usage error
};

// Names a case by its command line in test listings.
void PrintTo(const Case& c, std::ostream* os) {
    *os << "maze";
    for (const std::string_view arg : c.args) *os << " '" << arg << "'";
}

class CommandLineTable : public ::testing::TestWithParam<Case> {};

// Each outcome also pins the stream that must stay empty, so help on stderr or an error on stdout
// would fail.
TEST_P(CommandLineTable, DecidesWhatTheProgramDoes) {
    const Case& c = GetParam();
    const CommandLineAction action = parseCommandLine(c.args);
    switch (c.outcome) {
        case Outcome::Window:
            EXPECT_TRUE(action.startWindow);
            EXPECT_EQ(action.standardOutput, "");
            EXPECT_EQ(action.standardError, "");
            break;
        case Outcome::Help:
            EXPECT_FALSE(action.startWindow);
            EXPECT_EQ(action.exitCode, 0);
            EXPECT_EQ(action.standardOutput, usageText());
            EXPECT_EQ(action.standardError, "");
            break;
        case Outcome::Version:
            EXPECT_FALSE(action.startWindow);
            EXPECT_EQ(action.exitCode, 0);
            EXPECT_EQ(action.standardOutput, std::string("maze ") + MAZE_VERSION + "\n");
            EXPECT_EQ(action.standardError, "");
            break;
        case Outcome::Usage:
            EXPECT_FALSE(action.startWindow);
            EXPECT_EQ(action.exitCode, 2);
            EXPECT_EQ(action.standardOutput, "");
            // A usage error prints the complaint, a line break and then the whole usage text, with
            // exit code 2.
            EXPECT_EQ(action.standardError, std::string(c.complaint) + "\n" + usageText());
            break;
    }
}

// A leading dash makes an argument an option, even a lone "-", while the empty string and a bare
// file name are unexpected arguments. Options must match whole, so "--help=1" is not help.
const Case kCases[] = {
    {{}, Outcome::Window, ""},
    {{"--help"}, Outcome::Help, ""},
    {{"-h"}, Outcome::Help, ""},
    {{"--version"}, Outcome::Version, ""},
    {{"--help", "--bogus"}, Outcome::Help, ""},  // the first argument decides
    {{"--version", "--help"}, Outcome::Version, ""},
    {{"--bogus"}, Outcome::Usage, "maze: unrecognised option '--bogus'"},
    {{"--bogus", "--help"}, Outcome::Usage, "maze: unrecognised option '--bogus'"},
    {{"-v"}, Outcome::Usage, "maze: unrecognised option '-v'"},  // --version has no short form
    {{"--help=1"}, Outcome::Usage, "maze: unrecognised option '--help=1'"},
    {{"-"}, Outcome::Usage, "maze: unrecognised option '-'"},
    {{""}, Outcome::Usage, "maze: unexpected argument ''"},
    {{"maze.png"}, Outcome::Usage, "maze: unexpected argument 'maze.png'"},
};

// Each row becomes a test of its own, so one failing command line does not hide the rest.
INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineTable, ::testing::ValuesIn(kCases));

TEST(CommandLine, UsageNamesBothOptionsAndTheVersionIsTheProjects) {
    const std::string usage = usageText();
    EXPECT_TRUE(usage.starts_with("Usage: maze ")) << usage;
    EXPECT_NE(usage.find("--help"), std::string::npos);
    EXPECT_NE(usage.find("--version"), std::string::npos);
    EXPECT_EQ(usage.back(), '\n');
    // A dotted numeric version, as CMake's project(VERSION) requires.
    EXPECT_TRUE(std::regex_match(MAZE_VERSION, std::regex(R"([0-9]+(\.[0-9]+)*)"))) << MAZE_VERSION;
}

TEST(CommandLine, ArgcArgvFormSkipsTheProgramName) {
    // The program-name slot holds "--version" on purpose: if it were parsed, argc 2 would give the
    // version text and not the usage, and argc 1 would not open the window.
    const char* const argv[] = {"--version", "--help", nullptr};
    EXPECT_EQ(parseCommandLine(1, argv).startWindow, true);  // only the program name
    EXPECT_EQ(parseCommandLine(2, argv).standardOutput, usageText());
    EXPECT_EQ(parseCommandLine(0, argv).startWindow, true);  // a bare exec with no argv[0]
}

}  // namespace
