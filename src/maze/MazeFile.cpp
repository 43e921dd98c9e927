/*
 * Opens a maze file by choosing a reader for its kind and fitting the result into a square pixel
 * area. Maps and pictures become cells, then a graph at a computed grid size; maze text brings its
 * own graph, which is only checked against the area. readMazeFileFor is the way in and turns input
 * errors and exhausted memory into messages. A map keeps its cells and their node numbers because
 * openScenarioFile, called later on the same OpenedMaze, needs both.
 */
#include "maze/MazeFile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>

#include "maze/GridMap.h"
#include "maze/Limits.h"
#include "maze/MazeText.h"
#include "maze/PictureReader.h"
#include "maze/RecipeText.h"

namespace {

// Only the text is lowered, and only A to Z, so the suffix must be given in lower case: "A.MAP"
// ends with ".map".
bool endsWith(const std::string& text, const char* suffix) {
    const std::size_t n = std::strlen(suffix);
    if (text.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[text.size() - n + i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != suffix[i]) return false;
    }
    return true;
}

// Cells `side` a side fit an area `areaSide` pixels square at this grid size:
// the last cell's node stands one grid size inside the edge, as a generated
// maze's last node does.
int gridSizeFitting(int side, int areaSide) { return std::min(kMaxGridSize, areaSide / (side + 1)); }

// Messages quote the file's own bytes (a file name, a PNG chunk's type), so
// control characters are written as escapes and the message stays one line.
MazeFileReading failure(const std::string& message) {
    MazeFileReading r;
    r.error = escapeControlCharacters(message);
    return r;
}

MazeFileReading openCells(const std::string& path, int areaSide, MazeFileKind kind) {
    OpenedMaze m;
    m.kind = kind;
    m.name = fileNameOf(path);
    if (kind == MazeFileKind::Picture) {
        MazePicture picture;
        std::string error;
        if (!readMazePng(path, picture, error)) return failure("cannot read the picture " + m.name + ": " + error);
        m.cells = std::move(picture.cells);
    } else {
        m.cells = readGridMapFile(path);
    }
    m.width = m.cells.width;
    m.height = m.cells.height;
    const int side = std::max(m.width, m.height);
    // In an area of 720, 5 cells a side give 720 / 6 = 120, capped at 100; 100 cells give 7, 719
    // give 1 and 720 give 0. Hence the limit of areaSide - 1 in the message. The test comes before
    // the graph is built, so a map too large costs no graph.
    m.gridSize = gridSizeFitting(side, areaSide);
    if (m.gridSize < 1)
        return failure(m.name + " is " + std::to_string(m.cells.width) + " x " + std::to_string(m.cells.height) +
                       " cells; this maze area holds at most " + std::to_string(areaSide - 1) +
                       " a side (one pixel a cell); maze-cli solves it");
    CellMaze built =
        buildCellMaze(m.cells, m.gridSize, kind == MazeFileKind::Picture ? CellMoves::Four : CellMoves::Eight);
    const int count = built.graph->getNodeCount();
    if (count == 0)
        return failure(m.name + (kind == MazeFileKind::Picture
                                     ? ": no light pixel (light pixels are open, dark ones walls)"
                                     : ": no passable cell (. G S)"));
    // A map starts and ends at its first and last open cells until a scenario moves them.
    m.start = 0;
    m.end = count - 1;
    if (kind == MazeFileKind::Picture) {
        // pictureEnds gives cell indices, which nodeOfCell turns into node indices. Both lookups
        // must come before the cells are dropped below.
        const CellEnds ends = pictureEnds(m.cells);
        m.start = built.nodeOfCell[static_cast<std::size_t>(ends.start)];
        m.end = built.nodeOfCell[static_cast<std::size_t>(ends.end)];
        // A picture has no scenarios: its cells are not kept.
        m.cells = CellGrid{};
    } else {
        m.nodeOfCell = std::move(built.nodeOfCell);
    }
    m.graph = std::move(built.graph);
    MazeFileReading r;
    r.maze = std::move(m);
    return r;
}

MazeFileReading openMazeText(const std::string& path, int areaSide) {
    MazeContents read = readMazeFileContents(path);
    OpenedMaze m;
    m.name = fileNameOf(path);
    const Graph& g = *read.graph;
    // The area is square, so one range covers x and y together. Without any node these starting
    // values pass the check below.
    int lowest = areaSide, highest = 0;
    for (int i = 0; i < g.getNodeCount(); ++i) {
        const Node& n = g.node(i);
        lowest = std::min({lowest, n.getX(), n.getY()});
        highest = std::max({highest, n.getX(), n.getY()});
    }
    if (lowest < 0 || highest >= areaSide)
        return failure(m.name + ": its nodes lie from " + std::to_string(lowest) + " to " + std::to_string(highest) +
                       " pixels; this maze area is 0 to " + std::to_string(areaSide - 1));
    // The positions stay as read; only the reported grid size is held within bounds: a lowest
    // coordinate of 0 gives 1, and 250 gives 100.
    m.gridSize = std::clamp(lowest, 1, kMaxGridSize);
    m.graph = std::move(read.graph);
    m.terrain = std::move(read.terrain);
    m.start = read.start;
    m.end = read.end;
    MazeFileReading r;
    r.maze = std::move(m);
    return r;
}

}  // namespace

