// The maze picture drawn with cairo, one drawing for PNG, SVG and PDF: the
// background square, the corridors as one stroked path whose round caps and
// joins are the joint discs, the start and end markers and, when asked, the
// solution polyline. Sizes are the window's, in maze pixels.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "graph/Graph.h"
#include "graph/Point.h"

namespace mazecli {

// The window's sizes for a grid size and maze-area height, in maze pixels.
struct PictureMetrics {
    double side = 720.0;           // the square maze area
    double lineWidth = 25.0;       // corridor width
    double markerRadius = 9.375;   // start and end markers
    double solutionWidth = 8.25;   // the solution line

    static PictureMetrics forMaze(int gridSize, int height);
    // The same with nothing thinner than `pixel` maze pixels (one picture
    // pixel): like GL's lines, a stroke is at least one pixel wide, and a
    // marker disc wide enough to always cover a pixel centre. Without this a
    // large maze scaled down loses its solution and then its markers.
    PictureMetrics atLeastOnePixel(double pixel) const;
};

struct Picture {
    std::shared_ptr<Graph> graph;
    std::vector<Point> solution;  // empty: nothing drawn
    // Per node, 1 when the search expanded it; shaded with the solution.
    std::vector<uint8_t> explored;
    Palette colors;
    PictureMetrics metrics;
    // The marked start and end nodes; -1: the first and the last node.
    int start = -1;
    int end = -1;
    int startNode() const { return start >= 0 && start < graph->getNodeCount() ? start : 0; }
    int endNode() const { return end >= 0 && end < graph->getNodeCount() ? end : graph->getNodeCount() - 1; }
};

// The square a picture shows, in maze pixels: [origin, origin + side] on
// both axes. It is the window's maze area unless a corridor, marker or the
// solution reaches past it (jittered nodes near the edge can); then it grows
// by the same margin on every side, in whole `unit`s and a unit more than
// needed, so that nothing drawn is cut off or touches the edge and the maze
// stays centred. `shift` is how far the drawing will be moved right and down.
struct PictureFrame {
    double origin = 0.0;
    double side = 720.0;
};
PictureFrame pictureFrame(const Picture& picture, double unit, double shift = 0.0);

// Draws in maze pixels (x right, y down) into whatever `cr` targets: the
// background fills `frame`. `withSolution` false leaves the solution out
// (the puzzle page).
void drawPicture(cairo_t* cr, const Picture& picture, bool withSolution, const PictureFrame& frame);

// Each writes the whole file through `write`; the status is cairo's, so a
// failing write comes back as CAIRO_STATUS_WRITE_ERROR. Each shows the
// picture's whole frame.
// PNG: `scale` picture pixels per grid unit, no antialiasing (see .cpp).
cairo_status_t writePng(const Picture& picture, int gridSize, double scale, cairo_write_func_t write, void* closure);
// What a PNG costs to draw: its side in pixels and, in bytes, its pixels and
// cairo's polygon of the corridors' stroke, which grows with their number
// and their width in pixels. Measured from scale 1 to 32 at sides 250 to
// 1000, 280 bytes a corridor and 70 more per pixel of line width bound the
// polygon.
struct PngCost {
    int side = 0;
    long long corridors = 0;
    double bytes = 0.0;
};
PngCost pngCost(const Picture& picture, int gridSize, double scale);
// The most a PNG may cost: the maze, its search and what the search
// expanded take up to 300 MB more at side 1000, so maze-cli stays under
// 1.5 GB.
constexpr double kMaxPngDrawingBytes = 1.2e9;
// SVG in maze pixels: viewBox 0 0 side side (the frame's side).
cairo_status_t writeSvg(const Picture& picture, cairo_write_func_t write, void* closure);
// A4 portrait, the frame fitted inside a margin and centred. With
// `solutionPage`, page 1 holds the puzzle and page 2 the same maze solved.
// `date` (ISO 8601) is the document's creation and modification date; without
// one the file carries no date.
cairo_status_t writePdf(const Picture& picture, bool solutionPage, const std::optional<std::string>& date,
                        cairo_write_func_t write, void* closure);

constexpr double kA4WidthPt = 595.2756;   // 210 mm
constexpr double kA4HeightPt = 841.8898;  // 297 mm
constexpr double kPdfMarginPt = 36.0;     // half an inch

}  // namespace mazecli
