#include "cli/MazeDrawing.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace mazecli {

PictureMetrics PictureMetrics::forMaze(int gridSize, int height) {
    // The window's derived metrics, in the same float arithmetic, turned
    // from its normalised disc radii back into pixels.
    const float lineWidth = static_cast<float>(gridSize) * 0.5f;
    const float markerSize = static_cast<float>(gridSize) * 0.25f / static_cast<float>(height);
    PictureMetrics m;
    m.side = height;
    m.lineWidth = lineWidth;
    m.markerRadius = static_cast<double>(markerSize * 1.5f) * height / 2.0;
    m.solutionWidth = lineWidth * 0.33f;
    return m;
}

PictureMetrics PictureMetrics::atLeastOnePixel(double pixel) const {
    PictureMetrics m = *this;
    m.lineWidth = std::max(m.lineWidth, pixel);
    m.solutionWidth = std::max(m.solutionWidth, pixel);
    // A disc of radius 0.75 px holds a pixel centre wherever its centre falls
    // (a pixel's half diagonal is 0.71 px).
    m.markerRadius = std::max(m.markerRadius, 0.75 * pixel);
    return m;
}

PictureFrame pictureFrame(const Picture& p, double unit, double shift) {
    const Graph& g = *p.graph;
    const PictureMetrics& m = p.metrics;
    double overflow = 0.0;
    auto reach = [&](double x, double y, double radius) {
        radius += shift;
        overflow = std::max({overflow, radius - x, radius - y, x + radius - m.side, y + radius - m.side});
    };
    // Every live node is the end of a corridor or a dot of the line width.
    for (int i = 0; i < g.getNodeCount(); ++i)
        if (g.node(i).isAlive()) reach(g.node(i).getX(), g.node(i).getY(), m.lineWidth / 2.0);
    if (g.getNodeCount() > 0) {
        for (const int i : {p.startNode(), p.endNode()})
            reach(g.node(i).getX(), g.node(i).getY(), m.markerRadius);
    }
    for (const Point& q : p.solution)
        reach(q.x, q.y, m.solutionWidth / 2.0);
    // A unit more than the overflow keeps the grown picture's edge clear.
    const double margin = overflow > 0.0 ? (std::ceil(overflow / unit - 1e-9) + 1.0) * unit : 0.0;
    return PictureFrame{-margin, m.side + 2.0 * margin};
}

namespace {

void setColor(cairo_t* cr, const Rgb& c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Every corridor between two live nodes once, walked into chains so that the
// path has few move-tos: a chain goes on along unused corridors until it
// reaches a node with none left. A round join where two corridors of a chain
// meet and a round cap where a chain ends are both a disc of the line width
// at the node, which is the window's joint disc. A live node without
// corridors gets a zero-length subpath, which cairo draws as a round dot.
// With `only`, nodes it marks 0 count as dead.
void appendCorridors(cairo_t* cr, const Graph& g, const std::vector<uint8_t>* only = nullptr) {
    const int n = g.getNodeCount();
    const auto usable = [&](int i) {
        const auto k = static_cast<std::size_t>(i);
        return g.node(i).isAlive() && (!only || (k < only->size() && (*only)[k] != 0));
    };
    // used[i] bit s: slot s of node i's list is drawn already.
    std::vector<uint8_t> used(static_cast<std::size_t>(n), 0);
    auto slotOf = [&](int from, int to) {
        const NeighborList& list = g.neighbors(from);
        for (int s = 0; s < list.size(); ++s)
            if (list[s] == to) return s;
        return -1;
    };
    auto nextCorridor = [&](int from) {
        const NeighborList& list = g.neighbors(from);
        for (int s = 0; s < list.size(); ++s) {
            const int to = list[s];
            if (!(used[static_cast<std::size_t>(from)] >> s & 1u) && usable(to)) return s;
        }
        return -1;
    };
    auto markUsed = [&](int from, int s) {
        const int to = g.neighbors(from)[s];
        used[static_cast<std::size_t>(from)] |= static_cast<uint8_t>(1u << s);
        const int back = slotOf(to, from);
        if (back >= 0) used[static_cast<std::size_t>(to)] |= static_cast<uint8_t>(1u << back);
        return to;
    };
    for (int i = 0; i < n; ++i) {
        const Node& node = g.node(i);
        if (!usable(i)) continue;
        if (nextCorridor(i) < 0) {
            bool hasCorridor = false;
            for (const int k : g.neighbors(i))
                hasCorridor = hasCorridor || usable(k);
            if (!hasCorridor) {
                cairo_move_to(cr, node.getX(), node.getY());
                cairo_close_path(cr);
            }
            continue;
        }
        for (int s; (s = nextCorridor(i)) >= 0;) {
            cairo_move_to(cr, node.getX(), node.getY());
            int at = markUsed(i, s);
            cairo_line_to(cr, g.node(at).getX(), g.node(at).getY());
            for (int t; (t = nextCorridor(at)) >= 0;) {
                at = markUsed(at, t);
                cairo_line_to(cr, g.node(at).getX(), g.node(at).getY());
            }
        }
    }
}

// The corridors of `g` (with `only`, of the nodes it marks) in the source
// and line settings set. cairo measures a stroke on a vector surface by
// turning it into a polygon that holds every round join at the tolerance in
// force: a million corridors made 700 MB of it. The file holds the path as
// given whatever the tolerance, so there the coarsest one that still
// measures the stroke serves, and the file stays the same. A picture is that
// polygon filled, so its tolerance stays (see kMaxPngDrawingBytes).
void strokeCorridors(cairo_t* cr, const Graph& g, const std::vector<uint8_t>* only = nullptr) {
    cairo_new_path(cr);
    appendCorridors(cr, g, only);
    if (cairo_surface_get_type(cairo_get_target(cr)) == CAIRO_SURFACE_TYPE_IMAGE) {
        cairo_stroke(cr);
        return;
    }
    // A tolerance of the line's half width makes cairo's pen a square; a
    // coarser one a single point, whose stroke would measure empty and be
    // left out.
    const double tolerance = cairo_get_tolerance(cr);
    double halfWidth = cairo_get_line_width(cr) / 2.0, across = 0.0;
    cairo_user_to_device_distance(cr, &halfWidth, &across);
    cairo_set_tolerance(cr, std::max(tolerance, std::hypot(halfWidth, across)));
    cairo_stroke(cr);
    cairo_set_tolerance(cr, tolerance);
}

void fillDisc(cairo_t* cr, const Node& n, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, n.getX(), n.getY(), radius, 0.0, 2.0 * 3.14159265358979323846);
    cairo_close_path(cr);
}

}  // namespace

