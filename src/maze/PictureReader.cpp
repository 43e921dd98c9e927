/*
 * Turns a PNG picture into a grid of open cells and walls, with each pixel's colour beside it. The
 * size stated in the header is checked before the pixels are decoded, and a refused picture gives
 * false with a reason in the error text.
 */
#include "maze/PictureReader.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "maze/PngDecode.h"

bool decodeMazePng(const uint8_t* data, std::size_t size, MazePicture& out, std::string& error) {
    long long stated = 0, statedHeight = 0;
    if (!readPngSize(data, size, kMaxPictureFileBytes, "64 MiB", stated, statedHeight, error)) return false;
    // Each side is below 2^32 (four bytes of the header), so their product
    // fits in 64 unsigned bits.
    const unsigned long long cells =
        static_cast<unsigned long long>(stated) * static_cast<unsigned long long>(statedHeight);
    if (stated < 1 || statedHeight < 1 || cells > kMaxGridCells) {
        error = "it is " + std::to_string(stated) + " x " + std::to_string(statedHeight) + " = " +
                std::to_string(cells) + " pixels; at most " + std::to_string(kMaxGridCells) + " pixels are read";
        return false;
    }
    const int width = static_cast<int>(stated), height = static_cast<int>(statedHeight);
    const StbPixels pixels = decodePngRgba(data, size, width, height, error);
    if (!pixels) return false;
    const auto count = static_cast<std::size_t>(cells);
    // The result is first touched here, after decoding has succeeded, so a call that returns false
    // leaves it as it was.
    out.cells.width = width;
    out.cells.height = height;
    out.cells.open.assign(count, 0);
    out.rgb.assign(count * 3, 0);
    const unsigned char* p = pixels.get();
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        out.cells.open[i] = exactLuminanceOverWhite(p) >= 128 * kLuminanceUnit ? 1 : 0;
        // Black with alpha 51 has a = 0.2 and becomes 204 in each channel; the added 0.5 rounds to
        // the nearest value.
        const double a = p[3] / 255.0;
        for (std::size_t c = 0; c < 3; ++c)
            out.rgb[i * 3 + c] = static_cast<uint8_t>(p[c] * a + 255.0 * (1.0 - a) + 0.5);
    }
    return true;
}

bool readMazePng(const std::string& path, MazePicture& out, std::string& error) {
    std::vector<uint8_t> bytes;
    // An oversized file arrives one byte over the limit, which is how readPngSize notices and
    // refuses it.
    if (!readFileBytes(path, kMaxPictureFileBytes, bytes, error)) return false;
    return decodeMazePng(bytes.data(), bytes.size(), out, error);
}

bool looksLikePng(const std::string& path) {
    // Only a regular file is looked into: what a pipe gives is gone once read.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return false;
    unsigned char head[4] = {};
    // A file shorter than four bytes is no PNG. The rest of the signature is left to readPngSize.
    return std::fread(head, 1, sizeof head, file.get()) == sizeof head && std::memcmp(head, "\x89PNG", 4) == 0;
}
