#include "app/InsightPanel.h"

#include <imgui.h>

#include <algorithm>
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
    try {
        const MazeRecipe recipe = readRecipeText(s.seedText);
        std::string mismatch = recipeMismatch(s, recipe);
        if (mismatch.empty() && editEnded) applyRecipe(s, recipe);
        return mismatch;
    } catch (const InputError& e) {
        return e.what();
    }
}

// Play, Pause, Step and End on one line; returns which was pressed (0..3) or -1.
int transportButtons(const char* id, bool enabled) {
    int pressed = -1;
    ImGui::PushID(id);
    ImGui::BeginDisabled(!enabled);
    const char* const labels[] = {"Play", "Pause", "Step", "End"};
    for (int k = 0; k < 4; ++k) {
        if (k > 0) ImGui::SameLine();
        if (ImGui::Button(labels[k])) pressed = k;
    }
    ImGui::EndDisabled();
    ImGui::PopID();
    return pressed;
}

void searchLine(const char* what, const SearchStatistics& f) {
    if (!f.solvable) {
        ImGui::Text("%s: not solvable, %d expanded, largest frontier %d, %.0f us", what, f.expanded, f.largestFrontier,
                    f.microseconds);
        return;
    }
    ImGui::Text("%s: %d steps, %.1f px, %d expanded, largest frontier %d, %.0f us", what, f.steps, f.pixels, f.expanded,
                f.largestFrontier, f.microseconds);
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
        switch (transportButtons("generation", insight.canReplayGeneration(s))) {
            case 0:
                insight.playGeneration(s);
                break;
            case 1:
                insight.pauseGeneration();
                break;
            case 2:
                insight.stepGeneration(s);
                break;
            case 3:
                insight.endGeneration();
                break;
            default:
                break;
        }
        if (const GenerationReplay* g = insight.generationShown(s)) {
            ImGui::SameLine();
            ImGui::Text("step %d of %d", g->step(), g->stepCount());
        }
    }
    ImGui::Text("Search from the start");
    switch (transportButtons("search", insight.canReplaySearch(s))) {
        case 0:
            insight.playSearch(s);
            break;
        case 1:
            insight.pauseSearch();
            break;
        case 2:
            insight.stepSearch(s);
            break;
        case 3:
            insight.endSearch(s);
            break;
        default:
            break;
    }
    if (const SearchReplay* r = insight.searchShown()) {
        ImGui::SameLine();
        ImGui::Text("step %d of %d", r->step(), r->stepCount());
    }
    if (ImGui::SliderFloat("Steps per Second", &s.replaySpeed, 1.0f, 10000.0f, "%.0f", ImGuiSliderFlags_Logarithmic))
        s.replaySpeed = clampReplaySpeed(s.replaySpeed);
}

void buildStatisticsSection(AppSettings& s, MazeInsight& insight) {
    if (!section("Statistics")) return;
    if (!s.mazeGenerated) {
        ImGui::TextDisabled("Generate a maze to see its figures");
        return;
    }
    const MazeInsight::Figures& f = insight.figures(s);
    if (!f.valid) return;
    const GraphStatistics& g = f.graph;
    ImGui::Text("Nodes %d, corridors %d, dead ends %d, junctions %d", g.nodes, g.corridors, g.deadEnds, g.junctions);
    ImGui::Text("Loops %d, connected parts %d", g.loops, g.components);
    searchLine("Solution", f.fromStart);
    searchLine("From the player", f.fromPlayer);
    if (ImGui::Button("Compare")) insight.compare(s);
    showHelpMarker(kStatisticsHelp, s.fontSize);
    const auto& rows = insight.comparison();
    if (rows.empty()) return;
    constexpr ImGuiTableFlags kFlags = ImGuiTableFlags_Borders | ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit;
    if (!ImGui::BeginTable("compare", 6, kFlags)) return;
    for (const char* heading : {"Search", "Steps", "Pixels", "Expanded", "Frontier", "us"})
        ImGui::TableSetupColumn(heading);
    ImGui::TableHeadersRow();
    for (const CompareRow& row : rows) {
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(searchRowLabel(row.solver, row.heuristic));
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
    }
    ImGui::EndTable();
}
