// Opening a maze from a file for the window and the page: each kind of file,
// the grid size that fits it in the maze area, the scenario file after its
// map, and every file that cannot be opened coming back as a message.
#include "maze/MazeFile.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <fstream>

#include "../ScratchDirTest.h"
#include "maze/Limits.h"
#include "maze/MazeText.h"

namespace {

class MazeFileTest : public ScratchDirTest {
protected:
    MazeFileTest() : ScratchDirTest("maze_file_") {}

    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // A picture of dark (0) and light (1) pixels.
    std::string writePicture(const std::string& name, int w, int h, const std::string& cells) {
        std::vector<unsigned char> grey(cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i)
            grey[i] = cells[i] == '1' ? 255 : 0;
        const std::string path = (dir / name).string();
        EXPECT_NE(stbi_write_png(path.c_str(), w, h, 1, grey.data(), w), 0);
        return path;
    }
};

// 5 x 3, the middle column a wall: nodes 0 1 | 2 3 in each row.
const char* const kMap =
    "type octile\nheight 3\nwidth 5\nmap\n"
    "..@..\n"
    "..@..\n"
    "S.@.G\n";

TEST_F(MazeFileTest, AMapIsEightConnectedAtTheGridSizeThatFits) {
    const MazeFileReading r = readMazeFileFor(write("small.map", kMap), 720);
    ASSERT_TRUE(r.maze) << r.error;
    const OpenedMaze& m = *r.maze;
    EXPECT_EQ(m.kind, MazeFileKind::GridMap);
    EXPECT_EQ(m.name, "small.map");
    // 720 / (5 + 1) = 120, held to the largest grid size.
    EXPECT_EQ(m.gridSize, kMaxGridSize);
    ASSERT_EQ(m.graph->getNodeCount(), 12);
    EXPECT_EQ(m.start, 0);
    EXPECT_EQ(m.end, 11);
    EXPECT_EQ(m.graph->node(0).getX(), 100);
    EXPECT_EQ(m.graph->node(11).getX(), 500);
    EXPECT_EQ(m.graph->node(11).getY(), 300);
    // Diagonals inside each open block; nothing crosses the wall.
    EXPECT_TRUE(m.graph->hasEdge(0, 5));  // (0, 0) to (1, 1)
    for (int i = 0; i < 12; ++i)
        for (const int k : m.graph->neighbors(i))
            EXPECT_EQ(m.graph->node(i).getX() < 300, m.graph->node(k).getX() < 300) << i << "-" << k;
    // The same map in a small area takes a small grid size: 60 / 6.
    EXPECT_EQ(readMazeFileFor(write("small.map", kMap), 60).maze->gridSize, 10);
    // Below the slider's smallest, down to a pixel a cell.
    EXPECT_EQ(readMazeFileFor(write("small.map", kMap), 6).maze->gridSize, 1);
}

TEST_F(MazeFileTest, APictureIsFourConnectedFromItsTopToItsBottomRow) {
    const std::string path = writePicture("maze.png", 4, 3,
                                          "0010"
                                          "0111"
                                          "1100");
    const MazeFileReading r = readMazeFileFor(path, 720);
    ASSERT_TRUE(r.maze) << r.error;
    const OpenedMaze& m = *r.maze;
    EXPECT_EQ(m.kind, MazeFileKind::Picture);
    EXPECT_EQ(m.gridSize, kMaxGridSize);
    ASSERT_EQ(m.graph->getNodeCount(), 6);
    // The top row's open pixel (2, 0) and the bottom row's leftmost (0, 2).
    EXPECT_EQ(m.graph->node(m.start).getX(), 300);
    EXPECT_EQ(m.graph->node(m.start).getY(), 100);
    EXPECT_EQ(m.graph->node(m.end).getX(), 100);
    EXPECT_EQ(m.graph->node(m.end).getY(), 300);
    EXPECT_FALSE(m.graph->hasEdge(2, 4));  // (1, 1) and (0, 2) touch only at a corner
    // A picture is told by its bytes too.
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(mazeFileKindOf(write("maze.bin", bytes)), MazeFileKind::Picture);
}

TEST_F(MazeFileTest, AMazeTextKeepsItsPositionsEndsAndWeights) {
    Graph g(1, 3);
    g.addNode(0, 30, 30);
    g.addNode(1, 60, 30);
    g.addNode(2, 90, 30);
    g.addEdge(0, 1);
    g.addEdge(1, 2);
    const std::vector<uint8_t> weights{3, 1, 9};
    const MazeFileReading r = readMazeFileFor(write("three.txt", mazeText(g, &weights, 2, 0)), 720);
    ASSERT_TRUE(r.maze) << r.error;
    const OpenedMaze& m = *r.maze;
    EXPECT_EQ(m.kind, MazeFileKind::MazeText);
    EXPECT_EQ(m.gridSize, 30);
    EXPECT_EQ(m.graph->node(2).getX(), 90);
    EXPECT_EQ(m.start, 2);
    EXPECT_EQ(m.end, 0);
    EXPECT_EQ(m.terrain, weights);
}

TEST_F(MazeFileTest, AScenarioAfterItsMapSetsTheEndsOfItsFirstProblem) {
    OpenedMaze map = *readMazeFileFor(write("small.map", kMap), 720).maze;
    const std::string good = write("small.map.scen",
                                   "version 1\n"
                                   "0\tsmall.map\t5\t3\t0\t2\t1\t0\t2.41421356\n"
                                   "0\tsmall.map\t5\t3\t3\t0\t4\t2\t2.41421356\n");
    std::string error;
    ASSERT_TRUE(openScenarioFile(good, map, error)) << error;
    EXPECT_EQ(map.graph->node(map.start).getX(), 100);
    EXPECT_EQ(map.graph->node(map.start).getY(), 300);
    EXPECT_EQ(map.graph->node(map.end).getX(), 200);
    EXPECT_EQ(map.graph->node(map.end).getY(), 100);
    // A scenario on a wall, or for another map's size, changes nothing.
    const OpenedMaze before = map;
    for (const std::string& bad :
         {std::string("version 1\n0\tsmall.map\t5\t3\t2\t0\t0\t0\t1\n"),
          std::string("version 1\n0\tsmall.map\t6\t3\t0\t0\t1\t0\t1\n"), std::string("version 1\n")}) {
        error.clear();
        EXPECT_FALSE(openScenarioFile(write("bad.scen", bad), map, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(map.start, before.start);
        EXPECT_EQ(map.end, before.end);
    }
    // Only a map has scenarios.
    OpenedMaze picture = *readMazeFileFor(writePicture("p.png", 2, 1, "11"), 720).maze;
    EXPECT_FALSE(openScenarioFile(good, picture, error));
    EXPECT_NE(error.find("open its map first"), std::string::npos) << error;
}

TEST_F(MazeFileTest, WhatCannotBeOpenedIsAMessage) {
    struct Case {
        std::string path;
        std::string message;
    };
    const std::vector<Case> cases = {
        {(dir / "missing.map").string(), "no such file"},
        {dir.string(), "it is a directory"},
        {write("fake.png", "not a picture"), "cannot read the picture fake.png: it is not a PNG picture"},
        {write("short.map", "type octile\nheight 3\nwidth 5\nmap\n.....\n"), "short.map"},
        {write("rock.map", "type octile\nheight 1\nwidth 2\nmap\n@@\n"), "rock.map: no passable cell (. G S)"},
        {write("wide.map", "type octile\nheight 1\nwidth 720\nmap\n" + std::string(720, '.') + "\n"),
         "wide.map is 720 x 1 cells; this maze area holds at most 719 a side"},
        {writePicture("dark.png", 2, 2, "0000"), "dark.png: no light pixel"},
        {write("far.txt", "0 100 800 1\n"),
         "far.txt: its nodes lie from 100 to 800 pixels; this maze area is 0 to 719"},
        {write("broken.txt", "0 10 10 1 1\n"), "broken.txt:1: neighbour 1 is not a node"},
        {write("alone.scen", "version 1\n"), "alone.scen is a scenario file: open its map first"},
        // A chunk type holding a line break, quoted by the decoder's reason.
        {write("chunk.png", std::string("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x03\x00\x00\x00\x03\x08\x00\x00\x00\x00\x73\x43\xea\x63\x00\x00\x00\x12\x49\xfc\x0a\x98\x3b\x09\x00\x00\xf8\xcf\xc0\xf0\xff\x3f\x88\x60\x00\x00\x1d\xee\x04\xfc\x0a\x98\x3b\x09\x00\x00\x00\x00\x4e\x44\xae\x44\xae\x42\x60\x82", 75)), "cannot read the picture chunk.png: its pixels cannot be decoded ("},
        {write("two\nlines.map", "type octile\n"), "two\\nlines.map"},
    };
    for (const Case& c : cases) {
        const MazeFileReading r = readMazeFileFor(c.path, 720);
        EXPECT_FALSE(r.maze) << c.path;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << r.error << "\nexpected: " << c.message;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << "not one line: " << r.error;
    }
}

}  // namespace
