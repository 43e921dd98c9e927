// The maze drawn the plain way, as the oracle of the GL pixel tests: corridors
// and paths as GL_LINES at glLineWidth (llvmpipe honours wide lines), and
// every disc as its own 36-triangle fan, created, drawn and deleted at once.
#pragma once

#include <vector>

#include "graph/Graph.h"
#include "render/MeshData.h"

namespace gltest {

// A fan disc at maze pixel (px, py); radius in NDC units of the vertical axis.
void drawLiteralDisc(int px, int py, float radius, const ColorRGBA& color, const Viewport& vp);
// GL_LINES of `lines` (pairs of vertices) at `width`; restores width 1.
void drawLiteralLines(const MeshData& lines, float width);
// Corridors of the live nodes at `lineWidth`, then a fan per node (per live
// node when `liveOnly`).
void drawLiteralMaze(const Graph& g, float lineWidth, float jointRadius, const ColorRGBA& color, bool liveOnly,
                     const Viewport& vp);

// Distance in pixels from window pixel (x, y)'s centre (GL rows from the
// bottom) to the nearest rim edge of the fan disc at maze pixel (px, py).
double distanceToFanRim(double x, double y, int px, int py, float radius, const Viewport& vp);

}  // namespace gltest
