#include "app/GuiKeyboard.h"

#include <GLFW/glfw3.h>
#include <imgui.h>

#include <imgui_internal.h>
#include <bitset>
#include <cstddef>

namespace {

// Presses for the panel since the last frame.
struct PendingKeys {
    // Holds the latest Tab, not a count: two Tabs between frames move one widget.
    int tab = 0;  // +1 next widget, -1 previous
    bool activate = false;
    bool cancel = false;
    std::optional<StepDirection> arrow;
};

PendingKeys pending;
// The Tab of this frame, for moveGuiKeyboardCursor once the frame has begun.
int tabThisFrame = 0;

// Every key pressed since the last frame, every key held now, and the keys
// the GUI is shown held for one frame although they were already let go.
using KeySet = std::bitset<GLFW_KEY_LAST + 1>;
KeySet pressedSinceFrame;
KeySet heldDown;
KeySet shownHeld;
// The modifiers the presses since the last frame came with.
int pressedMods = 0;

// Keeps track of presses and releases for holdTappedKeys.
void noteKeyEvent(int key, int action, int mods) {
    if (key < 0 || key > GLFW_KEY_LAST) return;
    const auto k = static_cast<std::size_t>(key);
    if (action == GLFW_PRESS) {
        pressedSinceFrame.set(k);
        heldDown.set(k);
        pressedMods |= mods;
    } else if (action == GLFW_RELEASE) {
        heldDown.reset(k);
    }
}

// A key pressed and let go between two frames (a quick tap on a slow frame,
// a synthetic event) is shown held for one frame, so that the GUI sees the
// press: Enter ends a field's edit, Ctrl+A selects; the frame after, it is let
// go. The modifiers follow the keys as the back-end works them out, and
// include the ones a press came with: X can report Ctrl let go before the A
// of Ctrl+A, and both may land between the same two frames.
void holdTappedKeys(ImGuiIO& io) {
    for (std::size_t k = 0; k < heldDown.size(); ++k) {
        if (pressedSinceFrame[k] && !heldDown[k])
            io.KeysDown[k] = true;
        else if (shownHeld[k] && !heldDown[k])
            io.KeysDown[k] = false;
    }
    shownHeld = pressedSinceFrame & ~heldDown;
    pressedSinceFrame.reset();
    const auto withPress = [&](int mod) { return (pressedMods & mod) != 0; };
    io.KeyCtrl =
        io.KeysDown[GLFW_KEY_LEFT_CONTROL] || io.KeysDown[GLFW_KEY_RIGHT_CONTROL] || withPress(GLFW_MOD_CONTROL);
    io.KeyShift = io.KeysDown[GLFW_KEY_LEFT_SHIFT] || io.KeysDown[GLFW_KEY_RIGHT_SHIFT] || withPress(GLFW_MOD_SHIFT);
    io.KeyAlt = io.KeysDown[GLFW_KEY_LEFT_ALT] || io.KeysDown[GLFW_KEY_RIGHT_ALT] || withPress(GLFW_MOD_ALT);
    io.KeySuper = io.KeysDown[GLFW_KEY_LEFT_SUPER] || io.KeysDown[GLFW_KEY_RIGHT_SUPER] || withPress(GLFW_MOD_SUPER);
    pressedMods = 0;
}

constexpr int kArrowKeys[] = {GLFW_KEY_UP, GLFW_KEY_DOWN, GLFW_KEY_LEFT, GLFW_KEY_RIGHT};

bool textFieldActive(const ImGuiContext& g) { return g.IO.WantTextInput; }

// The panel's keyboard cursor is on a widget and shown.
bool navCursorShown(const ImGuiContext& g) { return g.NavWindow != nullptr && g.NavId != 0 && !g.NavDisableHighlight; }

// Right leaves the switch by `break`, so the function ends in a return on every path.
ImGuiNavInput navInputOf(StepDirection dir) {
    switch (dir) {
        case StepDirection::Up:
            return ImGuiNavInput_KeyUp_;
        case StepDirection::Down:
            return ImGuiNavInput_KeyDown_;
        case StepDirection::Left:
            return ImGuiNavInput_KeyLeft_;
        case StepDirection::Right:
            break;
    }
    return ImGuiNavInput_KeyRight_;
}

}  // namespace

std::optional<StepDirection> walkingDirection(int key) {
    switch (key) {
        case GLFW_KEY_UP:
        case GLFW_KEY_W:
            return StepDirection::Up;
        case GLFW_KEY_DOWN:
        case GLFW_KEY_S:
            return StepDirection::Down;
        case GLFW_KEY_LEFT:
        case GLFW_KEY_A:
            return StepDirection::Left;
        case GLFW_KEY_RIGHT:
        case GLFW_KEY_D:
            return StepDirection::Right;
        default:
            return std::nullopt;
    }
}

