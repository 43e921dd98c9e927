// The desktop program's raw-maze export of the maze Generate makes with a given
// seed, or with a recipe pasted into the Seed field, for the page tests to
// compare the browser's pixels with. Draws in a hidden window of the
// program's default size, started as the program starts. With "terrain" the
// cost is Terrain, so the picture shows the ground under the corridors.
// Usage: web_raw_maze_export SEED|RECIPE [terrain]   (writes <ticks>.png into the working directory)
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/AppSettings.h"
#include "app/Commands.h"
#include "app/Export.h"
#include "app/MazeGraphics.h"
#include "app/Window.h"
#include "maze/RecipeText.h"

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 3 && std::string(argv[2]) == "terrain")) {
        std::fputs("usage: web_raw_maze_export SEED|RECIPE [terrain]\n", stderr);
        return 2;
    }
    const std::string argument = argv[1];
    AppSettings s;
    if (argc == 3) s.costType = Terrain;
    std::optional<uint32_t> seed = static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10));
    if (looksLikeRecipe(argument)) {
        bool generateNow = false;
        if (!openAddress(s, argument, generateNow)) {
            std::fputs("web_raw_maze_export: not a recipe this window can make\n", stderr);
            return 2;
        }
        seed = parseSeed(s.seedText).seed;
    }
    if (!startWindowSystem()) return 1;
    WindowOptions options;
    options.width = s.windowWidth;
    options.height = s.windowHeight;
    options.visible = false;
    options.gui = false;
    AppWindow window;
    if (!window.open(options)) return 1;

    MazeGraphics graphics;
    glUseProgram(window.program());
    rebuildBackgroundMesh(s);
    generateMaze(s, seed);
    exportRawMaze(s, graphics);
    window.close([&] { graphics.release(s); });
    glfwTerminate();
    return 0;
}