std::string fileNameOf(const std::string& path) {
    // A path without a slash is returned whole; one ending in a slash gives an empty name.
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

MazeFileKind mazeFileKindOf(const std::string& path) {
    // The name decides first, so a file named .map or .scen is never examined for PNG bytes.
    // Whatever is not recognised is taken as maze text, whose reader then has to refuse it.
    if (endsWith(path, ".map")) return MazeFileKind::GridMap;
    if (endsWith(path, ".scen")) return MazeFileKind::Scenario;
    if (endsWith(path, ".png") || looksLikePng(path)) return MazeFileKind::Picture;
    return MazeFileKind::MazeText;
}

MazeFileReading readMazeFileFor(const std::string& path, int areaSide) {
    try {
        std::error_code ec;
        // The error_code form does not throw on a file system error; it answers false, and the
        // reader then reports the problem.
        if (std::filesystem::is_directory(path, ec)) return failure("cannot read " + path + ": it is a directory");
        switch (mazeFileKindOf(path)) {
            case MazeFileKind::Scenario:
                return failure(fileNameOf(path) + " is a scenario file: open its map first, then the scenarios");
            case MazeFileKind::GridMap:
                return openCells(path, areaSide, MazeFileKind::GridMap);
            case MazeFileKind::Picture:
                return openCells(path, areaSide, MazeFileKind::Picture);
            case MazeFileKind::MazeText:
                return openMazeText(path, areaSide);
        }
    } catch (const InputError& e) {
        // Other exceptions than these two pass on to the caller.
        return failure(e.what());
    } catch (const std::bad_alloc&) {
        return failure("cannot read " + fileNameOf(path) + ": out of memory");
    }
    // Reached only when the kind matches no case of the switch.
    return failure("cannot read " + path);
}

bool openScenarioFile(const std::string& path, OpenedMaze& map, std::string& error) {
    // Only a grid map has the cells and node numbers that a scenario's coordinates are looked up
    // in.
    if (map.kind != MazeFileKind::GridMap) {
        error = escapeControlCharacters(fileNameOf(path) + " is a scenario file: open its map first, then the scenarios");
        return false;
    }
    try {
        const std::vector<Scenario> scenarios = readScenarioFile(path, map.cells);
        if (scenarios.empty()) {
            error = escapeControlCharacters(fileNameOf(path) + ": no scenario in the file");
            return false;
        }
        const Scenario& first = scenarios.front();
        auto nodeAt = [&](int x, int y) {
            // Cells are numbered row by row: x 3, y 2 in a map 10 wide is cell 23. The casts come
            // before the product, so it is not computed in int.
            return map.nodeOfCell[static_cast<std::size_t>(y) * static_cast<std::size_t>(map.cells.width) +
                                  static_cast<std::size_t>(x)];
        };
        // The reader has checked that both are passable cells of the map.
        map.start = nodeAt(first.startX, first.startY);
        map.end = nodeAt(first.goalX, first.goalY);
        return true;
    } catch (const InputError& e) {
        error = escapeControlCharacters(e.what());
    } catch (const std::bad_alloc&) {
        error = escapeControlCharacters("cannot read " + fileNameOf(path) + ": out of memory");
    }
    return false;
}
