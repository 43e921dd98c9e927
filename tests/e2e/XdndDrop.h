// Files dropped on the program's window through X's drag-and-drop protocol.
#pragma once

#include <string>
#include <vector>

#include "Harness.h"

namespace e2e {

// Drops the files (absolute paths) at root position (rootX, rootY) on the
// window. Empty on success, otherwise what went wrong. Every wait is bounded.
std::string dropFiles(const std::string& display, unsigned long window, int rootX, int rootY,
                      const std::vector<std::string>& paths);

// The same at a point in the session's window coordinates.
std::string dropFiles(MazeSession& session, const std::vector<std::string>& paths, int x, int y);

}  // namespace e2e
