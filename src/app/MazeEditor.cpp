/*
 * Turns pointer drags into changes of the maze's edits and keeps their undo history. A press opens
 * a drag and saves the edits as they were; each later move may change them through the chosen tool
 * and applies them at once. Letting go records the saved copy, so a whole drag is one undo step.
 * Undo and redo swap complete copies of the edits, and the history is dropped when the maze is
 * replaced.
 */
#include "app/MazeEditor.h"

#include <algorithm>
#include <cmath>

#include "app/Commands.h"

namespace {

int nodeAt(const Graph& g, double x, double y, int windowWidth, bool aliveOnly) {
    const int ix = static_cast<int>(std::lround(x));
    const int iy = static_cast<int>(std::lround(y));
    return aliveOnly ? g.findNearestAliveNode(ix, iy, windowWidth) : g.findNearestNode(ix, iy, windowWidth);
}

// Compares squares, which needs no root; the rim counts as inside. With a reach of 10, offsets of
// 6 and 8 give 100 and still match. The node must be a valid index.
bool within(const Graph& g, int node, double x, double y, double reach) {
    const double dx = g.node(node).getX() - x;
    const double dy = g.node(node).getY() - y;
    return dx * dx + dy * dy <= reach * reach;
}

}  // namespace

bool MazeEditor::editable(const AppSettings& s) const {
    const std::shared_ptr<Graph> g = s.currentMazeGraph();
    return s.mazeGenerated && g && g->getNodeCount() > 0;
}

// Tools return early when the pointer changes nothing, so applyEdits runs only after a real
// change. A press that arrives with the button already up still edits, and the next call with both
// flags false ends the drag.
void MazeEditor::pointer(AppSettings& s, double x, double y, bool pressed, bool down) {
    if (!editable(s)) return;
    if (!down && !pressed) {
        release(s);
        return;
    }
    // The sets and the last painted node belong to one drag; left over, they would block the same
    // corridor or cell in the next.
    if (pressed && !dragging) {
        dragging = true;
        beforeDrag = s.edits;
        toggledInDrag.clear();
        cellsInDrag.clear();
        paintedLast = -1;
        marker = 0;
    }
    // A button held without a press seen here edits nothing, for example after follow has
    // cancelled the drag.
    if (!dragging) return;
    const std::shared_ptr<Graph> g = s.currentMazeGraph();
    const int count = g->getNodeCount();
    const double reach = s.gridSize * 0.5;
    switch (s.editTool) {
        case EditCorridors: {
            if (s.mazeType != Static || !s.gridGraph) return;
            const auto pair = corridorNear(*s.gridGraph, static_cast<int>(std::lround(x)),
                                           static_cast<int>(std::lround(y)), reach * 0.8);
            // Each corridor flips once per drag; without the set, every further move near it would
            // flip it back and forth.
            if (pair.first < 0 || !toggledInDrag.insert(pair).second) return;
            toggleCorridor(s.edits, pair.first, pair.second);
            break;
        }
        case EditStartEnd: {
            // The marker is chosen at the press alone and kept while dragging, so passing over the
            // other marker does not switch to it.
            if (pressed) {
                const int start = startNodeOf(s.edits, count);
                const int end = endNodeOf(s.edits, count);
                const bool nearStart = within(*g, start, x, y, reach);
                const bool nearEnd = within(*g, end, x, y, reach);
                marker = nearEnd && (!nearStart || s.edits.start < 0) ? 2 : nearStart ? 1 : 0;
                // Both markers on one node: the end is picked up first only
                // when the start was never moved.
                if (nearStart && nearEnd) marker = 1;
            }
            if (marker == 0) return;
            const int node = nodeAt(*g, x, y, s.windowWidth, s.mazeType == Dynamic);
            if (node < 0) return;
            // The default node is written as the default, so the recipe leaves it out.
            int& end = marker == 1 ? s.edits.start : s.edits.end;
            // With 100 nodes, the start on node 0 or the end on node 99 is stored as -1. The
            // reference above stands for whichever marker is held, despite its name.
            const int wanted = node == (marker == 1 ? 0 : count - 1) ? -1 : node;
            if (end == wanted) return;
            end = wanted;
            break;
        }
        case EditTerrain: {
            if (s.costType != Terrain) return;
            const int node = nodeAt(*g, x, y, s.windowWidth, false);
            // Skips repeated moves over the node just painted. Coming back to it later in the drag
            // paints it again, which sets the same weight.
            if (node < 0 || node == paintedLast || !within(*g, node, x, y, reach)) return;
            paintedLast = node;
            paintWeight(s.edits, node, static_cast<uint8_t>(std::clamp(s.paintWeight, 1, 9)));
            break;
        }
        case EditCells: {
            // A generation stands still only while evolution is paused.
            if (s.mazeType != Dynamic || !s.evolutionPaused || !s.automaton) return;
            const int node = nodeAt(*g, x, y, s.windowWidth, false);
            // The insert comes last, so a cell is remembered only once the pointer is within reach
            // of it.
            if (node < 0 || !within(*g, node, x, y, reach) || !cellsInDrag.insert(node).second) return;
            toggleCell(s.edits, s.generation, node);
            break;
        }
        default:
            return;
    }
    applyEdits(s);
}

// A drag that ends with the edits it began with leaves no undo step and keeps the redo list.
void MazeEditor::release(AppSettings& s) {
    if (!dragging) return;
    dragging = false;
    marker = 0;
    if (!(s.edits == beforeDrag)) record(beforeDrag);
}

// Drops the oldest step beyond the limit. A new edit starts another line of history, so the undone
// steps no longer apply.
void MazeEditor::record(const MazeEdits& before) {
    undoSteps.push_back(before);
    if (undoSteps.size() > kUndoSteps) undoSteps.pop_front();
    redoSteps.clear();
}

// The current edits go to the redo list before they are overwritten. Steps only move between the
// two lists, so together they stay within the limit record keeps.
void MazeEditor::undo(AppSettings& s) {
    if (undoSteps.empty() || !editable(s)) return;
    redoSteps.push_back(s.edits);
    s.edits = std::move(undoSteps.back());
    undoSteps.pop_back();
    applyEdits(s);
}

void MazeEditor::redo(AppSettings& s) {
    if (redoSteps.empty() || !editable(s)) return;
    undoSteps.push_back(s.edits);
    s.edits = std::move(redoSteps.back());
    redoSteps.pop_back();
    applyEdits(s);
}

// Goes back to the edits the maze was opened with, which need not be empty, and can itself be
// undone.
void MazeEditor::clearEdits(AppSettings& s) {
    const MazeEdits asOpened = editsAsOpened(s);
    if (!editable(s) || s.edits == asOpened) return;
    record(s.edits);
    s.edits = asOpened;
    applyEdits(s);
}

// Stored edits refer to nodes by index, so they mean nothing in another maze. An unfinished drag
// is dropped without being recorded, since its saved copy belongs to the old one.
void MazeEditor::follow(const AppSettings& s) {
    const void* automaton = s.automaton.get();
    if (s.generatedGraph == followed && automaton == followedAutomaton) return;
    followed = s.generatedGraph;
    followedAutomaton = automaton;
    undoSteps.clear();
    redoSteps.clear();
    dragging = false;
}
