// Edit mode: the pointer over the maze area opens and closes corridors, moves
// the start and the end, or paints terrain, and every step can be undone.
// A step is one click or one whole drag. The edits themselves live in
// AppSettings (they are part of the maze shown); this record keeps the tool's
// state between frames and the undo and redo history.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <set>
#include <utility>

#include "app/AppSettings.h"

// The tools, in the order of the panel's combo.
enum EditTool : int32_t { EditCorridors = 0, EditStartEnd = 1, EditTerrain = 2, EditCells = 3 };
constexpr const char* kEditToolLabels[] = {"Corridors", "Start & End", "Terrain", "Cells"};

// Steps kept for undo; older ones are forgotten.
constexpr std::size_t kUndoSteps = 1000;

class MazeEditor {
public:
    // The left button at maze position (x, y) (window position less the
    // panel): `pressed` in this frame, `down` while held. Only in edit mode.
    void pointer(AppSettings& s, double x, double y, bool pressed, bool down);
    // The button let go (or the pointer taken by the GUI): a drag under way
    // becomes one step.
    void release(AppSettings& s);

    bool canUndo() const { return !undoSteps.empty(); }
    bool canRedo() const { return !redoSteps.empty(); }
    void undo(AppSettings& s);
    void redo(AppSettings& s);
    // Back to the maze as generated, itself a step that can be undone.
    void clearEdits(AppSettings& s);

    // Once a frame: a maze generated since forgets the history.
    void follow(const AppSettings& s);

private:
    void record(const MazeEdits& before);
    bool editable(const AppSettings& s) const;

    std::deque<MazeEdits> undoSteps;
    std::deque<MazeEdits> redoSteps;
    std::shared_ptr<const Graph> followed;
    const void* followedAutomaton = nullptr;
    // The drag under way.
    bool dragging = false;
    MazeEdits beforeDrag;
    std::set<std::pair<int, int>> toggledInDrag;
    std::set<int> cellsInDrag;
    int paintedLast = -1;
    int marker = 0;  // 1 the start, 2 the end, while one is dragged
};
