// The desktop program's raw-maze export of the maze Generate makes with a given
// seed, for the page tests to compare the browser's pixels with. Draws in a
// hidden window of the program's default size, started as the program starts.
// Usage: web_raw_maze_export SEED   (writes <ticks>.png into the working directory)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/AppSettings.h"
#include "app/Commands.h"
#include "app/Export.h"
#include "app/MazeGraphics.h"
#include "app/Window.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: web_raw_maze_export SEED\n", stderr);
        return 2;
    }
    const auto seed = static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10));
    if (!startWindowSystem()) return 1;
    AppSettings s;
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
