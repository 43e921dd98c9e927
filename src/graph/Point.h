// A position in maze-area pixels (origin top-left of the maze area, y down).
#pragma once

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};
