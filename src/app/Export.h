// PNG export of the window, the maze area, or the raw maze (background,
// corridors and joints only). The picture is captured from the frame about to
// be presented (the back buffer, read before the swap) or, for the raw maze,
// from an offscreen framebuffer, so nothing on screen flickers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/AppSettings.h"

enum class ExportKind { None, WithGui, WithoutGui, RawMaze };

// Row stride of a tightly packed RGB row, rounded up to 4 bytes.
int exportStride(int width);
// "<100-ns ticks since 1970>.png"
std::string exportFileName();
// Reads w x h RGB pixels at (x0, 0) of the bound read framebuffer and writes
// them upright as a PNG. Reports a failed write on standard error.
bool writeRegionPng(const std::string& fileName, int x0, int width, int height);

// The frame has been drawn into the back buffer: capture it as requested.
void exportPresentedFrame(const AppSettings& s, ExportKind kind);
// Draws background and maze layer offscreen and writes the maze area.
void exportRawMaze(const AppSettings& s);
