#include "cli/MaskReader.h"

#include <vector>

#include "cli/PngDecode.h"

bool decodeMaskPng(const uint8_t* data, std::size_t size, MaskPicture& out, std::string& error) {
    int width = 0, height = 0;
    if (!readPngSize(data, size, kMaxMaskFileBytes, "16 MiB", width, height, error)) return false;
    if (width < 1 || height < 1 || width > kMaxMaskSide || height > kMaxMaskSide) {
        error = "it is " + std::to_string(width) + " x " + std::to_string(height) + " pixels; at most " +
                std::to_string(kMaxMaskSide) + " x " + std::to_string(kMaxMaskSide) + " are read";
        return false;
    }
    const StbPixels pixels = decodePngRgba(data, size, width, height, error);
    if (!pixels) return false;
    out.width = width;
    out.height = height;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    out.dark.assign(count, 0);
    const unsigned char* p = pixels.get();
    for (std::size_t i = 0; i < count; ++i, p += 4)
        out.dark[i] = luminanceOverWhite(p) < 127.5 ? 1 : 0;
    return true;
}

bool readMaskPng(const std::string& path, MaskPicture& out, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!readFileBytes(path, kMaxMaskFileBytes, bytes, error)) return false;
    return decodeMaskPng(bytes.data(), bytes.size(), out, error);
}
