// Exports into a directory that cannot take them: a full file system, a
// read-only one, a file-size limit. Each failed export leaves no file, partial
// or empty, prints its one stderr line and the program goes on; once the fault
// is gone the next export works. A full and a read-only file system are small
// tmpfs mounts under the working directory, so those cases need root (a
// non-root run covers the read-only case with directory permissions).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <fstream>

#include "MazeFixture.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// The first two faults act on the directory, the third on the running process.
enum class Fault { FullDisk, ReadOnly, WriteLimit };

std::string toString(Fault f) {
    switch (f) {
        case Fault::FullDisk:
            return "FullDisk";
        case Fault::ReadOnly:
            return "ReadOnly";
        case Fault::WriteLimit:
            return "WriteLimit";
    }
    return "?";
}

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Fault.
void PrintTo(Fault f, std::ostream* os) { *os << toString(f); }

bool isRoot() { return ::geteuid() == 0; }

// A tmpfs mounted over a directory; detached again even while in use.
class TmpfsMount {
public:
    // This runs before the base fixture is destroyed, when the program may still be using the
    // directory; a plain unmount would then fail as busy. Without a successful mount it does
    // nothing.
    ~TmpfsMount() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    }
    // Keeps the path for remount and the destructor. On failure errno still tells the caller why,
    // and nothing is detached later.
    bool mount(const std::string& path) {
        path_ = path;
        mounted_ = ::mount("tmpfs", path.c_str(), "tmpfs", 0, "size=4m,mode=0755") == 0;
        return mounted_;
    }
    // Changes the flags of the existing mount and keeps its files, so mount must have succeeded
    // first. Leaving out MS_RDONLY makes it writable again.
    bool remount(bool readOnly) {
        unsigned long flags = MS_REMOUNT;
        if (readOnly) flags |= MS_RDONLY;
        return ::mount("tmpfs", path_.c_str(), "tmpfs", flags, "size=4m") == 0;
    }

private:
    std::string path_;
    bool mounted_ = false;
};

class ExportFaultTest : public MazeFixture, public testing::WithParamInterface<Fault> {
protected:
    void SetUp() override {
        const Fault fault = GetParam();
        // Skipping returns from SetUp before the base fixture's own SetUp, and gtest then leaves
        // out the test body.
        if (fault == Fault::FullDisk && !isRoot()) GTEST_SKIP() << "mounting a small tmpfs needs root";
        // The program's working directory must be on the mount before it starts.
        if (fault != Fault::WriteLimit && isRoot()) {
            ASSERT_TRUE(mount.mount(session.workDir())) << std::strerror(errno);
        }
        MazeFixture::SetUp();
    }

    // A failed ASSERT only leaves this helper, not the test, so the caller has to check
    // HasFatalFailure afterwards.
    void breakDirectory(Fault fault) {
        switch (fault) {
            case Fault::FullDisk: {
                std::ofstream filler(session.workDir() + "/filler", std::ios::binary);
                const std::string block(64 * 1024, 'x');
                // The flush hands each block to the file system at once, so a full disk ends the
                // loop promptly: 4 MiB hold at most 64 blocks of 64 KiB.
                while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
                }
                break;
            }
            case Fault::ReadOnly:
                // Root is not stopped by permission bits, so it needs a real read-only mount. For
                // other users mode 0555 still allows listing and entering the directory but not
                // creating files in it.
                if (isRoot()) {
                    ASSERT_TRUE(mount.remount(true)) << std::strerror(errno);
                } else {
                    ASSERT_EQ(::chmod(session.workDir().c_str(), 0555), 0);
                }
                break;
            case Fault::WriteLimit: {
                rlimit limit{};
                // Reads the current limits first, so that only the soft one drops to 1024 bytes.
                // The hard limit stays as it was, which lets repairDirectory raise the soft one
                // again without privileges.
                ASSERT_EQ(::prlimit(session.pid(), RLIMIT_FSIZE, nullptr, &limit), 0);
                limit.rlim_cur = 1024;
                ASSERT_EQ(::prlimit(session.pid(), RLIMIT_FSIZE, &limit, nullptr), 0);
                break;
            }
        }
    }

    // Undoes breakDirectory for the same fault while the program keeps running; the same check for
    // fatal failures applies after it.
    void repairDirectory(Fault fault) {
        switch (fault) {
            case Fault::FullDisk:
                ASSERT_TRUE(fs::remove(session.workDir() + "/filler"));
                break;
            case Fault::ReadOnly:
                if (isRoot()) {
                    ASSERT_TRUE(mount.remount(false)) << std::strerror(errno);
                } else {
                    ASSERT_EQ(::chmod(session.workDir().c_str(), 0755), 0);
                }
                break;
            case Fault::WriteLimit: {
                rlimit limit{};
                ASSERT_EQ(::prlimit(session.pid(), RLIMIT_FSIZE, nullptr, &limit), 0);
                // Goes up to the hard limit, which need not be the soft value from before the
                // fault.
                limit.rlim_cur = limit.rlim_max;
                ASSERT_EQ(::prlimit(session.pid(), RLIMIT_FSIZE, &limit, nullptr), 0);
                break;
            }
        }
    }

    // Everything in the working directory but the GUI's layout file and the filler.
    std::vector<std::string> strayFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(session.workDir())) {
            const std::string name = e.path().filename().string();
            if (name != "imgui.ini" && name != "filler") names.push_back(name);
        }
        return names;
    }

    // Drops empty lines, so the size of the result is the number of messages printed so far.
    std::vector<std::string> errorLines() const {
        std::vector<std::string> lines;
        for (const std::string& line : splitLines(session.stderrText()))
            if (!line.empty()) lines.push_back(line);
        return lines;
    }

    TmpfsMount mount;  // declared after the session's owner: detached first
};

