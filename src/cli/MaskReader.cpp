#include "cli/MaskReader.h"

#include <stb_image.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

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

// What the chunks say before anything is decoded.
struct ChunkWalk {
    bool fits = true;        // every chunk's length fits in what is left of the file
    bool hasHeader = false;  // the first chunk is IHDR
    uint32_t width = 0;
    uint32_t height = 0;
    int colorType = -1;
    std::size_t palette = 0;  // offset of the first PLTE chunk, 0 when none
};

// Every chunk's length must fit in what is left of the file: stb_image grows
// its buffer to a chunk's stated length before it reads the chunk, so a
// header that claims gigabytes would cost them in memory.
ChunkWalk walkChunks(const uint8_t* data, std::size_t size) {
    ChunkWalk walk;
    std::size_t at = sizeof kPngSignature;
    while (at < size) {
        if (size - at < 12) {  // length, type and CRC
            walk.fits = false;
            break;
        }
        const std::size_t length = bigEndian32(data + at);
        if (length > size - at - 12) {
            walk.fits = false;
            break;
        }
        const uint8_t* type = data + at + 4;
        if (at == sizeof kPngSignature && std::memcmp(type, "IHDR", 4) == 0 && length >= 13) {
            walk.hasHeader = true;
            walk.width = bigEndian32(type + 4);
            walk.height = bigEndian32(type + 8);
            walk.colorType = type[13];
        }
        if (walk.palette == 0 && std::memcmp(type, "PLTE", 4) == 0) walk.palette = at;
        at += 12 + length;
    }
    return walk;
}

// A palette picture's pixels may name entries its palette does not have;
// stb_image would read those from memory it never set. The copy returned has
// the palette filled up to 256 entries with black, so every such pixel is
// dark, the same on every run. Empty when there is nothing to fill.
std::vector<uint8_t> withFullPalette(const uint8_t* data, std::size_t size, std::size_t palette) {
    const std::size_t length = bigEndian32(data + palette);
    constexpr std::size_t kFull = 256 * 3;
    // stb_image refuses a palette that is not whole entries or too long itself.
    if (length >= kFull || length % 3 != 0) return {};
    std::vector<uint8_t> out(data, data + palette);
    out.resize(palette + 8 + kFull + 4, 0);
    putBigEndian32(out.data() + palette, static_cast<uint32_t>(kFull));
    std::memcpy(out.data() + palette + 4, data + palette + 4, 4 + length);
    putBigEndian32(out.data() + palette + 8 + kFull, chunkCrc(out.data() + palette + 4, 4 + kFull));
    const std::size_t rest = palette + 12 + length;
    out.insert(out.end(), data + rest, data + size);
    return out;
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
    const ChunkWalk walk = walkChunks(data, size);
    if (!walk.fits) {
        error = "its chunks run past the end of the file";
        return false;
    }
    // The size limit is checked on the header as written, before the
    // decoder, which has limits of its own, reads it.
    if (walk.hasHeader && (walk.width > static_cast<uint32_t>(kMaxMaskSide) ||
                           walk.height > static_cast<uint32_t>(kMaxMaskSide))) {
        error = "it is " + std::to_string(walk.width) + " x " + std::to_string(walk.height) + " pixels; at most " +
                std::to_string(kMaxMaskSide) + " x " + std::to_string(kMaxMaskSide) + " are read";
        return false;
    }
    std::vector<uint8_t> filled;
    if (walk.colorType == 3 && walk.palette != 0) {
        filled = withFullPalette(data, size, walk.palette);
        if (!filled.empty()) {
            data = filled.data();
            size = filled.size();
        }
    }
    int width = 0, height = 0, channels = 0;
    const int length = static_cast<int>(size);
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        error = "its PNG header cannot be read";
        return false;
    }
    if (width < 1 || height < 1 || width > kMaxMaskSide || height > kMaxMaskSide) {
        error = "it is " + std::to_string(width) + " x " + std::to_string(height) + " pixels; at most " +
                std::to_string(kMaxMaskSide) + " x " + std::to_string(kMaxMaskSide) + " are read";
        return false;
    }
    int w = 0, h = 0, n = 0;
    std::unique_ptr<unsigned char, StbFree> pixels(stbi_load_from_memory(data, length, &w, &h, &n, 4));
    if (!pixels || w != width || h != height) {
        const char* reason = stbi_failure_reason();
        if (reason && std::strcmp(reason, "outofmem") == 0) throw std::bad_alloc();
        // Some failures leave no reason of their own (the first buffer of the
        // inflater, some broken streams): the one left over is the JPEG
        // probe's, which runs first. Asking for what the decoding needs
        // tells a lack of memory from broken data.
        if (!reason || std::strcmp(reason, "no SOI") == 0) {
            const std::size_t need = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                     (4u + static_cast<std::size_t>(channels) + 1u);
            void* room = std::malloc(need);
            if (!room) throw std::bad_alloc();
            std::free(room);
            reason = nullptr;
        }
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
    if (std::ferror(file.get())) {
        error = std::strerror(errno);
        return false;
    }
    return decodeMaskPng(bytes.data(), got, out, error);
}
