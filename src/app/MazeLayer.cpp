#include "app/MazeLayer.h"

#include "render/MeshUpload.h"

void drawBackground(const AppSettings& s) {
    glDisable(GL_BLEND);
    drawMesh(s.backgroundMesh, GL_TRIANGLES);
}

void drawMazeLayer(const AppSettings& s) {
    glDisable(GL_BLEND);
    s.mazeLayer.draw([&s] {
        drawMesh(s.backgroundMesh, GL_TRIANGLES);
        s.mazeRenderer.drawMaze(s.mazePathsColor, s.jointSize, s.mazeType == Dynamic, s.viewport());
    });
}

void drawMarkersAndPaths(const AppSettings& s) {
    const std::shared_ptr<Graph> g = s.currentMazeGraph();
    const Viewport vp = s.viewport();
    glDisable(GL_BLEND);
    if (g && g->getNodeCount() > 0) {
        const Node& first = g->node(0);
        const Node& last = g->node(g->getNodeCount() - 1);
        s.mazeRenderer.drawDiscs({{first.getX(), first.getY()}, {last.getX(), last.getY()}}, s.markerSize * 1.5f,
                                 s.startEndColor, vp);
    }
    // The path quads are half transparent: blended over the maze.
    glEnable(GL_BLEND);
    if (s.solvable && s.showSolution) drawMesh(s.solutionMesh, GL_TRIANGLES);
    if (s.solvableFromPlayer && s.showSolutionFromPlayer) drawMesh(s.solutionFromPlayerMesh, GL_TRIANGLES);
    drawMesh(s.playerPathMesh, GL_TRIANGLES);
    glDisable(GL_BLEND);
    if (s.player) s.mazeRenderer.drawDiscs({{s.player->getX(), s.player->getY()}}, s.markerSize, s.playerColor, vp);
}
