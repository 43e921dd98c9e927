// The desktop program's raw-maze export of the maze Generate makes with a given
// seed, or with a recipe pasted into the Seed field, for the page tests to
// compare the browser's pixels with. Draws in a hidden window of the
// program's default size, as the program starts.
// Usage: web_raw_maze_export SEED|RECIPE   (writes <ticks>.png into the working directory)
#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/AppSettings.h"
#include "app/Commands.h"
#include "app/Export.h"
#include "maze/RecipeText.h"
#include "render/Shader.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: web_raw_maze_export SEED|RECIPE\n", stderr);
        return 2;
    }
    const std::string argument = argv[1];
    AppSettings s;
    std::optional<uint32_t> seed = static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10));
    if (looksLikeRecipe(argument)) {
        bool generateNow = false;
        if (!openAddress(s, argument, generateNow)) {
            std::fputs("web_raw_maze_export: not a recipe this window can make\n", stderr);
            return 2;
        }
        seed = parseSeed(s.seedText).seed;
    }
    if (!glfwInit()) return 1;
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(s.windowWidth, s.windowHeight, "Maze", nullptr, nullptr);
    if (!window) return 1;
    glfwMakeContextCurrent(window);
    if (glewInit() != GLEW_OK) return 1;

    const ShaderSources sources = parseShaderSource(shaderSource);
    const GLuint program = createShaderProgram(sources.vertexSource, sources.fragmentSource);
    glUseProgram(program);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    rebuildBackgroundMesh(s);
    generateMaze(s, seed);
    exportRawMaze(s);
    releaseMeshes(s);
    glDeleteProgram(program);
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
