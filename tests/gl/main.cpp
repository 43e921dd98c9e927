// Entry point of the GL tests: one window and context for the whole run,
// created the way the program creates its own (GL 3.0 without a profile hint,
// so the driver's compatibility context with quads and wide lines).
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "GlHarness.h"
#include "render/Shader.h"

namespace {

GLFWwindow* gWindow = nullptr;
GLuint gProgram = 0;

// glfwTerminate unloads the GL driver. LeakSanitizer runs at exit, after that:
// what only the driver's globals still pointed to then shows up as leaked, with
// frames it can no longer name (so no suppression matches). Keeping the
// driver mapped keeps those roots.
void pinGlDriverModules() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

class GlEnvironment : public testing::Environment {
public:
    void SetUp() override {
        glfwSetErrorCallback(
            [](int code, const char* text) { std::fprintf(stderr, "GLFW Error %d: %s\n", code, text); });
        // Under parallel tests a connection to the display is now and then
        // refused for a moment; a failed set-up would only skip every test.
        bool initialised = glfwInit() == GLFW_TRUE;
        for (int attempt = 0; !initialised && attempt < 6; ++attempt) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            initialised = glfwInit() == GLFW_TRUE;
        }
        ASSERT_TRUE(initialised) << "no display? run under xvfb-run";
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
        GLFWwindow* w = glfwCreateWindow(gltest::kWidth, gltest::kHeight, "gl_tests", nullptr, nullptr);
        ASSERT_NE(w, nullptr);
        glfwMakeContextCurrent(w);
        ASSERT_EQ(glewInit(), static_cast<GLenum>(GLEW_OK));
        // glewInit may leave an error behind on some drivers; no test should see it.
        while (glGetError() != GL_NO_ERROR) {
        }
        int fbWidth = 0, fbHeight = 0;
        glfwGetFramebufferSize(w, &fbWidth, &fbHeight);
        ASSERT_EQ(fbWidth, gltest::kWidth);
        ASSERT_EQ(fbHeight, gltest::kHeight);

        const ShaderSources sources = parseShaderSource(shaderSource);
        gProgram = createShaderProgram(sources.vertexSource, sources.fragmentSource);
        GLint linked = 0;
        glGetProgramiv(gProgram, GL_LINK_STATUS, &linked);
        ASSERT_NE(linked, 0) << "the program's shader does not link";
        gWindow = w;
        pinGlDriverModules();
    }

    void TearDown() override {
        if (gProgram != 0) glDeleteProgram(gProgram);
        gProgram = 0;
        if (gWindow) glfwDestroyWindow(gWindow);
        gWindow = nullptr;
        glfwTerminate();
    }
};

}  // namespace

namespace gltest {
GLFWwindow* window() { return gWindow; }
GLuint program() { return gProgram; }
}  // namespace gltest

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new GlEnvironment);
    return RUN_ALL_TESTS();
}
