// Drawing of the maze area: background, corridors with their joints, markers,
// solution lines, the walked path and the player. Expects the shader program
// in use; sets every GL state it relies on.
#pragma once

#include "app/AppSettings.h"

void drawBackground(const AppSettings& s);
// Background, corridors and joint discs (also used by the raw-maze export):
// drawn into the maze layer when it changed, then copied over the viewport.
void drawMazeLayer(const AppSettings& s);
// Start and end markers, solution lines, walked path and player.
void drawMarkersAndPaths(const AppSettings& s);
