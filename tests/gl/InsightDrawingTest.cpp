// The explored set, the search replay and the generation replay as drawn:
// pixels read back on small mazes and checked against the searches' and the
// generators' own records.
#include <cmath>
#include <set>
#include <vector>

#include "AppFixture.h"
#include "app/MazeInsight.h"
#include "maze/MazeRecipe.h"
#include "render/StepOverlay.h"
#include "solving/Search.h"
#include "solving/SearchReplay.h"

namespace gltest {
namespace {

Rgb bytes(const ColorRGBA& c) {
    return {static_cast<int>(std::lround(c.r * 255.0f)), static_cast<int>(std::lround(c.g * 255.0f)),
            static_cast<int>(std::lround(c.b * 255.0f))};
}

// Half of `over` on `under`, as the blended solution line lands.
Rgb half(const ColorRGBA& over, const Rgb& under) {
    const Rgb o = bytes(over);
    return {(o.r + under.r) / 2, (o.g + under.g) / 2, (o.b + under.b) / 2};
}

class InsightTest : public AppTest {
protected:
    void TearDown() override {
        insight.release();
        AppTest::TearDown();
    }

    // A 6 x 6 maze (Grid Size 100: 50-px corridors, 30-px overlay) with loops,
    // solved by breadth-first search.
    void generateSmall(GeneratorType generator = KruskalModified) {
        s.gridSize = 100;
        s.updateDerivedMetrics();
        s.generatorType = generator;
        s.cycleBias = 0.4f;
        s.solverType = BreadthFirstSearch;
        s.seedText = "4242";
        ASSERT_TRUE(insight.generate(s));
        ASSERT_EQ(s.mazeGraph->getNodeCount(), 36);
    }

    void frame() {
        glClear(GL_COLOR_BUFFER_BIT);
        drawBackground(s);
        if (s.mazeGenerated) insight.drawMazeArea(s);
    }

    // The search the window runs from the start, replayed to its end.
    SearchReplay referenceSearch() { return referenceSearch(s.mazeGraph); }
    SearchReplay referenceSearch(const std::shared_ptr<Graph>& graph) {
        const Graph& g = *graph;
        SearchRecorder recorder;
        const int last = g.getNodeCount() - 1;
        const Point start{g.node(0).getX(), g.node(0).getY()};
        const Point end{g.node(last).getX(), g.node(last).getY()};
        auto path = solveBreadthFirstSearch(graph, start, end, s.windowWidth, recorder);
        SearchReplay r(g.getNodeCount(), recorder.events(), path);
        r.toEnd();
        return r;
    }

    std::set<int> pathNodes() const {
        std::set<int> nodes;
        for (const Point& p : s.solutionPath)
            nodes.insert(s.mazeGraph->findNearestNode(p.x, p.y, s.windowWidth));
        return nodes;
    }

