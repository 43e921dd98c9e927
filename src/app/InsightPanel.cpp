#include "app/InsightPanel.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/Commands.h"
#include "app/GuiHelpers.h"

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

int digitsOnly(ImGuiInputTextCallbackData* data) { return data->EventChar >= '0' && data->EventChar <= '9' ? 0 : 1; }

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
    ImGui::InputTextWithHint("Seed", "random", &s.seedText, ImGuiInputTextFlags_CallbackCharFilter, digitsOnly);
    if (!parseSeed(s.seedText).valid) {
        ImGui::SameLine();
        ImGui::TextColored(ImVec4(200.0f / 255.0f, 0.0f, 0.0f, 1.0f), "0 to 4294967295");
        return;
    }
    if (!insight.seed()) return;
    const std::string seed = std::to_string(*insight.seed());
    ImGui::SameLine();
    ImGui::TextDisabled("%s", seed.c_str());
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("The seed of the maze shown");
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
    searchLine("Solution", f.fromStart, s.costType);
    searchLine("From the player", f.fromPlayer, s.costType);
    if (ImGui::Button("Compare")) insight.compare(s);
    showHelpMarker(kStatisticsHelp, s.fontSize);
    const auto& rows = insight.comparison();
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
