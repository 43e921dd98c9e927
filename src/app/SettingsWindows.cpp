/*
 * Builds the graphics settings and about windows of the immediate-mode GUI and applies edits
 * straight to AppSettings. Both builders must run between ImGui's NewFrame and Render, and every
 * Begin needs its End even when it returns false. An edited value is stored first; where something
 * is derived from it, such as a mesh, the window size or the style, that is updated in the same
 * call.
 */
#include <GLFW/glfw3.h>
#include <imgui.h>

#include "app/Commands.h"
#include "app/Gui.h"
#include "app/GuiHelpers.h"
#include "app/Platform.h"

namespace {

constexpr ImGuiWindowFlags kGraphicsFlags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse;
// NoResize is 2 and NoCollapse is 32, together 34. The build stops if an ImGui update changes the
// flag values.
static_assert(kGraphicsFlags == 34);
constexpr ImGuiWindowFlags kAboutFlags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize |
                                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNavInputs |
                                         ImGuiWindowFlags_NoNavFocus;
static_assert(kAboutFlags == 786784);

// The order must match the cases of applyGuiStyle, since the combo's index is passed there: 0
// dark, 1 light, 2 classic.
const char* const kStyles[] = {"Dark", "Light", "Classic"};

void resizeWindowed(AppSettings& s, GuiContext& ctx, int width, int height) {
    // The settings take the new size even when there is no window to resize.
    applyWindowSize(s, width, height);
    if (!ctx.window) return;
    glfwSetWindowSize(ctx.window, width, height);
    centreWindow(ctx.window, ctx, width, height);
}

bool colorEditor(const char* label, ColorRGBA& color) {
    // The editor handles three channels only, so alpha is carried over from the old colour. True
    // is returned only in a frame with an edit, which keeps callers from rebuilding meshes every
    // frame.
    float rgb[3] = {color.r, color.g, color.b};
    if (!ImGui::ColorEdit3(label, rgb)) return false;
    color = clampColor(ColorRGBA{rgb[0], rgb[1], rgb[2], color.a});
    return true;
}

}  // namespace

void applyGuiStyle(int style) {
    switch (style) {
    case 1: ImGui::StyleColorsLight(); break;
    case 2: ImGui::StyleColorsClassic(); break;
    default: ImGui::StyleColorsDark(); break;
    }
}

void centreWindow(GLFWwindow* window, const GuiContext& ctx, int width, int height) {
    // A 1280x720 window on a 1920x1080 monitor goes to (320, 180). A window larger than the
    // monitor gets negative coordinates and overhangs equally on both sides.
    glfwSetWindowPos(window, (ctx.monitorWidth - width) / 2, (ctx.monitorHeight - height) / 2);
}

void buildGraphicsSettingsWindow(AppSettings& s, GuiContext& ctx) {
    if (!ImGui::Begin("Graphics Settings", &s.showGraphicsSettings, kGraphicsFlags)) {
        ImGui::End();
        return;
    }
    ImGui::SetWindowSize(ImVec2(600.0f, 400.0f));

    separatorText("Window Settings");
    if (ImGui::Button("Set 1280x720")) resizeWindowed(s, ctx, kDefaultWindowWidth, kDefaultWindowHeight);
    ImGui::SameLine();
    if (ImGui::Button("Set 1600x900")) resizeWindowed(s, ctx, 1600, 900);
    ImGui::SameLine();
    if (s.fullscreen) {
        if (ImGui::Button("Windowed")) {
            // The settings need the windowed size as well: once fullscreen is false,
            // followBrowserWindow on the page forces the canvas to the size stored there.
            applyWindowSize(s, kDefaultWindowWidth, kDefaultWindowHeight);
            leaveFullScreen(ctx, kDefaultWindowWidth, kDefaultWindowHeight);
            s.fullscreen = false;
        }
    } else if (ImGui::Button("Fullscreen")) {
        // On the page this size is only a first guess, which followBrowserWindow replaces with the
        // real one once full screen is granted.
        applyWindowSize(s, ctx.monitorWidth, ctx.monitorHeight);
        enterFullScreen(ctx);
        s.fullscreen = true;
    }

    if (ImGui::InputFloat("Font Size", &s.fontSize, 0.1f, 0.3f, "%.1f")) onFontSizeEdited(s);
    ImGui::SetWindowFontScale(s.fontSize);

    separatorText("Colors");
    int style = s.guiStyle;
    if (ImGui::Combo("Style", &style, kStyles, 3)) {
        s.guiStyle = style;
        applyGuiStyle(style);
        onStyleChanged(s);
    }
    if (colorEditor("Background Color", s.backgroundColor)) rebuildBackgroundMesh(s);
    // The maze, the explored set and the frontier follow these at their next frame.
    colorEditor("Maze Paths Color", s.mazePathsColor);
    colorEditor("Start and End Color", s.startEndColor);
    colorEditor("Player Color", s.playerColor);
    if (colorEditor("Player Path Color", s.playerPathColor)) rebuildPlayerPathMesh(s);
    if (colorEditor("Solution Color", s.solutionColor)) rebuildSolutionMesh(s);
    if (colorEditor("Solution from Player Color", s.solutionFromPlayerColor)) rebuildSolutionFromPlayerMesh(s);
    colorEditor("Explored Color", s.exploredColor);
    colorEditor("Frontier Color", s.frontierColor);
    ImGui::End();
}

void buildAboutWindow(AppSettings& s) {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    // The pivot (0.5, 0.5) puts the window's middle, not its corner, on the viewport's centre.
    // Always repeats this each frame, so the window stays centred when the font scale changes its
    // automatic size.
    ImGui::SetNextWindowPos(viewport->GetCenter(), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    if (!ImGui::Begin("About", &s.showAbout, kAboutFlags)) {
        ImGui::End();
        return;
    }
    ImGui::SetWindowFontScale(s.fontSize);
    ImGui::Text("This application was made by:\nVantrell");
    ImGui::Separator();
    ImGui::Text(
        "Application serves as Bachelors Thesis Project\nfor the University of Applied Sciences\nin the field of "
        "Computer Science");
    ImGui::End();
}
