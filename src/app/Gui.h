// The GUI windows built every frame: the "Configuration" panel with its menu
// bar, "Graphics Settings", "About" and "Statistics". Widgets edit AppSettings directly and
// run their reactions in the same frame.
#pragma once

#include <string>
#include <vector>

#include "app/AppSettings.h"
#include "app/Export.h"
#include "app/InsightPanel.h"

struct GLFWwindow;
class MazeGraphics;
class MazeInsight;
class MazeEditor;

// What the windows need from the frame loop besides the settings.
struct GuiContext {
    GLFWwindow* window = nullptr;
    int monitorWidth = 1920;  // the primary monitor's video mode at start-up
    int monitorHeight = 1080;
    int monitorRefreshRate = 60;
    // An export chosen in this frame, captured once the frame is drawn.
    ExportKind pendingExport = ExportKind::None;
    // Seed, replays and statistics of the maze shown; without it the panel
    // leaves them out.
    MazeInsight* insight = nullptr;
    // The maze area's GL objects, for the raw-maze export.
    MazeGraphics* graphics = nullptr;
    // Edit mode's tool state and undo history; without it the panel has no
    // edit controls.
    MazeEditor* editor = nullptr;
    // The "Statistics" window: shown or not, and how it is sized.
    StatisticsWindowState statistics;
    // File > Open...: asked for in this frame, and the path typed.
    bool openFileAsked = false;
    std::string openPath;
};

void buildControlPanel(AppSettings& s, GuiContext& ctx);
// Files dropped on the window or chosen by path: each opened in turn as the
// maze shown (openMazeFile), scenario files after the maps, so a map and its
// .scen dropped together work; the seed, replays and edit history follow.
void openFiles(AppSettings& s, GuiContext& ctx, std::vector<std::string> paths);
// The "Open a maze" window of File > Open...: a path and Open.
void buildOpenFileWindow(AppSettings& s, GuiContext& ctx);
// Edit mode: the pointer of this frame (after NewFrame), and the controls
// beside the Clear button. (The undo keys come through the key callback.)
void handleEditInput(AppSettings& s, MazeEditor& editor);
void buildEditControls(AppSettings& s, MazeEditor& editor);
void buildGraphicsSettingsWindow(AppSettings& s, GuiContext& ctx);
void buildAboutWindow(AppSettings& s);
// Applies the colour style of `style` (0 dark, 1 light, 2 classic) to the GUI.
void applyGuiStyle(int style);
// Centres a window of the given size on the monitor (truncating division).
void centreWindow(GLFWwindow* window, const GuiContext& ctx, int width, int height);
