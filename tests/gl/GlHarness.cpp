/*
 * Reads the back buffer into memory, measures runs of one colour in it, finds which GL names are
 * in use, and brackets each test with a known GL state and an error check. A test draws between
 * SetUp and TearDown and must read its frame in that span, since TearDown swaps the buffers. The
 * row and column measures share one walker, and the four live-name queries share one probing
 * template.
 */
#include "GlHarness.h"

#include <cstdlib>

namespace gltest {

Frame Frame::read() {
    Frame f;
    f.width = kWidth;
    f.height = kHeight;
    f.rgb.resize(static_cast<std::size_t>(kWidth * kHeight * 3));
    // The front buffer reads back as zeros under Xvfb; the frame is in the back buffer until the swap.
    glReadBuffer(GL_BACK);
    // With no row padding the data fills the vector exactly and at() can index by width alone.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, f.rgb.data());
    return f;
}

// No bounds check here, so callers keep x and y inside the frame. In a 720-row frame y = 0 reads
// stored row 719.
Rgb Frame::at(int x, int y) const {
    // GL rows count from the bottom.
    const std::size_t k =
        (static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return {rgb[k], rgb[k + 1], rgb[k + 2]};
}

bool near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

namespace {

// Both walks start one pixel away from (x, y), so it counts once: columns 10 to 14 probed at 12
// give 1 + 2 + 2 = 5.
int run(const Frame& f, int x, int y, int dx, int dy, const Rgb& color, int tolerance) {
    auto inside = [&](int px, int py) {
        return px >= 0 && py >= 0 && px < f.width && py < f.height && near(f.at(px, py), color, tolerance);
    };
    if (!inside(x, y)) return 0;
    int n = 1;
    for (int k = 1; inside(x + k * dx, y + k * dy); ++k)
        ++n;
    for (int k = 1; inside(x - k * dx, y - k * dy); ++k)
        ++n;
    return n;
}

// Takes a fresh name as a hint of how far names reach, frees it so it isn't counted, then tests
// every name up to extraRange past it. A probe of 5 with a range of 16 tests 1 to 21. The margin
// matters when the driver hands back a low, reused name while higher ones are live.
template <typename Gen, typename Del, typename Is>
std::set<GLuint> liveNames(GLuint extraRange, Gen gen, Del del, Is is) {
    GLuint probe = 0;
    gen(1, &probe);
    del(1, &probe);
    std::set<GLuint> live;
    for (GLuint name = 1; name <= probe + extraRange; ++name)
        if (is(name)) live.insert(name);
    return live;
}

}  // namespace

int rowRun(const Frame& f, int x, int y, const Rgb& color, int tolerance) {
    return run(f, x, y, 1, 0, color, tolerance);
}
int columnRun(const Frame& f, int x, int y, const Rgb& color, int tolerance) {
    return run(f, x, y, 0, 1, color, tolerance);
}

std::set<GLuint> liveBuffers(GLuint extraRange) {
    return liveNames(
        extraRange, [](GLsizei n, GLuint* p) { glGenBuffers(n, p); },
        [](GLsizei n, const GLuint* p) { glDeleteBuffers(n, p); }, [](GLuint name) { return glIsBuffer(name) != 0; });
}

std::set<GLuint> liveVertexArrays(GLuint extraRange) {
    return liveNames(
        extraRange, [](GLsizei n, GLuint* p) { glGenVertexArrays(n, p); },
        [](GLsizei n, const GLuint* p) { glDeleteVertexArrays(n, p); },
        [](GLuint name) { return glIsVertexArray(name) != 0; });
}

std::set<GLuint> liveFramebuffers(GLuint extraRange) {
    return liveNames(
        extraRange, [](GLsizei n, GLuint* p) { glGenFramebuffers(n, p); },
        [](GLsizei n, const GLuint* p) { glDeleteFramebuffers(n, p); },
        [](GLuint name) { return glIsFramebuffer(name) != 0; });
}

std::set<GLuint> liveRenderbuffers(GLuint extraRange) {
    return liveNames(
        extraRange, [](GLsizei n, GLuint* p) { glGenRenderbuffers(n, p); },
        [](GLsizei n, const GLuint* p) { glDeleteRenderbuffers(n, p); },
        [](GLuint name) { return glIsRenderbuffer(name) != 0; });
}

void GlTest::SetUp() {
    ASSERT_NE(window(), nullptr) << "no GL context";
    // Drains errors left from before, so the check in TearDown reports only this test's.
    while (glGetError() != GL_NO_ERROR) {
    }
    int fbWidth = 0, fbHeight = 0;
    glfwGetFramebufferSize(window(), &fbWidth, &fbHeight);
    glViewport(0, 0, fbWidth, fbHeight);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program());
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
    glLineWidth(1.0f);
}

void GlTest::TearDown() {
    // TearDown runs even after the assertion in SetUp has failed.
    if (!window()) return;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // Present the frame so a watcher sees it; nothing reads the front buffer.
    glfwSwapBuffers(window());
    glfwPollEvents();
}

}  // namespace gltest
