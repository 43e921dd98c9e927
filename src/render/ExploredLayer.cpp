/*
 * Draws only the indices added since the last call into an offscreen buffer, then copies it to the
 * framebuffer bound on entry.
 */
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
    if (target.bind(view[2], view[3])) valid = false;
    // The buffer has only the viewport's size, so drawing into it starts at 0, 0.
    glViewport(0, 0, view[2], view[3]);
    glDisable(GL_SCISSOR_TEST);
    // Drawn triangles cannot be taken back: after 300 indices, a count of 120 repaints the maze,
    // then the first 120.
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
    target.copyInto(static_cast<GLuint>(drawTarget), static_cast<GLuint>(readTarget), 0, view[0], view[1]);
}

void ExploredLayer::destroy() {
    target.destroy();
    valid = false;
    drawn = 0;
}
