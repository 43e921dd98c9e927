// Entry point of the GL tests: one window and context for the whole run,
// started the way the program starts its own (app/Window.h), without the GUI.
#include <gtest/gtest.h>

#include "GlHarness.h"
#include "app/Window.h"

namespace {

AppWindow gWindow;
bool gOpen = false;

class GlEnvironment : public testing::Environment {
public:
    void SetUp() override {
        // A failed set-up would only skip every test: try the display a few times.
        ASSERT_TRUE(startWindowSystem(7)) << "no display? run under xvfb-run";
        WindowOptions options;
        options.width = gltest::kWidth;
        options.height = gltest::kHeight;
        options.title = "gl_tests";
        options.gui = false;
        ASSERT_TRUE(gWindow.open(options));
        gOpen = true;
        // The loader may leave an error behind on some drivers; no test should see it.
        while (glGetError() != GL_NO_ERROR) {
        }
        int fbWidth = 0, fbHeight = 0;
        glfwGetFramebufferSize(gWindow.handle(), &fbWidth, &fbHeight);
        ASSERT_EQ(fbWidth, gltest::kWidth);
        ASSERT_EQ(fbHeight, gltest::kHeight);
        GLint linked = 0;
        glGetProgramiv(gWindow.program(), GL_LINK_STATUS, &linked);
        ASSERT_NE(linked, 0) << "the program's shader does not link";
    }

    void TearDown() override {
        gWindow.close();
        gOpen = false;
        glfwTerminate();
    }
};

}  // namespace

namespace gltest {
GLFWwindow* window() { return gOpen ? gWindow.handle() : nullptr; }
GLuint program() { return gWindow.program(); }
}  // namespace gltest

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new GlEnvironment);
    return RUN_ALL_TESTS();
}
