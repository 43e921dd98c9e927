// The safe-file writer behind every output of both programs: a failed write
// leaves no file, partial or empty, and no temporary behind; an abandoned one
// leaves nothing either; the policy decides whether an existing file is
// replaced (keeping its permission bits) or never touched; and the next write
// into a good directory works.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "../ScratchDirTest.h"
#include "files/SafeFile.h"

namespace fs = std::filesystem;

namespace {

// The tests list the scratch directory with entries() after a store, so a forgotten temporary file
// shows up as an extra name.
class SafeFileTest : public ScratchDirTest {
protected:
    SafeFileTest() : ScratchDirTest("maze_safefile_") {}
};

// The values run 3, 10, 17 and so on, and repeat after 256 bytes, so a piece lost or written twice
// shifts the pattern unless its length is a multiple of 256.
std::vector<unsigned char> sampleBytes(std::size_t n) {
    std::vector<unsigned char> bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    return bytes;
}

// A write that stops with ENOSPC once `capacity` bytes are in (a full disk).
FileWriteOps diskHolding(std::size_t capacity) {
    // Starts from the real calls and replaces just write; opening, flushing and closing still
    // reach the file system.
    FileWriteOps ops = FileWriteOps::system();
    // Copies of the lambda share this count, so every copy of the returned ops fills the same
    // disk.
    auto written = std::make_shared<std::size_t>(0);
    ops.write = [capacity, written](int fd, const void* data, std::size_t size) -> ssize_t {
        // The min keeps the unsigned subtraction from wrapping below zero.
        const std::size_t room = capacity - std::min(capacity, *written);
        if (room == 0) {
            errno = ENOSPC;
            return -1;
        }
        // The write that reaches the limit is short, not failed: with 50000 bytes of room, a
        // request for 60000 returns 50000, and the next call gets ENOSPC.
        const ssize_t n = ::write(fd, data, std::min(size, room));
        // A result of -1 must not be added, since as an unsigned number it would be huge.
        if (n > 0) *written += static_cast<std::size_t>(n);
        return n;
    };
    return ops;
}

constexpr ExistingFile kPolicies[] = {ExistingFile::Keep, ExistingFile::Replace};

// Labels the failure messages and also gives the file names keep.png and replace.png in the first
// test.
const char* nameOf(ExistingFile policy) { return policy == ExistingFile::Keep ? "keep" : "replace"; }

TEST_F(SafeFileTest, StoresTheBytesUnderTheNewName) {
    // Short writes are carried on, EINTR is retried; more than one buffer's worth.
    FileWriteOps ops = FileWriteOps::system();
    int calls = 0;
    ops.write = [&calls](int fd, const void* data, std::size_t size) -> ssize_t {
        // The interrupted call writes nothing, so the writer has to offer the same bytes again.
        // The count runs on across both stores.
        if (++calls % 3 == 0) {
            errno = EINTR;
            return -1;
        }
        // At most 1000 bytes a call, so each store of 150000 bytes needs at least 150 calls that
        // succeed.
        return ::write(fd, data, std::min<std::size_t>(size, 1000));
    };
    const auto bytes = sampleBytes(150000);
    for (const ExistingFile policy : kPolicies) {
        const fs::path target = dir / (std::string(nameOf(policy)) + ".png");
        ASSERT_EQ(storeFile(target.string(), bytes, policy, ops), 0) << nameOf(policy);
        EXPECT_EQ(readAll(target), bytes) << nameOf(policy);
    }
    EXPECT_EQ(entries(), (std::vector<std::string>{"keep.png", "replace.png"}));
}

TEST_F(SafeFileTest, WritesInPiecesUnderAHiddenTemporaryNameUntilCommitted) {
    const auto bytes = sampleBytes(200000);
    const fs::path target = dir / "out.svg";
    {
        // The inner scope ends the writer's life before the directory is listed again, so the
        // checks after it also cover what its destructor does.
        SafeFile file(target.string(), ExistingFile::Replace);
        ASSERT_EQ(file.error(), 0);
        // 200000 is 28571 pieces of 7 bytes and a last one of 3, which the min cuts to size.
        for (std::size_t at = 0; at < bytes.size(); at += 7)
            ASSERT_TRUE(file.write(bytes.data() + at, std::min<std::size_t>(7, bytes.size() - at)));
        // Only the temporary file so far: ".out.svg." and six letters or digits.
        const std::vector<std::string> during = entries();
        // A single entry also proves that out.svg itself does not exist before commit.
        ASSERT_EQ(during.size(), 1u);
        const std::string prefix = ".out.svg.";
        ASSERT_EQ(during[0].size(), prefix.size() + 6) << during[0];
        EXPECT_EQ(during[0].substr(0, prefix.size()), prefix);
        EXPECT_TRUE(std::all_of(during[0].begin() + static_cast<long>(prefix.size()), during[0].end(), [](char c) {
            // isalnum is undefined for negative values, which a plain char may hold, hence the
            // cast.
            return std::isalnum(static_cast<unsigned char>(c)) != 0;
        })) << during[0];
        EXPECT_EQ(fs::path(file.temporaryPath()).filename().string(), during[0]);
        ASSERT_EQ(file.commit(), 0);
    }
    EXPECT_EQ(entries(), std::vector<std::string>{"out.svg"});
    EXPECT_EQ(readAll(target), bytes);
    {
        // Abandoned: nothing of it stays, and the earlier file is untouched.
        SafeFile file(target.string(), ExistingFile::Replace);
        // There is no commit, so the end of the scope must discard these 100 bytes and the
        // temporary file that holds them.
        file.write(bytes.data(), 100);
    }
    EXPECT_EQ(entries(), std::vector<std::string>{"out.svg"});
    EXPECT_EQ(readAll(target), bytes);
}

TEST_F(SafeFileTest, FailedStepsLeaveNothingBehind) {
    const auto bytes = sampleBytes(100000);
    struct Case {
        const char* what;
        FileWriteOps ops;
        int error;
    };
    FileWriteOps fsyncFails = FileWriteOps::system();
    // By the time of the flush all bytes have been written, so a complete temporary file has to be
    // removed.
    fsyncFails.fsync = [](int) {
        errno = EIO;
        return -1;
    };
    FileWriteOps closeFails = FileWriteOps::system();
    // The descriptor is really closed before the error is reported, so the test does not leak one
    // with each store.
    closeFails.close = [](int fd) {
        ::close(fd);
        errno = EDQUOT;
        return -1;
    };
    FileWriteOps readOnly = FileWriteOps::system();
    readOnly.open = [](const char*, int, mode_t) {
        errno = EROFS;
        return -1;
    };
    const Case cases[] = {
        {"disk full from the start", diskHolding(0), ENOSPC},
        {"disk full after one byte", diskHolding(1), ENOSPC},
        {"disk full half way", diskHolding(50000), ENOSPC},
        {"disk full one byte short", diskHolding(bytes.size() - 1), ENOSPC},
        {"flush fails", fsyncFails, EIO},
        {"close fails", closeFails, EDQUOT},
        {"read-only file system", readOnly, EROFS},
    };
    for (const ExistingFile policy : kPolicies) {
        for (const Case& c : cases) {
            // Every case uses the same name, so a file left by one of them would also make a later
            // Keep store fail with EEXIST.
            EXPECT_EQ(storeFile((dir / "2.png").string(), bytes, policy, c.ops), c.error)
                << c.what << ", " << nameOf(policy);
            EXPECT_TRUE(entries().empty()) << c.what << ", " << nameOf(policy);
        }
    }
    // The same directory takes the next store.
    ASSERT_EQ(storeFile((dir / "2.png").string(), bytes, ExistingFile::Keep), 0);
    EXPECT_EQ(readAll(dir / "2.png"), bytes);
}

TEST_F(SafeFileTest, KeepNeverReplacesATakenName) {
    const auto old = sampleBytes(10);
    { std::ofstream(dir / "3.png", std::ios::binary).write(reinterpret_cast<const char*>(old.data()), 10); }
    fs::create_directory(dir / "4.png");
    fs::create_directory(dir / "5.png");
    { std::ofstream(dir / "5.png" / "inside", std::ios::binary) << "x"; }
    // A file, an empty directory and a directory with something in it all count as taken, and all
    // give the same error.
    for (const char* name : {"3.png", "4.png", "5.png"})
        EXPECT_EQ(storeFile((dir / name).string(), sampleBytes(5000), ExistingFile::Keep), EEXIST) << name;
    EXPECT_EQ(entries(), (std::vector<std::string>{"3.png", "4.png", "5.png"}));
    EXPECT_EQ(readAll(dir / "3.png"), old);
    EXPECT_TRUE(fs::is_directory(dir / "4.png"));
    EXPECT_TRUE(fs::is_empty(dir / "4.png"));
    EXPECT_EQ(storeFile((dir / "6.png").string(), sampleBytes(5000), ExistingFile::Keep), 0);
}

TEST_F(SafeFileTest, ReplaceKeepsTheReplacedFilesPermissionBits) {
    // The umask belongs to the whole process. It is set to a known value so that the mode of a new
    // file can be predicted, and put back before the checks.
    const mode_t mask = ::umask(022);
    const fs::path fresh = dir / "fresh.pdf";
    const fs::path shared = dir / "shared.pdf";
    const fs::path script = dir / "run.sh";
    { std::ofstream(shared) << "old"; }
    { std::ofstream(script) << "old"; }
    // Mode 0660: a umask of 022 would clear the group's write bit, so finding it afterwards shows
    // that the mode was taken from the old file.
    fs::permissions(shared,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write);
    // Mode 0704, whose execute bit a plain create with 0666 would never give.
    fs::permissions(script, fs::perms::owner_all | fs::perms::others_read);
    const auto bytes = sampleBytes(3000);
    EXPECT_EQ(storeFile(fresh.string(), bytes, ExistingFile::Replace), 0);
    EXPECT_EQ(storeFile(shared.string(), bytes, ExistingFile::Replace), 0);
    EXPECT_EQ(storeFile(script.string(), bytes, ExistingFile::Replace), 0);
    ::umask(mask);

    // A new file gets what a plain create gives (0666 less the umask).
    EXPECT_EQ(fs::status(fresh).permissions(), fs::perms(0644));
    EXPECT_EQ(fs::status(shared).permissions(), fs::perms(0660));
    EXPECT_EQ(fs::status(script).permissions(), fs::perms(0704));
    for (const fs::path& p : {fresh, shared, script})
        EXPECT_EQ(readAll(p), bytes) << p;
    EXPECT_EQ(entries(), (std::vector<std::string>{"fresh.pdf", "run.sh", "shared.pdf"}));

    // A directory is not a file to replace.
    fs::create_directory(dir / "taken.png");
    // Replace answers EISDIR for a directory, where Keep answers EEXIST.
    EXPECT_EQ(storeFile((dir / "taken.png").string(), bytes, ExistingFile::Replace), EISDIR);
    EXPECT_TRUE(fs::is_empty(dir / "taken.png"));
    // Three files and the directory; a fifth entry would be a leftover temporary.
    EXPECT_EQ(entries().size(), 4u);
}

// The refusal comes before any byte is written, and a link is replaced
// itself, its target untouched.
TEST_F(SafeFileTest, ReplaceRefusesADirectoryAtOnceAndReplacesALinkNotItsTarget) {
    fs::create_directory(dir / "d.png");
    // The constructor alone has to find the directory: error() is set and no temporary name exists
    // before any write or commit.
    SafeFile early((dir / "d.png").string(), ExistingFile::Replace);
    EXPECT_EQ(early.error(), EISDIR);
    EXPECT_TRUE(early.temporaryPath().empty());
    { std::ofstream(dir / "target.png") << "keep"; }
    fs::create_symlink(dir / "target.png", dir / "link.png");
    EXPECT_EQ(storeFile((dir / "link.png").string(), sampleBytes(10), ExistingFile::Replace), 0);
    // The name now holds a regular file. Writing through the link would have left it a link and
    // changed target.png.
    EXPECT_FALSE(fs::is_symlink(dir / "link.png"));
    EXPECT_EQ(readAll(dir / "link.png"), sampleBytes(10));
    std::ifstream target(dir / "target.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(target), {}), "keep");
}

// Names up to the longest a directory takes: the temporary one beside them
// is cut to fit.
TEST_F(SafeFileTest, TheLongestNamesAreWritten) {
    // Two dots and six characters make the temporary name 8 longer: 247 + 8 = 255 just fits, 248
    // is the first that needs cutting, and 255 is the longest name itself.
    for (const std::size_t length : {247u, 248u, 251u, 255u}) {
        const fs::path path = dir / std::string(length, 'n');
        // Keep has to come first in kPolicies: it creates the file and Replace then replaces it.
        // The other way round Keep would fail with EEXIST.
        for (const ExistingFile policy : kPolicies)
            EXPECT_EQ(storeFile(path.string(), sampleBytes(100), policy), 0) << length << " " << nameOf(policy);
        EXPECT_EQ(readAll(path), sampleBytes(100));
        fs::remove(path);
    }
    EXPECT_TRUE(entries().empty());
}

TEST_F(SafeFileTest, UnwritableDirectory) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into a mode-0555 directory (the read-only mount is tested end to end)";
    // Read and execute stay, so the directory can still be entered and listed while creating a
    // name in it fails.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    for (const ExistingFile policy : kPolicies)
        EXPECT_EQ(storeFile((dir / "7.png").string(), sampleBytes(100), policy), EACCES) << nameOf(policy);
    // Write permission is given back so that the directory can be changed again; the EXPECTs above
    // do not return early, so this line is reached.
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_TRUE(entries().empty());
}

TEST_F(SafeFileTest, PastTheFileSizeLimitTheWriteFailsAndTheProcessLives) {
    // The window ignores SIGXFSZ for this; without that the signal would end it.
    auto* const previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit limited = previous;
    // Just the soft limit is lowered. A process may raise that again up to its hard limit without
    // privileges, which the restore below relies on.
    limited.rlim_cur = 16 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    // 40000 bytes pass the limit of 16384, while the 4000 of the next store stay below it.
    const int overLimit = storeFile((dir / "8.png").string(), sampleBytes(40000), ExistingFile::Keep);
    // The listing is taken before 9.png is stored, and the results are checked once the limit and
    // the signal handler are back, so a failed check cannot leave either changed for later tests.
    const std::vector<std::string> afterFailure = entries();
    const int underLimit = storeFile((dir / "9.png").string(), sampleBytes(4000), ExistingFile::Keep);
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(overLimit, EFBIG);
    EXPECT_TRUE(afterFailure.empty());
    EXPECT_EQ(underLimit, 0);
    EXPECT_EQ(entries(), std::vector<std::string>{"9.png"});
}

}  // namespace
