/*
 * Draws the maze panel for one frame in ImGui's immediate mode: widgets write their edits straight
 * into the shared AppSettings, and where an edit has consequences the matching reaction from the
 * commands runs right after it. Sections are chosen from the settings as they stand at that point,
 * so a maze type picked at the top already decides which sections follow in the same frame. The
 * menu comes first and mostly leaves requests in GuiContext or flags in the settings for other
 * code to act on. The insight, editor, graphics and window pointers of the context are optional,
 * and what depends on them is left out when they are null. It has to run inside an ImGui frame.
 */
#include <GLFW/glfw3.h>
#include <imgui.h>

#include <algorithm>

#include "app/Commands.h"
#include "app/Gui.h"
#include "app/GuiHelpers.h"
#include "app/GuiKeyboard.h"
#include "app/InsightPanel.h"
#include "app/MazeInsight.h"
#include "app/Platform.h"

namespace {

constexpr ImGuiWindowFlags kPanelFlags =
    ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
    ImGuiWindowFlags_MenuBar | ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoNavFocus;
// Pins the combined value, 1 + 2 + 4 + 32 + 1024 + 8192 + 524288 = 533543. The build stops if a
// flag is added or dropped above, or if an ImGui update renumbers one of them, so a deliberate
// change must update this number too.
static_assert(kPanelFlags == 533543);

const char* const kNonGridHelp =
    "Non-Grid means that the graph appears as if it was not a grid\nEvery cell is randomly moved a little bit";
constexpr const char* kShapeHelp =
    "Only the nodes inside the shape belong to the maze; where the shape splits the grid, the part with the most "
    "nodes is kept\nThe start and the end are the first and the last node kept\nGenerators made for the Orthogonal "
    "Grid Graph need the Square";
const char* const kNewestHelp =
    "How often the growing tree carves from the cell it added last rather than from a random active cell\nAt 1 "
    "it makes Depth First Search's long corridors, at 0 mazes like Prim's";
const char* const kBraidHelp =
    "The share of the dead ends joined to a neighbour after the maze is carved, preferring another dead end\n"
    "Each join makes a loop: at 0 the maze is perfect, at 1 it has no dead ends left";
const char* const kHorizontalBiasHelp =
    "Horizontal Bias means that horizontal paths are more likely to be chosen over vertical ones\nIf the value is 0, "
    "only essential horizontal paths will be created\nIf the value is 1, only essential vertical paths will be "
    "created";
const char* const kVerticalBiasHelp =
    "Vertical Bias means that vertical paths are more likely to be chosen over horizontal ones\nIf the value is 0, "
    "only essential vertical paths will be created\nIf the value is 1, only essential horizontal paths will be "
    "created";
const char* const kCycleBiasHelp =
    "Cycle Bias refers to the probability of cycles being created\nIf the value is 0, no cycles will be created, "
    "resulting in a Perfect Maze\nIf the value is 1, cycles will be created as much as possible, resulting in Fully "
    "Connected Graph";
const char* const kNeighborhoodHelp =
    "Neighborhood Graph is the graph that is used as reference for possible neighborhoods checking\nChecking doesn't "
    "necessarily mean that the original Base Graph is able to have these edges\nExample: Game of Life uses Base Graph "
    "with 4-neighborhood and Neighborhood Graph with 8-neighborhood";
const char* const kRulestringHelp =
    "Rulestring format is B[0-9]+/S[0-9]+\nB is birth rule\nS is survival rule\nExample: Game of Life Rulestring is "
    "B3/S23";
const char* const kInitialSquareHelp =
    "Size of square of cells that is used to initialize the cellular automata\nInitial state is random\n-1 means that "
    "the whole grid is used";
const char* const kWalkingHelp =
    "Walk the player with the mouse pointer or a finger: it steps onto a node joined to its own by a corridor\n"
    "Arrow keys or W, A, S, D: one corridor up, left, down or right; on other grids the corridor nearest that "
    "direction, if it is within 60 degrees\n"
    "Tab: the keyboard moves through the panel (arrow keys between widgets, Space or Enter presses, Escape closes "
    "a popup or gives the arrow keys back to the player)";
const char* const kPauseHelp =
    "Pausing the evolution not only stops the evolution of the Cellular Automata\nIt also allows the player to move!";

const char* const kCostHelp =
    "What a step costs for Dijkstra's Algorithm, A* and the bidirectional Dijkstra and A*\n"
    "Steps: every corridor costs 1 (Breadth First Search always counts steps)\n"
    "Length: a corridor costs its length in pixels\n"
    "Terrain: entering a node costs its weight, 1 to 9 (darker ground costs more)\n"
    "Dijkstra and the bidirectional searches always find a cheapest path\n"
    "A* is sure to find one with Euclidean or Chebyshev Distance and cost Length or Terrain\n"
    "(with Terrain the pixels are scaled by the smallest weight over the longest corridor);\n"
    "with Steps its heuristic counts pixels and may overestimate, so its path can be longer";
const char* const kWeightHelp =
    "A* multiplies its heuristic by this weight\n"
    "With Euclidean or Chebyshev Distance and cost Length or Terrain the path costs\n"
    "at most the weight times the cheapest, usually after far fewer expansions";

// Builds one sentence from three text items, since TextColored colours a whole item and only the
// verdict is to be green or red. SameLine joins the items; without it each would start a new line.
void statusLine(bool flag, const char* words) {
    ImGui::Text("Maze");
    ImGui::SameLine();
    if (flag)
        ImGui::TextColored(ImVec4(0.0f, 200.0f / 255.0f, 0.0f, 1.0f), "IS");
    else
        ImGui::TextColored(ImVec4(200.0f / 255.0f, 0.0f, 0.0f, 1.0f), "IS NOT");
    ImGui::SameLine();
    // The words go through "%s" because ImGui::Text reads its first argument as a format string.
    ImGui::Text("%s", words);
}

void menuBar(AppSettings& s, GuiContext& ctx) {
    // EndMenuBar may be called only when BeginMenuBar returned true, hence the early return. The
    // menus below follow the same rule with EndMenu.
    if (!ImGui::BeginMenuBar()) return;
    if (ImGui::BeginMenu("File")) {
        // The two GUI exports only record a request here, as the frame is still being built. The
        // raw maze export further down runs at once and needs ctx.graphics.
        if (ImGui::MenuItem("Export as Image (with GUI)")) ctx.pendingExport = ExportKind::WithGui;
        if (ImGui::MenuItem("Export as Image (without GUI)")) ctx.pendingExport = ExportKind::WithoutGui;
        if (ImGui::MenuItem("Export as Image (raw maze)") && ctx.graphics) exportRawMaze(s, *ctx.graphics);
        ImGui::Separator();
        // "Alt+F4" is only text shown beside the item; ImGui does not handle the key itself. The
        // click sets GLFW's close flag and destroys nothing, so the rest of this frame still runs
        // normally.
        if (ImGui::MenuItem("Exit", "Alt+F4") && ctx.window) glfwSetWindowShouldClose(ctx.window, GLFW_TRUE);
        ImGui::Separator();
        if (ImGui::MenuItem("Open...")) {
            // Where files are opened by path, the click only raises a flag and the path is asked
            // for in a window of the panel's own; otherwise the platform's chooser is started
            // directly.
            if (opensFilesByPath())
                ctx.openFileAsked = true;
            else
                chooseFileToOpen();
        }
        ImGui::EndMenu();
    }
    if (ImGui::BeginMenu("Settings")) {
        if (ImGui::MenuItem("Graphics Settings")) s.showGraphicsSettings = true;
        if (ctx.insight && ImGui::MenuItem("Statistics")) ctx.statistics.open = true;
        ImGui::EndMenu();
    }
    if (ImGui::BeginMenu("Help")) {
        if (ImGui::MenuItem("About")) s.showAbout = true;
        ImGui::EndMenu();
    }
    ImGui::EndMenuBar();
}

}  // namespace

