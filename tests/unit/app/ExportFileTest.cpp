// Storing exports: a failed store leaves no file, partial or empty, and no
// temporary behind, reports the one stderr line, never replaces what exists,
// and the next store into a good directory works.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/ExportFile.h"

namespace fs = std::filesystem;

namespace {

class ExportFileTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("maze_store_" + std::to_string(::getpid()) + "_" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }

    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::vector<unsigned char> readAll(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir;
};

std::vector<unsigned char> sampleBytes(std::size_t n) {
    std::vector<unsigned char> bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    return bytes;
}

// A write that stops with ENOSPC once `capacity` bytes are in (a full disk).
FileWriteOps diskHolding(std::size_t capacity) {
    FileWriteOps ops = FileWriteOps::system();
    auto written = std::make_shared<std::size_t>(0);
    ops.write = [capacity, written](int fd, const void* data, std::size_t size) -> ssize_t {
        const std::size_t room = capacity - std::min(capacity, *written);
        if (room == 0) {
            errno = ENOSPC;
            return -1;
        }
        const ssize_t n = ::write(fd, data, std::min(size, room));
        if (n > 0) *written += static_cast<std::size_t>(n);
        return n;
    };
    return ops;
}

TEST_F(ExportFileTest, StoresTheBytesUnderTheNewName) {
    // Short writes are carried on, EINTR is retried.
    FileWriteOps ops = FileWriteOps::system();
    int calls = 0;
    ops.write = [&calls](int fd, const void* data, std::size_t size) -> ssize_t {
        if (++calls % 3 == 0) {
            errno = EINTR;
            return -1;
        }
        return ::write(fd, data, std::min<std::size_t>(size, 1000));
    };
    const auto bytes = sampleBytes(25000);
    const fs::path target = dir / "1.png";
    ASSERT_EQ(storeNewFile(target.string(), bytes, ops), 0);
    EXPECT_EQ(entries(), std::vector<std::string>{"1.png"});
    EXPECT_EQ(readAll(target), bytes);
}

TEST_F(ExportFileTest, FailedStepsLeaveNothingBehind) {
    const auto bytes = sampleBytes(20000);
    struct Case {
        const char* what;
        FileWriteOps ops;
        int error;
    };
    FileWriteOps fsyncFails = FileWriteOps::system();
    fsyncFails.fsync = [](int) {
        errno = EIO;
        return -1;
    };
    FileWriteOps closeFails = FileWriteOps::system();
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
        {"disk full half way", diskHolding(10000), ENOSPC},
        {"disk full one byte short", diskHolding(bytes.size() - 1), ENOSPC},
        {"flush fails", fsyncFails, EIO},
        {"close fails", closeFails, EDQUOT},
        {"read-only file system", readOnly, EROFS},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(storeNewFile((dir / "2.png").string(), bytes, c.ops), c.error) << c.what;
        EXPECT_TRUE(entries().empty()) << c.what;
    }
    // The same directory takes the next store.
    ASSERT_EQ(storeNewFile((dir / "2.png").string(), bytes), 0);
    EXPECT_EQ(readAll(dir / "2.png"), bytes);
}

TEST_F(ExportFileTest, ATakenNameIsNeverReplaced) {
    const auto old = sampleBytes(10);
    { std::ofstream(dir / "3.png", std::ios::binary).write(reinterpret_cast<const char*>(old.data()), 10); }
    fs::create_directory(dir / "4.png");
    fs::create_directory(dir / "5.png");
    { std::ofstream(dir / "5.png" / "inside", std::ios::binary) << "x"; }
    for (const char* name : {"3.png", "4.png", "5.png"})
        EXPECT_EQ(storeNewFile((dir / name).string(), sampleBytes(5000)), EEXIST) << name;
    EXPECT_EQ(entries(), (std::vector<std::string>{"3.png", "4.png", "5.png"}));
    EXPECT_EQ(readAll(dir / "3.png"), old);
    EXPECT_TRUE(fs::is_directory(dir / "4.png"));
    EXPECT_TRUE(fs::is_empty(dir / "4.png"));
    EXPECT_EQ(storeNewFile((dir / "6.png").string(), sampleBytes(5000)), 0);
}

TEST_F(ExportFileTest, UnwritableDirectory) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into a mode-0555 directory (the read-only mount is tested end to end)";
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(storeNewFile((dir / "7.png").string(), sampleBytes(100)), EACCES);
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_TRUE(entries().empty());
}

TEST_F(ExportFileTest, PastTheFileSizeLimitTheWriteFailsAndTheProcessLives) {
    // The program ignores SIGXFSZ for this; without that the signal would end it.
    auto* const previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit limited = previous;
    limited.rlim_cur = 16 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const int overLimit = storeNewFile((dir / "8.png").string(), sampleBytes(40000));
    const std::vector<std::string> afterFailure = entries();
    const int underLimit = storeNewFile((dir / "9.png").string(), sampleBytes(4000));
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(overLimit, EFBIG);
    EXPECT_TRUE(afterFailure.empty());
    EXPECT_EQ(underLimit, 0);
    EXPECT_EQ(entries(), std::vector<std::string>{"9.png"});
}

TEST_F(ExportFileTest, PngIsUprightAndFailuresNameTheFile) {
    // 3 x 2 pixels, bottom row first, rows padded to 12 bytes.
    const int stride = 12;
    std::vector<unsigned char> rgb(static_cast<std::size_t>(stride) * 2, 0);
    for (int x = 0; x < 3; ++x) {
        rgb[static_cast<std::size_t>(x * 3)] = 200;               // bottom row red
        rgb[static_cast<std::size_t>(stride + x * 3 + 2)] = 100;  // top row blue
    }
    const fs::path good = dir / "10.png";
    testing::internal::CaptureStderr();
    EXPECT_TRUE(writePngFile(good.string(), 3, 2, rgb.data(), stride));
    EXPECT_FALSE(writePngFile(good.string(), 3, 2, rgb.data(), stride));  // the name is now taken
    EXPECT_FALSE(writePngFile((dir / "11.png").string(), 3, 2, rgb.data(), stride, diskHolding(30)));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Could not write image file " + good.string() + "\nCould not write image file " +
                       (dir / "11.png").string() + "\n");
    EXPECT_EQ(entries(), std::vector<std::string>{"10.png"});

    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(good.c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(pixels[2], 100);  // top-left pixel: the top row, blue
    EXPECT_EQ(pixels[9], 200);  // bottom-left pixel: red
    stbi_image_free(pixels);
}

}  // namespace