    MazeInsight insight;
};

TEST_F(InsightTest, ExploredTintLiesOverTheCorridorsAndUnderThePath) {
    generateSmall();
    s.showSolution = true;
    s.showExplored = true;
    frame();
    const Frame f = Frame::read();
    const SearchReplay r = referenceSearch();
    const std::set<int> onPath = pathNodes();
    const Graph& g = *s.mazeGraph;
    int explored = 0, pathChecked = 0, unexplored = 0;
    // The start and the end carry their markers.
    for (int i = 1; i < 35; ++i) {
        const int x = g.node(i).getX(), y = g.node(i).getY();
        const int step = r.expandedAt()[static_cast<std::size_t>(i)];
        const Rgb centre = f.atMaze(x, y);
        if (step < 0) {
            EXPECT_EQ(centre, kWhitePx) << "node " << i << " was not expanded";
            ++unexplored;
            continue;
        }
        const Rgb tint = bytes(exploredTint(s.exploredColor, step, r.stepCount()));
        if (onPath.count(i) != 0) {
            EXPECT_TRUE(near(centre, half(s.solutionColor, tint), 2)) << "path over node " << i << ": " << centre;
            ++pathChecked;
        } else {
            EXPECT_TRUE(near(centre, tint, 1)) << "node " << i << " step " << step << ": " << centre;
            ++explored;
        }
        // Inside the joint disc, outside the 30-px square: still the corridor.
        EXPECT_EQ(f.atMaze(x + 16, y + 16), kWhitePx) << "tint beyond its square at node " << i;
    }
    EXPECT_GE(explored, 3);
    EXPECT_GE(pathChecked, 3);
    EXPECT_GE(unexplored, 1) << "pick a seed where the search stops before the whole maze";
    // Walls stay background.
    EXPECT_EQ(f.atMaze(5, 5), kBackgroundPx);
}

TEST_F(InsightTest, ExploredSetFollowsEveryGeneration) {
    s.mazeType = Dynamic;
    s.gridSize = 100;
    s.updateDerivedMetrics();
    s.solverType = BreadthFirstSearch;
    s.rulestring = "B3/S12345";
    s.showExplored = true;
    s.seedText = "5";
    ASSERT_TRUE(insight.generate(s));
    int checked = 0;
    for (int generation = 0; generation < 4; ++generation) {
        frame();
        const Frame f = Frame::read();
        const std::shared_ptr<Graph> g = s.automaton->getGraph();
        const SearchReplay r = referenceSearch(g);
        const int last = g->getNodeCount() - 1;
        for (int i = 1; i < last; ++i) {
            const int x = g->node(i).getX(), y = g->node(i).getY();
            const int step = r.expandedAt()[static_cast<std::size_t>(i)];
            if (step < 0 || (x == s.player->getX() && y == s.player->getY())) continue;
            EXPECT_TRUE(near(f.atMaze(x, y), bytes(exploredTint(s.exploredColor, step, r.stepCount())), 1))
                << "generation " << generation << " node " << i;
            ++checked;
        }
        advanceEvolution(s);
    }
    EXPECT_GE(checked, 8);
}

// Same live cells and the same corridors in the same list order.
bool sameGeneration(const Graph& a, const Graph& b) {
    if (a.getNodeCount() != b.getNodeCount()) return false;
    for (int i = 0; i < a.getNodeCount(); ++i)
        if (a.node(i).isAlive() != b.node(i).isAlive() || !(a.neighbors(i) == b.neighbors(i))) return false;
    return true;
}

// The Replay section's Step on a dynamic maze, checked against an automaton
// made apart from the window from the same recipe and seed.
TEST_F(InsightTest, StepMovesADynamicMazeOnByExactlyOneGeneration) {
    s.mazeType = Dynamic;
    s.gridSize = 100;
    s.updateDerivedMetrics();
    s.solverType = BreadthFirstSearch;
    s.rulestring = "B3/S12345";
    s.showExplored = true;
    s.seedText = "5";
    ASSERT_TRUE(insight.generate(s));
    const BuiltMaze reference = buildMaze(mazeRecipeOf(s), 5u);
    ASSERT_TRUE(sameGeneration(*s.automaton->getGraph(), *reference.automaton->getGraph()));
    s.evolutionPaused = true;
    frame();

    // What the window should show once `reference` is on the same generation:
    // the solution and the explored set of that generation, its dead cells bare.
    int generationsDiffering = 0;
    const auto expectShowsReference = [&](const char* when) {
        SCOPED_TRACE(when);
        const std::shared_ptr<Graph> g = reference.automaton->getGraph();
        ASSERT_TRUE(sameGeneration(*s.automaton->getGraph(), *g));
        const SearchReplay r = referenceSearch(g);
        const std::vector<Point> path = r.path();
        EXPECT_EQ(s.solutionPath, path);
        frame();
        const Frame f = Frame::read();
        const int last = g->getNodeCount() - 1;
        int expanded = 0, dead = 0;
        for (int i = 1; i < last; ++i) {
            const int x = g->node(i).getX(), y = g->node(i).getY();
            if (x == s.player->getX() && y == s.player->getY()) continue;
            const int step = r.expandedAt()[static_cast<std::size_t>(i)];
            if (!g->node(i).isAlive()) {
                EXPECT_EQ(f.atMaze(x, y), kBackgroundPx) << "dead cell " << i;
                ++dead;
            } else if (step >= 0) {
                EXPECT_TRUE(near(f.atMaze(x, y), bytes(exploredTint(s.exploredColor, step, r.stepCount())), 1))
                    << "expanded cell " << i;
                ++expanded;
            }
        }
        EXPECT_GE(expanded, 3);
        EXPECT_GE(dead, 3);
    };

    // Paused: however long the pause, only Step moves the maze, one
    // generation per press.
    ASSERT_TRUE(insight.canStepEvolution(s));
    for (int press = 0; press < 3; ++press) {
        now += 10'000'000'000;
        EXPECT_FALSE(checkEvolutionTimer(s));
        const std::shared_ptr<Graph> before = s.automaton->getGraph();
        insight.stepEvolution(s);
        reference.automaton->evolve();
        EXPECT_FALSE(checkEvolutionTimer(s));
        generationsDiffering += sameGeneration(*before, *s.automaton->getGraph()) ? 0 : 1;
        expectShowsReference("paused");
    }
    EXPECT_GE(generationsDiffering, 2) << "pick a rule and seed whose maze changes";

    // Running, with a timed step already due: Step takes that generation and
    // restarts the clock, so the frame's timed check adds none; the next
    // timed step comes one interval later.
    s.evolutionPaused = false;
    now += 10'000'000'000;
    insight.stepEvolution(s);
    reference.automaton->evolve();
    EXPECT_FALSE(checkEvolutionTimer(s));
    expectShowsReference("running, stepped");
    now += 10'000'000'000;
    EXPECT_TRUE(checkEvolutionTimer(s));
    reference.automaton->evolve();
    expectShowsReference("running, timed step after the step");

    // A cleared or static maze has no Step.
    s.mazeType = Static;
    EXPECT_FALSE(insight.canStepEvolution(s));
    insight.stepEvolution(s);
    s.mazeType = Dynamic;
    s.mazeGenerated = false;
    EXPECT_FALSE(insight.canStepEvolution(s));
    insight.stepEvolution(s);
    EXPECT_TRUE(sameGeneration(*s.automaton->getGraph(), *reference.automaton->getGraph()));
}

TEST_F(InsightTest, SearchReplayShowsExpandedNodesAndFrontierThenThePath) {
    generateSmall();
    for (int k = 0; k < 4; ++k)
        insight.stepSearch(s);
    frame();
    const Frame f = Frame::read();
    const SearchReplay* r = insight.searchShown();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->step(), 4);
    const SearchReplay whole = referenceSearch();
    const std::set<int> frontier(r->frontier().begin(), r->frontier().end());
    ASSERT_FALSE(frontier.empty());
    const Graph& g = *s.mazeGraph;
    for (int i = 1; i < 35; ++i) {
        const int step = r->expandedAt()[static_cast<std::size_t>(i)];
        const Rgb centre = f.atMaze(g.node(i).getX(), g.node(i).getY());
        if (frontier.count(i) != 0)
            EXPECT_EQ(centre, bytes(s.frontierColor)) << "frontier node " << i;
        else if (step >= 0)
            EXPECT_TRUE(near(centre, bytes(exploredTint(s.exploredColor, step, whole.stepCount())), 1))
                << "expanded node " << i << ": " << centre;
        else
            EXPECT_EQ(centre, kWhitePx) << "node " << i;
    }