bool guiTakesArrowKeys() {
    const ImGuiContext* g = ImGui::GetCurrentContext();
    if (g == nullptr) return false;
    return textFieldActive(*g) || g->OpenPopupStack.Size > 0 || navCursorShown(*g);
}

std::optional<StepDirection> routeKeyEvent(int key, int action, int mods) {
    const ImGuiContext* g = ImGui::GetCurrentContext();
    noteKeyEvent(key, action, mods);
    if (action != GLFW_PRESS && action != GLFW_REPEAT) return std::nullopt;
    // Tab leaves a field being edited for the next widget.
    if (key == GLFW_KEY_TAB) {
        pending.tab = (mods & GLFW_MOD_SHIFT) != 0 ? -1 : 1;
        return std::nullopt;
    }
    // Typing into a field: every other key is the field's.
    if (g != nullptr && textFieldActive(*g)) return std::nullopt;
    switch (key) {
        case GLFW_KEY_SPACE:
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER:
            pending.activate = true;
            return std::nullopt;
        case GLFW_KEY_ESCAPE:
            pending.cancel = true;
            return std::nullopt;
        case GLFW_KEY_UP:
        case GLFW_KEY_DOWN:
        case GLFW_KEY_LEFT:
        case GLFW_KEY_RIGHT:
            if (guiTakesArrowKeys()) {
                pending.arrow = walkingDirection(key);
                return std::nullopt;
            }
            return walkingDirection(key);
        default:
            return walkingDirection(key);
    }
}

void prepareGuiKeyboard() {
    ImGuiContext* g = ImGui::GetCurrentContext();
    const PendingKeys keys = pending;
    pending = PendingKeys{};
    if (g == nullptr) return;
    ImGuiIO& io = g->IO;
    holdTappedKeys(io);
    // The GUI's own Tab would stop at text fields only; this one walks the widgets.
    io.KeysDown[GLFW_KEY_TAB] = false;
    tabThisFrame = 0;
    if (textFieldActive(*g)) {
        tabThisFrame = keys.tab;
        return;
    }
    if (!guiTakesArrowKeys())
        for (const int key : kArrowKeys)
            io.KeysDown[key] = false;

    bool any = false;
    auto press = [&](ImGuiNavInput input) {
        io.NavInputs[input] = 1.0f;
        any = true;
    };
    if (keys.tab != 0) {
        if (navCursorShown(*g)) {
            tabThisFrame = keys.tab;
            any = true;
        } else if (ImGuiWindow* panel = ImGui::FindWindowByName("Configuration")) {
            // A first Tab brings the cursor up where it was last (a widget
            // clicked), or on the panel's first widget.
            ImGui::FocusWindow(panel);
            if (g->NavId == 0) ImGui::NavInitWindow(panel, true);
            g->NavDisableHighlight = false;
            any = true;
        }
    }
    if (keys.arrow) press(navInputOf(*keys.arrow));
    if (keys.activate) press(ImGuiNavInput_Activate);
    if (keys.cancel) press(ImGuiNavInput_Cancel);
    if (any) g->NavInputSource = ImGuiInputSource_Keyboard;
}

void moveGuiKeyboardCursor() {
    ImGuiContext* g = ImGui::GetCurrentContext();
    const int dir = tabThisFrame;
    tabThisFrame = 0;
    if (g == nullptr) return;
    // A text field opened from the keyboard starts with all its text
    // selected and shown from its first character: the library would keep
    // the scroll of the field's last edit, which can hide a short text.
    if (g->NavActivateInputId != 0) {
        g->NavActivateFlags &= ~ImGuiActivateFlags_TryToPreserveState;
        if (g->InputTextState.ID == g->NavActivateInputId) g->InputTextState.ScrollX = 0.0f;
    }
    if (dir == 0 || g->NavWindow == nullptr || g->NavId == 0) return;
    // The library's own tabbing request (as its Tab key makes it), forwards
    // or backwards from the cursor whether a field is being edited or not.
    const ImGuiScrollFlags scroll = ImGuiScrollFlags_KeepVisibleEdgeX | ImGuiScrollFlags_KeepVisibleEdgeY;
    ImGui::NavMoveRequestSubmit(ImGuiDir_None, dir < 0 ? ImGuiDir_Up : ImGuiDir_Down, ImGuiNavMoveFlags_Tabbing,
                                scroll);
    g->NavTabbingDir = dir;
    g->NavTabbingResultFirst.Clear();
    g->NavTabbingCounter = -1;
    g->NavDisableHighlight = false;
    g->NavInputSource = ImGuiInputSource_Keyboard;
}

void beginTabStops() { ImGui::PushItemFlag(ImGuiItemFlags_Inputable, true); }

void endTabStops() { ImGui::PopItemFlag(); }
