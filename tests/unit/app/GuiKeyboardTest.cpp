// Which keys walk the player and how the panel's keyboard cursor moves, on a
// GUI context without any back-end: key events go through the same route the
// key callback takes, and frames are built by hand.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "app/GuiKeyboard.h"

namespace {

using D = StepDirection;

// Both apply to a single frame: a popup is kept open only while frames ask for it, and the field
// is focused only in the frame that asks.
struct Options {
    bool popup = false;
    bool editField = false;
};

class GuiKeyboardTest : public testing::Test {
protected:
    void SetUp() override {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Stops the GUI from loading or saving its layout file, which would let one run affect the
        // next.
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1280, 720);
        // Without this flag the GUI ignores Tab, the arrows and Enter as navigation.
        io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
        // The GLFW back-end's key map.
        const std::pair<ImGuiKey, int> keyMap[] = {
            {ImGuiKey_Tab, GLFW_KEY_TAB},
            {ImGuiKey_LeftArrow, GLFW_KEY_LEFT},
            {ImGuiKey_RightArrow, GLFW_KEY_RIGHT},
            {ImGuiKey_UpArrow, GLFW_KEY_UP},
            {ImGuiKey_DownArrow, GLFW_KEY_DOWN},
            {ImGuiKey_PageUp, GLFW_KEY_PAGE_UP},
            {ImGuiKey_PageDown, GLFW_KEY_PAGE_DOWN},
            {ImGuiKey_Home, GLFW_KEY_HOME},
            {ImGuiKey_End, GLFW_KEY_END},
            {ImGuiKey_Insert, GLFW_KEY_INSERT},
            {ImGuiKey_Delete, GLFW_KEY_DELETE},
            {ImGuiKey_Backspace, GLFW_KEY_BACKSPACE},
            {ImGuiKey_Space, GLFW_KEY_SPACE},
            {ImGuiKey_Enter, GLFW_KEY_ENTER},
            {ImGuiKey_Escape, GLFW_KEY_ESCAPE},
            {ImGuiKey_KeyPadEnter, GLFW_KEY_KP_ENTER},
            {ImGuiKey_A, GLFW_KEY_A},
            {ImGuiKey_C, GLFW_KEY_C},
            {ImGuiKey_V, GLFW_KEY_V},
            {ImGuiKey_X, GLFW_KEY_X},
            {ImGuiKey_Y, GLFW_KEY_Y},
            {ImGuiKey_Z, GLFW_KEY_Z},
        };
        // NewFrame looks navigation keys up through this map, so it has to be filled before the
        // first frame.
        for (const auto& [imguiKey, glfwKey] : keyMap)
            io.KeyMap[imguiKey] = glfwKey;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Building the font atlas is required before NewFrame, and no renderer back-end is there
        // to do it; the pixels themselves are not used.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        // Lets the panel appear and be laid out, and fills in the widget ids before a test
        // compares them with the cursor.
        frames(2);
    }
    void TearDown() override {
        // Has to come before the context is destroyed; keys left over would otherwise reach the
        // next test.
        prepareGuiKeyboard();  // drops what a test left recorded
        ImGui::DestroyContext();
    }

