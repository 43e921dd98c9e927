// PNG files from outside, decoded by stb_image (Debian's libstb) only after
// their size is known to be bounded: the file's bytes, every chunk's stated
// length, and the width and height of the header, which the caller checks
// before a single pixel is decoded. The --mask picture and maze pictures
// share these steps; each sets its own bounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct StbImageFree {
    void operator()(unsigned char* p) const;
};
using StbPixels = std::unique_ptr<unsigned char, StbImageFree>;

// At most maxBytes + 1 bytes of the file (one more tells a file that is too
// large). False with the system's reason in `error`.
bool readFileBytes(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& bytes, std::string& error);

// The picture's size as its header states it (the caller bounds it before
// decoding), after checking the signature, the file's size against maxBytes
// (named as `maxBytesText` in the message) and that every chunk fits in the
// file.
bool readPngSize(const uint8_t* data, std::size_t size, std::size_t maxBytes, const char* maxBytesText,
                 long long& width, long long& height, std::string& error);

// Four bytes a pixel (red, green, blue, alpha), rows from the top; null with
// a reason in `error` when the pixels cannot be decoded or are not of the
// size the header gave. Pixels that name palette entries the palette does
// not have are black. Throws std::bad_alloc when memory runs out.
StbPixels decodePngRgba(const uint8_t* data, std::size_t size, int width, int height, std::string& error);

// The same luminance in whole units of 1 / (1000 * 255), exact: in doubles a
// grey of 128 comes to 127.99999999999999, below a threshold of 128.
constexpr long long kLuminanceUnit = 1000LL * 255LL;
inline long long exactLuminanceOverWhite(const unsigned char* p) {
    const long long y = 299LL * p[0] + 587LL * p[1] + 114LL * p[2];
    return y * p[3] + 255000LL * (255 - p[3]);
}

// Rec. 601 luminance in 0..255 of an RGBA pixel laid over white by its alpha.
inline double luminanceOverWhite(const unsigned char* p) {
    const double y = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    const double a = p[3] / 255.0;
    return y * a + 255.0 * (1.0 - a);
}
