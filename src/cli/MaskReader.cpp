/*
 * Reads a PNG file into a MaskPicture that holds one byte per pixel, 1 for dark and 0 for light.
 * readMaskPng loads the bytes and passes them to decodeMaskPng, which checks signature, file size,
 * chunk lengths and picture size before stb_image decodes any pixels. On failure both return false
 * with the reason in `error`, and `out` is not touched until decoding has succeeded.
 */
#include "cli/MaskReader.h"

#include <stb_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Every chunk's length must fit in what is left of the file. stb_image grows
// its buffer to a chunk's stated length before it reads the chunk, so a
// header that claims gigabytes would cost them in memory.
bool chunksFitTheFile(const uint8_t* data, std::size_t size) {
    std::size_t at = sizeof kPngSignature;
    while (at < size) {
        if (size - at < 12) return false;  // length, type and CRC
        // The length is stored with its highest byte first: 0, 0, 1, 2 means 258.
        const std::size_t length = std::size_t{data[at]} << 24 | std::size_t{data[at + 1]} << 16 |
                                   std::size_t{data[at + 2]} << 8 | std::size_t{data[at + 3]};
        // Compared with what is left instead of adding to `at`, so nothing can wrap. In a file of
        // 100 bytes, a chunk at 8 may hold at most 80.
        if (length > size - at - 12) return false;
        at += 12 + length;
    }
    return true;
}

struct StbFree {
    void operator()(unsigned char* p) const { stbi_image_free(p); }
};

}  // namespace

bool decodeMaskPng(const uint8_t* data, std::size_t size, MaskPicture& out, std::string& error) {
    if (size < sizeof kPngSignature || std::memcmp(data, kPngSignature, sizeof kPngSignature) != 0) {
        error = "it is not a PNG picture";
        return false;
    }
    if (size > kMaxMaskFileBytes) {
        error = "it is larger than 16 MiB";
        return false;
    }
    if (!chunksFitTheFile(data, size)) {
        error = "its chunks run past the end of the file";
        return false;
    }
    int width = 0, height = 0, channels = 0;
    // Fits an int because of the size limit above.
    const int length = static_cast<int>(size);
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        error = "its PNG header cannot be read";
        return false;
    }
    // Checked on the header alone, since a small file can state a huge picture and decoding would
    // allocate all of it.
    if (width < 1 || height < 1 || width > kMaxMaskSide || height > kMaxMaskSide) {
        error = "it is " + std::to_string(width) + " x " + std::to_string(height) + " pixels; at most " +
                std::to_string(kMaxMaskSide) + " x " + std::to_string(kMaxMaskSide) + " are read";
        return false;
    }
    int w = 0, h = 0, n = 0;
    // The final 4 asks for RGBA whatever the file holds, which the step of 4 in the loop below
    // relies on.
    std::unique_ptr<unsigned char, StbFree> pixels(stbi_load_from_memory(data, length, &w, &h, &n, 4));
    if (!pixels || w != width || h != height) {
        const char* reason = stbi_failure_reason();
        error = std::string("its pixels cannot be decoded") + (reason ? std::string(" (") + reason + ")" : "");
        return false;
    }
    out.width = w;
    out.height = h;
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    out.dark.assign(count, 0);
    const unsigned char* p = pixels.get();
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        // Rec. 601 luminance in 0..255, laid over white by alpha.
        const double y = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
        // Black at alpha 128 comes to 127 and is dark, at alpha 127 to 128 and is light; fully
        // transparent pixels count as white.
        const double a = p[3] / 255.0;
        out.dark[i] = y * a + 255.0 * (1.0 - a) < 127.5 ? 1 : 0;
    }
    return true;
}

bool readMaskPng(const std::string& path, MaskPicture& out, std::string& error) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    // One byte more than allowed tells a file that is too large.
    std::vector<uint8_t> bytes(kMaxMaskFileBytes + 1);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
    // A short read is normal at the end of the file; only ferror tells a real failure from it.
    if (std::ferror(file.get())) {
        error = std::strerror(errno);
        return false;
    }
    return decodeMaskPng(bytes.data(), got, out, error);
}
