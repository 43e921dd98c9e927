// Opening a maze from a file: the files dropped on the window or named in
// File > Open..., one code path for both (and for the page's drops and its
// file button, which arrive as drops).
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>

#include "app/Commands.h"
#include "app/Gui.h"
#include "app/MazeInsight.h"

void openFiles(AppSettings& s, GuiContext& ctx, std::vector<std::string> paths) {
    // A scenario file needs its map open first, whatever order the drop gave.
    std::stable_partition(paths.begin(), paths.end(),
                          [](const std::string& path) { return mazeFileKindOf(path) != MazeFileKind::Scenario; });
    for (const std::string& path : paths) {
        if (!openMazeFile(s, path)) break;
        if (ctx.insight) ctx.insight->opened(s);
    }
}

void buildOpenFileWindow(AppSettings& s, GuiContext& ctx) {
    constexpr const char* kTitle = "Open a maze";
    if (ctx.openFileAsked) {
        ctx.openFileAsked = false;
        ImGui::OpenPopup(kTitle);
    }
    if (!ImGui::BeginPopupModal(kTitle, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
    ImGui::TextUnformatted("A grid map (.map), its scenarios (.scen) after it, a PNG picture or a maze text");
    if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
    bool open = ImGui::InputText("Path", &ctx.openPath, ImGuiInputTextFlags_EnterReturnsTrue);
    open = ImGui::Button("Open") || open;
    ImGui::SameLine();
    const bool cancel = ImGui::Button("Cancel") || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape));
    if (open && !ctx.openPath.empty()) {
        openFiles(s, ctx, {ctx.openPath});
        ImGui::CloseCurrentPopup();
    } else if (cancel) {
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}
