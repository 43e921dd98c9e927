/*
 * Solves mazes given as cells, a grid map or a PNG picture, instead of as a list of corridors.
 * readCellInput decides which of the two it has, reads the grid and builds the graph, and the two
 * ends are found along with it. The same CellInput then goes to writeCellPicture, which paints the
 * cells and a path over them, or serves solveScenarios, which runs one search per scenario on the
 * one graph and prints a table. Nodes stand at pixel positions and cells are counted from 0, so
 * each step converts between the two with the same gridSize.
 */
#include "cli/CellSolve.h"

#include <cairo.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <ostream>

#include "cli/ArgReader.h"
#include "cli/Cli.h"
#include "cli/Interrupt.h"
#include "files/SafeFile.h"
#include "maze/GridMap.h"
#include "maze/Limits.h"
#include "maze/PictureReader.h"
#include "maze/SearchStatistics.h"

namespace mazecli {

namespace {

// A written picture has at most this many pixels a side, and this many in all
// (a quarter of a gigabyte of pixels while it is drawn).
constexpr long long kMaxOutputPixels = 64LL << 20;

// Positions the core's searches take: from/to stand exactly on nodes, so
// any bound finds them.
constexpr int kNearestBound = std::numeric_limits<int>::max();

// A CliError from formatOf is an answer here, not a failure: the name does not say PNG, and the
// caller may still look at the file itself.
bool isPictureName(const std::string& path) {
    try {
        return formatOf(path) == OutputFormat::Png;
    } catch (const CliError&) {
        return false;
    }
}

// Cell (0, 0) stands one gridSize in from the corner: with gridSize 10, cell (2, 0) becomes the
// point (30, 10). writeCellPicture undoes this with 30 / 10 - 1 = 2, so the two must change
// together.
Point cellPoint(int x, int y, int gridSize) { return {(x + 1) * gridSize, (y + 1) * gridSize}; }

CellGrid readMap(const std::string& path) {
    try {
        return readGridMapFile(path);
    } catch (const CliError&) {
        throw;
    } catch (const InputError& e) {
        throw CliError(e.what());
    }
}

// A map's cells in the colours of the window: passable as corridors, the
// rest as background.
std::vector<uint8_t> mapColours(const CellGrid& grid) {
    // The result has three bytes per cell in the order of grid.open, the layout writeCellPicture
    // indexes. Channels run from 0 to 1 and are rounded, not cut: 0.5 gives 127.5 and so 128.
    const Rgb paths = rgbBytes(kDefaultPalette.paths), walls = rgbBytes(kDefaultPalette.background);
    auto byte = [](double channel) { return static_cast<uint8_t>(std::lround(channel * 255.0)); };
    std::vector<uint8_t> rgb(grid.open.size() * 3);
    for (std::size_t i = 0; i < grid.open.size(); ++i) {
        const Rgb& c = grid.open[i] ? paths : walls;
        rgb[i * 3] = byte(c.r);
        rgb[i * 3 + 1] = byte(c.g);
        rgb[i * 3 + 2] = byte(c.b);
    }
    return rgb;
}

// Cairo hands over the PNG piece by piece. A failed write comes back to writeCellPicture as
// CAIRO_STATUS_WRITE_ERROR, which tells it to report the file's own error instead of cairo's text.
cairo_status_t writeToFile(void* closure, const unsigned char* data, unsigned int length) {
    return static_cast<SafeFile*>(closure)->write(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

// False means the input is neither a map nor a picture; cells is then untouched, and options that
// need cells have been refused.
bool readCellInput(const SolveOptions& o, CellInput& cells) {
    // A map given with --map wins over any input. "-" is never taken for a picture, and
    // looksLikePng is asked only when the name has not settled it.
    const bool picture = o.map.empty() && o.input != "-" && (isPictureName(o.input) || looksLikePng(o.input));
    if (o.map.empty() && !picture) {
        if (o.gridSizeGiven || !o.output.empty())
            throw CliError(std::string(o.gridSizeGiven ? "--grid-size" : "-o") +
                           " applies to --map FILE.map and pictures (-i FILE.png) only");
        return false;
    }
    if (picture) {
        MazePicture read;
        std::string error;
        if (!readMazePng(o.input, read, error)) throw CliError("cannot read the picture " + o.input + ": " + error);
        cells.source = o.input;
        cells.grid = std::move(read.cells);
        cells.rgb = std::move(read.rgb);
    } else {
        cells.source = o.map;
        cells.grid = readMap(o.map);
    }
    const CellGrid& grid = cells.grid;
    if (!o.output.empty()) {
        // Widened before multiplying, since width times scale may not fit an int. Checking here
        // refuses a bad scale before the graph is built, and lets writeCellPicture multiply in
        // int. A 5000 x 5000 grid at scale 2 has 100,000,000 pixels, above the limit of
        // 67,108,864.
        const long long w = static_cast<long long>(grid.width) * o.scale;
        const long long h = static_cast<long long>(grid.height) * o.scale;
        if (w > kMaxPngSide || h > kMaxPngSide || w * h > kMaxOutputPixels)
            throw CliError("--scale " + std::to_string(o.scale) + " makes the picture " + std::to_string(w) + " x " +
                           std::to_string(h) + " pixels; at most " + std::to_string(kMaxPngSide) + " a side and " +
                           std::to_string(kMaxOutputPixels) + " in all");
    }
    cells.maze = buildCellMaze(grid, o.gridSize, picture ? CellMoves::Four : CellMoves::Eight);
    const Graph& graph = *cells.maze.graph;
    if (graph.getNodeCount() == 0)
        throw CliError(cells.source + (picture ? ": no light pixel (light pixels are open, dark ones walls)"
                                               : ": no passable cell (. G S)"));
    cells.contents.graph = cells.maze.graph;
    // Neither the cell-to-node table nor, without -o, the colours are read
    // again: at 16 M cells they are 64 and 48 MB.
    std::vector<int32_t>().swap(cells.maze.nodeOfCell);
    // Swapping with an empty temporary releases the memory; clear() would keep the capacity.
    if (o.output.empty()) std::vector<uint8_t>().swap(cells.rgb);
    if (picture) {
        // The ends are cell indices counted row by row: in a grid 10 wide, index 23 is x = 3, y =
        // 2. The check for an empty graph above ensures there is an open cell to choose.
        const CellEnds ends = pictureEnds(grid);
        cells.start =
            cellPoint(static_cast<int>(ends.start % grid.width), static_cast<int>(ends.start / grid.width), o.gridSize);
        cells.end =
            cellPoint(static_cast<int>(ends.end % grid.width), static_cast<int>(ends.end / grid.width), o.gridSize);
    } else {
        cells.start = startPointOf(graph);
        cells.end = endPointOf(graph);
        if (!o.output.empty()) cells.rgb = mapColours(grid);
    }
    return true;
}

// Needs cells.rgb, which readCellInput keeps or fills only when o.output is set, and the gridSize
// the maze was built with.
void writeCellPicture(const SolveOptions& o, const CellInput& cells, const std::vector<Point>& path,
                      const Rgb& colour) {
    // As generate's: the guard outlives the file, and a signal between
    // creating the temporary file and arming its removal waits for both.
    std::unique_ptr<RemoveOnInterrupt> guard;
    // Locals are destroyed in reverse order, so the guard is declared first although it can be
    // made only once the temporary path is known.
    std::unique_ptr<SafeFile> opened;
    {
        const HoldInterrupts hold;
        opened = std::make_unique<SafeFile>(o.output, ExistingFile::Replace);
        if (opened->error()) throw CliError("cannot write " + o.output + ": " + std::strerror(opened->error()));
        guard = std::make_unique<RemoveOnInterrupt>(opened->temporaryPath());
    }
    SafeFile& file = *opened;
    const CellGrid& grid = cells.grid;
    const int scale = o.scale;
    const int width = grid.width * scale, height = grid.height * scale;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw CliError("cannot draw " + o.output + ": out of memory");
    }
    // Cairo requires a flush before its pixels are touched directly and mark_dirty afterwards.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface));
    // Fills one cell's block: at scale 3, cell (2, 1) covers columns 6 to 8 and rows 3 to 5. Rows
    // are found through the stride, in bytes, as cairo may pad them. An RGB24 pixel is a 32-bit
    // word with red highest: 255, 128, 0 is 0xFF8000.
    auto paint = [&](int cx, int cy, uint8_t r, uint8_t g, uint8_t b) {
        const uint32_t pixel = uint32_t{r} << 16 | uint32_t{g} << 8 | uint32_t{b};
        for (int dy = 0; dy < scale; ++dy) {
            auto* row = reinterpret_cast<uint32_t*>(data + static_cast<std::size_t>(cy * scale + dy) * stride);
            for (int dx = 0; dx < scale; ++dx)
                row[cx * scale + dx] = pixel;
        }
    };
    for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x) {
            const std::size_t i =
                (static_cast<std::size_t>(y) * static_cast<std::size_t>(grid.width) + static_cast<std::size_t>(x)) * 3;
            paint(x, y, cells.rgb[i], cells.rgb[i + 1], cells.rgb[i + 2]);
        }
    auto byte = [](double channel) { return static_cast<uint8_t>(std::lround(channel * 255.0)); };
    // Painted after the cells so that the path covers them; a point outside the grid is skipped.
    for (const Point& p : path) {
        const int x = p.x / o.gridSize - 1, y = p.y / o.gridSize - 1;
        if (x >= 0 && y >= 0 && x < grid.width && y < grid.height)
            paint(x, y, byte(colour.r), byte(colour.g), byte(colour.b));
    }
    cairo_surface_mark_dirty(surface);
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, writeToFile, &file);
    cairo_surface_destroy(surface);
    if (status == CAIRO_STATUS_WRITE_ERROR)
        throw CliError("cannot write " + o.output + ": " + std::strerror(file.error() ? file.error() : EIO));
    if (status != CAIRO_STATUS_SUCCESS)
        throw CliError("cannot draw " + o.output + ": " + cairo_status_to_string(status));
    // Reached only after the whole PNG was written, so a failed drawing is never committed.
    if (const int error = file.commit()) throw CliError("cannot write " + o.output + ": " + std::strerror(error));
}

// One unsolved scenario is enough for the exit code kExitNotSolvable, but the rest still run and
// the summary is still printed.
int solveScenarios(const SolveOptions& o, std::ostream& out) {
    CellInput cells;
    readCellInput(o, cells);
    std::vector<Scenario> scenarios;
    try {
        scenarios = readScenarioFile(o.scen, cells.grid);
    } catch (const CliError&) {
        throw;
    } catch (const InputError& e) {
        throw CliError(e.what());
    }
    SearchOptions search;
    search.solver = validSolver(o.solver.solver) ? o.solver.solver : AStar;
    search.heuristic = o.solver.heuristic;
    search.cost = o.solver.cost;
    search.weight = o.solver.weight;
    out << "bucket\tstart_x\tstart_y\tgoal_x\tgoal_y\toptimal\tfound\texcess_percent\texpanded\tmicroseconds\n";
    long long optimalCount = 0, notFound = 0;
    // The worst excess starts at minus infinity because an excess can be negative, when the
    // search's figure is below the scenario's optimum.
    double excessSum = 0.0, worstExcess = -std::numeric_limits<double>::infinity(), totalMicroseconds = 0.0;
    long long excessCount = 0;
    char number[64];
    for (const Scenario& s : scenarios) {
        const SearchStatistics st = measureSearch(cells.maze.graph, search, cellPoint(s.startX, s.startY, o.gridSize),
                                                  cellPoint(s.goalX, s.goalY, o.gridSize), kNearestBound);
        totalMicroseconds += st.microseconds;
        out << s.bucket << "\t" << s.startX << "\t" << s.startY << "\t" << s.goalX << "\t" << s.goalY << "\t";
        std::snprintf(number, sizeof number, "%.6f", s.optimal);
        out << number << "\t";
        if (st.solvable && !st.stoppedInLoop) {
            // In cells: a corridor is gridSize pixels long, a diagonal one
            // gridSize times the square root of 2.
            const double found = o.solver.cost == Length ? st.pixels / o.gridSize : static_cast<double>(st.steps);
            if (std::fabs(found - s.optimal) <= 1e-4) ++optimalCount;
            std::snprintf(number, sizeof number, "%.6f", found);
            out << number << "\t";
            // An optimum of 0 cannot be divided by. If the found cost is 0 too, the excess counts
            // as 0 percent; otherwise the column gets "-" and the scenario stays out of the mean.
            // Normally, optimum 8 and found 10 give 25 percent.
            const bool measurable = s.optimal > 0.0 || found <= 1e-4;
            if (measurable) {
                const double excess = s.optimal > 0.0 ? (found - s.optimal) / s.optimal * 100.0 : 0.0;
                excessSum += excess;
                worstExcess = std::max(worstExcess, excess);
                ++excessCount;
                std::snprintf(number, sizeof number, "%.4f", excess);
                out << number << "\t";
            } else {
                out << "-\t";
            }
        } else {
            ++notFound;
            // Two dashes stand for found and excess_percent, so the row keeps its ten columns.
            out << "-\t-\t";
        }
        std::snprintf(number, sizeof number, "%.1f", st.microseconds);
        out << st.expanded << "\t" << number << "\n";
    }
    out << "# scenarios=" << scenarios.size() << " optimal=" << optimalCount;
    if (excessCount > 0) {
        // The mean is over the measurable scenarios, not all: of 10 with 2 unsolved and 1
        // unmeasurable, it divides by 7.
        std::snprintf(number, sizeof number, "%.4f", excessSum / static_cast<double>(excessCount));
        out << " mean_excess_percent=" << number;
        std::snprintf(number, sizeof number, "%.4f", worstExcess);
        out << " worst_excess_percent=" << number;
    } else {
        out << " mean_excess_percent=- worst_excess_percent=-";
    }
    if (notFound > 0) out << " not_found=" << notFound;
    std::snprintf(number, sizeof number, "%.1f", totalMicroseconds);
    out << " microseconds=" << number << "\n";
    return notFound > 0 ? kExitNotSolvable : kExitOk;
}

}  // namespace mazecli
