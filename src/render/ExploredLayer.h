// The maze layer with the explored set over it, kept in an offscreen buffer
// and copied into every frame. A search replay only ever adds nodes to the
// explored set, so each frame draws just the nodes expanded since the last
// one into the buffer; redrawing the whole set every frame would cost a
// software rasteriser far more than the copy. Going back (a restart) or a
// change of the maze draws the buffer anew. Its GL objects are made on first
// use and kept; destroy() releases them.
#pragma once

#include "render/Gl.h"

#include <cstdint>
#include <functional>

#include "render/GlObjects.h"
#include "render/OffscreenTarget.h"

class ExploredLayer {
public:
    // The maze under the explored set changed: draw everything anew.
    void invalidate() { valid = false; }
    // Shows in the bound framebuffer what `renderMaze` draws (it must cover
    // the viewport the way a frame after glClear and the background does)
    // with the first `indexCount` indices of `explored` over it, as triangles.
    void draw(const std::function<void()>& renderMaze, const MeshBuffers& explored, std::uint32_t indexCount);
    void destroy();

private:
    OffscreenTarget target;
    bool valid = false;
    std::uint32_t drawn = 0;
};
