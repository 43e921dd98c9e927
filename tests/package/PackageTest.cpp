// The .deb as a user gets it: its control fields, lintian's verdict, the desktop
// entry, icons and metainfo it installs, and the `maze` binary unpacked from it
// (with `dpkg -x`, as a stand-in for installing) started on a private display.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Harness.h"
#include "Panel.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// Judges a finished package from the outside: external tools read the archive, then its unpacked
// contents are inspected and run. runMerged is the common path to those tools; controlField and
// complaints reduce their output to values a test can compare. Tests that need files use the
// fixture, whose set-up must unpack the archive before their bodies run. Programs from the package
// are started directly with stdout and stderr kept apart, or through a MazeSession when a window
// is needed.
const std::string kDeb = MAZE_DEB;
const std::string kAppId = MAZE_APP_ID;

// Runs a tool with stdout and stderr in one text, so failures show everything.
ToolResult runMerged(std::vector<std::string> argv, Millis timeout = Millis(120000)) {
    // The second "sh" fills $0, so the tool's name becomes $1 and "$@" passes every argument on
    // unsplit: {"dpkg", "--print-architecture"} runs as exactly those two words. exec replaces the
    // shell, so the exit code is the tool's own.
    argv.insert(argv.begin(), {"sh", "-c", "exec \"$@\" 2>&1", "sh"});
    return runTool(argv, environmentWith({}), timeout);
}

std::string controlField(const std::string& field) {
    const ToolResult r = runMerged({"dpkg-deb", "--field", kDeb, field});
    // Drops just the final newline, so "maze\n" compares equal to "maze" while a field of several
    // lines keeps its inner breaks. If the tool fails, its message is returned whole and shows up
    // in the failed comparison.
    return r.exitCode == 0 && !r.out.empty() && r.out.back() == '\n' ? r.out.substr(0, r.out.size() - 1) : r.out;
}

// Lines of a validator's report that are more than hints or notes.
std::vector<std::string> complaints(const std::string& report, const std::vector<std::string>& markers) {
    // Markers match anywhere in a line, and a line holding two of them is listed twice, so the
    // result suits a test for emptiness rather than a count.
    std::vector<std::string> out;
    for (const auto& line : splitLines(report))
        for (const auto& marker : markers)
            if (line.find(marker) != std::string::npos) out.push_back(line);
    return out;
}

// The package unpacked into a fresh directory.
class UnpackedPackage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::is_regular_file(kDeb)) << kDeb << " was not built";
        ASSERT_FALSE(dir.path().empty());
        // A subdirectory of its own keeps the captured output files, written beside it, out of the
        // package tree.
        root = dir.path() + "/root";
        // Extraction runs none of the package's maintainer scripts. A failed assertion here also
        // keeps the test body from running on a missing tree.
        const ToolResult r = runMerged({"dpkg-deb", "-x", kDeb, root});
        ASSERT_EQ(r.exitCode, 0) << r.out;
    }

    // Runs the unpacked binary without a display: what it prints and how it ends.
    struct Run {
        // Stays empty if the program could not be started, so callers assert it before reading the
        // value.
        std::optional<int> status;
        std::string out, err;
    };
    Run runMaze(const std::vector<std::string>& args) {
        Process maze;
        Process::Options options;
        options.argv = {root + "/usr/bin/maze"};
        options.argv.insert(options.argv.end(), args.begin(), args.end());
        // With no X or Wayland display named, a normal answer shows that the option was handled
        // without needing a window.
        options.env = environmentWith({{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}});
        options.cwd = dir.path();
        options.stdoutPath = dir.path() + "/out";
        options.stderrPath = dir.path() + "/err";
        Run run;
        if (!maze.start(options)) return run;
        run.status = maze.waitExit(Millis(20000));
        // Read into strings before returning, because the next run in the same test uses the same
        // two paths.
        run.out = readFile(options.stdoutPath);
        run.err = readFile(options.stderrPath);
        return run;
    }

    TempDir dir;
    std::string root;
};

