// The fixture every end-to-end test starts from: its own Xvfb, a fresh working
// directory and a running `maze` showing its first frame, plus the few steps all
// scenarios share (a settled screenshot, the panel's widgets, the control buttons).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "Harness.h"
#include "MazeView.h"
#include "Panel.h"

namespace e2e {

enum class Control { Generate = 0, Reset = 1, Clear = 2 };

class MazeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string problem = session.launch();
        ASSERT_EQ(problem, "") << "artifacts in " << session.artifactDir();
    }

    void TearDown() override {
        if (std::getenv("MAZE_E2E_KEEP") != nullptr) {
            session.keepArtifacts();
            std::cerr << "maze e2e artifacts kept in " << session.artifactDir() << "\n";
        }
        if (HasFailure()) {
            session.keepArtifacts();
            session.saveArtifact(session.screenshot(), "failure-screen");
            std::cerr << "maze e2e artifacts kept in " << session.artifactDir() << "\n";
        }
    }

    int panelWidth() {
        const auto g = session.geometry();
        return g ? g->width - g->height : 0;
    }

    // The window with the pointer parked off it, after the GUI had time to redraw.
    Image shot(const std::string& artifactName = "") {
        session.parkPointer();
        sleepFor(Millis(150));
        Image image = session.windowShot();
        if (!artifactName.empty()) session.saveArtifact(image, artifactName);
        return image;
    }

    std::vector<PanelSection> panel(const Image& window) { return scanPanel(window, panelWidth()); }

    // Presses one of the buttons of the last section ("Controls") as found on `current`.
    void press(Control control, const Image& current) {
        const auto sections = panel(current);
        ASSERT_FALSE(sections.empty()) << "no panel sections found";
        const auto& buttons = sections.back().widgets;
        const auto index = static_cast<std::size_t>(control);
        ASSERT_GE(buttons.size(), 3u) << "the last section should hold Generate, Reset and Clear (and Edit)";
        ASSERT_EQ(buttons[index].kind, WidgetKind::Button);
        session.hoverThenClick(buttons[index].box.centerX(), buttons[index].box.centerY());
    }

    // The Generate button as the panel scan finds it.
    Widget generateButton(const Image& window) {
        const auto sections = panel(window);
        if (sections.empty() || sections.back().widgets.empty()) return {WidgetKind::Button, {}};
        return sections.back().widgets.front();
    }

    // The Seed field: the first frame right of Generate on its row.
    std::optional<Rect> seedField(const Image& window) {
        const Widget generate = generateButton(window);
        const int y = generate.box.centerY();
        for (const auto& [a, b] : runsAlongRow(window, y, generate.box.x + generate.box.width, panelWidth(),
                                               [](Rgb c) { return isNear(c, palette::frame, 3); }))
            if (b - a > 40) return Rect{a, generate.box.y, b - a, generate.box.height};
        return std::nullopt;
    }

    // Typed into the Seed field, the edit ended by `endKey`.
    void typeSeed(const std::string& digits, const std::string& endKey = "Return") {
        const Image before = shot();
        const auto field = seedField(before);
        ASSERT_TRUE(field) << "no Seed field beside Generate";
        // Keys sent before the click has opened the field would go elsewhere:
        // wait until the field shows its text cursor (the field's colours do
        // not change when it opens).
        session.hoverThenClick(field->centerX(), field->centerY());
        const Rect f = *field;
        // The field from Generate's right edge: its text splits the run of
        // its colour, and the cursor stands at its left.
        const int rowStart = generateButton(before).box.x + generateButton(before).box.width;
        waitUntil(
            [&] {
                const Image now = session.windowShot();
                return Image::countDifferences(now, before, rowStart, f.y, f.x + f.width - rowStart, f.height) > 0;
            },
            Millis(30000));
        session.key("ctrl+a");
        session.key("BackSpace");
        // A recipe's punctuation by its key names.
        for (char c : digits)
            session.key(c == '&'   ? "ampersand"
                        : c == '=' ? "equal"
                        : c == '-' ? "minus"
                        : c == '.' ? "period"
                        : c == '/' ? "slash"
                                   : std::string(1, c));
        session.key(endKey);
        settle();
    }

    // Waits until the window has shown one picture for longer than a text
    // cursor's blink: a long run of typed keys can still be on its way when
    // the last one is sent, and a loaded machine draws late. A field still
    // being edited blinks and so never counts as settled.
    void settle(Millis timeout = Millis(30000)) {
        Image last = shot();
        auto since = std::chrono::steady_clock::now();
        waitUntil(
            [&] {
                Image next = shot();
                const auto now = std::chrono::steady_clock::now();
                if (Image::countDifferences(last, next, 0, 0, next.width(), next.height()) != 0) {
                    last = std::move(next);
                    since = now;
                    return false;
                }
                return now - since >= Millis(1400);
            },
            timeout, Millis(0));
    }

    MazeSession session;
};

// Section contents of the panel, as widget kinds, for both maze types.
inline std::vector<std::vector<WidgetKind>> expectedPanel(bool dynamic) {
    using K = WidgetKind;
    std::vector<std::vector<WidgetKind>> sections = {
        {K::Combo},                                              // Maze Type
        {K::IntField, K::Combo, K::Checkbox, K::Combo},          // Graph Settings (Shape last)
        {K::Combo, K::Slider, K::Slider, K::Slider, K::Slider},  // Generator Settings (Kruskal's, Dead Ends Removed)
        // Solver Settings (A*): Solver, Cost, Heuristic, Heuristic Weight, the two checkboxes
        {K::Combo, K::Combo, K::Combo, K::Slider, K::Checkbox, K::Checkbox},
        {},                                 // Maze Status
        {K::Button, K::Button, K::Button},  // Controls
    };
    if (dynamic) {
        sections[1].push_back(K::Combo);                                    // Neighborhood Graph
        sections[2] = {K::TextField, K::IntField, K::Slider, K::Checkbox};  // Cellular Automata Settings
    }
    return sections;
}

inline std::vector<std::vector<WidgetKind>> kindsOf(const std::vector<PanelSection>& sections) {
    std::vector<std::vector<WidgetKind>> out;
    for (const auto& s : sections)
        out.push_back(s.kinds());
    return out;
}

inline std::string describe(const std::vector<std::vector<WidgetKind>>& sections) {
    std::string out;
    for (const auto& s : sections) {
        out += "[";
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (i > 0) out += " ";
            out += toString(s[i]);
        }
        out += "] ";
    }
    return out;
}

}  // namespace e2e
