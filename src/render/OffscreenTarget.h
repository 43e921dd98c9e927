// A colour buffer to draw into offscreen and copy into a frame: a framebuffer
// with one RGBA8 render buffer. Its GL objects are made on first use and kept
// (a new size only gives the render buffer new storage); destroy() releases them.
#pragma once

#include "render/Gl.h"

class OffscreenTarget {
public:
    // Binds the framebuffer for drawing and reading, its colour buffer sized
    // w x h. True when the storage was allocated anew, which leaves its pixels
    // undefined.
    bool bind(int w, int h);
    // Copies the columns from `fromColumn` to the right edge into the
    // framebuffer `drawTarget` with the buffer's origin at (x, y), then binds
    // `drawTarget` for drawing and `readTarget` for reading.
    void copyInto(GLuint drawTarget, GLuint readTarget, int fromColumn, int x, int y) const;
    void destroy();

    int width() const { return storedWidth; }
    int height() const { return storedHeight; }

private:
    GLuint framebuffer = 0;
    GLuint colour = 0;
    int storedWidth = 0;
    int storedHeight = 0;
};
