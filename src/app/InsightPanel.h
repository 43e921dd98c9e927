// The panel's parts that show how the maze was made and solved: the seed
// beside Generate, the "Replay" and "Statistics" sections (both closed until
// opened, one text line each while closed), and the "Statistics" window with
// the figures and the two Compare tables. Each works on AppSettings and the
// MazeInsight record.
#pragma once

#include "app/AppSettings.h"
#include "app/MazeInsight.h"

// On the line of the Generate button: the Seed field, then the seed of the
// maze shown with a button that copies it.
void buildSeedControls(AppSettings& s, MazeInsight& insight);
void buildReplaySection(AppSettings& s, MazeInsight& insight);

// The "Statistics" window: open or closed, and the size it was last given.
// Until the user resizes it, it takes the size of what it holds (as far as
// the screen allows), so every column of the tables shows whole.
struct StatisticsWindowState {
    bool open = false;
    bool userSized = false;
    float fittedWidth = 0.0f;
    float fittedHeight = 0.0f;
};

// The section keeps a one-line summary and opens the window.
void buildStatisticsSection(AppSettings& s, MazeInsight& insight, StatisticsWindowState& window);
void buildStatisticsWindow(AppSettings& s, MazeInsight& insight, StatisticsWindowState& window);
