#include "app/MazeGraphics.h"

#include <algorithm>
#include <cassert>

#include "app/Commands.h"
#include "app/MazeInsight.h"
#include "render/MeshUpload.h"
#include "render/WideLines.h"

namespace {

// Debug builds check that the bits read off the alive flags are those the
// neighbour lists give.
[[maybe_unused]] bool visibilityAgrees(const MazeGeometry& geometry, const Graph& state) {
    MazeGeometry fromLists = geometry;
    return fromLists.updateVisibility(state) && fromLists.visibilityWords() == geometry.visibilityWords();
}

}  // namespace

void drawBackground(const AppSettings& s) {
    glDisable(GL_BLEND);
    drawMesh(s.backgroundMesh, GL_TRIANGLES);
}

void MazeGraphics::drawMazeArea(AppSettings& s, MazeInsight* insight) {
    if (!s.mazeGenerated) return;
    checkEvolutionTimer(s);
    if (!insight) {
        drawMazeLayer(s);
        drawMarkersAndPaths(s);
        return;
    }
    insight->advance(s);
    insightDrawing.draw(s, *insight, *this);
}

std::size_t MazeGraphics::followMaze(const AppSettings& s) {
    const std::shared_ptr<Graph> state = s.currentMazeGraph();
    if (!state) return 0;
    // Every generation's corridors are edges of the automaton's base graph, so
    // that graph's layout serves them all. (AppSettings' baseGraph may belong
    // to a static maze generated since.)
    std::shared_ptr<const Graph> wanted = state;
    std::shared_ptr<const Graph> base;
    if (s.mazeType == Dynamic && s.automaton) base = s.automaton->getBaseGraph();
    if (base && base->getNodeCount() == state->getNodeCount()) wanted = base;
    // An edited static maze is laid out on its grid, so that toggling a
    // corridor only changes what is shown.
    if (s.mazeType == Static && !s.edits.toggles.empty() && s.gridGraph &&
        s.gridGraph->getNodeCount() == state->getNodeCount())
        wanted = s.gridGraph;
    const int width = wideLinePixels(s.lineWidth);
    const Viewport vp = s.viewport();
    const bool sameSize = width == layoutWidth && vp == layoutViewport;
    if (sameSize && state == shownState && wanted == requested) return 0;
    bool laidOut = false;
    const std::vector<uint32_t> shownBits = geometry.visibilityWords();
    if (!sameSize || wanted != layout) {
        geometry.build(*wanted, width, vp);
        layout = wanted;
        laidOut = true;
    }
    // A generation's corridors are exactly the base edges between its live
    // cells, so its alive flags say everything.
    const bool generation = wanted == base && wanted != state;
    const bool shown = generation ? geometry.updateVisibilityFromCells(*state) : geometry.updateVisibility(*state);
    assert(!generation || visibilityAgrees(geometry, *state));
    // A graph with a corridor the layout lacks is laid out on its own.
    if (!shown) {
        geometry.build(*state, width, vp);
        geometry.updateVisibility(*state);
        layout = state;
        laidOut = true;
    }
    requested = wanted;
    layoutWidth = width;
    layoutViewport = vp;
    shownState = state;
    if (laidOut || !patchLayer(shownBits, s)) layer.invalidate();
    if (!laidOut) return renderer.updateVisibility(geometry);
    ++layouts;
    renderer.setGeometry(geometry);
    return geometry.corridorCorners().size() * sizeof(NdcPoint) + geometry.nodeCentres().size() * 4 * sizeof(NdcPoint) +
           geometry.visibilityWords().size() * sizeof(uint32_t);
}

bool MazeGraphics::patchLayer(const std::vector<uint32_t>& before, const AppSettings& s) {
    const std::vector<uint32_t>& after = geometry.visibilityWords();
    if (before.size() != after.size()) return false;
    // A few corridors or nodes (an edit): the rectangle they cover. More (a
    // generation) is drawn whole, as it always was.
    constexpr int kMostPatched = 64;
    const Viewport vp = s.viewport();
    // A node's square of ground and its joint lie within a grid spacing of its centre.
    const float nodeX = 2.0f * static_cast<float>(s.gridSize) / static_cast<float>(vp.windowWidth);
    const float nodeY = 2.0f * static_cast<float>(s.gridSize) / static_cast<float>(vp.windowHeight);
    float box[4] = {1.0f, 1.0f, -1.0f, -1.0f};
    const auto cover = [&box](float x0, float y0, float x1, float y1) {
        box[0] = std::min(box[0], x0);
        box[1] = std::min(box[1], y0);
        box[2] = std::max(box[2], x1);
        box[3] = std::max(box[3], y1);
    };
    int changed = 0;
    for (std::size_t w = 0; w < after.size(); ++w) {
        for (uint32_t diff = before[w] ^ after[w]; diff != 0; diff &= diff - 1) {
            if (++changed > kMostPatched) return false;
            const uint32_t bit = static_cast<uint32_t>(w * 32) + static_cast<uint32_t>(__builtin_ctz(diff));
            if (bit < geometry.corridorBitBase()) {
                const NdcPoint c = geometry.nodeCentres()[bit];
                cover(c.x - nodeX, c.y - nodeY, c.x + nodeX, c.y + nodeY);
            } else {
                const std::size_t corridor = bit - geometry.corridorBitBase();
                for (std::size_t k = 4 * corridor; k < 4 * corridor + 4; ++k) {
                    const NdcPoint c = geometry.corridorCorners()[k];
                    // The joints at its ends reach past its corners.
                    cover(c.x - nodeX, c.y - nodeY, c.x + nodeX, c.y + nodeY);
                }
            }
        }
    }
    if (changed > 0) layer.invalidateRect(box[0], box[1], box[2], box[3]);
    return true;
}

