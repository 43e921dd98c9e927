// Finding and using the control panel's widgets on screenshots of the dark GUI style.
// Widgets are located by colour along a fixed column, so the panel's layout may shift
// (dynamic sections appear, the window grows) without touching the tests; only the menu
// bar, whose items never move, uses fixed coordinates (all of them listed here).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Harness.h"

namespace e2e {

// Colours of the default (dark) style as they land on the panel background.
namespace palette {
constexpr Rgb background{29, 29, 29};  // maze area and panel alike
constexpr Rgb frame{35, 53, 79};       // combo, field, slider and checkbox frames
constexpr Rgb button{43, 77, 117};
constexpr Rgb separator{69, 69, 78};
constexpr Rgb sliderGrab{61, 133, 224};
constexpr Rgb checkMark{66, 150, 250};
constexpr Rgb statusTrue{0, 200, 0};
constexpr Rgb statusFalse{200, 0, 0};
constexpr Rgb titleActive{41, 74, 122};
constexpr Rgb corridor{255, 255, 255};
constexpr Rgb marker{0, 0, 255};
constexpr Rgb player{0, 255, 0};
}  // namespace palette

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    int centerX() const { return x + width / 2; }
    int centerY() const { return y + height / 2; }
    bool contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

// Runs of `pred` along row y from x0 to x1 (exclusive), as [start, end) pairs.
template <typename Pred>
std::vector<std::pair<int, int>> runsAlongRow(const Image& image, int y, int x0, int x1, Pred pred) {
    std::vector<std::pair<int, int>> runs;
    int start = -1;
    for (int x = x0; x <= x1; ++x) {
        const bool in = x < x1 && pred(image.at(x, y));
        if (in && start < 0) start = x;
        if (!in && start >= 0) {
            runs.emplace_back(start, x);
            start = -1;
        }
    }
    return runs;
}

enum class WidgetKind { Checkbox, Combo, IntField, TextField, Slider, Button };
std::string toString(WidgetKind kind);

struct Widget {
    WidgetKind kind;
    Rect box;  // the frame or button itself, without its label
};

// The widgets between two separator headings.
struct PanelSection {
    int headingY = 0;
    std::vector<Widget> widgets;
    std::vector<WidgetKind> kinds() const;
};

// The panel's sections, top to bottom, read from a window screenshot taken with the
// pointer away from the panel (hovered widgets change colour).
std::vector<PanelSection> scanPanel(const Image& window, int panelWidth);

// The "Maze Status" lines, top to bottom: true where the word is the green "IS",
// false where it is the red "IS NOT". A line with neither colour is left out.
std::vector<bool> statusWords(const Image& window, int panelWidth);

enum class MenuItem { ExportWithGui, ExportWithoutGui, ExportRawMaze, Exit, GraphicsSettings, About, Open };

// Opens the menu that holds the item and clicks the item.
void chooseMenuItem(MazeSession& session, MenuItem item);
// Opens the menu and leaves the pointer over the item without clicking it.
void hoverMenuItem(MazeSession& session, MenuItem item);
// The clickable point of the item while its menu is open.
std::pair<int, int> menuItemPoint(MenuItem item);

// Picks entry `index` of the combo box `combo` (0 = first item of the list).
void chooseComboItem(MazeSession& session, const Widget& combo, int index);

// The title bar of the focused GUI window other than the panel (which has none).
std::optional<Rect> activeWindowTitle(const Image& window);

// The buttons of the first row of the window whose title bar is active, found below
// its title bar: for "Graphics Settings" these are "Set 1280x720", "Set 1600x900" and
// "Fullscreen"/"Windowed". Empty when no such window shows.
std::vector<Rect> firstButtonRowOfActiveWindow(const Image& window);

}  // namespace e2e
