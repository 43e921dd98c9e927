// Storing an exported image: the PNG is encoded in memory and handed to the
// safe-file writer, which never replaces an existing file for an export. A
// failed export leaves nothing behind.
#pragma once

#include <string>
#include <vector>

#include "files/SafeFile.h"

// PNG bytes of an RGB image whose rows of `stride` bytes run bottom row first
// (as GL reads them); the file's rows run top row first. Empty when encoding
// fails.
std::vector<unsigned char> encodePngBottomUp(int width, int height, const unsigned char* rgb, int stride);

// Encodes and stores one export. On failure writes the one line
// "Could not write image file <name>" to standard error and returns false.
bool writePngFile(const std::string& fileName, int width, int height, const unsigned char* rgb, int stride,
                  const FileWriteOps& ops = FileWriteOps::system());
