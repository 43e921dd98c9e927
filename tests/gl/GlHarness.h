// What every GL test shares: the one 1280 x 720 window and its context with the
// program's shader (set up in main.cpp), a fixture that starts a frame the way
// the frame loop does, and helpers that read the back buffer and measure it.
#pragma once

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <set>
#include <vector>

#include "render/MeshData.h"

namespace gltest {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kPanelWidth = kWidth - kHeight;
const Viewport kViewport{kWidth, kHeight};

// Null when the context could not be created.
GLFWwindow* window();
GLuint program();

struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Rgb& c) {
        return os << "(" << c.r << "," << c.g << "," << c.b << ")";
    }
};

constexpr Rgb kWhitePx{255, 255, 255};
constexpr Rgb kBackgroundPx{29, 29, 29};

// The back buffer as read before a swap, rows top-down (window pixel frame).
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    static Frame read();
    Rgb at(int x, int y) const;
    // `at` for a maze-area pixel.
    Rgb atMaze(int mx, int my) const { return at(mx + kPanelWidth, my); }
};

bool near(const Rgb& a, const Rgb& b, int tolerance);

// Length of the run of pixels within `tolerance` of `color` that passes through
// window pixel (x, y), along its row or its column; 0 when (x, y) is not such a pixel.
int rowRun(const Frame& f, int x, int y, const Rgb& color, int tolerance = 0);
int columnRun(const Frame& f, int x, int y, const Rgb& color, int tolerance = 0);

// Live GL names (buffers, vertex arrays, framebuffers, render buffers) up to
// a bound past the newest name, so that objects this process leaks are all
// seen whether or not the driver reuses deleted names.
std::set<GLuint> liveBuffers(GLuint extraRange);
std::set<GLuint> liveVertexArrays(GLuint extraRange);
std::set<GLuint> liveFramebuffers(GLuint extraRange);
std::set<GLuint> liveRenderbuffers(GLuint extraRange);

// The start of a frame: viewport on the whole framebuffer, white clear, the
// shader in use, blending off with the program's blend function.
class GlTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace gltest
