#include "Panel.h"

#include <algorithm>

namespace e2e {

namespace {

// Every widget frame and button starts at the window padding (8 px) and its
// text 4 px further in; this column lies inside all of them and left of every
// text (a W there would split a frame in two).
constexpr int kWidgetColumn = 10;
constexpr int kMenuBarHeight = 19;

// Menu bar: where the menus open and where their items lie once open. These positions
// follow from the default font and padding and do not depend on the window size.
struct MenuPoint {
    int menuX, menuY, itemX, itemY;
};

MenuPoint menuPoint(MenuItem item) {
    constexpr int file = 25, settings = 84, help = 142, bar = 9;
    switch (item) {
        case MenuItem::ExportWithGui:
            return {file, bar, 60, 34};
        case MenuItem::ExportWithoutGui:
            return {file, bar, 60, 51};
        case MenuItem::ExportRawMaze:
            return {file, bar, 60, 68};
        case MenuItem::Exit:
            return {file, bar, 30, 89};
        case MenuItem::Open:
            return {file, bar, 30, 108};
        case MenuItem::GraphicsSettings:
            return {settings, bar, 110, 34};
        case MenuItem::About:
            return {help, bar, 170, 34};
    }
    return {};
}

bool isFrameColor(Rgb c) {
    return isNear(c, palette::frame, 3) || isNear(c, palette::sliderGrab, 3) || isNear(c, palette::checkMark, 3);
}

bool isButtonColor(Rgb c) { return isNear(c, palette::button, 3); }


Widget classify(const Image& window, int top, int bottom, bool button, int panelWidth) {
    const int y = top + 1;  // the frame's top row holds no text and no grab
    Rect box{8, top, 0, bottom - top};
    if (button) {
        int x = 8;
        while (x < panelWidth && isButtonColor(window.at(x, y)))
            ++x;
        box.width = x - 8;
        return {WidgetKind::Button, box};
    }
    int x = 8;
    while (x < panelWidth && isFrameColor(window.at(x, y)))
        ++x;
    box.width = x - 8;
    if (box.width <= box.height + 2) return {WidgetKind::Checkbox, box};

    bool grab = false;
    for (int row = top; row < bottom && !grab; ++row)
        for (int px = 8; px < x && !grab; ++px)
            grab = isNear(window.at(px, row), palette::sliderGrab, 3);
    if (grab) return {WidgetKind::Slider, box};

    // Buttons that belong to the frame: a combo's arrow sits flush against it; an
    // integer field's "-" and "+" follow after a gap.
    const auto buttons = runsAlongRow(window, y, 8, std::min(panelWidth, x + 80), isButtonColor);
    if (buttons.size() >= 2) return {WidgetKind::IntField, box};
    if (buttons.size() == 1 && buttons[0].first == x) {
        box.width = buttons[0].second - 8;
        return {WidgetKind::Combo, box};
    }
    return {WidgetKind::TextField, box};
}

}  // namespace

std::string toString(WidgetKind kind) {
    switch (kind) {
        case WidgetKind::Checkbox:
            return "Checkbox";
        case WidgetKind::Combo:
            return "Combo";
        case WidgetKind::IntField:
            return "IntField";
        case WidgetKind::TextField:
            return "TextField";
        case WidgetKind::Slider:
            return "Slider";
        case WidgetKind::Button:
            return "Button";
    }
    return "?";
}

std::vector<WidgetKind> PanelSection::kinds() const {
    std::vector<WidgetKind> out;
    for (const auto& w : widgets)
        out.push_back(w.kind);
    return out;
}

std::vector<PanelSection> scanPanel(const Image& window, int panelWidth) {
    std::vector<PanelSection> sections;
    enum class Kind { None, Separator, Frame, Button };
    auto kindAt = [&](int y) {
        const Rgb c = window.at(kWidgetColumn, y);
        if (isNear(c, palette::separator, 3)) return Kind::Separator;
        if (isFrameColor(c)) return Kind::Frame;
        if (isButtonColor(c)) return Kind::Button;
        return Kind::None;
    };
    int y = kMenuBarHeight;
    while (y < window.height()) {
        const Kind kind = kindAt(y);
        int end = y + 1;
        while (end < window.height() && kindAt(end) == kind)
            ++end;
        if (kind == Kind::Separator) {
            sections.push_back({y, {}});
        } else if ((kind == Kind::Frame || kind == Kind::Button) && !sections.empty() && end - y >= 8) {
            sections.back().widgets.push_back(classify(window, y, end, kind == Kind::Button, panelWidth));
        }
        y = end;
    }
    return sections;
}

std::vector<bool> statusWords(const Image& window, int panelWidth) {
    std::vector<bool> words;
    int lastRow = -100;
    for (int y = kMenuBarHeight; y < window.height(); ++y) {
        bool green = false, red = false;
        for (int x = 0; x < panelWidth; ++x) {
            const Rgb c = window.at(x, y);
            green = green || c == palette::statusTrue;
            red = red || c == palette::statusFalse;
        }
        if (!green && !red) continue;
        // Glyph rows of one text line are adjacent; lines lie at least a few rows apart.
        if (y - lastRow > 3) words.push_back(green && !red);
        lastRow = y;
    }
    return words;
}

std::pair<int, int> menuItemPoint(MenuItem item) {
    const MenuPoint p = menuPoint(item);
    return {p.itemX, p.itemY};
}

void hoverMenuItem(MazeSession& session, MenuItem item) {
    const MenuPoint p = menuPoint(item);
    session.hoverThenClick(p.menuX, p.menuY);
    session.moveTo(p.itemX, p.itemY);
    sleepFor(Millis(200));
}

void chooseMenuItem(MazeSession& session, MenuItem item) {
    const MenuPoint p = menuPoint(item);
    session.hoverThenClick(p.menuX, p.menuY);
    sleepFor(Millis(100));
    session.hoverThenClick(p.itemX, p.itemY);
}

void chooseComboItem(MazeSession& session, const Widget& combo, int index) {
    session.hoverThenClick(combo.box.x + combo.box.width - 10, combo.box.centerY());
    sleepFor(Millis(100));
    // The list opens right below the frame, one text line (17 px) per item.
    const int firstItem = combo.box.y + combo.box.height + 16;
    session.hoverThenClick(combo.box.x + 40, firstItem + 17 * index);
}

std::optional<Rect> activeWindowTitle(const Image& window) {
    // The topmost row with a long run of the active title colour.
    for (int y = 0; y < window.height(); ++y) {
        const auto runs =
            runsAlongRow(window, y, 0, window.width(), [](Rgb c) { return isNear(c, palette::titleActive, 3); });
        auto longest = std::max_element(runs.begin(), runs.end(), [](const auto& a, const auto& b) {
            return a.second - a.first < b.second - b.first;
        });
        if (longest == runs.end() || longest->second - longest->first < 200) continue;
        const int left = longest->first;
        int bottom = y;
        while (bottom < window.height() && isNear(window.at(left + 1, bottom), palette::titleActive, 3))
            ++bottom;
        // Above the title text the bar is one unbroken run.
        const int right = longest->second;
        return Rect{left, y, right - left, bottom - y};
    }
    return std::nullopt;
}

std::vector<Rect> firstButtonRowOfActiveWindow(const Image& window) {
    const auto title = activeWindowTitle(window);
    if (!title) return {};
    const int left = title->x;
    // Buttons inside a window are drawn over its darker background: bluish, and
    // clearly bluer than grey text or lines.
    auto bluish = [](Rgb c) { return c.b > c.r + 50 && c.b > 90 && c.g > c.r + 20; };
    for (int row = title->y + title->height; row < window.height(); ++row) {
        if (!bluish(window.at(left + 12, row))) continue;
        int bottom = row;
        while (bottom < window.height() && bluish(window.at(left + 12, bottom)))
            ++bottom;
        std::vector<Rect> buttons;
        for (const auto& [a, b] : runsAlongRow(window, row + 1, left, window.width(), bluish))
            if (b - a >= 20) buttons.push_back({a, row, b - a, bottom - row});
        return buttons;
    }
    return {};
}

}  // namespace e2e
