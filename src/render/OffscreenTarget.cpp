/*
 * Keeps one framebuffer with a colour render buffer, draws into it and blits part of it into
 * another framebuffer. The remembered size decides whether binding must allocate storage, and it
 * also sets the extent of the copy, so a bind has to come before any copy.
 */
#include "render/OffscreenTarget.h"

bool OffscreenTarget::bind(int w, int h) {
    if (framebuffer == 0) {
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &colour);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // An unchanged size keeps both the storage and the pixels from earlier draws.
    if (w == storedWidth && h == storedHeight) return false;
    storedWidth = w;
    storedHeight = h;
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, storedWidth, storedHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    return true;
}

void OffscreenTarget::copyInto(GLuint drawTarget, GLuint readTarget, int fromColumn, int x, int y) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawTarget);
    // Source and destination rectangles are equally large, so nothing is scaled. With fromColumn
    // 100, width 400 and x 50, columns 100 to 400 land at 150 to 450.
    glBlitFramebuffer(fromColumn, 0, storedWidth, storedHeight, x + fromColumn, y, x + storedWidth, y + storedHeight,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readTarget);
}

void OffscreenTarget::destroy() {
    if (framebuffer != 0) glDeleteFramebuffers(1, &framebuffer);
    if (colour != 0) glDeleteRenderbuffers(1, &colour);
    framebuffer = colour = 0;
    // Zeroed sizes make the next bind with a real size allocate storage for the new render buffer.
    storedWidth = storedHeight = 0;
}
