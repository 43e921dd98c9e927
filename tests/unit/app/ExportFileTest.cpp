// Storing exports: the PNG is upright, a failed store reports the one stderr
// line naming the file, and an export never replaces what exists. The writer
// itself (temporary file, checked writes, clean-up) is tested with SafeFile.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../ScratchDirTest.h"
#include "app/ExportFile.h"

namespace fs = std::filesystem;

namespace {

class ExportFileTest : public ScratchDirTest {
protected:
    ExportFileTest() : ScratchDirTest("maze_store_") {}
};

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
