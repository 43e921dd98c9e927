// The explored set, the search replay and the generation replay as drawn:
// pixels read back on small mazes and checked against the searches' and the
// generators' own records.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/InsightDrawing.h"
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

class InsightTest : public AppTest {
protected:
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

    // The maze area as the frame draws it.
    void frame() {
        glClear(GL_COLOR_BUFFER_BIT);
        drawBackground(s);
        graphics.drawMazeArea(s, &insight);
    }
    void press(ReplayKind which, ReplayButton button) { insight.press(s, which, button); }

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
            EXPECT_EQ(centre, bytes(kSearchPathColor)) << "path over node " << i;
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
        press(ReplayKind::Search, ReplayButton::Step);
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
    press(ReplayKind::Search, ReplayButton::End);
    frame();
    const Frame end = Frame::read();
    const Rgb mid = end.atMaze((a.x + b.x) / 2, (a.y + b.y) / 2);
    EXPECT_NE(mid, beforeEnd);
    EXPECT_EQ(mid, bytes(kSearchPathColor)) << "no path over the explored corridor";
}

// WCAG 2.1: the relative luminance of an sRGB colour, and the contrast ratio of two.
double luminance(const Rgb& c) {
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
double contrast(const Rgb& a, const Rgb& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// At the end of a Dijkstra replay on a Grid Size 20 maze with loops, every
// colour the path crosses, as rendered (each expanded tint, the frontier, the
// corridor), is set off by 3:1 or more from the rendered line or from its
// rendered outline; and the line is as wide as the solution line at least.
TEST_F(InsightTest, SearchPathStandsOutOnEveryColourItCrosses) {
    s.gridSize = 20;
    s.updateDerivedMetrics();
    s.generatorType = KruskalModified;
    s.cycleBias = 0.5f;
    s.solverType = Dijkstra;
    s.seedText = "2027";
    ASSERT_TRUE(insight.generate(s));
    // The frontier's colour as drawn, a few steps in.
    std::vector<std::pair<Rgb, std::string>> crossed;
    for (int k = 0; k < 5; ++k)
        press(ReplayKind::Search, ReplayButton::Step);
    frame();
    ASSERT_FALSE(insight.searchShown()->frontier().empty());
    const Node& open = s.mazeGraph->node(insight.searchShown()->frontier().front());
    crossed.emplace_back(Frame::read().atMaze(open.getX(), open.getY()), "frontier");
    press(ReplayKind::Search, ReplayButton::End);
    frame();
    const Frame f = Frame::read();
    const SearchReplay* r = insight.searchShown();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->atEnd());
    ASSERT_GE(s.solutionPath.size(), 10u);

    // The line, across a straight run of the path: its colour at the centre,
    // its outline just beyond its width on either side.
    const int width = searchPathWidthPixels(s.lineWidth), border = searchPathBorderPixels(s.lineWidth);
    const int solutionWidth = static_cast<int>(std::lround(s.lineWidth * 0.33f));
    EXPECT_GE(width, solutionWidth);
    std::set<std::pair<int, int>> onPath;
    Rgb line{}, outline{};
    int lines = 0;
    for (std::size_t k = 1; k < s.solutionPath.size(); ++k) {
        const Point a = s.solutionPath[k - 1], b = s.solutionPath[k];
        if (a.y != b.y || std::abs(a.x - b.x) < 10) continue;  // horizontal runs only
        const int x = (a.x + b.x) / 2, y = a.y;
        line = f.atMaze(x, y);
        EXPECT_GE(columnRun(f, x + kPanelWidth, y, line), width) << "the line is narrower at " << x << "," << y;
        outline = f.atMaze(x, y - width / 2 - border);
        EXPECT_EQ(outline, f.atMaze(x, y + (width - 1) / 2 + border)) << "outline at " << x << "," << y;
        ++lines;
    }
    ASSERT_GE(lines, 3);
    for (const Point& p : s.solutionPath)
        onPath.insert({p.x, p.y});

    // The colours around it: every expanded node off the path, the frontier, a bare corridor.
    const Graph& g = *s.mazeGraph;
    for (int i = 1; i + 1 < g.getNodeCount(); ++i) {
        const int x = g.node(i).getX(), y = g.node(i).getY();
        if (onPath.count({x, y}) != 0) continue;
        const bool expanded = r->expandedAt()[static_cast<std::size_t>(i)] >= 0;
        const bool frontier = std::find(r->frontier().begin(), r->frontier().end(), i) != r->frontier().end();
        if (expanded || frontier)
            crossed.emplace_back(f.atMaze(x, y), frontier ? "frontier" : "expanded node " + std::to_string(i));
        // Beside a corridor the explored set covers, the corridor's edge shows.
        for (const int u : g.neighbors(i))
            if (g.node(u).getY() == y && f.atMaze((x + g.node(u).getX()) / 2, y + 4) == kWhitePx)
                crossed.emplace_back(kWhitePx, "corridor");
    }
    // The ramp ends at 45 % of the explored colour: the darkest tint is there.
    const Rgb darkest = bytes(exploredTint(s.exploredColor, r->stepCount() - 1, r->stepCount()));
    EXPECT_TRUE(std::any_of(crossed.begin(), crossed.end(), [&](const auto& c) { return near(c.first, darkest, 1); }));
    EXPECT_EQ(crossed.front().first, bytes(s.frontierColor));
    EXPECT_TRUE(std::any_of(crossed.begin(), crossed.end(), [&](const auto& c) { return c.second == "corridor"; }));
    double worst = 100.0;
    for (const auto& [colour, what] : crossed) {
        const double best = std::max(contrast(line, colour), contrast(outline, colour));
        worst = std::min(worst, best);
        EXPECT_GE(best, 3.0) << what << " " << colour << " against line " << line << " and outline " << outline;
    }
    std::printf("lowest contrast of the path or its outline to a colour it crosses: %.2f\n", worst);
}

TEST_F(InsightTest, ExploredLayerGrownStepByStepEqualsOneDrawnAtOnce) {
    generateSmall();
    for (int k = 0; k < 9; ++k) {
        press(ReplayKind::Search, ReplayButton::Step);
        frame();
    }
    const Frame grown = Frame::read();
    MazeInsight fresh;
    MazeGraphics freshGraphics;
    for (int k = 0; k < 9; ++k)
        fresh.press(s, ReplayKind::Search, ReplayButton::Step);
    glClear(GL_COLOR_BUFFER_BIT);
    drawBackground(s);
    freshGraphics.drawMazeArea(s, &fresh);
    const Frame atOnce = Frame::read();
    freshGraphics.release();
    EXPECT_EQ(grown.rgb, atOnce.rgb);

    // To the end, back to the start, then a new corridor colour: each
    // redraws the layer.
    const Graph& g = *s.mazeGraph;
    const SearchReplay whole = referenceSearch();
    int node = 1;
    while (whole.expandedAt()[static_cast<std::size_t>(node)] < 9)
        ++node;
    const int x = g.node(node).getX(), y = g.node(node).getY();
    press(ReplayKind::Search, ReplayButton::End);
    frame();
    EXPECT_NE(Frame::read().atMaze(x, y), kWhitePx) << "node " << node << " is expanded by the end";
    press(ReplayKind::Search, ReplayButton::Play);
    press(ReplayKind::Search, ReplayButton::Pause);
    frame();
    ASSERT_EQ(insight.searchShown()->step(), 0);
    EXPECT_EQ(Frame::read().atMaze(x, y), kWhitePx) << "node " << node << " is not expanded at step 0";
    s.mazePathsColor = {0.0f, 1.0f, 1.0f, 1.0f};
    frame();
    EXPECT_EQ(Frame::read().atMaze(x, y), (Rgb{0, 255, 255}));
}

// What was searched and how it is drawn are apart: the colours redraw the
// recorded search, while another solver searches again.
TEST_F(InsightTest, AColourChangeRedrawsWithoutSearchingAgain) {
    generateSmall();
    s.showExplored = true;
    for (int k = 0; k < 5; ++k)
        press(ReplayKind::Search, ReplayButton::Step);
    frame();
    const int recorded = insight.searchesRecorded();
    ASSERT_GE(recorded, 1);
    const SearchReplay whole = referenceSearch();
    const Graph& g = *s.mazeGraph;
    const SearchReplay* r = insight.searchShown();
    ASSERT_NE(r, nullptr);
    // An expanded node off the path, which the end of the replay draws over it.
    const std::set<int> onPath = pathNodes();
    int expandedNode = -1, frontierNode = -1;
    for (int i = 1; i < 35; ++i) {
        const bool onFrontier = std::find(r->frontier().begin(), r->frontier().end(), i) != r->frontier().end();
        if (onFrontier && frontierNode < 0) frontierNode = i;
        if (!onFrontier && onPath.count(i) == 0 && r->expandedAt()[static_cast<std::size_t>(i)] >= 0 &&
            expandedNode < 0)
            expandedNode = i;
    }
    ASSERT_GE(expandedNode, 0);
    ASSERT_GE(frontierNode, 0);
    const auto at = [&](const Frame& f, int node) { return f.atMaze(g.node(node).getX(), g.node(node).getY()); };
    const int expandedStep = r->expandedAt()[static_cast<std::size_t>(expandedNode)];

    s.exploredColor = {0.0f, 0.5f, 1.0f, 1.0f};
    s.frontierColor = {1.0f, 1.0f, 0.0f, 1.0f};
    s.mazePathsColor = {0.8f, 0.8f, 0.8f, 1.0f};
    frame();
    Frame f = Frame::read();
    EXPECT_TRUE(near(at(f, expandedNode), bytes(exploredTint(s.exploredColor, expandedStep, whole.stepCount())), 1))
        << at(f, expandedNode);
    EXPECT_EQ(at(f, frontierNode), bytes(s.frontierColor));
    EXPECT_EQ(insight.searchesRecorded(), recorded) << "a colour change searched again";

    // The whole explored set in another colour, the replay gone: still the same record.
    press(ReplayKind::Search, ReplayButton::End);
    s.exploredColor = {1.0f, 0.0f, 0.0f, 1.0f};
    frame();
    f = Frame::read();
    EXPECT_TRUE(near(at(f, expandedNode), bytes(exploredTint(s.exploredColor, expandedStep, whole.stepCount())), 1));
    EXPECT_EQ(insight.searchesRecorded(), recorded);

    // Another search is recorded anew.
    s.solverType = Dijkstra;
    updateSolutions(s);
    frame();
    EXPECT_EQ(insight.searchesRecorded(), recorded + 1);
}

TEST_F(InsightTest, DepthFirstReplayMarksTheStackAndTheCurrentCell) {
    generateSmall(DepthFirstSearch);
    for (int k = 0; k < 6; ++k)
        press(ReplayKind::Generation, ReplayButton::Step);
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

// Recursive division closes corridors: its replay starts from the open grid
// and shows, at every step, exactly the corridors not yet walled off.
TEST_F(InsightTest, RecursiveDivisionReplayClosesTheOpenGridWallByWall) {
    generateSmall(RecursiveDivision);
    const Graph& g = *s.mazeGraph;
    const auto corridorsShown = [&](int steps) {
        press(ReplayKind::Generation, ReplayButton::Step);
        for (int k = 1; k < steps; ++k)
            press(ReplayKind::Generation, ReplayButton::Step);
        frame();
        const Frame f = Frame::read();
        const GenerationReplay* r = insight.generationShown(s);
        EXPECT_NE(r, nullptr);
        if (!r) return -1;
        const auto soFar = r->graphSoFar();
        int open = 0;
        for (int a = 0; a < 36; ++a) {
            for (const int b : {a + 1, a + 6}) {
                if (b >= 36 || (b == a + 1 && a % 6 == 5)) continue;
                const int x = (g.node(a).getX() + g.node(b).getX()) / 2;
                const int y = (g.node(a).getY() + g.node(b).getY()) / 2;
                const bool shown = soFar->hasEdge(a, b);
                open += shown;
                EXPECT_EQ(f.atMaze(x, y), shown ? kWhitePx : kBackgroundPx)
                    << a << "-" << b << " at step " << r->step();
            }
        }
        return open;
    };
    // The grid's 60 corridors less the one wall of step 1, then of steps 1 to 4.
    EXPECT_EQ(corridorsShown(1), 59);
    EXPECT_EQ(corridorsShown(3), 56);
    press(ReplayKind::Generation, ReplayButton::End);
    EXPECT_EQ(insight.generationShown(s), nullptr);
}

TEST_F(InsightTest, GenerationReplayEndsOnTheFinishedPicture) {
    s.showSolution = true;
    s.seedText = "99";
    ASSERT_TRUE(insight.generate(s));
    frame();
    const Frame finished = Frame::read();
    press(ReplayKind::Generation, ReplayButton::Play);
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

// With cost Terrain the ground lies under a generation replay and under the
// explored set; leaving Terrain takes it away from under the explored set.
TEST_F(InsightTest, TerrainGroundLiesUnderTheReplays) {
    s.costType = Terrain;
    generateSmall();
    const Graph& g = *s.mazeGraph;
    const TintColours colours = terrainTintColours(s.backgroundColor);
    // Inside a node's square (50 px each way), off its corridors and joint
    // (25 px) and its overlay square (15 px).
    const auto ground = [&g](const Frame& f, int i) { return f.atMaze(g.node(i).getX() + 40, g.node(i).getY() + 40); };
    const auto expectGround = [&](const Frame& f, const char* what) {
        for (int i = 0; i < g.getNodeCount(); ++i) {
            const Rgb want = bytes(terrainGround(colours, s.terrainWeights[static_cast<std::size_t>(i)]));
            EXPECT_TRUE(near(ground(f, i), want, 1)) << what << ": node " << i << " " << ground(f, i) << " " << want;
        }
    };
    press(ReplayKind::Generation, ReplayButton::Step);
    press(ReplayKind::Generation, ReplayButton::Step);
    frame();
    ASSERT_NE(insight.generationShown(s), nullptr);
    expectGround(Frame::read(), "generation replay");

    now += 60'000'000'000;
    press(ReplayKind::Generation, ReplayButton::End);
    s.showExplored = true;
    frame();
    ASSERT_EQ(insight.generationShown(s), nullptr);
    const Frame explored = Frame::read();
    expectGround(explored, "explored set");

    s.costType = Steps;
    frame();
    const Frame plain = Frame::read();
    for (int i = 0; i < g.getNodeCount(); ++i)
        EXPECT_EQ(ground(plain, i), bytes(s.backgroundColor)) << "node " << i;
}

TEST_F(InsightTest, PlayingReplaysCreatesNoGlObjects) {
    s.gridSize = 10;
    s.updateDerivedMetrics();
    s.generatorType = DepthFirstSearch;
    ASSERT_TRUE(insight.generate(s));
    s.replaySpeed = 10000.0f;
    press(ReplayKind::Generation, ReplayButton::Play);
    press(ReplayKind::Search, ReplayButton::Play);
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
    EXPECT_TRUE(insight.playing(ReplayKind::Generation));
    EXPECT_EQ(liveBuffers(64).size(), buffers);
    EXPECT_EQ(liveVertexArrays(64).size(), arrays);
}

}  // namespace
}  // namespace gltest
