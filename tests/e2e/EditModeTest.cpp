// Edit mode in the shipped program: ticking Edit, a click between two nodes
// opens or closes the corridor on screen, a drag is one step that Ctrl+Z
// takes back, Ctrl+Shift+Z and Ctrl+Y redo, and the pointer no longer walks
// the player; the Start & End tool moves the end marker.
#include <gtest/gtest.h>

#include "MazeFixture.h"

namespace e2e {
namespace {

constexpr GridLayout kGrid{13, 50, 560};

class EditModeTest : public MazeFixture {
protected:
    GridMaze read(const std::string& name) { return readGridMaze(shot(name), kGrid); }
    std::pair<int, int> middle(int a, int b) const {
        return {(kGrid.nodeX(a) + kGrid.nodeX(b)) / 2, (kGrid.nodeY(a) + kGrid.nodeY(b)) / 2};
    }
    // The grid pairs whose corridor differs between the two mazes.
    std::vector<std::pair<int, int>> differences(const GridMaze& a, const GridMaze& b) const {
        std::vector<std::pair<int, int>> out;
        for (int n = 0; n < kGrid.nodeCount(); ++n)
            for (const int m : kGrid.gridNeighbors(n))
                if (n < m && a.joined(n, m) != b.joined(n, m)) out.emplace_back(n, m);
        return out;
    }

    // Generates, ticks Edit beside Clear and returns the Clear button's box.
    Rect generateAndEdit(GridMaze* generated = nullptr) {
        press(Control::Generate, shot());
        const Image generatedShot = shot("generated");
        if (generated) *generated = readGridMaze(generatedShot, kGrid);
        const auto sections = panel(generatedShot);
        if (sections.empty() || sections.back().widgets.size() < 3) {
            ADD_FAILURE() << "no Controls section with Generate, Reset and Clear";
            return {};
        }
        // The Edit checkbox one item spacing (8 px) right of Clear: its
        // frame, as dark as a field's, starts there.
        const Rect clear = sections.back().widgets[2].box;
        const int boxX = clear.x + clear.width + 8;
        EXPECT_EQ(generatedShot.at(boxX + 4, clear.centerY()), palette::frame) << "no Edit checkbox beside Clear";
        session.hoverThenClick(boxX + clear.height / 2, clear.centerY());
        EXPECT_GT(shot("edit-on").countColor(boxX, clear.y, clear.height, clear.height, palette::checkMark), 10)
            << "Edit is not ticked";
        return clear;
    }
};

TEST_F(EditModeTest, ClicksAndADragEditTheMazeAndTheKeysUndoAndRedo) {
    GridMaze generated;
    generateAndEdit(&generated);
    ASSERT_EQ(generated.unclearCount, 0);

    // A click between nodes 14 and 15 toggles that corridor, and only it.
    const auto [mx, my] = middle(14, 15);
    session.hoverThenClick(mx, my);
    const GridMaze clicked = read("clicked");
    EXPECT_EQ(differences(generated, clicked), (std::vector<std::pair<int, int>>{{14, 15}}));

    session.key("ctrl+z");
    EXPECT_TRUE(differences(generated, read("undone")).empty());
    session.key("ctrl+shift+z");
    EXPECT_EQ(differences(generated, read("redone")), (std::vector<std::pair<int, int>>{{14, 15}}));
    session.key("ctrl+z");
    session.key("ctrl+y");
    EXPECT_EQ(differences(generated, read("redone-y")), (std::vector<std::pair<int, int>>{{14, 15}}));

    // A drag down the column of nodes 52..55 toggles its three corridors in one step.
    const auto [dx, dy] = middle(52, 53);
    std::vector<std::pair<int, int>> way;
    for (int y = dy - 10; y <= dy + 100; y += 10)
        way.emplace_back(dx, y);
    session.drag(way, Millis(50));
    const GridMaze dragged = read("dragged");
    EXPECT_EQ(differences(generated, dragged),
              (std::vector<std::pair<int, int>>{{14, 15}, {52, 53}, {53, 54}, {54, 55}}));
    // The player stayed on the start while the pointer crossed the maze.
    const auto player = centroidOf(shot(), 560, 0, 720, 720, palette::player);
    ASSERT_TRUE(player);
    EXPECT_EQ(kGrid.nearestNode(player->first, player->second), 0);

    session.key("ctrl+z");
    EXPECT_EQ(differences(generated, read("drag-undone")), (std::vector<std::pair<int, int>>{{14, 15}}));
}

TEST_F(EditModeTest, TheEndMarkerDraggedToTheMiddleMovesAndCtrlZBringsItBack) {
    const Rect clear = generateAndEdit();
    // The Tool combo on the row below Clear; its list opens upwards, one item
    // a text line (17 px) high, "Start & End" the second of four.
    const int toolRow = clear.centerY() + clear.height + 4;
    session.hoverThenClick(clear.x + 30, toolRow);
    shot("tool-list");
    session.hoverThenClick(clear.x + 30, toolRow - 58);

    // Node 168 (the end, bottom right) dragged onto node 84 in the middle.
    std::vector<std::pair<int, int>> way;
    for (int k = 0; k <= 10; ++k)
        way.emplace_back(kGrid.nodeX(168) + (kGrid.nodeX(84) - kGrid.nodeX(168)) * k / 10,
                         kGrid.nodeY(168) + (kGrid.nodeY(84) - kGrid.nodeY(168)) * k / 10);
    session.drag(way, Millis(40));
    const Image moved = shot("end-moved");
    EXPECT_GT(countNear(moved, kGrid.nodeX(84), kGrid.nodeY(84), 10, palette::marker), 100)
        << "no end marker in the middle";
    EXPECT_EQ(countNear(moved, kGrid.nodeX(168), kGrid.nodeY(168), 10, palette::marker), 0) << "the end stayed";
    session.key("ctrl+z");
    const Image back = shot("end-back");
    EXPECT_GT(countNear(back, kGrid.nodeX(168), kGrid.nodeY(168), 10, palette::marker), 100) << "undo left the end";
}

}  // namespace
}  // namespace e2e
