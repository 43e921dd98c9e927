#include "app/InsightPanel.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/Commands.h"
#include "app/GuiHelpers.h"
#include "app/GuiKeyboard.h"
#include "maze/RecipeText.h"

namespace {

const char* const kDynamicReplayText =
    "A dynamic maze already shows its generations one by one: \"Pause Evolution & Allow Movement\" holds it and "
    "\"Speed\" sets the pace. Step moves it on by one generation.";
// For the first line, 9 nodes in one part with 8 corridors give 8 - 9 + 1 = 0 loops; with 10
// corridors they give 2.
const char* const kStatisticsHelp =
    "Loops = corridors - nodes + connected parts (0 for a perfect maze)\nJunctions have 3 or more corridors, dead ends "
    "exactly 1\nSteps count corridors along the path, pixels measure its drawn length\nExpanded counts the nodes a "
    "search took off its open list, the frontier is the largest that list grew\nA* counts every step as 1 while its "
    "heuristics measure pixels (cosine: an angle), so they can overestimate: on mazes with loops A* may return a "
    "longer path than Breadth First Search and Dijkstra's Algorithm";
const char* const kCompareGeneratorsHelp =
    "Compare generators makes 20 mazes with each generator that takes this graph, from this seed on, with the "
    "current settings (size, Non-Grid, biases, Newest / Random, Dead Ends Removed)\nDead ends and junctions: "
    "per cent of the nodes\nSolution: steps from the start to the end, and the nodes on it as per cent of all\n"
    "Straight: per cent of the nodes with two corridors where the way goes straight on\nms: the time to make "
    "one maze, grid included\nClick a heading to sort";

// A closed section takes one text line, so the panel keeps its height: the
// arrow and the title without a frame, opening below without an indent.
bool section(const char* title) { return ImGui::TreeNodeEx(title, ImGuiTreeNodeFlags_NoTreePushOnOpen); }

// A seed's digits, or the characters of a pasted recipe.
int seedOrRecipeCharacter(ImGuiInputTextCallbackData* data) {
    // ImGui keeps a character on 0 and discards it on 1. Printable ASCII from 0x21 to 0x7e passes;
    // spaces, tabs and line breaks do not, so a recipe pasted with breaks in it is joined up
    // again.
    return data->EventChar > ' ' && data->EventChar < 0x7f ? 0 : 1;
}

// Whether the Seed field was changed since it was last opened for typing.
bool seedEditedSinceActivation = false;

// A recipe typed or pasted into the Seed field: applied when the edit ends
// (Return, Tab, or a click elsewhere such as on Generate) and this window
// can make its maze, leaving the seed in the field, and its maze made at
// once as Generate makes it; otherwise the text stays and the line under
// the field says why.
std::string seedFieldRecipe(AppSettings& s, MazeInsight& insight, bool editEnded) {
    const RecipeReading read = readRecipe(s.seedText);
    if (!read.recipe) return read.error;
    std::string mismatch = recipeMismatch(s, *read.recipe);
    if (mismatch.empty() && editEnded) {
        applyRecipe(s, *read.recipe);
        // A file's recipe edits the open file's maze; any other makes its own.
        if (read.recipe->map.empty())
            insight.generate(s);
        else
            insight.opened(s);
    }
    return mismatch;
}

// Play, Pause, Step and End on one line, then "step k of n" while shown.
void replayRow(AppSettings& s, MazeInsight& insight, ReplayKind which, const char* id) {
    // The replay rows use the same button labels, and this id keeps their buttons apart.
    ImGui::PushID(id);
    ImGui::BeginDisabled(!insight.canReplay(s, which));
    const char* const labels[] = {"Play", "Pause", "Step", "End"};
    const ReplayButton buttons[] = {ReplayButton::Play, ReplayButton::Pause, ReplayButton::Step, ReplayButton::End};
    // Label and action are paired by position, so the two arrays must keep the same order.
    for (int k = 0; k < 4; ++k) {
        if (k > 0) ImGui::SameLine();
        if (ImGui::Button(labels[k])) insight.press(s, which, buttons[k]);
    }
    ImGui::EndDisabled();
    ImGui::PopID();
    // Comes after EndDisabled, so the count is not greyed out with the buttons. Without progress
    // the row ends at End.
    if (const auto progress = insight.progress(s, which)) {
        ImGui::SameLine();
        ImGui::Text("step %d of %d", progress->step, progress->steps);
    }
}

void searchTable(const std::vector<CompareRow>& rows);
void generatorTable(MazeInsight& insight);
// The figures, the two Compare buttons and their tables.
void statisticsWindowContents(AppSettings& s, MazeInsight& insight);

// The cost is shown when it is not the steps already there.
void searchLine(const char* what, const SearchStatistics& f, int32_t cost) {
    // A failed search has no steps, length or cost to show, but the work it did is still reported.
    if (!f.solvable) {
        ImGui::Text("%s: %s, %d expanded, largest frontier %d, %.0f us", what,
                    f.stoppedInLoop ? "no path (the wall follower came round to where it had been)" : "not solvable",
                    f.expanded, f.largestFrontier, f.microseconds);
        return;
    }
    if (cost != Steps) {
        ImGui::Text("%s: %d steps, %.1f px, cost %.1f, %d expanded, largest frontier %d, %.0f us", what, f.steps,
                    f.pixels, f.cost, f.expanded, f.largestFrontier, f.microseconds);
        return;
    }
    ImGui::Text("%s: %d steps, %.1f px, %d expanded, largest frontier %d, %.0f us", what, f.steps, f.pixels, f.expanded,
                f.largestFrontier, f.microseconds);
}

// A Compare row's name: its catalogue entry's, and A*'s weight on the extra row.
std::string rowName(const CompareRow& row) {
    if (!(row.weight > kMinHeuristicWeight)) return row.search.rowLabel;
    char name[64];
    std::snprintf(name, sizeof name, "A* Euclidean, weight %.2f", row.weight);
    return name;
}

// The window's next size: what it held in the last frame, with room for a
// vertical scroll bar, no taller than the screen below its top; it opens
// beside the panel, or further left when it would not fit there. Once the
// user has resized it (its size is not the one given last), it keeps theirs.
void fitStatisticsWindow(const AppSettings& s, StatisticsWindowState& window) {
    const float left = static_cast<float>(s.panelWidth) + 16.0f;
    ImGui::SetNextWindowPos(ImVec2(left, 16.0f), ImGuiCond_FirstUseEver);
    ImGuiWindow* shown = ImGui::FindWindowByName("Statistics");
    if (shown == nullptr || window.userSized) return;
    if (window.fittedWidth > 0.0f &&
        (shown->SizeFull.x != window.fittedWidth || shown->SizeFull.y != window.fittedHeight)) {
        window.userSized = true;
        return;
    }
    const ImGuiStyle& style = ImGui::GetStyle();
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    const float width = shown->ContentSizeIdeal.x + style.WindowPadding.x * 2.0f + style.ScrollbarSize;
    const float height = shown->ContentSizeIdeal.y + style.WindowPadding.y * 2.0f + shown->TitleBarHeight();
    // Moved left as far as it takes to show its width, when the screen has it.
    const float x = std::max(0.0f, std::min(shown->Pos.x, screen.x - width));
    if (x != shown->Pos.x) ImGui::SetNextWindowPos(ImVec2(x, shown->Pos.y));
    window.fittedWidth = IM_FLOOR(std::clamp(width, 200.0f, std::max(200.0f, screen.x - x)));
    window.fittedHeight = IM_FLOOR(std::clamp(height, 80.0f, std::max(80.0f, screen.y - shown->Pos.y)));
    ImGui::SetNextWindowSize(ImVec2(window.fittedWidth, window.fittedHeight));
}

}  // namespace

