// PNG export of the window, the maze area, or the raw maze (background,
// corridors and joints only). The window is captured from the frame about to
// be presented (the back buffer, read before the swap); the two maze-area
// pictures are drawn again into an offscreen framebuffer, so no GUI window
// that lies over the maze ends up in them and nothing on screen flickers.
// Files are stored whole or not at all (ExportFile.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/AppSettings.h"

class MazeGraphics;

enum class ExportKind { None, WithGui, WithoutGui, RawMaze };

// Row stride of a tightly packed RGB row, rounded up to 4 bytes.
int exportStride(int width);
// "<100-ns ticks since 1970>.png"
std::string exportFileName();
// Reads w x h RGB pixels at (x0, 0) of the bound read framebuffer and writes
// them upright as a PNG. Reports a failed write on standard error.
bool writeRegionPng(const std::string& fileName, int x0, int width, int height);

// The frame has been drawn into the back buffer: capture it as requested.
// Expects the frame's shader program in use (the maze area is drawn again).
void exportPresentedFrame(const AppSettings& s, MazeGraphics& graphics, ExportKind kind);
// Draws background and maze layer offscreen and writes the maze area.
void exportRawMaze(const AppSettings& s, MazeGraphics& graphics);