    // One frame of a panel like the program's: a button, a text field, a
    // button, one under the other.
    void frame(const Options& o = Options()) {
        prepareGuiKeyboard();
        ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        moveGuiKeyboardCursor();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(560, 720));
        ImGui::Begin("Configuration", nullptr,
                     ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoNavFocus |
                         ImGuiWindowFlags_NoBringToFrontOnFocus);
        beginTabStops();
        pressedFirst = ImGui::Button("First");
        first = ImGui::GetItemID();
        if (o.editField) ImGui::SetKeyboardFocusHere();
        ImGui::InputText("Field", text, sizeof text);
        field = ImGui::GetItemID();
        pressedSecond = ImGui::Button("Second");
        second = ImGui::GetItemID();
        if (o.popup) ImGui::OpenPopup("list");
        if (ImGui::BeginPopup("list")) {
            ImGui::Selectable("item");
            if (!o.popup) ImGui::CloseCurrentPopup();
            ImGui::EndPopup();
        }
        endTabStops();
        ImGui::End();
        ImGui::Render();
    }
    void frames(int n, const Options& o = Options()) {
        for (int i = 0; i < n; ++i)
            frame(o);
    }

    // A press as the key callback hands it on: the walking direction, if any.
    std::optional<D> press(int key, int mods = 0) { return routeKeyEvent(key, GLFW_PRESS, mods); }

    // The GUI can remember a widget while its highlight is hidden, so the id alone does not show a
    // visible cursor; 0 means none.
    ImGuiID cursor() const {
        const ImGuiContext& g = *ImGui::GetCurrentContext();
        return g.NavDisableHighlight ? 0 : g.NavId;
    }

    char text[32] = {};
    ImGuiID first = 0, field = 0, second = 0;
    bool pressedFirst = false, pressedSecond = false;
};

TEST_F(GuiKeyboardTest, ArrowsAndWasdWalkWhileThePanelHasNoCursor) {
    const std::pair<int, std::optional<D>> keys[] = {
        {GLFW_KEY_UP, D::Up},           {GLFW_KEY_W, D::Up},          {GLFW_KEY_DOWN, D::Down},
        {GLFW_KEY_S, D::Down},          {GLFW_KEY_LEFT, D::Left},     {GLFW_KEY_A, D::Left},
        {GLFW_KEY_RIGHT, D::Right},     {GLFW_KEY_D, D::Right},       {GLFW_KEY_Q, std::nullopt},
        {GLFW_KEY_SPACE, std::nullopt}, {GLFW_KEY_TAB, std::nullopt},
    };
    // A held key walks like a fresh press, and a release never does.
    for (const auto& [key, dir] : keys) {
        EXPECT_EQ(press(key), dir) << key;
        EXPECT_EQ(routeKeyEvent(key, GLFW_REPEAT, 0), dir) << "held " << key;
        EXPECT_EQ(routeKeyEvent(key, GLFW_RELEASE, 0), std::nullopt) << "released " << key;
    }
}

TEST_F(GuiKeyboardTest, TabWalksTheWidgetsAndEnterPressesTheButton) {
    ASSERT_EQ(cursor(), 0u);
    press(GLFW_KEY_TAB);
    frames(2);
    EXPECT_EQ(cursor(), first) << "the first Tab shows the cursor on the first widget";
    EXPECT_TRUE(guiTakesArrowKeys());
    EXPECT_EQ(press(GLFW_KEY_DOWN), std::nullopt) << "the arrows are the panel's now";
    EXPECT_EQ(press(GLFW_KEY_D), D::Right) << "the letters still walk";
    frames(2);
    EXPECT_EQ(cursor(), field) << "the recorded Down moved the cursor";

    press(GLFW_KEY_TAB);
    frames(2);
    EXPECT_EQ(cursor(), second) << "Tab goes to the next widget, not only to text fields";
    press(GLFW_KEY_TAB, GLFW_MOD_SHIFT);
    frames(3);
    EXPECT_EQ(cursor(), field) << "Shift+Tab goes back";
    EXPECT_TRUE(ImGui::GetIO().WantTextInput) << "a text field reached by Tab opens for typing";
    press(GLFW_KEY_TAB);
    frames(3);
    EXPECT_EQ(cursor(), second) << "Tab leaves the field being edited for the next widget";
    EXPECT_FALSE(ImGui::GetIO().WantTextInput);

    // Enter pressed and released between two frames still presses.
    press(GLFW_KEY_ENTER);
    routeKeyEvent(GLFW_KEY_ENTER, GLFW_RELEASE, 0);
    bool pressed = false;
    for (int i = 0; i < 3; ++i) {
        frame();
        pressed = pressed || pressedSecond;
    }
    EXPECT_TRUE(pressed) << "Enter pressed the button under the cursor";
    EXPECT_FALSE(pressedFirst);

    press(GLFW_KEY_ESCAPE);
    frames(2);
    EXPECT_EQ(cursor(), 0u) << "Escape put the cursor away";
    EXPECT_FALSE(guiTakesArrowKeys());
    EXPECT_EQ(press(GLFW_KEY_LEFT), D::Left);
}