void buildSeedControls(AppSettings& s, MazeInsight& insight) {
    ImGui::SameLine();
    ImGui::SetNextItemWidth(ImGui::GetFontSize() * 7.0f);
    // A fixed buffer: the field cannot grow past a recipe's length, whatever is pasted.
    // Static: it holds a whole recipe with its edits, too large for the stack.
    static char edited[kMaxRecipeTextLength + 1];
    std::fill(std::begin(edited), std::end(edited), '\0');
    s.seedText.copy(edited, kMaxRecipeTextLength);
    const bool changed = ImGui::InputTextWithHint("Seed", "random", edited, sizeof edited,
                                                  ImGuiInputTextFlags_CallbackCharFilter, seedOrRecipeCharacter);
    if (changed) {
        s.seedText = edited;
        seedEditedSinceActivation = true;
    }
    // The library forgets the edits of a field that is typed into and left
    // within one frame (keys that pile up on a slow frame, a paste and Enter):
    // its IsItemDeactivatedAfterEdit is then false. The flag remembers them.
    const bool deactivated = ImGui::IsItemDeactivated();
    const bool editEnded = deactivated && (seedEditedSinceActivation || ImGui::IsItemDeactivatedAfterEdit());
    if (deactivated) seedEditedSinceActivation = false;
    const ImVec4 red(200.0f / 255.0f, 0.0f, 0.0f, 1.0f);
    if (!insight.addressProblem.empty()) {
        ImGui::PushTextWrapPos(0.0f);
        ImGui::TextColored(red, "%s", insight.addressProblem.c_str());
        ImGui::PopTextWrapPos();
    }
    if (looksLikeRecipe(s.seedText)) {
        if (ImGui::IsItemActive()) return;
        const std::string problem = seedFieldRecipe(s, insight, editEnded);
        if (!problem.empty()) {
            ImGui::PushTextWrapPos(0.0f);
            ImGui::TextColored(red, "%s", problem.c_str());
            ImGui::PopTextWrapPos();
            return;
        }
    }
    if (!parseSeed(s.seedText).valid) {
        ImGui::SameLine();
        ImGui::TextColored(red, "%s", kSeedRangeText);
        return;
    }
    if (s.openedMaze) {
        ImGui::SameLine();
        ImGui::TextDisabled("%s", s.openedMaze->name.c_str());
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("The file of the maze shown");
        ImGui::SameLine();
        if (ImGui::SmallButton("copy recipe")) ImGui::SetClipboardText(writeRecipeText(insight.shownRecipe(s)).c_str());
        if (ImGui::IsItemHovered())
            ImGui::SetTooltip(
                "Copies the file's name, the search and the edits of the maze shown as one text: pasted into the "
                "Seed field where this file is open, it makes this maze again");
        return;
    }
    if (!insight.seed()) return;
    const std::string seed = std::to_string(*insight.seed());
    ImGui::SameLine();
    ImGui::TextDisabled("%s", seed.c_str());
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("The seed of the maze shown");
    ImGui::SameLine();
    if (ImGui::SmallButton("copy recipe")) ImGui::SetClipboardText(writeRecipeText(insight.shownRecipe(s)).c_str());
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip(
            "Copies the settings and the seed of the maze shown as one text: pasted into the Seed field, "
            "given to maze-cli generate --recipe or after # in the page's address, it makes this maze");
    ImGui::SameLine();
    if (ImGui::SmallButton("copy")) ImGui::SetClipboardText(seed.c_str());
}

