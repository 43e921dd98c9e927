/*
 * Turns GL pixels into PNG files along two routes. The whole window is read from the back buffer
 * of a finished frame, while the maze area is drawn again into an offscreen target and read from
 * there. Both end in writeRegionPng, which reads RGBA, packs it into padded RGB rows and passes
 * them to the file writer. The offscreen route saves the GL state it changes and puts it back, so
 * it can run in the middle of a frame.
 */
#include "app/Export.h"

#include "render/Gl.h"

#include <cstdio>

#include "app/ExportFile.h"
#include "app/MazeGraphics.h"
#include "app/Platform.h"
#include "graph/Random.h"
#include "render/OffscreenTarget.h"

namespace {

enum class MazeAreaContent { RawMaze, AsShown };

// Draws the maze area alone into a framebuffer of the window's size and writes
// it. Nothing of the GUI is drawn there, and the evolution timer is left alone:
// the picture is the maze of the frame being built.
void exportMazeAreaOffscreen(const AppSettings& s, MazeGraphics& graphics, MazeAreaContent content) {
    const std::string fileName = exportFileName();
    GLint previousDrawFramebuffer = 0;
    GLint previousReadFramebuffer = 0;
    GLint previousReadBuffer = GL_BACK;
    GLint previousViewport[4] = {0, 0, 0, 0};
    GLfloat previousClear[4] = {1, 1, 1, 1};
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    // Draw and read framebuffers are separate bindings and may differ, so each is saved on its
    // own.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousDrawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousReadFramebuffer);
    glGetIntegerv(GL_READ_BUFFER, &previousReadBuffer);
    glGetIntegerv(GL_VIEWPORT, previousViewport);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, previousClear);

    OffscreenTarget target;
    target.bind(s.windowWidth, s.windowHeight);

    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        // The target has the full window size, so window coordinates hold: with a 1280-pixel
        // window and a 400-pixel panel, 880 columns are read from x = 400.
        glViewport(0, 0, s.windowWidth, s.windowHeight);
        // A scissor rectangle left on would clip both the clear and the drawing.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        drawBackground(s);
        if (s.mazeGenerated) {
            graphics.drawMazeLayer(s);
            if (content == MazeAreaContent::AsShown) graphics.drawMarkersAndPaths(s);
        }
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        writeRegionPng(fileName, s.panelWidth, s.windowWidth - s.panelWidth, s.windowHeight);
    } else {
        // No framebuffer to draw into (out of memory): no picture to write.
        std::fprintf(stderr, "Could not write image file %s\n", fileName.c_str());
    }

    // Rebinding comes before destroy, so the target is no longer bound when it is deleted.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previousDrawFramebuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previousReadFramebuffer));
    target.destroy();
    // The read buffer belongs to the bound read framebuffer, so it can be restored only after the
    // rebinding above.
    glReadBuffer(static_cast<GLenum>(previousReadBuffer));
    glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
    glClearColor(previousClear[0], previousClear[1], previousClear[2], previousClear[3]);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

}  // namespace

int exportStride(int width) {
    // A width of 5 gives 15 bytes, padded to 16; a width of 4 gives 12 and stays.
    int stride = 3 * width;
    if (stride % 4 != 0) stride += 4 - stride % 4;
    return stride;
}

std::string exportFileName() { return std::to_string(wallClockTicks()) + ".png"; }

bool writeRegionPng(const std::string& fileName, int x0, int width, int height) {
    // The maze area has no width left when the panel is as wide as the window.
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "Could not write image file %s\n", fileName.c_str());
        return false;
    }
    // RGBA is the one read-back format every GL and WebGL 2 accepts for the
    // window; the alpha is dropped here.
    const auto w = static_cast<std::size_t>(width);
    // Widening to size_t first keeps the products below out of int arithmetic.
    const auto h = static_cast<std::size_t>(height);
    std::vector<unsigned char> rgba(4 * w * h, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    const int stride = exportStride(width);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(stride) * h, 0);
    // Rows stay bottom first, as GL delivers them; the encoder flips them.
    for (std::size_t y = 0; y < h; ++y) {
        const unsigned char* in = rgba.data() + 4 * w * y;
        unsigned char* out = pixels.data() + static_cast<std::size_t>(stride) * y;
        for (std::size_t x = 0; x < w; ++x, in += 4, out += 3) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
        }
    }
    if (!writePngFile(fileName, width, height, pixels.data(), stride)) return false;
    offerWrittenFile(fileName);
    return true;
}

void exportPresentedFrame(const AppSettings& s, MazeGraphics& graphics, ExportKind kind) {
    if (kind == ExportKind::WithGui) {
        // Has to happen before the buffer swap, after which the back buffer's content is
        // undefined.
        glReadBuffer(GL_BACK);
        writeRegionPng(exportFileName(), 0, s.windowWidth, s.windowHeight);
    } else if (kind == ExportKind::WithoutGui) {
        exportMazeAreaOffscreen(s, graphics, MazeAreaContent::AsShown);
    }
}

void exportRawMaze(const AppSettings& s, MazeGraphics& graphics) {
    exportMazeAreaOffscreen(s, graphics, MazeAreaContent::RawMaze);
}
