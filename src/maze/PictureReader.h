// Reads a picture of a maze for `maze-cli solve -i FILE.png`: every pixel is
// a cell, light ones (luminance, laid over white by alpha, at least 128) open
// and dark ones walls. The picture is outside input: at most
// kMaxPictureFileBytes are read and the header's width x height is held to
// kMaxGridCells before any pixel is decoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "graph/CellMaze.h"

constexpr std::size_t kMaxPictureFileBytes = std::size_t{64} << 20;

struct MazePicture {
    CellGrid cells;
    std::vector<uint8_t> rgb;  // the pixels over white, three bytes each, rows from the top
};

// False with the reason in `error` ("it is not a PNG picture", ...).
bool decodeMazePng(const uint8_t* data, std::size_t size, MazePicture& out, std::string& error);
bool readMazePng(const std::string& path, MazePicture& out, std::string& error);

// Whether a regular file's bytes start as a PNG file's do.
bool looksLikePng(const std::string& path);