// The order matters: widgets further down read settings that widgets above may have just changed.
// The two style pushes, the tab stops and Begin each have their counterpart at the end, so an
// early return in between would unbalance ImGui's stacks.
void buildControlPanel(AppSettings& s, GuiContext& ctx) {
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::Begin("Configuration", nullptr, kPanelFlags);
    // Position and size are set again on each call, so the panel stays in the top left corner and
    // follows a change of panelWidth or windowHeight at once.
    ImGui::SetWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetWindowSize(ImVec2(static_cast<float>(s.panelWidth), static_cast<float>(s.windowHeight)));
    // The scale applies to the current window and to what is laid out after it, so it precedes the
    // menu and the widgets.
    ImGui::SetWindowFontScale(s.fontSize);

    menuBar(s, ctx);
    // Called after the menu bar, so a click on "Open..." has already set ctx.openFileAsked in this
    // same frame.
    buildOpenFileWindow(s, ctx);
    beginTabStops();

    separatorText("Maze Type");
    // The combo writes the new type through the pointer before returning true, so the reaction
    // sees the new value and not the old one. The "##" keeps the label off the screen while still
    // giving the widget its ID.
    if (catalogueCombo("##Maze Type", &s.mazeType, mazeTypeChoices(), s.baseGraphType)) onMazeTypeChanged(s);

    separatorText("Graph Settings");
    // The buttons step by 1, or by 5 with Ctrl held. A typed number is already in s.gridSize,
    // unchecked by ImGui, when the reaction runs.
    if (ImGui::InputInt("Grid Size", &s.gridSize, 1, 5)) onGridSizeEdited(s);
    if (catalogueCombo("Base Graph", &s.baseGraphType, layoutChoices(), s.baseGraphType)) onBaseGraphChanged(s);
    ImGui::Checkbox("Non-Grid", &s.nonGrid);
    showHelpMarker(kNonGridHelp, s.fontSize);
    // Shape shares the reaction of the base graph, because either choice can rule out the current
    // generator.
    if (catalogueCombo("Shape", &s.shapeType, shapeChoices(), s.baseGraphType)) onBaseGraphChanged(s);
    showHelpMarker(kShapeHelp, s.fontSize);
    if (s.mazeType == Dynamic) {
        catalogueCombo("Neighborhood Graph", &s.neighborhoodType, neighborhoodChoices(), s.baseGraphType);
        showHelpMarker(kNeighborhoodHelp, s.fontSize);
    }

    if (s.mazeType == Static) {
        separatorText("Generator Settings");
        // The result is dropped: picking a generator only stores the choice, and the maze on
        // screen stays until it is generated again.
        catalogueCombo("Generator", &s.generatorType, generatorChoices(), s.baseGraphType, s.shapeType);
        // Two things can be missing, the catalogue entry and its help text; in either case no
        // marker is drawn.
        if (const CatalogueEntry* g = generatorChoices().find(s.generatorType); g && g->help)
            showHelpMarker(g->help, s.fontSize);
        if (s.generatorType == KruskalModified) {
            if (ImGui::SliderFloat("Horizontal Bias", &s.horizontalBias, 0.0f, 1.0f, "%.3f")) onHorizontalBiasEdited(s);
            showHelpMarker(kHorizontalBiasHelp, s.fontSize);
            if (ImGui::SliderFloat("Vertical Bias", &s.verticalBias, 0.0f, 1.0f, "%.3f")) onVerticalBiasEdited(s);
            showHelpMarker(kVerticalBiasHelp, s.fontSize);
            ImGui::SliderFloat("Cycle Bias", &s.cycleBias, 0.0f, 1.0f, "%.3f");
            showHelpMarker(kCycleBiasHelp, s.fontSize);
        }
        if (s.generatorType == GrowingTree) {
            // AlwaysClamp also holds values typed after Ctrl+click to the range; without it ImGui
            // limits only dragging.
            ImGui::SliderFloat("Newest / Random", &s.newestShare, 0.0f, 1.0f, "%.3f", ImGuiSliderFlags_AlwaysClamp);
            showHelpMarker(kNewestHelp, s.fontSize);
        }
        ImGui::SliderFloat("Dead Ends Removed", &s.braid, 0.0f, 1.0f, "%.3f", ImGuiSliderFlags_AlwaysClamp);
        showHelpMarker(kBraidHelp, s.fontSize);
        if (ctx.insight) buildReplaySection(s, *ctx.insight);
    }

    if (s.mazeType == Dynamic) {
        separatorText("Cellular Automata Settings");
        // A fixed buffer: the field cannot grow past the cap, whatever is pasted.
        char edited[kRulestringFieldCapacity + 1] = {};
        // string::copy writes no terminator. The buffer is zeroed and one byte longer than the
        // cap, so even a string of 64 characters ends in a zero at index 64.
        s.rulestring.copy(edited, kRulestringFieldCapacity);
        // The buffer is refilled from the stored string each frame, yet half-typed text such as
        // "B3/" is not lost, because ImGui keeps its own copy while the field is active. Once
        // focus leaves, the field shows the stored rulestring again.
        if (ImGui::InputText("Rulestring", edited, sizeof edited)) onRulestringEdited(s, edited);
        showHelpMarker(kRulestringHelp, s.fontSize);
        if (ImGui::InputInt("Initial Square Size", &s.initialSquareSize, 1, 100)) onInitialSquareSizeEdited(s);
        showHelpMarker(kInitialSquareHelp, s.fontSize);
        ImGui::SliderFloat("Speed", &s.speed, 0.0f, 1.0f, "%.3f");
        ImGui::Checkbox("Pause Evolution & Allow Movement", &s.evolutionPaused);
        showHelpMarker(kPauseHelp, s.fontSize);
        if (ctx.insight) buildReplaySection(s, *ctx.insight);
    }

    separatorText("Solver Settings");
    // Solver, cost, heuristic and weight act on the maze already shown, so each edit searches
    // again at once instead of waiting for Generate.
    if (catalogueCombo("Solver", &s.solverType, solverChoices(), s.baseGraphType)) updateSolutions(s);
    if (catalogueCombo("Cost", &s.costType, costChoices(), s.baseGraphType)) updateSolutions(s);
    showHelpMarker(kCostHelp, s.fontSize);
    if (takesHeuristic(s.solverType))
        if (catalogueCombo("Heuristic", &s.heuristicType, heuristicChoices(), s.baseGraphType)) updateSolutions(s);
    if (s.solverType == AStar) {
        if (ImGui::SliderFloat("Heuristic Weight", &s.heuristicWeight, 1.0f, 5.0f, "%.2f")) {
            // Ctrl+click lets a value outside the slider's range be typed, so it is limited before
            // the search uses it: 7 becomes 5 and 0.5 becomes 1.
            s.heuristicWeight = std::clamp(s.heuristicWeight, 1.0f, 5.0f);
            updateSolutions(s);
        }
        showHelpMarker(kWeightHelp, s.fontSize);
    }
    ImGui::Checkbox("Show Solution", &s.showSolution);
    // Beside the solution it shows more of; on a line of its own it would push
    // the panel past the height it keeps at every window size.
    ImGui::SameLine();
    ImGui::Checkbox("Show explored", &s.showExplored);
    ImGui::Checkbox("Show Solution from the Player", &s.showSolutionFromPlayer);

    separatorText("Maze Status");
    // Drawn after the solver widgets, so the lines read the flags as they stand once any
    // updateSolutions of this frame has run.
    statusLine(s.solvable, "solvable");
    statusLine(s.solvableFromPlayer, "solvable from the player's position");
    statusLine(s.solved, "solved");
    showHelpMarker(kWalkingHelp, s.fontSize);
    if (ctx.insight) buildStatisticsSection(s, *ctx.insight, ctx.statistics);

    separatorText("Controls");
    if (ImGui::Button("Generate")) {
        // A new maze starts without edits.
        s.edits = MazeEdits{};
        // With an insight object it takes over the generation; without one the maze is built
        // directly from the text of the Seed field, and the seed generateMaze returns is not used.
        if (ctx.insight)
            ctx.insight->generate(s);
        else
            generateMaze(s, parseSeed(s.seedText).seed);
    }
    if (ctx.insight) buildSeedControls(s, *ctx.insight);
    if (ImGui::Button("Reset")) resetMaze(s);
    if (ImGui::Button("Clear")) clearMaze(s);
    if (ctx.editor) buildEditControls(s, *ctx.editor);
    if (!s.editsProblem.empty()) {
        // A wrap position of 0 wraps at the right edge of the window, which keeps a long message
        // readable in the narrow panel. The pop below ends it for the widgets that follow.
        ImGui::PushTextWrapPos(0.0f);
        ImGui::TextColored(ImVec4(200.0f / 255.0f, 0.0f, 0.0f, 1.0f), "%s", s.editsProblem.c_str());
        ImGui::PopTextWrapPos();
    }
    if (!s.openMessage.empty()) {
        ImGui::PushTextWrapPos(0.0f);
        if (s.openFailed)
            ImGui::TextColored(ImVec4(200.0f / 255.0f, 0.0f, 0.0f, 1.0f), "%s", s.openMessage.c_str());
        else
            ImGui::TextUnformatted(s.openMessage.c_str());
        ImGui::PopTextWrapPos();
    }

    endTabStops();
    // ImGui requires End after every Begin, whatever Begin returned, which is why its result can
    // be ignored above.
    ImGui::End();
    // Matches the two PushStyleVar calls at the top; another push there needs a larger count here.
    ImGui::PopStyleVar(2);
}
