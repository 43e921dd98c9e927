// The panel and the Statistics window as the GUI lays them out, on a GUI
// context without a back-end whose frames build the program's own windows
// over a real maze: what ImGui recorded of its items (their right edges, the
// tables' columns, the combo lists' scrolling) and where the keyboard cursor
// goes under Tab.
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/Gui.h"
#include "app/GuiKeyboard.h"
#include "app/MazeInsight.h"

namespace gltest {
namespace {

class PanelLayoutTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(kWidth, kHeight);
        io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
        const std::pair<ImGuiKey, int> keyMap[] = {
            {ImGuiKey_Tab, GLFW_KEY_TAB},
            {ImGuiKey_LeftArrow, GLFW_KEY_LEFT},
            {ImGuiKey_RightArrow, GLFW_KEY_RIGHT},
            {ImGuiKey_UpArrow, GLFW_KEY_UP},
            {ImGuiKey_DownArrow, GLFW_KEY_DOWN},
            {ImGuiKey_Space, GLFW_KEY_SPACE},
            {ImGuiKey_Enter, GLFW_KEY_ENTER},
            {ImGuiKey_Escape, GLFW_KEY_ESCAPE},
            {ImGuiKey_Backspace, GLFW_KEY_BACKSPACE},
        };
        for (const auto& [imguiKey, glfwKey] : keyMap)
            io.KeyMap[imguiKey] = glfwKey;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        applyGuiStyle(0);
        ctx.insight = &insight;
    }
    void TearDown() override {
        prepareGuiKeyboard();  // drops what a test left recorded
        ImGui::DestroyContext();
        AppTest::TearDown();
    }

    // One frame of the GUI as the frame loop builds it.
    void frame() {
        prepareGuiKeyboard();
        ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        moveGuiKeyboardCursor();
        insight.advance(s);
        buildControlPanel(s, ctx);
        buildStatisticsWindow(s, insight, ctx.statistics);
        ImGui::Render();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }

    static ImGuiWindow* window(const char* name) { return ImGui::FindWindowByName(name); }
    static ImGuiID idIn(const char* windowName, const char* label) { return window(windowName)->GetID(label); }

    // Opens a tree-node section of the panel as a click on its header would.
    void openSection(const char* title) {
        ImGuiWindow* panel = window("Configuration");
        panel->DC.StateStorage->SetInt(panel->GetID(title), 1);
    }

    void generate() {
        s.generatorType = KruskalModified;
        s.cycleBias = 0.3f;
        s.seedText = "31";
        ASSERT_TRUE(insight.generate(s));
        frames(2);
    }

    ImGuiID navId() const { return ImGui::GetCurrentContext()->NavId; }
    void tab(int mods = 0) {
        routeKeyEvent(GLFW_KEY_TAB, GLFW_PRESS, mods);
        routeKeyEvent(GLFW_KEY_TAB, GLFW_RELEASE, mods);
        frames(2);
    }

    MazeInsight insight;
    GuiContext ctx;
};

// Every item's right edge as ImGui recorded it lies inside the panel's
// visible width (left of its scroll bar), with every section open, the
// longest settings shown and every Statistics line there.
TEST_F(PanelLayoutTest, NothingInThePanelEndsPastItsVisibleWidth) {
    struct Case {
        const char* name;
        int32_t mazeType;
    };
    for (const Case& c : {Case{"static", Static}, Case{"dynamic", Dynamic}}) {
        SCOPED_TRACE(c.name);
        s.mazeType = c.mazeType;
        s.costType = Terrain;
        s.solverType = AStar;
        s.shapeType = ShapeSquare;
        s.rulestring = "B3/S12345";
        frames(1);
        generate();
        ASSERT_TRUE(s.mazeGenerated);
        openSection("Replay");
        openSection("Statistics");
        frames(3);
        ImGuiWindow* panel = window("Configuration");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->Size.x, static_cast<float>(s.panelWidth)) << "the panel keeps its width";
        // The statistics summary, which Terrain makes longest, is there.
        const ShownFigures& f = insight.figures(s);
        ASSERT_TRUE(f.valid);
        if (c.mazeType == Static) {
            ASSERT_TRUE(f.fromStart.solvable);
        }
        const float visibleRight = panel->InnerClipRect.Max.x;
        EXPECT_LE(panel->DC.IdealMaxPos.x, visibleRight + 0.5f)
            << "an item ends " << panel->DC.IdealMaxPos.x - visibleRight << " px past the panel's visible width";
        EXPECT_LE(panel->ContentSizeIdeal.x + panel->Pos.x + panel->WindowPadding.x, visibleRight + 0.5f);
    }
}

