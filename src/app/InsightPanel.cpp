#include "app/InsightPanel.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/Commands.h"
#include "app/GuiHelpers.h"
#include "maze/RecipeText.h"

namespace {

const char* const kDynamicReplayText =
    "A dynamic maze already shows its generations one by one: \"Pause Evolution & Allow Movement\" holds it and "
    "\"Speed\" sets the pace. Step moves it on by one generation.";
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
    return data->EventChar > ' ' && data->EventChar < 0x7f ? 0 : 1;
}

// A recipe typed or pasted into the Seed field: applied when the edit ends
// (Return, or a click elsewhere such as on Generate) and this window can
// make its maze, leaving the seed in the field; otherwise the text stays and
// the line under the field says why.
std::string seedFieldRecipe(AppSettings& s, bool editEnded) {
    const RecipeReading read = readRecipe(s.seedText);
    if (!read.recipe) return read.error;
    std::string mismatch = recipeMismatch(s, *read.recipe);
    if (mismatch.empty() && editEnded) applyRecipe(s, *read.recipe);
    return mismatch;
}

// Play, Pause, Step and End on one line, then "step k of n" while shown.
void replayRow(AppSettings& s, MazeInsight& insight, ReplayKind which, const char* id) {
    ImGui::PushID(id);
    ImGui::BeginDisabled(!insight.canReplay(s, which));
    const char* const labels[] = {"Play", "Pause", "Step", "End"};
    const ReplayButton buttons[] = {ReplayButton::Play, ReplayButton::Pause, ReplayButton::Step, ReplayButton::End};
    for (int k = 0; k < 4; ++k) {
        if (k > 0) ImGui::SameLine();
        if (ImGui::Button(labels[k])) insight.press(s, which, buttons[k]);
    }
    ImGui::EndDisabled();
    ImGui::PopID();
    if (const auto progress = insight.progress(s, which)) {
        ImGui::SameLine();
        ImGui::Text("step %d of %d", progress->step, progress->steps);
    }
}

void searchTable(const std::vector<CompareRow>& rows);
void generatorTable(MazeInsight& insight);

// The cost is shown when it is not the steps already there.
void searchLine(const char* what, const SearchStatistics& f, int32_t cost) {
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

// A Compare row's name: the catalogue's, and A*'s weight on the extra row.
std::string rowName(const CompareRow& row, std::size_t index) {
    const auto searches = comparedSearches();
    if (index < searches.size()) return searches[index].rowLabel;
    char name[64];
    std::snprintf(name, sizeof name, "A* Euclidean, weight %.2f", row.weight);
    return name;
}

}  // namespace

void buildSeedControls(AppSettings& s, MazeInsight& insight) {
    ImGui::SameLine();
    ImGui::SetNextItemWidth(ImGui::GetFontSize() * 7.0f);
    // A fixed buffer: the field cannot grow past a recipe's length, whatever is pasted.
    char edited[kMaxRecipeTextLength + 1] = {};
    s.seedText.copy(edited, kMaxRecipeTextLength);
    const bool changed = ImGui::InputTextWithHint("Seed", "random", edited, sizeof edited,
                                                  ImGuiInputTextFlags_CallbackCharFilter, seedOrRecipeCharacter);
    if (changed) s.seedText = edited;
    const ImVec4 red(200.0f / 255.0f, 0.0f, 0.0f, 1.0f);
    if (!insight.addressProblem.empty()) {
        ImGui::PushTextWrapPos(0.0f);
        ImGui::TextColored(red, "%s", insight.addressProblem.c_str());
        ImGui::PopTextWrapPos();
    }
    if (looksLikeRecipe(s.seedText)) {
        if (ImGui::IsItemActive()) return;
        const std::string problem = seedFieldRecipe(s, ImGui::IsItemDeactivatedAfterEdit());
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
    if (!insight.seed()) return;
    const std::string seed = std::to_string(*insight.seed());
    ImGui::SameLine();
    ImGui::TextDisabled("%s", seed.c_str());
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("The seed of the maze shown");
    ImGui::SameLine();
    if (ImGui::SmallButton("copy recipe")) ImGui::SetClipboardText(writeRecipeText(insight.shownRecipe()).c_str());
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip(
            "Copies the settings and the seed of the maze shown as one text: pasted into the Seed field, "
            "given to maze-cli generate --recipe or after # in the page's address, it makes this maze");
    ImGui::SameLine();
    if (ImGui::SmallButton("copy")) ImGui::SetClipboardText(seed.c_str());
}

void buildReplaySection(AppSettings& s, MazeInsight& insight) {
    if (!section("Replay")) return;
    if (s.mazeType == Dynamic) {
        ImGui::TextWrapped("%s", kDynamicReplayText);
        ImGui::BeginDisabled(!insight.canStepEvolution(s));
        if (ImGui::Button("Step##generation")) insight.stepEvolution(s);
        ImGui::EndDisabled();
    } else {
        ImGui::Text("Generation");
        replayRow(s, insight, ReplayKind::Generation, "generation");
    }
    ImGui::Text("Search from the start");
    replayRow(s, insight, ReplayKind::Search, "search");
    if (ImGui::SliderFloat("Steps per Second", &s.replaySpeed, 1.0f, 10000.0f, "%.0f", ImGuiSliderFlags_Logarithmic))
        s.replaySpeed = clampReplaySpeed(s.replaySpeed);
}

void buildStatisticsSection(AppSettings& s, MazeInsight& insight) {
    if (!section("Statistics")) return;
    if (!s.mazeGenerated) {
        ImGui::TextDisabled("Generate a maze to see its figures");
        return;
    }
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

namespace {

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
        ImGui::TextUnformatted(rowName(row, i).c_str());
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
    ImGui::TableSetupColumn("Generator", ImGuiTableColumnFlags_DefaultSort);
    for (const char* heading : {"Dead ends %", "Junctions %", "Solution", "Solution %", "Straight %", "ms"})
        ImGui::TableSetupColumn(heading, ImGuiTableColumnFlags_PreferSortDescending);
    ImGui::TableHeadersRow();
    if (ImGuiTableSortSpecs* specs = ImGui::TableGetSortSpecs(); specs && specs->SpecsDirty) {
        if (specs->SpecsCount > 0)
            insight.sortGeneratorComparison(specs->Specs[0].ColumnIndex,
                                            specs->Specs[0].SortDirection == ImGuiSortDirection_Ascending);
        specs->SpecsDirty = false;
    }
    for (const GeneratorRow& row : insight.generatorComparison()) {
        const CatalogueEntry* g = generatorChoices().find(row.generator);
        const GeneratorFigures& f = row.figures;
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(g ? g->label : "?");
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
