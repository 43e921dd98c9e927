// Whether a pointer move belongs to the GUI rather than to the player.
//
// The cursor callback runs inside the event poll, before the GUI has seen the
// new position, so io.WantCaptureMouse still describes the previous one: a
// pointer that jumps from the bare maze onto a window would walk the player
// once, and one that jumps off a window would be ignored once. This applies the
// GUI's own rule to the new position instead, against the windows of the last
// frame.
#pragma once

// True when the GUI takes a pointer move to window position (x, y): a popup or
// menu is open, a button pressed over the GUI is still held (a window or slider
// being dragged), or a GUI window, tooltips included, lies under the point.
// False without a GUI context.
bool guiTakesPointer(double x, double y);