TEST(Package, FileNameAndControlFieldsNameTheProjectAndComputedDependencies) {
    const ToolResult arch = runMerged({"dpkg", "--print-architecture"});
    ASSERT_EQ(arch.exitCode, 0);
    const std::string architecture = splitLines(arch.out).at(0);
    // On amd64 the name must be "maze_", the version, then "_amd64.deb".
    EXPECT_EQ(fs::path(kDeb).filename().string(), "maze_" + std::string(MAZE_VERSION) + "_" + architecture + ".deb");

    EXPECT_EQ(controlField("Package"), "maze");
    EXPECT_EQ(controlField("Version"), MAZE_VERSION);
    EXPECT_EQ(controlField("Architecture"), architecture);
    EXPECT_EQ(controlField("Section"), "education");
    EXPECT_TRUE(startsWith(controlField("Maintainer"), "The Maze project <")) << controlField("Maintainer");
    const std::string description = controlField("Description");
    // The synopsis takes the first line, so more than three lines means at least three of extended
    // description.
    EXPECT_GT(splitLines(description).size(), 3u) << "a synopsis and an extended description: " << description;
    // Computed by dpkg-shlibdeps from the binary, not written by hand.
    const std::string depends = controlField("Depends");
    // The open bracket demands a version restriction: a bare "libc6," would not match "libc6 (".
    for (const char* library : {"libc6 (", "libglfw3 (", "libglew2.2 (", "libstdc++6 ("})
        EXPECT_NE(depends.find(library), std::string::npos) << library << " missing from: " << depends;
}