float MazeGraphics::layerLeft(const AppSettings& s) const {
    // The maze area, and any corridor or joint that jitter moved over the panel.
    const Viewport vp = s.viewport();
    const float w = static_cast<float>(vp.windowWidth);
    const float h = static_cast<float>(vp.windowHeight);
    const float jointX = s.jointSize / (w / h);
    return std::min(
        {pixelToNdc(vp, vp.panelWidth(), 0).x, geometry.leftmostCorner(), geometry.leftmostCentre() - jointX});
}

bool MazeGraphics::followTerrain(const AppSettings& s) {
    if (s.costType != Terrain || !layout) return false;
    if (terrainLayout == layouts && terrainGridSize == s.gridSize && terrainWeights == s.terrainWeights) return true;
    // The squares are laid out on the graph the geometry was, so node i's
    // square and node i's visibility bit agree.
    renderer.setTint(terrainTintVertices(*layout, s.terrainWeights, static_cast<float>(s.gridSize), s.viewport()));
    terrainLayout = layouts;
    terrainGridSize = s.gridSize;
    terrainWeights = s.terrainWeights;
    layer.invalidate();
    return true;
}

void MazeGraphics::drawTerrain(const AppSettings& s) {
    followMaze(s);
    if (!followTerrain(s)) return;
    glDisable(GL_BLEND);
    renderer.drawTint(terrainTintColours(s.backgroundColor), s.mazeType == Dynamic);
}

void MazeGraphics::drawMazeLayer(const AppSettings& s) {
    followMaze(s);
    const bool liveOnly = s.mazeType == Dynamic;
    const bool terrain = followTerrain(s);
    if (!(layerBackground == s.backgroundColor) || !(layerPaths == s.mazePathsColor) ||
        !(layerViewport == s.viewport()) || layerLiveOnly != liveOnly || layerTerrain != terrain) {
        layer.invalidate();
        layerBackground = s.backgroundColor;
        layerPaths = s.mazePathsColor;
        layerViewport = s.viewport();
        layerLiveOnly = liveOnly;
        layerTerrain = terrain;
    }
    glDisable(GL_BLEND);
    layer.draw(
        [this, &s, liveOnly, terrain] {
            drawMesh(s.backgroundMesh, GL_TRIANGLES);
            // The ground first: everything of the maze draws over it.
            if (terrain) renderer.drawTint(terrainTintColours(s.backgroundColor), liveOnly);
            renderer.drawMaze(s.mazePathsColor, s.jointSize, liveOnly, s.viewport());
        },
        layerLeft(s));
}

void MazeGraphics::drawMarkersAndPaths(const AppSettings& s, bool withSolution) {
    const std::shared_ptr<Graph> g = s.currentMazeGraph();
    const Viewport vp = s.viewport();
    glDisable(GL_BLEND);
    if (g && g->getNodeCount() > 0) {
        const Point first = startPointOf(*g, s.edits);
        const Point last = endPointOf(*g, s.edits);
        renderer.drawDiscs({{first.x, first.y}, {last.x, last.y}}, s.markerSize * 1.5f, s.startEndColor, vp);
    }
    // The path quads are half transparent: blended over the maze.
    glEnable(GL_BLEND);
    if (s.solvable && s.showSolution && withSolution) drawMesh(s.solutionMesh, GL_TRIANGLES);
    if (s.solvableFromPlayer && s.showSolutionFromPlayer) drawMesh(s.solutionFromPlayerMesh, GL_TRIANGLES);
    drawMesh(s.playerPathMesh, GL_TRIANGLES);
    glDisable(GL_BLEND);
    if (s.player) renderer.drawDiscs({{s.player->getX(), s.player->getY()}}, s.markerSize, s.playerColor, vp);
}

void MazeGraphics::release(AppSettings& s) {
    s.backgroundMesh.destroy();
    release();
    s.solutionMesh.destroy();
    s.playerPathMesh.destroy();
    s.solutionFromPlayerMesh.destroy();
}

void MazeGraphics::release() {
    renderer.destroy();
    layer.destroy();
    insightDrawing.release();
    layout = requested = shownState = nullptr;
    layoutWidth = 0;
    terrainLayout = -1;
    terrainWeights.clear();
}
