// Draws the maze from buffers that live as long as the maze: corridor quads
// and joint centres uploaded once per layout (MazeGeometry), visibility bits
// per generation, and joint and marker discs cut out of one triangle each by a
// fragment stage that keeps the pixels inside the 36-segment fan of a disc;
// under them, when the terrain is shown, one ground square per node, uploaded
// once per layout and weights and shown through the same node bits.
// Nothing here creates a GL object per frame; destroy() releases them all.
#pragma once

#include "render/Gl.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "graph/Point.h"
#include "render/Color.h"
#include "render/MazeGeometry.h"
#include "render/OffscreenTarget.h"
#include "render/TerrainTint.h"

class MazeRenderer {
public:
    // Uploads the quads and squares of `geometry` and its visibility bits.
    void setGeometry(const MazeGeometry& geometry);
    // Uploads the visibility bits only; returns the bytes sent.
    std::size_t updateVisibility(const MazeGeometry& geometry);
    // Visible corridors in `color`, then the joint discs (radius in NDC units of
    // the vertical axis) of every node, or of the live nodes only. Opaque.
    void drawMaze(const ColorRGBA& color, float jointRadius, bool liveOnly, const Viewport& vp);
    // One disc per centre (maze-area pixels), each the 36-segment fan of
    // drawDisc's geometry. Blending is the caller's.
    void drawDiscs(const std::vector<Point>& centres, float radius, const ColorRGBA& color, const Viewport& vp);
    // Uploads the terrain squares, one per node of the geometry set last
    // (terrainTintVertices of the graph it was built from). Its GL objects are
    // made on the first call only, so a maze that never shows terrain has none.
    void setTint(const std::vector<TintVertex>& vertices);
    // The terrain squares, opaque: of every node, or of the live nodes only.
    void drawTint(const TintColours& colours, bool liveOnly);
    void destroy();

    // GL names this object holds, for the leak checks of the tests.
    std::vector<GLuint> bufferNames() const;
    GLuint visibilityTextureName() const { return visibilityTexture; }

private:
    GLuint corridorProgram = 0;
    GLuint discProgram = 0;
    GLuint corridorArray = 0, corridorBuffer = 0;
    GLuint discArray = 0, discBuffer = 0;
    GLuint markerArray = 0, markerBuffer = 0;
    GLuint quadIndices = 0;
    GLuint visibilityTexture = 0;
    GLuint tintProgram = 0;
    GLuint tintArray = 0, tintBuffer = 0;
    std::size_t tintBytes = 0;
    int tintSquares = 0;
    // Bytes of storage each buffer has; a buffer is re-specified only to grow,
    // and so is the visibility texture (rows of texels).
    std::size_t corridorBytes = 0, discBytes = 0, markerBytes = 0, quadIndexBytes = 0;
    std::size_t visibilityRows = 0;
    int corridors = 0;
    int discs = 0;
    GLint corridorBitBase = 0;
    std::vector<float> scratch;

    void ensurePrograms();
    void ensureQuadIndices(std::size_t quads);
    void fillCentres(const std::vector<NdcPoint>& centres);
    void writeVisibility(const uint32_t* words, std::size_t count);
    void bindVisibility() const;
    void setDiscUniforms(float radius, const ColorRGBA& color, bool liveOnly, const Viewport& vp) const;
};

// The maze layer (background, corridors, joints) rendered into an offscreen
// buffer and copied into every frame until it changes. A copy costs about as
// much as drawing a plain picture of that size on a software rasteriser, so a
// layer that has just changed is drawn straight into the frame; only once it
// has stayed the same for a frame is it rendered into the buffer. A maze that
// changes every frame is therefore never copied, and a still one drawn once.
class LayerCache {
public:
    void invalidate() {
        valid = false;
        justChanged = true;
        dirty = false;
    }
    // Only the NDC rectangle [x0, x1] x [y0, y1] changed: a cached layer is
    // drawn again there alone (cleared, then `render` under a scissor), which
    // gives the pixels a whole redraw would, at the cost of a copy. Nothing
    // while the cache is not valid: it is drawn whole anyway.
    void invalidateRect(float x0, float y0, float x1, float y1);
    // Shows the layer in the bound framebuffer from the NDC column `left`
    // (everything the layer draws lies right of it) to the right edge: by
    // `render` straight into it, or by copying the cached pixels, first
    // rendered with `render` into the cache cleared with the current clear
    // colour. The frame behind must hold that clear colour left of the maze
    // area, as a frame does after glClear.
    void draw(const std::function<void()>& render, float left);
    void destroy();

private:
    bool valid = false;
    bool justChanged = true;
    bool dirty = false;
    float dirtyRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    OffscreenTarget target;
    int cachedLeft = 0;
};
