// The maze-area export without GUI draws the maze area again offscreen: a GUI
// window painted over the maze in the frame does not reach the file, the
// picture is the maze the frame shows, and the frame itself is left as it was.
#include <stb_image.h>
#include <unistd.h>

#include <filesystem>

#include "AppFixture.h"
#include "app/Commands.h"
#include "app/Export.h"
#include "app/MazeGraphics.h"

namespace {

using gltest::Frame;
using gltest::Rgb;

class MazeAreaExportTest : public gltest::ExportTest {
protected:
    // A window over the maze area, as the GUI draws it: scissored, in a colour
    // the maze never uses.
    static void paintWindowOverMaze() {
        glEnable(GL_SCISSOR_TEST);
        glScissor(gltest::kPanelWidth - 100, 200, 400, 300);
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glDisable(GL_SCISSOR_TEST);
    }

    std::vector<unsigned char> onlyExport(int& w, int& h) {
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            files.push_back(e.path());
        EXPECT_EQ(files.size(), 1u);
        if (files.size() != 1) return {};
        int n = 0;
        unsigned char* data = stbi_load(files[0].c_str(), &w, &h, &n, 3);
        if (!data) return {};
        std::vector<unsigned char> rgb(data, data + w * h * 3);
        stbi_image_free(data);
        std::filesystem::remove(files[0]);
        return rgb;
    }
};

TEST_F(MazeAreaExportTest, GuiOverTheMazeStaysOutAndTheFrameIsKept) {
    for (bool generated : {false, true}) {
        if (generated) {
            s.showSolution = true;
            generateMaze(s, 7u);
            updateSolutions(s);
        }
        drawFrame();
        const Frame maze = Frame::read();
        paintWindowOverMaze();
        const Frame withWindow = Frame::read();
        ASSERT_EQ(withWindow.atMaze(100, 300), (Rgb{255, 0, 255}));

        exportPresentedFrame(s, graphics, ExportKind::WithoutGui);
        int w = 0, h = 0;
        const std::vector<unsigned char> rgb = onlyExport(w, h);
        ASSERT_EQ(w, 720);
        ASSERT_EQ(h, 720);
        int differing = 0;
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 720; ++x) {
                const auto k = static_cast<std::size_t>((y * 720 + x) * 3);
                if (Rgb{rgb[k], rgb[k + 1], rgb[k + 2]} != maze.atMaze(x, y)) ++differing;
            }
        EXPECT_EQ(differing, 0) << (generated ? "maze" : "background only");
        EXPECT_EQ(Frame::read().rgb, withWindow.rgb) << "the export changed the frame being built";
    }
}

}  // namespace
