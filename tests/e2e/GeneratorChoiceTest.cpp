// The generators that need the orthogonal grid are greyed out in the
// Generator combo on the other layouts: picking one there changes nothing,
// while the same entry is taken on the orthogonal grid and a generator that
// takes every layout stays selectable on the hexagonal one.
#include <gtest/gtest.h>

#include "MazeFixture.h"

namespace e2e {
namespace {

// Entries of the panel's lists, in catalogue order.
constexpr int kOrthogonal = 0;
constexpr int kHexagonal = 1;
constexpr int kWilson = 3;
constexpr int kEller = 7;
constexpr int kCircle = 1;

using K = WidgetKind;
const std::vector<WidgetKind> kKruskalSettings = {K::Combo, K::Slider, K::Slider, K::Slider, K::Slider};
// Any other generator but the growing tree: the combo and Dead Ends Removed.
const std::vector<WidgetKind> kPlainSettings = {K::Combo, K::Slider};

class GeneratorChoiceTest : public MazeFixture {
protected:
    std::vector<WidgetKind> generatorSettings() { return panel(shot())[2].kinds(); }
    void chooseLayout(int layout) { chooseComboItem(session, panel(shot())[1].widgets[1], layout); }
    void chooseGenerator(int generator) { chooseComboItem(session, panel(shot())[2].widgets[0], generator); }
    void chooseShape(int shape) { chooseComboItem(session, panel(shot())[1].widgets[3], shape); }
};

TEST_F(GeneratorChoiceTest, EllersIsNotSelectableOnTheHexagonalGrid) {
    ASSERT_EQ(describe({generatorSettings()}), describe({kKruskalSettings}));
    chooseLayout(kHexagonal);
    chooseGenerator(kEller);
    // A greyed entry does not close the list; Escape does, choosing nothing.
    session.key("Escape");
    EXPECT_EQ(describe({generatorSettings()}), describe({kKruskalSettings})) << "Eller's was taken on hexagonal";

    chooseLayout(kOrthogonal);
    chooseGenerator(kEller);
    EXPECT_EQ(describe({generatorSettings()}), describe({kPlainSettings})) << "Eller's not taken on orthogonal";

    // Back on hexagonal Eller's gives way to Kruskal's; Wilson's can be picked.
    chooseLayout(kHexagonal);
    EXPECT_EQ(describe({generatorSettings()}), describe({kKruskalSettings}));
    chooseGenerator(kWilson);
    EXPECT_EQ(describe({generatorSettings()}), describe({kPlainSettings})) << "Wilson's not taken on hexagonal";
}

// A circle cut from the default grid: Generate draws corridors only inside
// it (the maze area's corners stay background), and Eller's, which walks
// the whole orthogonal grid, cannot be picked until the shape is the Square.
TEST_F(GeneratorChoiceTest, ACircleKeepsTheMazeInsideItAndGreysOutTheRowWalkers) {
    chooseShape(kCircle);
    press(Control::Generate, shot());
    const Image window = shot("circle");
    const int x0 = panelWidth();
    // The circle's nodes lie within 350 px of the centre; a corner square of
    // 80 px lies more than a corridor's half width outside that.
    for (const auto& [x, y] : {std::pair{x0, 0}, std::pair{x0 + 640, 0}, std::pair{x0, 640}, std::pair{x0 + 640, 640}})
        EXPECT_EQ(window.countColor(x, y, 80, 80, palette::corridor), 0)
            << "corridor in the corner at " << x - x0 << "," << y;
    EXPECT_GT(window.countColor(x0 + 210, 210, 300, 300, palette::corridor), 300 * 300 / 5) << "no maze in the middle";

    chooseGenerator(kEller);
    session.key("Escape");
    EXPECT_EQ(describe({generatorSettings()}), describe({kKruskalSettings})) << "Eller's was taken on a circle";
    chooseShape(0);
    chooseGenerator(kEller);
    EXPECT_EQ(describe({generatorSettings()}), describe({kPlainSettings})) << "Eller's not taken on the Square";
}

}  // namespace
}  // namespace e2e
