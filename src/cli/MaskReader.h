// Reads the picture of `maze-cli generate --mask FILE.png`: dark pixels take
// the nodes under them out of the maze. The file is outside input, so it is
// bounded before anything large is allocated: at most kMaxMaskFileBytes are
// read, and the PNG header's width and height (at most kMaxMaskSide each) are
// checked before the picture is decoded. Decoding is stb_image's, compiled in
// Debian's libstb.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "graph/GridShapes.h"

constexpr std::size_t kMaxMaskFileBytes = 16u << 20;
constexpr int kMaxMaskSide = 4096;

// A PNG in memory to a mask: a pixel is dark when its luminance, laid over
// white by its alpha, is below one half. False with a reason in `error`.
bool decodeMaskPng(const uint8_t* data, std::size_t size, MaskPicture& out, std::string& error);
// The same from a file.
bool readMaskPng(const std::string& path, MaskPicture& out, std::string& error);