TEST(Package, LintianFindsNoErrorsAndNoWarnings) {
    // Accepted warnings would be overridden in the package, with the reason.
    const ToolResult r = runMerged({"lintian", "--fail-on", "error,warning", kDeb}, Millis(300000));
    // Compared as a list before the exit code is checked, so a failure names the offending tags.
    // "E: " and "W: " are lintian's prefixes for errors and warnings.
    EXPECT_EQ(complaints(r.out, {"E: ", "W: "}), std::vector<std::string>{}) << r.out;
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(UnpackedPackage, DesktopEntryIconsAndMetainfoAreInstalledAndValid) {
    const std::string share = root + "/usr/share";
    const std::string desktop = share + "/applications/" + kAppId + ".desktop";
    const std::string metainfo = share + "/metainfo/" + kAppId + ".metainfo.xml";

    const ToolResult entry = runMerged({"desktop-file-validate", desktop});
    EXPECT_EQ(entry.exitCode, 0) << entry.out;
    EXPECT_EQ(complaints(entry.out, {"error:", "warning:"}), std::vector<std::string>{}) << entry.out;
    // Not even a hint (two main categories would list the program twice in a menu).
    EXPECT_EQ(entry.out, "");
    const std::string entryText = readFile(desktop);
    // The newline on each side demands a whole line: "Exec=maze --help" or "GenericName=Maze"
    // would not pass.
    for (const std::string& line : std::vector<std::string>{"Name=Maze", "Exec=maze", "Icon=" + kAppId})
        EXPECT_NE(entryText.find("\n" + line + "\n"), std::string::npos) << line << " missing from:\n" << entryText;

    // Without network access the verdict cannot depend on whether linked pages can be reached.
    const ToolResult info = runMerged({"appstreamcli", "validate", "--no-net", metainfo});
    EXPECT_EQ(info.exitCode, 0) << info.out;
    // The whole tree: metainfo, the desktop entry it launches and the icons together.
    const ToolResult tree = runMerged({"appstreamcli", "validate-tree", "--no-net", root});
    EXPECT_EQ(tree.exitCode, 0) << tree.out;

    EXPECT_TRUE(fs::is_regular_file(share + "/icons/hicolor/scalable/apps/" + kAppId + ".svg"));
    for (const int size : {48, 128, 256}) {
        const std::string s = std::to_string(size);
        const auto icon = Image::load(share + "/icons/hicolor/" + s + "x" + s + "/apps/" + kAppId + ".png");
        // Must stop the test here, since the size checks below dereference the image.
        ASSERT_TRUE(icon) << s << " px icon missing or unreadable";
        EXPECT_EQ(icon->width(), size);
        EXPECT_EQ(icon->height(), size);
    }

    EXPECT_TRUE(fs::is_regular_file(share + "/man/man1/maze.1.gz"));
    // Both manual pages carry the project's version and release date.
    for (const std::string page : {"maze", "maze-cli"}) {
        // The path travels as $1 instead of being pasted into the script. The pipeline's exit code
        // is grep's, so a page that is missing or has no .TH line gives a nonzero result.
        const ToolResult th =
            runMerged({"sh", "-c", "zcat \"$1\" | grep '^\\.TH '", "sh", share + "/man/man1/" + page + ".1.gz"});
        EXPECT_EQ(th.exitCode, 0) << page << ": " << th.out;
        // The literals and macros join at compile time, giving the quoted date, a space, then the
        // quoted "maze" and version; both macros must therefore be string literals.
        EXPECT_NE(th.out.find("\"" MAZE_RELEASE_DATE "\" \"maze " MAZE_VERSION "\""), std::string::npos)
            << page << ": " << th.out;
    }
    // The package says what maze-cli is and writes.
    const std::string metainfoText = readFile(metainfo);
    for (const char* word : {"<binary>maze-cli</binary>", "maze-cli", "PNG, SVG or PDF"})
        EXPECT_NE(metainfoText.find(word), std::string::npos) << word;
    const std::string description = controlField("Description");
    for (const char* word : {"maze-cli", "PNG, SVG or PDF"})
        EXPECT_NE(description.find(word), std::string::npos) << word << " missing from: " << description;
    const std::string copyright = readFile(share + "/doc/maze/copyright");
    EXPECT_TRUE(startsWith(copyright, "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"));
    EXPECT_NE(copyright.find("\nLicense: MIT\n"), std::string::npos) << copyright;
}

TEST_F(UnpackedPackage, BinaryAnswersHelpVersionAndABadOptionWithoutOpeningAWindow) {
    const Run help = runMaze({"--help"});
    ASSERT_TRUE(help.status);
    EXPECT_EQ(*help.status, 0);
    EXPECT_TRUE(startsWith(help.out, "Usage: maze ")) << help.out;
    EXPECT_EQ(help.err, "");

    const Run version = runMaze({"--version"});
    ASSERT_TRUE(version.status);
    EXPECT_EQ(*version.status, 0);
    EXPECT_EQ(version.out, "maze " + std::string(MAZE_VERSION) + "\n");
    EXPECT_EQ(version.err, "");

    // Started by hand because runMaze is tied to the maze binary.
    Process cli;
    Process::Options cliOptions;
    cliOptions.argv = {root + "/usr/bin/maze-cli", "--version"};
    cliOptions.env = environmentWith({});
    cliOptions.cwd = dir.path();
    cliOptions.stdoutPath = dir.path() + "/cli-out";
    cliOptions.stderrPath = dir.path() + "/cli-err";
    ASSERT_TRUE(cli.start(cliOptions));
    const auto cliStatus = cli.waitExit(Millis(20000));
    ASSERT_TRUE(cliStatus);
    EXPECT_EQ(*cliStatus, 0);
    EXPECT_EQ(readFile(cliOptions.stdoutPath), "maze-cli " + std::string(MAZE_VERSION) + "\n");

    const Run bad = runMaze({"--fullscreen"});
    ASSERT_TRUE(bad.status);
    EXPECT_EQ(*bad.status, 2);
    EXPECT_EQ(bad.out, "");
    const auto lines = splitLines(bad.err);
    ASSERT_GE(lines.size(), 2u) << bad.err;
    EXPECT_EQ(lines[0], "maze: unrecognised option '--fullscreen'");
    // The extra 1 skips the newline after the error line. What remains must equal the --help text
    // byte for byte, and the assertion on two lines ensures there is something after it.
    EXPECT_EQ(bad.err.substr(lines[0].size() + 1), help.out) << "the usage text, on stderr";
}

TEST_F(UnpackedPackage, BinaryStartsPrintsItsTwoLinesAndExitsFromTheFileMenu) {
    MazeSession session;
    // An empty string means the launch succeeded; otherwise the text says what went wrong.
    const std::string problem = session.launch(root + "/usr/bin/maze");
    ASSERT_EQ(problem, "") << "artifacts in " << session.artifactDir();

    chooseMenuItem(session, MenuItem::Exit);
    const auto status = session.waitExit(Millis(10000));
    // Has to come before the assertion below, which leaves the test at once when the program is
    // still running.
    if (!status || HasFailure()) session.keepArtifacts();
    ASSERT_TRUE(status) << "still running after File > Exit";
    EXPECT_EQ(*status, 0);

    const auto lines = splitLines(session.stdoutText());
    // Guards the two indexed reads that follow, and fails if the program prints anything extra.
    ASSERT_EQ(lines.size(), 2u) << session.stdoutText();
    EXPECT_TRUE(startsWith(lines[0], "OpenGL version: ")) << lines[0];
    EXPECT_TRUE(startsWith(lines[1], "GLEW version: ")) << lines[1];
    EXPECT_EQ(session.stderrText(), "");
}

}  // namespace
}  // namespace e2e