// At 1280 x 720, the Statistics window as it first opens shows both tables
// whole, at every Font Size up to 1.8: each column's widest header and value
// end inside the column, each table inside the window, the window on screen.
TEST_F(PanelLayoutTest, StatisticsWindowShowsEveryColumnWhole) {
    s.costType = Terrain;
    for (const float fontSize : {1.0f, 1.4f, 1.8f}) {
        SCOPED_TRACE(fontSize);
        s.fontSize = fontSize;
        ctx.statistics = StatisticsWindowState{};
        ctx.statistics.open = true;
        generate();
        insight.compare(s);
        insight.compareGenerators(s);
        ASSERT_FALSE(insight.comparison().empty());
        ASSERT_FALSE(insight.generatorComparison().empty());
        frames(6);
        ImGuiWindow* w = window("Statistics");
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(ctx.statistics.userSized);
        EXPECT_GE(w->Pos.x, 0.0f);
        EXPECT_LE(w->Pos.x + w->Size.x, static_cast<float>(kWidth));
        for (const char* name : {"compare", "compare generators"}) {
            const ImGuiTable* table = ImGui::TableFindByID(w->GetID(name));
            ASSERT_NE(table, nullptr) << name;
            EXPECT_LE(table->OuterRect.Max.x, w->InnerClipRect.Max.x + 0.5f) << name << " runs past the window";
            for (int k = 0; k < table->ColumnsCount; ++k) {
                const ImGuiTableColumn& col = table->Columns[k];
                const float content = std::max(col.ContentMaxXHeadersIdeal, col.ContentMaxXUnfrozen);
                EXPECT_LE(content, col.ClipRect.Max.x + 0.5f)
                    << name << " column " << k << " cut by " << content - col.ClipRect.Max.x << " px";
            }
        }
    }

    // Resized by the user, it keeps their size.
    frames(1);
    ImGuiWindow* w = window("Statistics");
    ImGui::SetWindowSize(w, ImVec2(300, 200));
    frames(3);
    EXPECT_TRUE(ctx.statistics.userSized);
    EXPECT_EQ(w->Size.x, 300.0f);
}

// Tab walks every widget of the panel in the order it is built, through the
// Seed field (editing it on the way) and both copy buttons, and from the last
// wraps to the first; Shift+Tab walks the same cycle backwards.
TEST_F(PanelLayoutTest, TabVisitsEveryWidgetInOrderAndWraps) {
    frames(1);
    generate();
    tab();  // the cursor comes up on the first widget
    const ImGuiID first = navId();
    ASSERT_EQ(first, idIn("Configuration", "##Maze Type"));

    std::vector<ImGuiID> cycle{first};
    for (int k = 0; k < 200; ++k) {
        tab();
        if (navId() == first) break;
        cycle.push_back(navId());
        // A text field reached so is being edited: Tab goes on from it.
        if (navId() == idIn("Configuration", "Seed")) {
            EXPECT_EQ(ImGui::GetActiveID(), navId());
        }
    }
    ASSERT_EQ(navId(), first) << "Tab did not come round to the first widget";
    std::vector<ImGuiID> unique = cycle;
    std::sort(unique.begin(), unique.end());
    EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end()) << "a widget visited twice in one round";

    // The panel's widgets, in the order they are built (the Grid Size field's
    // - and + buttons and the like come between them).
    const char* const labels[] = {"##Maze Type",
                                  "Base Graph",
                                  "Non-Grid",
                                  "Shape",
                                  "Generator",
                                  "Horizontal Bias",
                                  "Vertical Bias",
                                  "Cycle Bias",
                                  "Dead Ends Removed",
                                  "Replay",
                                  "Solver",
                                  "Cost",
                                  "Heuristic",
                                  "Heuristic Weight",
                                  "Show Solution",
                                  "Show explored",
                                  "Show Solution from the Player",
                                  "Statistics",
                                  "Generate",
                                  "Seed",
                                  "copy recipe",
                                  "copy",
                                  "Reset",
                                  "Clear"};
    std::size_t at = 0;
    for (const char* label : labels) {
        const auto found =
            std::find(cycle.begin() + static_cast<std::ptrdiff_t>(at), cycle.end(), idIn("Configuration", label));
        ASSERT_NE(found, cycle.end()) << "\"" << label << "\" missed or out of order";
        at = static_cast<std::size_t>(found - cycle.begin());
    }
    EXPECT_EQ(cycle.back(), idIn("Configuration", "Clear")) << "Clear is the last stop";
    // Generate, Seed, copy recipe, copy, Reset follow each other directly.
    const auto generate = std::find(cycle.begin(), cycle.end(), idIn("Configuration", "Generate"));
    ASSERT_LE(generate + 5, cycle.end());
    const char* const row[] = {"Seed", "copy recipe", "copy", "Reset"};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(*(generate + 1 + k), idIn("Configuration", row[k])) << row[k];

    // Backwards: the same stops in reverse, wrapping from the first to the last.
    for (std::size_t k = 1; k <= cycle.size(); ++k) {
        tab(GLFW_MOD_SHIFT);
        EXPECT_EQ(navId(), cycle[(cycle.size() - k) % cycle.size()]) << "Shift+Tab " << k;
    }
}

// A combo of up to 16 entries opens with all of them in view: its list needs
// no scrolling and lies on screen.
TEST_F(PanelLayoutTest, CombosOpenWithEveryEntryInView) {
    frames(1);
    generate();
    tab();
    for (const char* combo : {"##Maze Type", "Base Graph", "Shape", "Generator", "Solver", "Cost", "Heuristic"}) {
        SCOPED_TRACE(combo);
        for (int k = 0; k < 60 && navId() != idIn("Configuration", combo); ++k)
            tab();
        ASSERT_EQ(navId(), idIn("Configuration", combo));
        routeKeyEvent(GLFW_KEY_SPACE, GLFW_PRESS, 0);
        frames(3);
        const ImGuiContext& g = *ImGui::GetCurrentContext();
        ASSERT_EQ(g.OpenPopupStack.Size, 1) << "the list did not open";
        const ImGuiWindow* list = g.OpenPopupStack.back().Window;
        ASSERT_NE(list, nullptr);
        EXPECT_LE(list->ScrollMax.y, 0.0f) << "the list scrolls";
        EXPECT_GE(list->Pos.y, 0.0f);
        EXPECT_LE(list->Pos.y + list->Size.y, static_cast<float>(kHeight));
        routeKeyEvent(GLFW_KEY_ESCAPE, GLFW_PRESS, 0);
        frames(2);
        ASSERT_EQ(g.OpenPopupStack.Size, 0);
    }
}

}  // namespace
}  // namespace gltest
