/*
 * Draws a separator heading, a help marker and a catalogue combo box from ImGui's public and
 * internal calls. The help markers share one hover timer at file scope, so a tooltip opens only
 * after the pointer has rested on the same marker for the delay.
 */
#include "app/GuiHelpers.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cstdint>
#include <string>

namespace {

constexpr float kHoverDelayShort = 0.15f;

// Which marker is hovered and since when; one is hovered at a time.
ImGuiID hoveredMarker = 0;
double hoveredSince = 0.0;
int hoveredFrame = -1;

// Asks about the item submitted last, so call it right after that item. Another id, or a frame
// without hover, restarts the clock: last hovered in frame 11 and again in 13, 11 < 12 holds and
// the wait begins anew.
bool hoveredLongEnough(ImGuiID id) {
    if (!ImGui::IsItemHovered()) return false;
    const int frame = ImGui::GetFrameCount();
    const double now = ImGui::GetTime();
    if (hoveredMarker != id || hoveredFrame < frame - 1) {
        hoveredMarker = id;
        hoveredSince = now;
    }
    hoveredFrame = frame;
    return now - hoveredSince >= kHoverDelayShort;
}

}  // namespace

void separatorText(const char* label) {
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    if (window->SkipItems) return;
    const ImGuiStyle& style = ImGui::GetStyle();
    // Geometry of the newer library's separator heading: 20 px text padding,
    // 3 px padding above and below, a 3 px line.
    const ImVec2 padding(20.0f, 3.0f);
    const float thickness = 3.0f;
    const ImVec2 labelSize = ImGui::CalcTextSize(label, nullptr, true);
    const ImVec2 pos = window->DC.CursorPos;
    const ImVec2 minSize(labelSize.x + padding.x * 2.0f, ImMax(labelSize.y + padding.y * 2.0f, thickness));
    const ImRect bb(pos, ImVec2(window->WorkRect.Max.x, pos.y + minSize.y));
    // Adding 0.99999 before flooring rounds up to whole pixels: a 13 px label makes a 19 px row
    // with its text 3 px down.
    const float textBaseline = ImFloor((bb.GetHeight() - labelSize.y) * 0.5f + 0.99999f);
    // Layout advances even when ItemAdd then reports the row clipped, so scrolling does not shift
    // what follows. Only the label's padded width is reported, not the full row.
    ImGui::ItemSize(minSize, textBaseline);
    if (!ImGui::ItemAdd(bb, 0)) return;

    const ImU32 color = ImGui::GetColorU32(ImGuiCol_Separator);
    const float lineY = ImFloor((bb.Min.y + bb.Max.y) * 0.5f + 0.99999f);
    const ImVec2 labelPos(pos.x + padding.x, pos.y + textBaseline);
    const float leftEnd = labelPos.x - style.ItemSpacing.x;
    const float rightStart = labelPos.x + labelSize.x + style.ItemSpacing.x;
    // Each piece is drawn only if it has room; with an item spacing of 8 the left one is 20 - 8 =
    // 12 px long.
    if (leftEnd > bb.Min.x) window->DrawList->AddLine(ImVec2(bb.Min.x, lineY), ImVec2(leftEnd, lineY), color, thickness);
    if (bb.Max.x > rightStart)
        window->DrawList->AddLine(ImVec2(rightStart, lineY), ImVec2(bb.Max.x, lineY), color, thickness);
    ImGui::RenderTextEllipsis(window->DrawList, labelPos, ImVec2(bb.Max.x, bb.Max.y), bb.Max.x, bb.Max.x, label,
                              nullptr, &labelSize);
}

void showHelpMarker(const char* text, float fontSize) {
    ImGui::SameLine();
    ImGui::TextDisabled("(?)");
    // The "(?)" text has no ID of its own, so the help text supplies the timer's key.
    if (hoveredLongEnough(ImGui::GetID(text))) {
        ImGui::BeginTooltip();
        // The scale must be set before the wrap width, which is computed from the scaled font
        // size.
        ImGui::SetWindowFontScale(fontSize);
        ImGui::PushTextWrapPos(ImGui::GetFontSize() * 35.0f);
        ImGui::TextUnformatted(text);
        ImGui::PopTextWrapPos();
        ImGui::EndTooltip();
    }
}

bool catalogueCombo(const char* label, int32_t* value, const ChoiceList& list, int32_t layout, int32_t shape) {
    // Null when no entry has the value; the box then shows no preview and no row is selected.
    const CatalogueEntry* current = list.find(*value);
    // As tall as the list, so that no entry hides behind a scroll bar.
    if (!ImGui::BeginCombo(label, current ? current->label : nullptr, ImGuiComboFlags_HeightLargest)) return false;
    bool changed = false;
    for (const CatalogueEntry& e : list.entries) {
        // IDs come from the values, so entries with equal labels would not clash.
        ImGui::PushID(reinterpret_cast<void*>(static_cast<intptr_t>(e.value)));
        const bool selected = current == &e;
        const bool usable = appliesTo(e, layout, shape);
        ImGui::BeginDisabled(!usable);
        if (ImGui::Selectable(e.label, selected)) {
            *value = e.value;
            changed = true;
        }
        ImGui::EndDisabled();
        if (selected) ImGui::SetItemDefaultFocus();
        // Disabled items do not count as hovered without this flag. If the layout alone fits, the
        // shape is what rules the entry out.
        if (!usable && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
            ImGui::SetTooltip("%s", appliesTo(e, layout) ? "Square Shape only" : appliesToText(e).c_str());
        ImGui::PopID();
    }
    ImGui::EndCombo();
    if (changed) ImGui::MarkItemEdited(ImGui::GetItemID());
    return changed;
}
