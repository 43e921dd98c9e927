/*
 * Draws the maze area from the GL objects held in AppSettings. drawMazeLayer lays down background,
 * corridors and joints through the cached layer, and drawMarkersAndPaths goes over it, so it has
 * to be called second.
 */
#include "app/MazeLayer.h"

#include <algorithm>

#include "render/MeshUpload.h"

void drawBackground(const AppSettings& s) {
    glDisable(GL_BLEND);
    drawMesh(s.backgroundMesh, GL_TRIANGLES);
}

namespace {

// Left edge of what the layer draws, in NDC: the maze area, and any corridor
// or joint that jitter moved over the panel.
float layerLeft(const AppSettings& s) {
    const Viewport vp = s.viewport();
    const float w = static_cast<float>(vp.windowWidth);
    const float h = static_cast<float>(vp.windowHeight);
    // NDC x spans the window's width and y its height, so a size given in y shrinks by the aspect
    // ratio: 0.02 in a 1600 by 800 window becomes 0.01.
    const float jointX = s.jointSize / (w / h);
    return std::min({pixelToNdc(vp, vp.panelWidth(), 0).x, s.mazeGeometry.leftmostCorner(),
                     s.mazeGeometry.leftmostCentre() - jointX});
}

}  // namespace

void drawMazeLayer(const AppSettings& s) {
    glDisable(GL_BLEND);
    s.mazeLayer.draw(
        [&s] {
            drawMesh(s.backgroundMesh, GL_TRIANGLES);
            s.mazeRenderer.drawMaze(s.mazePathsColor, s.jointSize, s.mazeType == Dynamic, s.viewport());
        },
        layerLeft(s));
}

void drawMarkersAndPaths(const AppSettings& s) {
    const std::shared_ptr<Graph> g = s.currentMazeGraph();
    const Viewport vp = s.viewport();
    glDisable(GL_BLEND);
    // An empty graph has no first or last node to read.
    if (g && g->getNodeCount() > 0) {
        const Node& first = g->node(0);
        const Node& last = g->node(g->getNodeCount() - 1);
        // Half as large again as the player's disc, so a ring stays visible when the player stands
        // there.
        s.mazeRenderer.drawDiscs({{first.getX(), first.getY()}, {last.getX(), last.getY()}}, s.markerSize * 1.5f,
                                 s.startEndColor, vp);
    }
    // The path quads are half transparent: blended over the maze.
    glEnable(GL_BLEND);
    if (s.solvable && s.showSolution) drawMesh(s.solutionMesh, GL_TRIANGLES);
    if (s.solvableFromPlayer && s.showSolutionFromPlayer) drawMesh(s.solutionFromPlayerMesh, GL_TRIANGLES);
    drawMesh(s.playerPathMesh, GL_TRIANGLES);
    glDisable(GL_BLEND);
    // Drawn last, so that no path covers the player.
    if (s.player) s.mazeRenderer.drawDiscs({{s.player->getX(), s.player->getY()}}, s.markerSize, s.playerColor, vp);
}
