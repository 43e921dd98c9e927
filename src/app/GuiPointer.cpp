#include "app/GuiPointer.h"

#include <imgui.h>
#include <imgui_internal.h>

bool guiTakesPointer(double x, double y) {
    ImGuiContext* g = ImGui::GetCurrentContext();
    if (g == nullptr) return false;
    const ImGuiIO& io = g->IO;

    // Open popups (menus, combo lists) take every move, as the GUI does.
    if (g->OpenPopupStack.Size > 0) return true;

    // While a button is held, the press decides: one that began over the GUI
    // keeps the pointer wherever it goes; one that began over the maze leaves it
    // to the maze.
    int earliest = -1;
    for (int i = 0; i < IM_ARRAYSIZE(io.MouseDown); ++i)
        if (io.MouseDown[i] && (earliest < 0 || io.MouseClickedTime[i] < io.MouseClickedTime[earliest])) earliest = i;
    if (earliest >= 0) return io.MouseDownOwned[earliest];

    // The windows shown in the last frame; resizable ones are hit a little
    // outside their edges, as the GUI's own hover test does.
    const ImVec2 point(static_cast<float>(x), static_cast<float>(y));
    const ImVec2 resizePadding = io.ConfigWindowsResizeFromEdges ? g->WindowsHoverPadding : g->Style.TouchExtraPadding;
    for (int i = g->Windows.Size - 1; i >= 0; --i) {
        const ImGuiWindow* window = g->Windows[i];
        if (!window->Active || window->Hidden) continue;
        // Tooltips take no input, but the player should not walk under one
        // either; other windows that take no mouse input are see-through.
        if ((window->Flags & ImGuiWindowFlags_NoMouseInputs) && !(window->Flags & ImGuiWindowFlags_Tooltip)) continue;
        ImRect bounds = window->OuterRectClipped;
        if (window->Flags &
            (ImGuiWindowFlags_ChildWindow | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoResize))
            bounds.Expand(g->Style.TouchExtraPadding);
        else
            bounds.Expand(resizePadding);
        if (bounds.Contains(point)) return true;
    }
    return false;
}
