// The panel's parts that show how the maze was made and solved: the seed
// beside Generate, the "Replay" and "Statistics" sections (both closed until
// opened, one text line each while closed). Each works on AppSettings and the MazeInsight record.
#pragma once

#include "app/AppSettings.h"
#include "app/MazeInsight.h"

// On the line of the Generate button: the Seed field, then the seed of the
// maze shown with a button that copies it.
void buildSeedControls(AppSettings& s, MazeInsight& insight);
void buildReplaySection(AppSettings& s, MazeInsight& insight);
void buildStatisticsSection(AppSettings& s, MazeInsight& insight);