void buildReplaySection(AppSettings& s, MazeInsight& insight) {
    // A closed section ends here. An open one needs no TreePop, as it was opened without a push.
    if (!section("Replay")) return;
    if (s.mazeType == Dynamic) {
        ImGui::TextWrapped("%s", kDynamicReplayText);
        // Evolution moves by whole generations through its own call, so a dynamic maze gets this
        // single button in place of the replay row. The part of the label after ## counts for the
        // id but is not displayed.
        ImGui::BeginDisabled(!insight.canStepEvolution(s));
        if (ImGui::Button("Step##generation")) insight.stepEvolution(s);
        ImGui::EndDisabled();
    } else {
        ImGui::Text("Generation");
        replayRow(s, insight, ReplayKind::Generation, "generation");
    }
    ImGui::Text("Search from the start");
    replayRow(s, insight, ReplayKind::Search, "search");
    // Ctrl+click lets a number be typed that lies outside the slider's range, hence the clamp
    // after an edit. The logarithmic scale leaves room for fine choice among the low speeds.
    if (ImGui::SliderFloat("Steps per Second", &s.replaySpeed, 1.0f, 10000.0f, "%.0f", ImGuiSliderFlags_Logarithmic))
        s.replaySpeed = clampReplaySpeed(s.replaySpeed);
}