void drawPicture(cairo_t* cr, const Picture& p, bool withSolution, const PictureFrame& frame) {
    const Graph& g = *p.graph;
    const PictureMetrics& m = p.metrics;
    cairo_save(cr);

    cairo_rectangle(cr, frame.origin, frame.origin, frame.side, frame.side);
    setColor(cr, p.colors.background);
    cairo_fill(cr);

    setColor(cr, p.colors.paths);
    cairo_set_line_width(cr, m.lineWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    strokeCorridors(cr, g);

    // The explored part is a hint to the solution: the puzzle page leaves it out.
    if (withSolution && !p.explored.empty()) {
        setColor(cr, p.colors.explored);
        strokeCorridors(cr, g, &p.explored);
    }

    if (g.getNodeCount() > 0) {
        // The markers ignore the alive flag, as in the window.
        fillDisc(cr, g.node(p.startNode()), m.markerRadius);
        fillDisc(cr, g.node(p.endNode()), m.markerRadius);
        setColor(cr, p.colors.startEnd);
        cairo_fill(cr);
    }

    if (withSolution && p.solution.size() >= 2) {
        // The window draws solution lines half transparent (its shader's
        // alpha is 0.5) with square ends; one polyline here is blended once,
        // with round joins at its turns.
        cairo_move_to(cr, p.solution[0].x, p.solution[0].y);
        for (std::size_t k = 1; k < p.solution.size(); ++k)
            cairo_line_to(cr, p.solution[k].x, p.solution[k].y);
        setColor(cr, p.colors.solution, 0.5);
        cairo_set_line_width(cr, m.solutionWidth);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

namespace {

// The first error of drawing or of the surface so far.
cairo_status_t statusOf(cairo_t* cr, cairo_surface_t* surface) {
    const cairo_status_t status = cairo_status(cr);
    return status != CAIRO_STATUS_SUCCESS ? status : cairo_surface_status(surface);
}

// Finishes the surface and returns the first error of drawing or writing.
// The vector surfaces write the file when they are finished, so the status
// is read again after that.
cairo_status_t finish(cairo_t* cr, cairo_surface_t* surface) {
    cairo_status_t status = statusOf(cr, surface);
    cairo_destroy(cr);
    if (status == CAIRO_STATUS_SUCCESS) {
        cairo_surface_finish(surface);
        status = cairo_surface_status(surface);
    }
    cairo_surface_destroy(surface);
    return status;
}

}  // namespace

namespace {

// The PNG's layout: picture pixels per maze pixel, the metrics and frame
// drawn, and the picture's side in pixels.
struct PngLayout {
    double factor = 1.0;
    double shift = 0.0;
    Picture picture;
    PictureFrame frame;
    int side = 1;
};

PngLayout pngLayout(const Picture& picture, int gridSize, double scale) {
    PngLayout l;
    l.factor = scale / gridSize;
    l.picture = picture;
    l.picture.metrics = picture.metrics.atLeastOnePixel(1.0 / l.factor);
    // Scaled down, nodes land on pixel corners, and a one-pixel line along a
    // row of corners covers pixel centres only by ties: a row here, the one
    // beside it there, and nothing at a corner. Half a pixel onto the pixel
    // centres gives every thin line one clean row of pixels and every joint
    // its pixel. At full scale the window's own pixels are matched instead.
    l.shift = l.factor < 1.0 ? 0.5 : 0.0;
    // The frame grows by whole picture pixels, so the maze keeps its pixel
    // grid (and the window's pixels) whatever the margin.
    l.frame = pictureFrame(l.picture, 1.0 / l.factor, l.shift / l.factor);
    l.side = std::max(1, static_cast<int>(std::ceil(l.frame.side * l.factor - 1e-9)));
    return l;
}

}  // namespace

PngCost pngCost(const Picture& picture, int gridSize, double scale) {
    const PngLayout l = pngLayout(picture, gridSize, scale);
    PngCost cost;
    cost.side = l.side;
    cost.corridors = picture.graph->edgeCount();
    const double pixels = static_cast<double>(l.side) * l.side;
    const double lineWidth = l.picture.metrics.lineWidth * l.factor;
    cost.bytes = 4.0 * pixels + static_cast<double>(cost.corridors) * (280.0 + 70.0 * lineWidth);
    return cost;
}

cairo_status_t writePng(const Picture& picture, int gridSize, double scale, cairo_write_func_t write, void* closure) {
    const PngLayout l = pngLayout(picture, gridSize, scale);
    const double factor = l.factor;
    const double shift = l.shift;
    const Picture& p = l.picture;
    const PictureFrame& frame = l.frame;
    const int side = l.side;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, side, side);
    if (const cairo_status_t status = cairo_surface_status(surface)) {
        cairo_surface_destroy(surface);
        return status;
    }
    cairo_t* cr = cairo_create(surface);
    // The window draws without antialiasing: every pixel is a palette colour
    // or the solution's blend, and corridors have hard edges. Sampling pixel
    // centres the same way makes the file match the window pixel for pixel
    // along corridors and walls; antialiased edges would add grey fringes
    // the window never shows.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    // Every pixel starts as background, also an edge row the shifted
    // background square misses by its fraction of a pixel.
    setColor(cr, p.colors.background);
    cairo_paint(cr);
    // Corridor edges often pass exactly through pixel centres (an odd line
    // width around a whole-pixel node). Both rasterisers take such a pixel on
    // one side only: cairo on the edge's top in this y-down frame, the window's
    // GL on the top of its y-up frame, which is the bottom of the picture. A
    // shift of a 64th of a pixel down settles those ties the window's way and
    // moves nothing else visibly.
    cairo_translate(cr, shift, shift + 1.0 / 64.0);
    cairo_scale(cr, factor, factor);
    cairo_translate(cr, -frame.origin, -frame.origin);
    drawPicture(cr, p, true, frame);
    cairo_surface_flush(surface);
    cairo_status_t status = statusOf(cr, surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png_stream(surface, write, closure);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return status;
}

cairo_status_t writeSvg(const Picture& p, cairo_write_func_t write, void* closure) {
    const PictureFrame frame = pictureFrame(p, 1.0);
    cairo_surface_t* surface = cairo_svg_surface_create_for_stream(write, closure, frame.side, frame.side);
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, -frame.origin, -frame.origin);
    drawPicture(cr, p, true, frame);
    return finish(cr, surface);
}

cairo_status_t writePdf(const Picture& p, bool solutionPage, const std::optional<std::string>& date,
                        cairo_write_func_t write, void* closure) {
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(write, closure, kA4WidthPt, kA4HeightPt);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, "Maze");
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "maze-cli");
    // cairo stamps the current time unless told a date; a string that is not
    // a date (the empty one) makes it write none at all.
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, date ? date->c_str() : "");
    if (date) cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_MOD_DATE, date->c_str());
    cairo_t* cr = cairo_create(surface);
    const PictureFrame frame = pictureFrame(p, 1.0);
    const double room = std::min(kA4WidthPt, kA4HeightPt) - 2.0 * kPdfMarginPt;
    const double factor = room / frame.side;
    const double size = frame.side * factor;
    cairo_translate(cr, (kA4WidthPt - size) / 2.0, (kA4HeightPt - size) / 2.0);
    cairo_scale(cr, factor, factor);
    cairo_translate(cr, -frame.origin, -frame.origin);
    drawPicture(cr, p, !solutionPage, frame);
    cairo_show_page(cr);
    if (solutionPage && statusOf(cr, surface) == CAIRO_STATUS_SUCCESS) {
        drawPicture(cr, p, true, frame);
        cairo_show_page(cr);
    }
    return finish(cr, surface);
}

}  // namespace mazecli