TEST_P(ExportFaultTest, FailedExportsLeaveNothingAndTheNextOneWorks) {
    const Fault fault = GetParam();
    // The maze is generated before the fault is set, so the exports are the actions tested under
    // it.
    press(Control::Generate, shot());
    shot("generated");
    breakDirectory(fault);
    if (HasFatalFailure()) return;

    const MenuItem exports[] = {MenuItem::ExportWithGui, MenuItem::ExportWithoutGui, MenuItem::ExportRawMaze};
    std::size_t expectedLines = 0;
    for (MenuItem item : exports) {
        chooseMenuItem(session, item);
        ++expectedLines;
        // Waits for this export's line before choosing the next, so a missing line is blamed on
        // the right export.
        ASSERT_TRUE(waitUntil([&] { return errorLines().size() >= expectedLines; }, Millis(10000)))
            << "no error line for export " << expectedLines << "; stderr: " << session.stderrText();
    }
    const std::vector<std::string> lines = errorLines();
    // The loop accepts extra lines; the exact count here catches an export that reports its
    // failure twice.
    ASSERT_EQ(lines.size(), 3u) << session.stderrText();
    for (const std::string& line : lines) {
        const std::string prefix = "Could not write image file ";
        ASSERT_TRUE(startsWith(line, prefix)) << line;
        const std::string name = line.substr(prefix.size());
        // The name must be digits followed by .png. For 1712.png the size is 8 and the first
        // non-digit is at 4, which equals 8 - 4; a bare .png fails the size check.
        EXPECT_TRUE(name.size() > 4 && name.substr(name.size() - 4) == ".png" &&
                    name.find_first_not_of("0123456789") == name.size() - 4)
            << line;
    }
    EXPECT_EQ(strayFiles(), std::vector<std::string>{}) << "a failed export left a file behind";
    ASSERT_TRUE(session.running()) << "the program did not survive the failed export";

    repairDirectory(fault);
    if (HasFatalFailure()) return;
    chooseMenuItem(session, MenuItem::ExportWithGui);
    std::vector<std::string> files;
    ASSERT_TRUE(waitUntil([&] { return !(files = session.exportedFiles()).empty(); }, Millis(10000)));
    std::optional<Image> image;
    // The file can show up in the directory before it is completely written, so loading is retried
    // for up to three seconds. The assertion below decides the outcome.
    waitUntil([&] { return (image = Image::load(files.front())).has_value(); }, Millis(3000));
    ASSERT_TRUE(image) << files.front() << " is not a readable PNG";
    EXPECT_EQ(image->width(), 1280);
    EXPECT_EQ(image->height(), 720);
    // The one file is the new export, and the count of three error lines shows that the successful
    // export added none.
    EXPECT_EQ(strayFiles().size(), 1u);
    EXPECT_EQ(errorLines().size(), 3u);

    ::kill(session.pid(), SIGTERM);
    // Expects SIGTERM to end in an orderly exit with code 0; a wait that times out gives no value
    // and fails the comparison too.
    EXPECT_EQ(session.waitExit(Millis(20000)), 0);
}

// The names from toString become test name suffixes, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Faults, ExportFaultTest, testing::Values(Fault::FullDisk, Fault::ReadOnly, Fault::WriteLimit),
                         [](const testing::TestParamInfo<Fault>& p) { return toString(p.param); });

}  // namespace
}  // namespace e2e