void buildStatisticsSection(AppSettings& s, MazeInsight& insight, StatisticsWindowState& window) {
    if (!section("Statistics")) return;
    if (ImGui::Button("Open the Statistics window")) window.open = true;
    if (!s.mazeGenerated) {
        ImGui::TextDisabled("Generate a maze to see its figures");
        return;
    }
    const ShownFigures& f = insight.figures(s);
    if (!f.valid) return;
    // One line where the panel is wide enough, wrapped where it is not.
    std::string summary = "Nodes " + std::to_string(f.graph.nodes) + ", dead ends " + std::to_string(f.graph.deadEnds);
    const SearchStatistics& solution = f.fromStart;
    if (!solution.solvable) {
        summary += ", no solution";
    } else {
        char figures[96];
        std::snprintf(figures, sizeof figures, ", solution %d steps, cost %.1f", solution.steps, solution.cost);
        summary += figures;
    }
    ImGui::TextWrapped("%s", summary.c_str());
}

void buildStatisticsWindow(AppSettings& s, MazeInsight& insight, StatisticsWindowState& window) {
    if (!window.open) return;
    fitStatisticsWindow(s, window);
    if (!ImGui::Begin("Statistics", &window.open)) {
        ImGui::End();
        return;
    }
    ImGui::SetWindowFontScale(s.fontSize);
    if (s.mazeGenerated) {
        beginTabStops();
        statisticsWindowContents(s, insight);
        endTabStops();
    } else {
        ImGui::TextDisabled("Generate a maze to see its figures");
    }
    ImGui::End();
}

