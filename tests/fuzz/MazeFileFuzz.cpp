// Files opened in the window and the page (maze/MazeFile.h): the first byte
// picks the kind of file (its name) and the maze area's side, the rest is the
// file. Any bytes must come back as a maze that fits the area, with its start
// and end among its nodes, or as one line saying why not; a scenario file,
// opened after a fixed map, moves the ends to passable cells of that map or
// leaves them as they were.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "maze/MazeFile.h"

namespace {

void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

void requireOneLine(const std::string& message) {
    require(!message.empty() && message.find('\n') == std::string::npos, "a message that is not one line");
}

const char* const kNames[] = {"f.map", "f.png", "f.txt", "f.scen"};
const int kAreas[] = {720, 2160, 60, 8};

std::string writeFile(const std::string& name, const std::string& bytes) {
    const std::string path = "/tmp/maze-file-fuzz-" + std::to_string(::getpid()) + "-" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

void checkMaze(const OpenedMaze& m, int area) {
    const int count = m.graph->getNodeCount();
    require(count > 0, "a maze without nodes");
    require(m.start >= 0 && m.start < count && m.end >= 0 && m.end < count, "an end that is not a node");
    require(m.gridSize >= 1, "a grid size below one pixel");
    for (int i = 0; i < count; ++i) {
        const Node& n = m.graph->node(i);
        require(n.getX() >= 0 && n.getY() >= 0 && n.getX() < area && n.getY() < area, "a node outside the area");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string name = kNames[data[0] % 4];
    const int area = kAreas[(data[0] / 4) % 4];
    const std::string path = writeFile(name, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    if (name == "f.scen") {
        const std::string mapPath = writeFile("s.map", "type octile\nheight 3\nwidth 4\nmap\n.@..\n....\n..@.\n");
        MazeFileReading map = readMazeFileFor(mapPath, 720);
        require(map.maze.has_value(), "the fixed map does not open");
        OpenedMaze m = *map.maze;
        std::string error;
        if (openScenarioFile(path, m, error)) {
            checkMaze(m, 720);
        } else {
            requireOneLine(error);
            require(m.start == map.maze->start && m.end == map.maze->end, "a refused scenario moved the ends");
        }
        std::remove(mapPath.c_str());
    } else {
        const MazeFileReading r = readMazeFileFor(path, area);
        if (r.maze)
            checkMaze(*r.maze, area);
        else
            requireOneLine(r.error);
    }
    std::remove(path.c_str());
    return 0;
}
