#include "maze/PngDecode.h"

#include <stb_image.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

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

uint32_t bigEndian32(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

void putBigEndian32(uint8_t* p, uint32_t v) {
    for (int k = 0; k < 4; ++k)
        p[k] = static_cast<uint8_t>(v >> (24 - 8 * k));
}

// The PNG chunk checksum (ISO 3309 CRC-32) of a chunk's type and data.
uint32_t chunkCrc(const uint8_t* data, std::size_t size) {
    uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k)
            c = c & 1u ? 0xedb88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xffffffffu;
}

// A palette picture's pixels may name entries its palette does not have;
// stb_image would read those from memory it never set, so the same file
// could give another picture on another run. The copy returned has the
// first palette filled up to 256 entries with black: every such pixel is
// black, always. Empty when the picture has no palette to fill. The chunks
// are known to fit in the file.
std::vector<uint8_t> withFullPalette(const uint8_t* data, std::size_t size) {
    constexpr std::size_t kHeaderColorType = sizeof kPngSignature + 8 + 9;
    if (size <= kHeaderColorType || data[kHeaderColorType] != 3) return {};
    std::size_t at = sizeof kPngSignature;
    while (at + 12 <= size && std::memcmp(data + at + 4, "PLTE", 4) != 0)
        at += 12 + bigEndian32(data + at);
    if (at + 12 > size) return {};
    const std::size_t length = bigEndian32(data + at);
    constexpr std::size_t kFull = 256 * 3;
    // stb_image refuses a palette that is not whole entries, or too long, itself.
    if (length >= kFull || length % 3 != 0) return {};
    std::vector<uint8_t> out(data, data + at);
    out.resize(at + 8 + kFull + 4, 0);
    putBigEndian32(out.data() + at, static_cast<uint32_t>(kFull));
    std::memcpy(out.data() + at + 4, data + at + 4, 4 + length);
    putBigEndian32(out.data() + at + 8 + kFull, chunkCrc(out.data() + at + 4, 4 + kFull));
    out.insert(out.end(), data + at + 12 + length, data + size);
    return out;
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
    const std::vector<uint8_t> filled = withFullPalette(data, size);
    if (!filled.empty()) {
        data = filled.data();
        size = filled.size();
    }
    int w = 0, h = 0, n = 0;
    StbPixels pixels(stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &n, 4));
    if (!pixels || w != width || h != height) {
        const char* reason = stbi_failure_reason();
        if (!pixels && reason && std::strcmp(reason, "outofmem") == 0) throw std::bad_alloc();
        // Some failures leave no reason of their own (the first buffer of the
        // inflater, some broken streams): the one left over is then the JPEG
        // probe's, which runs first. Asking for what decoding needs (at most
        // the file's pixels, the pixels asked for and a byte a pixel of
        // filter) tells a lack of memory from broken data.
        if (!pixels && (!reason || std::strcmp(reason, "no SOI") == 0)) {
            void* room = std::malloc(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 9u);
            if (!room) throw std::bad_alloc();
            std::free(room);
            reason = nullptr;
        }
        error = std::string("its pixels cannot be decoded") + (reason ? std::string(" (") + reason + ")" : "");
        return nullptr;
    }
    return pixels;
}
