#include "cli/PngDecode.h"

#include <stb_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Every chunk's length must fit in what is left of the file. stb_image grows
// its buffer to a chunk's stated length before it reads the chunk, so a
// header that claims gigabytes would cost them in memory.
bool chunksFitTheFile(const uint8_t* data, std::size_t size) {
    std::size_t at = sizeof kPngSignature;
    while (at < size) {
        if (size - at < 12) return false;  // length, type and CRC
        const std::size_t length = std::size_t{data[at]} << 24 | std::size_t{data[at + 1]} << 16 |
                                   std::size_t{data[at + 2]} << 8 | std::size_t{data[at + 3]};
        if (length > size - at - 12) return false;
        at += 12 + length;
    }
    return true;
}

}  // namespace

void StbImageFree::operator()(unsigned char* p) const { stbi_image_free(p); }

bool readFileBytes(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& bytes, std::string& error) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    bytes.assign(maxBytes + 1, 0);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
    if (std::ferror(file.get())) {
        error = std::strerror(errno);
        return false;
    }
    bytes.resize(got);
    return true;
}

bool readPngSize(const uint8_t* data, std::size_t size, std::size_t maxBytes, const char* maxBytesText,
                 long long& width, long long& height, std::string& error) {
    if (size < sizeof kPngSignature || std::memcmp(data, kPngSignature, sizeof kPngSignature) != 0) {
        error = "it is not a PNG picture";
        return false;
    }
    if (size > maxBytes) {
        error = std::string("it is larger than ") + maxBytesText;
        return false;
    }
    if (!chunksFitTheFile(data, size)) {
        error = "its chunks run past the end of the file";
        return false;
    }
    // The first chunk is the header, 13 bytes from width and height on. Its
    // size is taken from it here, so that a size too large is refused with
    // the caller's limit rather than stb_image's own.
    constexpr std::size_t kHeaderEnd = sizeof kPngSignature + 8 + 13;
    if (size < kHeaderEnd + 4 || std::memcmp(data + 8, "\0\0\0\x0dIHDR", 8) != 0) {
        error = "its PNG header cannot be read";
        return false;
    }
    auto number = [&](std::size_t at) {
        return std::size_t{data[at]} << 24 | std::size_t{data[at + 1]} << 16 | std::size_t{data[at + 2]} << 8 |
               std::size_t{data[at + 3]};
    };
    width = static_cast<long long>(number(16));
    height = static_cast<long long>(number(20));
    return true;
}

StbPixels decodePngRgba(const uint8_t* data, std::size_t size, int width, int height, std::string& error) {
    int w = 0, h = 0, n = 0;
    StbPixels pixels(stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &n, 4));
    if (!pixels || w != width || h != height) {
        const char* reason = stbi_failure_reason();
        error = std::string("its pixels cannot be decoded") + (reason ? std::string(" (") + reason + ")" : "");
        return nullptr;
    }
    return pixels;
}
