// The maze picture drawn with cairo, one drawing for PNG, SVG and PDF: the
// background square, the corridors as one stroked path whose round caps and
// joins are the joint discs, the start and end markers and, when asked, the
// solution polyline. Sizes are the window's, in maze pixels.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "cli/CliOptions.h"
#include "graph/Graph.h"
#include "solving/Point.h"

// The window's sizes for a grid size and maze-area height, in maze pixels.
struct PictureMetrics {
    double side = 720.0;           // the square maze area
    double lineWidth = 25.0;       // corridor width
    double markerRadius = 9.375;   // start and end markers
    double solutionWidth = 8.25;   // the solution line

    static PictureMetrics forMaze(int gridSize, int height);
};

struct Picture {
    std::shared_ptr<Graph> graph;
    std::vector<Point> solution;  // empty: nothing drawn
    // Per node, 1 when the search expanded it; shaded with the solution.
    std::vector<uint8_t> explored;
    Palette colors;
    PictureMetrics metrics;
};

// Draws in maze pixels (x right, y down) into whatever `cr` targets.
// `withSolution` false leaves the solution out (the puzzle page).
void drawPicture(cairo_t* cr, const Picture& picture, bool withSolution);

// Each writes the whole file through `write`; the status is cairo's, so a
// failing write comes back as CAIRO_STATUS_WRITE_ERROR.
// PNG: `scale` picture pixels per grid unit, no antialiasing (see .cpp).
cairo_status_t writePng(const Picture& picture, int gridSize, double scale, cairo_write_func_t write, void* closure);
// SVG in maze pixels: viewBox 0 0 side side.
cairo_status_t writeSvg(const Picture& picture, cairo_write_func_t write, void* closure);
// A4 portrait, the maze fitted inside a margin and centred. With
// `solutionPage`, page 1 holds the puzzle and page 2 the same maze solved.
cairo_status_t writePdf(const Picture& picture, bool solutionPage, cairo_write_func_t write, void* closure);

constexpr double kA4WidthPt = 595.2756;   // 210 mm
constexpr double kA4HeightPt = 841.8898;  // 297 mm
constexpr double kPdfMarginPt = 36.0;     // half an inch
