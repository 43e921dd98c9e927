// Who a key belongs to: the player, who walks with the arrow keys and W, A,
// S, D, or the panel, which Tab, the arrow keys, Space, Enter and Escape
// navigate.
//
// The panel has the arrow keys only while it shows its keyboard cursor (after
// a Tab, until Escape or a click elsewhere) or a popup (menu, combo list) is
// open; a text field being edited has every key. Otherwise the arrow keys walk
// the player, and the GUI does not see them.
//
// Dear ImGui 1.86 reads keys as held-down flags once a frame, so a key pressed
// and released between two frames (a quick tap, a synthetic event) would never
// reach it; its Tab stops only at text fields and sliders; and Enter presses
// no button. The key callback therefore records each press for the panel, and
// just before the GUI's frame begins, those presses become one frame of the
// GUI's own navigation inputs: Space and Enter press, Escape cancels. Tab and
// Shift+Tab, also from a text field being edited, become the GUI's own
// tabbing request in submission order (wrapping at either end) over every
// widget between beginTabStops() and endTabStops(); as the library does for
// its own tab stops, a text field or slider reached so opens for typing.
#pragma once

#include <optional>

#include "player/Player.h"

// The walking direction of a GLFW key: the arrows and W, A, S, D.
std::optional<StepDirection> walkingDirection(int key);

// Whether the GUI keeps the arrow keys now (see above). False without a GUI
// context.
bool guiTakesArrowKeys();

// For the key callback, before the GUI's back-end records the key: the
// direction the player walks for this event, if it walks; a press meant for
// the panel is recorded for the next frame.
std::optional<StepDirection> routeKeyEvent(int key, int action, int mods);

// Between the back-end's new frame and the GUI's: hides from the GUI the keys
// the player takes and the Tab it would use for text fields only, and hands it
// the recorded presses.
void prepareGuiKeyboard();
// Right after the GUI's new frame: a recorded Tab or Shift+Tab moves the
// keyboard cursor to the next or previous tab stop of the window it is in.
void moveGuiKeyboardCursor();
// Every widget built between the two is a tab stop (disabled ones are not).
void beginTabStops();
void endTabStops();