namespace {

void statisticsWindowContents(AppSettings& s, MazeInsight& insight) {
    const ShownFigures& f = insight.figures(s);
    if (!f.valid) return;
    const GraphStatistics& g = f.graph;
    ImGui::Text("Nodes %d, corridors %d, dead ends %d, junctions %d", g.nodes, g.corridors, g.deadEnds, g.junctions);
    ImGui::Text("Loops %d, connected parts %d", g.loops, g.components);
    // The maze on screen, whatever the Shape combo shows now.
    if (s.nodesLeftOut > 0) ImGui::Text("Nodes left out by the shape %d", s.nodesLeftOut);
    searchLine("Solution", f.fromStart, s.costType);
    searchLine("From the player", f.fromPlayer, s.costType);
    if (ImGui::Button("Compare")) insight.compare(s);
    showHelpMarker(kStatisticsHelp, s.fontSize);
    ImGui::SameLine();
    ImGui::BeginDisabled(s.mazeType != Static);
    if (ImGui::Button("Compare generators")) insight.compareGenerators(s);
    ImGui::EndDisabled();
    showHelpMarker(kCompareGeneratorsHelp, s.fontSize);
    searchTable(insight.comparison());
    generatorTable(insight);
}

void searchTable(const std::vector<CompareRow>& rows) {
    if (rows.empty()) return;
    constexpr ImGuiTableFlags kFlags = ImGuiTableFlags_Borders | ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit;
    if (!ImGui::BeginTable("compare", 7, kFlags)) return;
    for (const char* heading : {"Search", "Steps", "Pixels", "Expanded", "Frontier", "us", "Cost"})
        ImGui::TableSetupColumn(heading);
    ImGui::TableHeadersRow();
    const std::vector<bool> cheapest = cheapestRows(rows);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CompareRow& row = rows[i];
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(rowName(row).c_str());
        ImGui::TableNextColumn();
        if (row.stats.solvable)
            ImGui::Text("%d", row.stats.steps);
        else
            ImGui::TextUnformatted("-");
        ImGui::TableNextColumn();
        if (row.stats.solvable)
            ImGui::Text("%.1f", row.stats.pixels);
        else
            ImGui::TextUnformatted("-");
        ImGui::TableNextColumn();
        ImGui::Text("%d", row.stats.expanded);
        ImGui::TableNextColumn();
        ImGui::Text("%d", row.stats.largestFrontier);
        ImGui::TableNextColumn();
        ImGui::Text("%.0f", row.stats.microseconds);
        ImGui::TableNextColumn();
        // The cheapest rows are marked; the wall follower's note when it gave up.
        if (row.stats.solvable)
            ImGui::Text("%.1f%s", row.stats.cost, cheapest[i] ? " cheapest" : "");
        else
            ImGui::TextUnformatted(row.stats.stoppedInLoop ? "- (loop)" : "-");
    }
    ImGui::EndTable();
}

// One row per generator; a click on a heading sorts by that column.
void generatorTable(MazeInsight& insight) {
    const auto& rows = insight.generatorComparison();
    if (rows.empty()) return;
    constexpr ImGuiTableFlags kFlags =
        ImGuiTableFlags_Borders | ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_Sortable;
    if (!ImGui::BeginTable("compare generators", 7, kFlags)) return;
    // Sorted by name until a heading is clicked. The figure columns below start with the largest
    // value on their first click.
    ImGui::TableSetupColumn("Generator", ImGuiTableColumnFlags_DefaultSort);
    for (const char* heading : {"Dead ends %", "Junctions %", "Solution", "Solution %", "Straight %", "ms"})
        ImGui::TableSetupColumn(heading, ImGuiTableColumnFlags_PreferSortDescending);
    ImGui::TableHeadersRow();
    // Also dirty when the table first appears, which applies the default sort. Clearing the flag
    // afterwards keeps the rows from being sorted again every frame.
    if (ImGuiTableSortSpecs* specs = ImGui::TableGetSortSpecs(); specs && specs->SpecsDirty) {
        if (specs->SpecsCount > 0)
            insight.sortGeneratorComparison(specs->Specs[0].ColumnIndex,
                                            specs->Specs[0].SortDirection == ImGuiSortDirection_Ascending);
        specs->SpecsDirty = false;
    }
    // Asked for after the sort, so a click reorders the rows within the same frame. Sorting goes
    // by column index, 0 for the name up to 6 for ms, so moving a column affects the sort as well
    // as the cells here.
    for (const GeneratorRow& row : insight.generatorComparison()) {
        const CatalogueEntry* g = generatorChoices().find(row.generator);
        const GeneratorFigures& f = row.figures;
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        // A generator value without a catalogue entry still gets its row, named "?".
        ImGui::TextUnformatted(g ? g->label : "?");
        // Must follow the order of the headings above; the time stands apart because it takes two
        // decimals.
        for (const double v :
             {f.deadEndPercent, f.junctionPercent, f.solutionSteps, f.solutionSharePercent, f.straightPercent}) {
            ImGui::TableNextColumn();
            ImGui::Text("%.1f", v);
        }
        ImGui::TableNextColumn();
        ImGui::Text("%.2f", f.milliseconds);
    }
    ImGui::EndTable();
}

}  // namespace