TEST_F(GuiKeyboardTest, AnOpenPopupKeepsTheArrowsAndAFieldBeingEditedKeepsEveryKey) {
    // An open popup holds the arrows even with no cursor on a widget, but leaves the letters to
    // the player.
    frames(2, {.popup = true});
    EXPECT_TRUE(guiTakesArrowKeys());
    EXPECT_EQ(press(GLFW_KEY_UP), std::nullopt);
    EXPECT_EQ(press(GLFW_KEY_W), D::Up);
    frames(2);
    EXPECT_FALSE(guiTakesArrowKeys()) << "closed again";

    // Focus lands on the field in one frame and holds it in the next ones.
    frame({.editField = true});
    // These frames do not ask for focus again, so the field must hold it by itself.
    frames(2);
    ASSERT_TRUE(ImGui::GetIO().WantTextInput);
    // The letters are included because W and A are text while the field is edited.
    for (const int key : {GLFW_KEY_UP, GLFW_KEY_W, GLFW_KEY_A, GLFW_KEY_TAB})
        EXPECT_EQ(press(key), std::nullopt) << key;
}

// On a slow frame a key can go down and up before the GUI looks: the field
// being edited must still see Ctrl+A, Backspace and Enter.
TEST_F(GuiKeyboardTest, KeysTappedBetweenTwoFramesReachAFieldBeingEdited) {
    // A key event as the program's callback and then the back-end take it.
    auto event = [](int key, int action, int mods = 0) {
        routeKeyEvent(key, action, mods);
        ImGuiIO& io = ImGui::GetIO();
        if (action != GLFW_REPEAT) io.KeysDown[key] = action == GLFW_PRESS;
        io.KeyCtrl = io.KeysDown[GLFW_KEY_LEFT_CONTROL];
    };
    auto tap = [&](std::initializer_list<int> keys) {
        for (const int key : keys)
            event(key, GLFW_PRESS);
        for (const int key : keys)
            event(key, GLFW_RELEASE);
        frames(3);  // the field's state shows two frames late
    };
    auto type = [&](const char* chars) {
        for (const char* c = chars; *c != 0; ++c)
            ImGui::GetIO().AddInputCharacter(static_cast<unsigned>(*c));
        frame();
    };
    frame({.editField = true});
    frames(2);
    ASSERT_TRUE(ImGui::GetIO().WantTextInput);
    type("71");
    ASSERT_STREQ(text, "71");
    tap({GLFW_KEY_LEFT_CONTROL, GLFW_KEY_A});
    tap({GLFW_KEY_BACKSPACE});
    EXPECT_STREQ(text, "") << "Ctrl+A selected the text and Backspace took it away";

    // As X may report it: Ctrl let go before the A it came with.
    type("98");
    event(GLFW_KEY_LEFT_CONTROL, GLFW_PRESS);
    frame();
    event(GLFW_KEY_A, GLFW_PRESS, GLFW_MOD_CONTROL);
    event(GLFW_KEY_LEFT_CONTROL, GLFW_RELEASE, GLFW_MOD_CONTROL);
    frame();
    event(GLFW_KEY_A, GLFW_RELEASE);
    frames(2);
    tap({GLFW_KEY_BACKSPACE});
    EXPECT_STREQ(text, "") << "the A came with Ctrl";

    type("42");
    tap({GLFW_KEY_ENTER});
    EXPECT_STREQ(text, "42");
    EXPECT_FALSE(ImGui::GetIO().WantTextInput) << "Enter ended the edit";
    EXPECT_FALSE(ImGui::GetIO().KeyCtrl) << "the modifier was let go again";
}

}  // namespace
