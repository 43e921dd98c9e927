#include "app/Export.h"

#include <GL/glew.h>

#include <cstdio>

#include "app/ExportFile.h"
#include "app/MazeLayer.h"
#include "graph/Random.h"

namespace {

enum class MazeAreaContent { RawMaze, AsShown };

// Draws the maze area alone into a framebuffer of the window's size and writes
// it. Nothing of the GUI is drawn there, and the evolution timer is left alone:
// the picture is the maze of the frame being built.
void exportMazeAreaOffscreen(const AppSettings& s, MazeAreaContent content) {
    const std::string fileName = exportFileName();
    GLint previousDrawFramebuffer = 0;
    GLint previousReadFramebuffer = 0;
    GLint previousReadBuffer = GL_BACK;
    GLint previousViewport[4] = {0, 0, 0, 0};
    GLfloat previousClear[4] = {1, 1, 1, 1};
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousDrawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousReadFramebuffer);
    glGetIntegerv(GL_READ_BUFFER, &previousReadBuffer);
    glGetIntegerv(GL_VIEWPORT, previousViewport);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, previousClear);

    GLuint framebuffer = 0;
    GLuint color = 0;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, s.windowWidth, s.windowHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);

    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        glViewport(0, 0, s.windowWidth, s.windowHeight);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        drawBackground(s);
        if (s.mazeGenerated) {
            drawMazeLayer(s);
            if (content == MazeAreaContent::AsShown) drawMarkersAndPaths(s);
        }
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        writeRegionPng(fileName, s.panelWidth, s.windowWidth - s.panelWidth, s.windowHeight);
    } else {
        // No framebuffer to draw into (out of memory): no picture to write.
        std::fprintf(stderr, "Could not write image file %s\n", fileName.c_str());
    }

    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previousDrawFramebuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previousReadFramebuffer));
    glDeleteRenderbuffers(1, &color);
    glDeleteFramebuffers(1, &framebuffer);
    glReadBuffer(static_cast<GLenum>(previousReadBuffer));
    glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
    glClearColor(previousClear[0], previousClear[1], previousClear[2], previousClear[3]);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

}  // namespace

int exportStride(int width) {
    int stride = 3 * width;
    if (stride % 4 != 0) stride += 4 - stride % 4;
    return stride;
}

std::string exportFileName() { return std::to_string(wallClockTicks()) + ".png"; }

bool writeRegionPng(const std::string& fileName, int x0, int width, int height) {
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "Could not write image file %s\n", fileName.c_str());
        return false;
    }
    const int stride = exportStride(width);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height), 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return writePngFile(fileName, width, height, pixels.data(), stride);
}

void exportPresentedFrame(const AppSettings& s, ExportKind kind) {
    if (kind == ExportKind::WithGui) {
        glReadBuffer(GL_BACK);
        writeRegionPng(exportFileName(), 0, s.windowWidth, s.windowHeight);
    } else if (kind == ExportKind::WithoutGui) {
        exportMazeAreaOffscreen(s, MazeAreaContent::AsShown);
    }
}

void exportRawMaze(const AppSettings& s) { exportMazeAreaOffscreen(s, MazeAreaContent::RawMaze); }