    // At the end the path shows although Show Solution is off.
    const Point a = s.solutionPath[s.solutionPath.size() / 2];
    const Point b = s.solutionPath[s.solutionPath.size() / 2 + 1];
    const Rgb beforeEnd = f.atMaze((a.x + b.x) / 2, (a.y + b.y) / 2);
    insight.endSearch(s);
    frame();
    const Frame end = Frame::read();
    const Rgb mid = end.atMaze((a.x + b.x) / 2, (a.y + b.y) / 2);
    EXPECT_NE(mid, beforeEnd);
    // Half the solution's blue over the blue-free tint.
    EXPECT_NEAR(mid.b, bytes(s.solutionColor).b / 2, 2) << "no path over the explored corridor: " << mid;
}

TEST_F(InsightTest, ExploredLayerGrownStepByStepEqualsOneDrawnAtOnce) {
    generateSmall();
    for (int k = 0; k < 9; ++k) {
        insight.stepSearch(s);
        frame();
    }
    const Frame grown = Frame::read();
    MazeInsight fresh;
    for (int k = 0; k < 9; ++k)
        fresh.stepSearch(s);
    glClear(GL_COLOR_BUFFER_BIT);
    drawBackground(s);
    fresh.drawMazeArea(s);
    const Frame atOnce = Frame::read();
    fresh.release();
    EXPECT_EQ(grown.rgb, atOnce.rgb);

    // To the end, back to the start, then a new corridor colour: each
    // redraws the layer.
    const Graph& g = *s.mazeGraph;
    const SearchReplay whole = referenceSearch();
    int node = 1;
    while (whole.expandedAt()[static_cast<std::size_t>(node)] < 9)
        ++node;
    const int x = g.node(node).getX(), y = g.node(node).getY();
    insight.endSearch(s);
    frame();
    EXPECT_NE(Frame::read().atMaze(x, y), kWhitePx) << "node " << node << " is expanded by the end";
    insight.playSearch(s);
    insight.pauseSearch();
    frame();
    ASSERT_EQ(insight.searchShown()->step(), 0);
    EXPECT_EQ(Frame::read().atMaze(x, y), kWhitePx) << "node " << node << " is not expanded at step 0";
    s.mazePathsColor = {0.0f, 1.0f, 1.0f, 1.0f};
    rebuildMazeMesh(s);
    frame();
    EXPECT_EQ(Frame::read().atMaze(x, y), (Rgb{0, 255, 255}));
}

TEST_F(InsightTest, DepthFirstReplayMarksTheStackAndTheCurrentCell) {
    generateSmall(DepthFirstSearch);
    for (int k = 0; k < 6; ++k)
        insight.stepGeneration(s);
    frame();
    const Frame f = Frame::read();
    const GenerationReplay* r = insight.generationShown(s);
    ASSERT_NE(r, nullptr);
    const Graph& g = *s.mazeGraph;
    const std::set<int> stack(r->stack().begin(), r->stack().end());
    ASSERT_GE(stack.size(), 2u);
    for (int i = 0; i < 36; ++i) {
        const Rgb centre = f.atMaze(g.node(i).getX(), g.node(i).getY());
        if (i == r->currentCell())
            EXPECT_EQ(centre, bytes(s.exploredColor)) << "current cell " << i;
        else if (stack.count(i) != 0)
            EXPECT_EQ(centre, bytes(s.frontierColor)) << "stack cell " << i;
        else if (r->visited()[static_cast<std::size_t>(i)] != 0)
            EXPECT_EQ(centre, kWhitePx) << "visited cell " << i;
        else
            EXPECT_EQ(centre, kBackgroundPx) << "cell " << i << " not reached yet";
    }
}

TEST_F(InsightTest, GenerationReplayEndsOnTheFinishedPicture) {
    s.showSolution = true;
    s.seedText = "99";
    ASSERT_TRUE(insight.generate(s));
    frame();
    const Frame finished = Frame::read();
    insight.playGeneration(s);
    now += 50'000'000;  // 5 steps at 100 per second
    frame();
    const Frame midway = Frame::read();
    EXPECT_NE(midway.rgb, finished.rgb);
    ASSERT_NE(insight.generationShown(s), nullptr);
    EXPECT_EQ(insight.generationShown(s)->step(), 5);
    now += 60'000'000'000;
    frame();
    EXPECT_EQ(insight.generationShown(s), nullptr);
    EXPECT_EQ(Frame::read().rgb, finished.rgb);
}

TEST_F(InsightTest, PlayingReplaysCreatesNoGlObjects) {
    s.gridSize = 10;
    s.updateDerivedMetrics();
    s.generatorType = DepthFirstSearch;
    ASSERT_TRUE(insight.generate(s));
    s.replaySpeed = 10000.0f;
    insight.playGeneration(s);
    insight.playSearch(s);
    for (int k = 0; k < 3; ++k) {
        now += 1'000'000;
        frame();
    }
    const auto buffers = liveBuffers(64).size();
    const auto arrays = liveVertexArrays(64).size();
    for (int k = 0; k < 200; ++k) {
        now += 1'000'000;  // 10 steps of each replay per frame
        frame();
    }
    EXPECT_TRUE(insight.generationPlayingNow());
    EXPECT_EQ(liveBuffers(64).size(), buffers);
    EXPECT_EQ(liveVertexArrays(64).size(), arrays);
}

}  // namespace
}  // namespace gltest
