/*
 * Turns a PNG into a mask with one flag per pixel. readMaskPng loads the file up to the byte limit
 * and passes it to decodeMaskPng, which checks the stated size, decodes, and writes to the mask
 * only after decoding succeeds.
 */
#include "cli/MaskReader.h"

#include <vector>

#include "maze/PngDecode.h"

bool decodeMaskPng(const uint8_t* data, std::size_t size, MaskPicture& out, std::string& error) {
    long long stated = 0, statedHeight = 0;
    if (!readPngSize(data, size, kMaxMaskFileBytes, "16 MiB", stated, statedHeight, error)) return false;
    if (stated < 1 || statedHeight < 1 || stated > kMaxMaskSide || statedHeight > kMaxMaskSide) {
        error = "it is " + std::to_string(stated) + " x " + std::to_string(statedHeight) + " pixels; at most " +
                std::to_string(kMaxMaskSide) + " x " + std::to_string(kMaxMaskSide) + " are read";
        return false;
    }
    // The limit above keeps both sides within int, and the count at no more than 16,777,216
    // pixels.
    const int width = static_cast<int>(stated), height = static_cast<int>(statedHeight);
    const StbPixels pixels = decodePngRgba(data, size, width, height, error);
    if (!pixels) return false;
    out.width = width;
    out.height = height;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    out.dark.assign(count, 0);
    const unsigned char* p = pixels.get();
    // Each pixel is four bytes, RGBA. A luminance of 127 gives 1, 128 gives 0.
    for (std::size_t i = 0; i < count; ++i, p += 4)
        out.dark[i] = luminanceOverWhite(p) < 127.5 ? 1 : 0;
    return true;
}

bool readMaskPng(const std::string& path, MaskPicture& out, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!readFileBytes(path, kMaxMaskFileBytes, bytes, error)) return false;
    return decodeMaskPng(bytes.data(), bytes.size(), out, error);
}
