// Fixtures of the GL tests that drive the program's commands: one settings
// record and the maze area's GL objects (released after each test), and the
// maze area drawn as the frame loop draws it; for exports, a working directory of the test's own.
#pragma once

#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "GlHarness.h"
#include "app/AppSettings.h"
#include "app/Commands.h"
#include "app/MazeGraphics.h"

namespace gltest {

class AppTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        s.monotonicNow = [this] { return now; };
        rebuildBackgroundMesh(s);  // as start-up does
    }
    void TearDown() override {
        graphics.release(s);
        GlTest::TearDown();
    }

    // Moves the pointer over a maze-area pixel.
    bool pointTo(const Point& p) { return handlePointerMove(s, p.x + s.panelWidth, p.y); }

    void drawFrame() {
        glClear(GL_COLOR_BUFFER_BIT);
        drawBackground(s);
        if (s.mazeGenerated) {
            graphics.drawMazeLayer(s);
            graphics.drawMarkersAndPaths(s);
        }
    }

    AppSettings s;
    MazeGraphics graphics;
    int64_t now = 1'000'000'000;
};

class ExportTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("maze_export_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        previous = std::filesystem::current_path();
        std::filesystem::current_path(dir);
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(dir);
        AppTest::TearDown();
    }
    std::vector<std::filesystem::path> pngs() const {
        std::vector<std::filesystem::path> out;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().extension() == ".png") out.push_back(e.path());
        std::sort(out.begin(), out.end());
        return out;
    }
    struct Image {
        int w = 0, h = 0;
        std::vector<unsigned char> rgb;
        Rgb at(int x, int y) const {
            const auto k = static_cast<std::size_t>((y * w + x) * 3);
            return {rgb[k], rgb[k + 1], rgb[k + 2]};
        }
    };
    static Image load(const std::filesystem::path& p) {
        Image img;
        int channels = 0;
        unsigned char* data = stbi_load(p.c_str(), &img.w, &img.h, &channels, 3);
        if (data) {
            img.rgb.assign(data, data + img.w * img.h * 3);
            stbi_image_free(data);
        }
        return img;
    }
    std::filesystem::path dir;
    std::filesystem::path previous;
};

}  // namespace gltest
