#include "app/MazeLayer.h"

#include "render/MeshUpload.h"

void drawBackground(const AppSettings& s) {
    glDisable(GL_BLEND);
    drawMesh(s.backgroundMesh, GL_QUADS);
}

void drawMazeLayer(const AppSettings& s) {
    glDisable(GL_BLEND);
    glLineWidth(s.lineWidth);
    drawMesh(s.mazeMesh, GL_LINES);
    drawDiscBatch(s.jointMesh, s.jointDiscCount);
}

void drawMarkersAndPaths(const AppSettings& s) {
    const std::shared_ptr<Graph> g = s.currentMazeGraph();
    const Viewport vp = s.viewport();
    if (g && g->getNodeCount() > 0) {
        const Node& first = g->node(0);
        const Node& last = g->node(g->getNodeCount() - 1);
        drawDisc(first.getX(), first.getY(), s.markerSize * 1.5f, s.startEndColor, vp);
        drawDisc(last.getX(), last.getY(), s.markerSize * 1.5f, s.startEndColor, vp);
    }
    glEnable(GL_BLEND);
    if (s.solvable && s.showSolution) {
        glLineWidth(s.lineWidth * 0.33f);
        drawMesh(s.solutionMesh, GL_LINES);
    }
    if (s.solvableFromPlayer && s.showSolutionFromPlayer) {
        glLineWidth(s.lineWidth * 0.33f);
        drawMesh(s.solutionFromPlayerMesh, GL_LINES);
    }
    glLineWidth(3.0f);
    drawMesh(s.playerPathMesh, GL_LINES);
    glDisable(GL_BLEND);
    if (s.player) drawDisc(s.player->getX(), s.player->getY(), s.markerSize, s.playerColor, vp);
}
