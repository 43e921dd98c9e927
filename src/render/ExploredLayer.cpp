#include "render/ExploredLayer.h"

#include "render/MeshUpload.h"

void ExploredLayer::draw(const std::function<void()>& renderMaze, const MeshBuffers& explored,
                         std::uint32_t indexCount) {
    GLint view[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, view);
    if (view[2] <= 0 || view[3] <= 0) return;
    GLint drawTarget = 0;
    GLint readTarget = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawTarget);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readTarget);
    if (framebuffer == 0) {
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &colour);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (width != view[2] || height != view[3]) {
        width = view[2];
        height = view[3];
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        valid = false;
    }
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    if (!valid || indexCount < drawn) {
        glClear(GL_COLOR_BUFFER_BIT);
        renderMaze();
        drawn = 0;
        valid = true;
    }
    if (indexCount > drawn) {
        glDisable(GL_BLEND);
        drawMeshRange(explored, GL_TRIANGLES, drawn, indexCount);
        drawn = indexCount;
    }
    glViewport(view[0], view[1], view[2], view[3]);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawTarget));
    glBlitFramebuffer(0, 0, width, height, view[0], view[1], view[0] + width, view[1] + height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readTarget));
}

void ExploredLayer::destroy() {
    if (framebuffer != 0) glDeleteFramebuffers(1, &framebuffer);
    if (colour != 0) glDeleteRenderbuffers(1, &colour);
    framebuffer = colour = 0;
    width = height = 0;
    valid = false;
    drawn = 0;
}
