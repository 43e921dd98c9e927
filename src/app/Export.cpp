#include "app/Export.h"

#include <GL/glew.h>
#include <stb_image_write.h>

#include <cstdio>

#include "app/MazeLayer.h"
#include "graph/Random.h"

int exportStride(int width) {
    int stride = 3 * width;
    if (stride % 4 != 0) stride += 4 - stride % 4;
    return stride;
}

std::string exportFileName() { return std::to_string(wallClockTicks()) + ".png"; }

bool writeRegionPng(const std::string& fileName, int x0, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    const int stride = exportStride(width);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height), 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom-up; the file's run top-down.
    stbi_flip_vertically_on_write(1);
    const int ok = stbi_write_png(fileName.c_str(), width, height, 3, pixels.data(), stride);
    if (!ok) std::fprintf(stderr, "Could not write image file %s\n", fileName.c_str());
    return ok != 0;
}

void exportPresentedFrame(const AppSettings& s, ExportKind kind) {
    if (kind != ExportKind::WithGui && kind != ExportKind::WithoutGui) return;
    glReadBuffer(GL_BACK);
    if (kind == ExportKind::WithGui)
        writeRegionPng(exportFileName(), 0, s.windowWidth, s.windowHeight);
    else
        writeRegionPng(exportFileName(), s.panelWidth, s.windowWidth - s.panelWidth, s.windowHeight);
}

void exportRawMaze(const AppSettings& s) {
    GLint previousFramebuffer = 0;
    GLint previousViewport[4] = {0, 0, 0, 0};
    GLfloat previousClear[4] = {1, 1, 1, 1};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGetIntegerv(GL_VIEWPORT, previousViewport);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, previousClear);

    GLuint framebuffer = 0;
    GLuint color = 0;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, s.windowWidth, s.windowHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);

    glViewport(0, 0, s.windowWidth, s.windowHeight);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    drawBackground(s);
    if (s.mazeGenerated) drawMazeLayer(s);

    glReadBuffer(GL_COLOR_ATTACHMENT0);
    writeRegionPng(exportFileName(), s.panelWidth, s.windowWidth - s.panelWidth, s.windowHeight);

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    glDeleteRenderbuffers(1, &color);
    glDeleteFramebuffers(1, &framebuffer);
    glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
    glClearColor(previousClear[0], previousClear[1], previousClear[2], previousClear[3]);
    glReadBuffer(GL_BACK);
}
