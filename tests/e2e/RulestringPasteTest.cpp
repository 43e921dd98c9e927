#include <gtest/gtest.h>

#include <fstream>

#include "MazeFixture.h"

namespace e2e {
namespace {

// A text pasted from the X clipboard (CLIPBOARD selection). xclip stays in the
// foreground (-quiet) and serves the selection until it is stopped.
class Clipboard {
public:
    Clipboard(MazeSession& session, const std::string& text) : session_(session) {
        const std::string path = session.artifactDir() + "/clipboard-" + std::to_string(count_++) + ".txt";
        std::ofstream(path, std::ios::binary) << text;
        const auto env = environmentWith({{"DISPLAY", session.display()}});
        started_ = owner_.start({{"xclip", "-quiet", "-selection", "clipboard", "-i", path}, env, "", "", ""});
        // Ready once another client reads the whole text back.
        ready_ = started_ &&
                 waitUntil(
                     [&] {
                         const ToolResult r = runTool({"xclip", "-o", "-selection", "clipboard"}, env, Millis(5000));
                         return r.exitCode == 0 && r.out == text;
                     },
                     Millis(5000), Millis(100));
    }
    ~Clipboard() { owner_.stop(); }
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;

    bool ready() const { return ready_; }

    // Clicks into the field, selects all of it, pastes, and ends the edit.
    void pasteInto(const Widget& field) {
        session_.hoverThenClick(field.box.centerX(), field.box.centerY());
        session_.holdKey("ctrl+a");
        session_.holdKey("ctrl+v");
        sleepFor(Millis(300));
        session_.holdKey("Return");
    }

private:
    MazeSession& session_;
    Process owner_;
    bool started_ = false;
    bool ready_ = false;
    static inline int count_ = 0;
};

int differencesIn(const Image& a, const Image& b, const Rect& r) {
    return Image::countDifferences(a, b, r.x, r.y, r.width, r.height);
}

using RulestringPasteTest = MazeFixture;

// A valid rulestring of 30,000 digits once overflowed the stack in the
// rulestring check. The field holds at most 64 characters: the paste neither
// kills the window nor changes the stored rulestring, which the field shows
// once editing ends, and Generate still makes a maze. A short paste through
// the same clipboard does change it, so the paste did reach the program.
TEST_F(RulestringPasteTest, HugePasteLeavesTheStoredRulestringAndGenerateWorks) {
    const auto staticPanel = panel(shot());
    ASSERT_EQ(describe(kindsOf(staticPanel)), describe(expectedPanel(false)));
    chooseComboItem(session, staticPanel[0].widgets[0], 1);
    const Image before = shot("dynamic-panel");
    const auto sections = panel(before);
    ASSERT_EQ(describe(kindsOf(sections)), describe(expectedPanel(true)));
    const Widget field = sections[2].widgets[0];
    ASSERT_EQ(field.kind, WidgetKind::TextField);

    {
        Clipboard huge(session, std::string("B").append(30000, '3').append("/S1"));
        ASSERT_TRUE(huge.ready()) << "xclip did not take the clipboard";
        huge.pasteInto(field);
    }
    ASSERT_TRUE(session.running()) << "the window died on the paste; stderr: " << session.stderrText();
    const Image pasted = shot("after-huge-paste");
    EXPECT_EQ(differencesIn(before, pasted, field.box), 0) << "the field no longer shows B3/S1234";

    press(Control::Generate, pasted);
    const Image generated = shot("generated");
    EXPECT_GT(generated.countColor(560, 0, 720, 720, palette::corridor), 0) << "no live corridors drawn";
    EXPECT_GT(generated.countColor(560, 0, 720, 720, palette::marker), 200) << "no start and end markers";

    {
        Clipboard small(session, "B36/S23");
        ASSERT_TRUE(small.ready()) << "xclip did not take the clipboard";
        small.pasteInto(field);
    }
    const Image changed = shot("after-short-paste");
    EXPECT_GT(differencesIn(before, changed, field.box), 0) << "a short paste did not reach the field";

    ASSERT_TRUE(session.running());
    EXPECT_EQ(session.stderrText(), "");
}

}  // namespace
}  // namespace e2e
