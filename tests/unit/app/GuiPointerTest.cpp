// Which pointer moves the GUI takes, on a GUI context without any back-end:
// frames are built by hand and the question asked between frames, where the
// cursor callback asks it.
#include <gtest/gtest.h>
#include <imgui.h>

#include "app/GuiPointer.h"

namespace {

class GuiPointerTest : public testing::Test {
protected:
    void SetUp() override {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1280, 720);
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    void TearDown() override { ImGui::DestroyContext(); }

    struct Frame {
        bool about = true;
        bool menuOpen = false;
        bool tooltip = false;
    };

    // One frame with the pointer at (mx, my): the panel on the left, "About" at
    // (700, 300) - (1000, 500) when shown, the "File" menu open on request.
    void frame(float mx, float my, bool buttonDown, const Frame& f) {
        ImGuiIO& io = ImGui::GetIO();
        io.DeltaTime = 1.0f / 60.0f;
        io.MousePos = ImVec2(mx, my);
        io.MouseDown[0] = buttonDown;
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(560, 720));
        ImGui::Begin("Configuration", nullptr, ImGuiWindowFlags_NoMove | ImGuiWindowFlags_MenuBar);
        if (f.menuOpen) ImGui::OpenPopup("menu");
        if (ImGui::BeginPopup("menu")) {
            ImGui::Text("Export");
            if (!f.menuOpen) ImGui::CloseCurrentPopup();
            ImGui::EndPopup();
        }
        ImGui::End();
        if (f.about) {
            ImGui::SetNextWindowPos(ImVec2(700, 300));
            ImGui::SetNextWindowSize(ImVec2(300, 200));
            ImGui::Begin("About", nullptr, ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse);
            ImGui::Text("About");
            ImGui::End();
        }
        if (f.tooltip) {
            ImGui::SetNextWindowPos(ImVec2(1100, 100));
            ImGui::BeginTooltip();
            ImGui::Text("a help text that is long enough");
            ImGui::EndTooltip();
        }
        ImGui::Render();
    }

    // A few frames, so windows that appear are laid out and shown.
    void settle(float mx, float my, bool buttonDown, const Frame& f) {
        for (int i = 0; i < 3; ++i)
            frame(mx, my, buttonDown, f);
    }
};

TEST_F(GuiPointerTest, NoContextTakesNothing) {
    ImGuiContext* context = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(nullptr);
    EXPECT_FALSE(guiTakesPointer(800, 400));
    ImGui::SetCurrentContext(context);
}

TEST_F(GuiPointerTest, WindowsUnderThePointerTakeIt) {
    // The pointer was last over the bare maze, so the flag the GUI computed
    // last frame says "not mine"; the new position decides.
    settle(1200, 650, false, Frame{});
    ASSERT_FALSE(ImGui::GetIO().WantCaptureMouse);
    struct Case {
        float x, y;
        bool taken;
    };
    for (const Case c : {Case{800, 400, true}, Case{701, 301, true}, Case{999, 499, true}, Case{100, 100, true},
                         Case{1200, 650, false}, Case{690, 400, false}, Case{800, 510, false}, Case{1100, 100, false}})
        EXPECT_EQ(guiTakesPointer(c.x, c.y), c.taken) << c.x << "," << c.y;

    // The other way round: last over About, the flag says "mine", but a jump
    // to the bare maze belongs to the maze at once.
    settle(800, 400, false, Frame{});
    ASSERT_TRUE(ImGui::GetIO().WantCaptureMouse);
    EXPECT_FALSE(guiTakesPointer(1200, 650));
    EXPECT_TRUE(guiTakesPointer(850, 450));

    // Closed: the maze under it is bare again.
    settle(1200, 650, false, Frame{false, false, false});
    EXPECT_FALSE(guiTakesPointer(800, 400));
}

TEST_F(GuiPointerTest, TooltipsTakeThePointer) {
    settle(1200, 650, false, Frame{false, false, true});
    EXPECT_TRUE(guiTakesPointer(1105, 105));
    EXPECT_FALSE(guiTakesPointer(1200, 650));
}

TEST_F(GuiPointerTest, OpenMenusTakeEveryMove) {
    settle(100, 100, false, Frame{false, true, false});
    EXPECT_TRUE(guiTakesPointer(1200, 650));
    settle(1200, 650, false, Frame{false, false, false});
    EXPECT_FALSE(guiTakesPointer(1200, 650));
}

TEST_F(GuiPointerTest, AHeldButtonBelongsWhereThePressBegan) {
    // Pressed over About (a drag of the window or of a widget): every move is the GUI's.
    settle(800, 400, false, Frame{});
    settle(800, 400, true, Frame{});
    EXPECT_TRUE(guiTakesPointer(1200, 650));
    settle(800, 400, false, Frame{});

    // Pressed over the bare maze: the maze keeps it, even over a window.
    settle(1200, 650, false, Frame{});
    settle(1200, 650, true, Frame{});
    EXPECT_FALSE(guiTakesPointer(1200, 600));
    EXPECT_FALSE(guiTakesPointer(800, 400));
}

}  // namespace
