// Wide lines as triangles. A driver may clamp glLineWidth to a few pixels (or
// to one), so every line wider than a pixel is drawn as one quad per segment
// that covers the pixels of GL's aliased wide line: the width is rounded to a
// whole number of pixels (at least one), and the segment is widened along its
// minor axis only. An x-major segment (|dx| > |dy|) grows vertically, a
// y-major one horizontally, so its ends are cut parallel to the minor axis and
// a 45-degree line is narrower across than a straight one. A segment at
// exactly 45 degrees takes the axis the rasteriser's rounding gives it (see
// WideLines.cpp).
#pragma once

#include <array>
#include <vector>

#include "graph/Point.h"
#include "render/MeshData.h"

// The whole pixels a line of `width` covers across its minor axis: GL rounds
// half away from zero and never goes below one.
int wideLinePixels(float width);

// The quad of the segment a->b (maze-area pixels) at `widthPx`, as NDC corners
// in fan order: a - offset, a + offset, b + offset, b - offset.
std::array<NdcPoint, 4> wideSegmentQuad(const Viewport& vp, Point a, Point b, int widthPx);

// Two triangles per quad, corners 0-1-2 and 0-2-3.
constexpr int kQuadIndexCount = 6;
// Appends the indices of `quads` quads whose corners start at vertex `firstVertex`.
void appendQuadIndices(std::vector<uint32_t>& indices, uint32_t firstVertex, std::size_t quads);

// The polyline through the points as one quad per consecutive pair, in path
// order, so overlapping segments blend over each other as wide lines do.
// Segments of zero length cover nothing and are left out.
MeshData pathQuadsMeshData(const std::vector<Point>& points, float width, const ColorRGBA& color,
                           const Viewport& vp);
