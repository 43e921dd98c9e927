// Compiling the program's stages, and what a broken stage reports.
#include <string>

#include "GlHarness.h"
#include "render/Shader.h"

namespace gltest {
namespace {

// Feeds stage texts to compileShader and createShaderProgram and checks both the GL name that
// comes back and what is printed to stdout. Good source must print nothing and give a nonzero
// name, while a broken stage prints a heading naming it, then further text, and gives 0. Each
// capture opens just before the call and is read right after it, because gtest holds one stdout
// capture at a time.
TEST_F(GlTest, ProgramStagesCompile) {
    const ShaderSources s = parseShaderSource(shaderSource);
    for (const auto& [type, text] :
         {std::pair{GL_VERTEX_SHADER, s.vertexSource}, std::pair{GL_FRAGMENT_SHADER, s.fragmentSource}}) {
        testing::internal::CaptureStdout();
        const GLuint shader = compileShader(static_cast<GLenum>(type), text);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_NE(shader, 0u);
        glDeleteShader(shader);
    }
}

TEST_F(GlTest, BrokenStageIsReportedAndGivesZero) {
    struct Case {
        GLenum type;
        const char* heading;
    };
    const Case cases[] = {{GL_VERTEX_SHADER, "Failed to compile vertex shader!\n"},
                          {GL_FRAGMENT_SHADER, "Failed to compile fragment shader!\n"}};
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        const GLuint shader = compileShader(c.type, "#version 330 core\nvoid main() { this is not glsl }\n");
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(shader, 0u);
        // A search back from position 0 can match only at the very start, so 0 means the output
        // begins with the heading.
        EXPECT_EQ(out.rfind(c.heading, 0), 0u) << out;
        // The driver's log follows on its own line(s).
        EXPECT_GT(out.size(), std::string(c.heading).size() + 1) << out;
        EXPECT_EQ(out.back(), '\n');
    }
}

TEST_F(GlTest, ProgramWithABrokenStageStillComesBack) {
    const ShaderSources s = parseShaderSource(shaderSource);
    testing::internal::CaptureStdout();
    const GLuint program = createShaderProgram(s.vertexSource, "#version 330 core\nbroken");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(program, 0u);
    EXPECT_EQ(out.rfind("Failed to compile fragment shader!\n", 0), 0u) << out;
    EXPECT_EQ(out.find("Failed to compile vertex"), std::string::npos) << out;
    EXPECT_TRUE(glIsProgram(program));
    glDeleteProgram(program);
    // Attaching the 0 name of the failed stage is the one error this path raises.
    while (glGetError() != GL_NO_ERROR) {
    }
    // Makes the run's shared program current again for the tests that follow in the same context.
    glUseProgram(gltest::program());
}

}  // namespace
}  // namespace gltest
