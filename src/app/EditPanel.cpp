// The edit controls of the panel, and the pointer and keys of edit mode.
#include <imgui.h>

#include "app/Commands.h"
#include "app/Gui.h"
#include "app/GuiHelpers.h"
#include "app/MazeEditor.h"

namespace {

constexpr const char* kEditHelp =
    "While editing, the pointer changes the maze instead of walking the player (the keys still walk)\n"
    "Corridors: click or drag across the middle between two neighbouring nodes to open or close the "
    "corridor\nStart & End: drag the start or the end marker onto another node\nTerrain (Cost Terrain): "
    "click or drag to paint the weight of the slider\nCells (a dynamic maze, evolution paused): click or drag "
    "to make nodes alive or dead; evolution goes on from the edited generation\nCtrl+Z undoes a step, Ctrl+Shift+Z or "
    "Ctrl+Y redoes it";

}  // namespace

void handleEditInput(AppSettings& s, MazeEditor& editor) {
    editor.follow(s);
    const ImGuiIO& io = ImGui::GetIO();
    if (!s.editMode) {
        editor.release(s);
        return;
    }
    const bool down = ImGui::IsMouseDown(ImGuiMouseButton_Left);
    const bool pressed = ImGui::IsMouseClicked(ImGuiMouseButton_Left);
    // A press over the GUI is the GUI's, and so is the drag that follows.
    if (io.WantCaptureMouse && pressed) return;
    if (io.WantCaptureMouse && !down) {
        editor.release(s);
        return;
    }
    editor.pointer(s, io.MousePos.x - static_cast<float>(s.panelWidth), io.MousePos.y, pressed && !io.WantCaptureMouse,
                   down);
}

void buildEditControls(AppSettings& s, MazeEditor& editor) {
    ImGui::SameLine();
    ImGui::Checkbox("Edit", &s.editMode);
    showHelpMarker(kEditHelp, s.fontSize);
    if (!s.editMode) return;
    // One row for the tool and the history, so the panel grows by as little as it can.
    ImGui::SetNextItemWidth(ImGui::GetFontSize() * 8.0f);
    ImGui::Combo("##tool", &s.editTool, kEditToolLabels, IM_ARRAYSIZE(kEditToolLabels));
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Tool");
    if (s.editTool == EditTerrain) {
        ImGui::SameLine();
        ImGui::SetNextItemWidth(ImGui::GetFontSize() * 5.0f);
        ImGui::SliderInt("##weight", &s.paintWeight, 1, 9, "Weight %d", ImGuiSliderFlags_AlwaysClamp);
    }
    ImGui::SameLine();
    ImGui::BeginDisabled(!editor.canUndo());
    if (ImGui::Button("Undo")) editor.undo(s);
    ImGui::EndDisabled();
    ImGui::SameLine();
    ImGui::BeginDisabled(!editor.canRedo());
    if (ImGui::Button("Redo")) editor.redo(s);
    ImGui::EndDisabled();
    ImGui::SameLine();
    if (ImGui::Button("Clear edits")) editor.clearEdits(s);
}
