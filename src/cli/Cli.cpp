#include "cli/Cli.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <memory>
#include <new>
#include <optional>

#include "cli/CellSolve.h"
#include "cli/CliOptions.h"
#include "cli/Interrupt.h"
#include "cli/MaskReader.h"
#include "cli/MazeBuild.h"
#include "cli/MazeDrawing.h"
#include "cli/Progress.h"
#include "files/SafeFile.h"
#include "graph/GraphStatistics.h"
#include "graph/Random.h"
#include "maze/GeneratorComparison.h"
#include "maze/MazeText.h"

#ifndef MAZE_CLI_VERSION
#error "MAZE_CLI_VERSION must be defined by the build (the CMake project version)"
#endif

namespace mazecli {

namespace {

cairo_status_t writeToFile(void* closure, const unsigned char* data, unsigned int length) {
    return static_cast<SafeFile*>(closure)->write(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

std::string cannotWrite(const std::string& path, int error) {
    return "cannot write " + path + ": " + std::strerror(error);
}

// "cannot write WHAT" and the reason the stream's last failing write left
// in errno, when it left one.
std::string cannotWriteOut(const std::string& what) {
    const int error = errno;
    return "cannot write " + what + (error != 0 ? std::string(": ") + std::strerror(error) : std::string());
}

// The PDF's creation date: SOURCE_DATE_EPOCH when set (reproducible builds
// set it), otherwise none, so the same maze always gives the same bytes.
std::optional<std::string> pdfDate() {
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (!epoch) return std::nullopt;
    const std::string text = epoch;
    char* end = nullptr;
    errno = 0;
    const long long seconds = std::strtoll(text.c_str(), &end, 10);
    // Up to the last second of the year 9999, the last a PDF date can hold.
    if (text.empty() || text[0] == '-' || end != text.c_str() + text.size() || errno != 0 || seconds > 253402300799LL)
        throw CliError("SOURCE_DATE_EPOCH must be a whole number of seconds since 1970, not \"" + text + "\"");
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char iso[32];
    std::strftime(iso, sizeof iso, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return std::string(iso);
}

void writePicture(const GenerateOptions& o, const Picture& picture, const std::optional<std::string>& date,
                  SafeFile& file) {
    cairo_status_t status = CAIRO_STATUS_SUCCESS;
    switch (o.format) {
        case OutputFormat::Png:
            status = writePng(picture, o.maze.gridSize, o.scale, writeToFile, &file);
            break;
        case OutputFormat::Svg:
            status = writeSvg(picture, writeToFile, &file);
            break;
        case OutputFormat::Pdf:
            status = writePdf(picture, o.solutionPage, date, writeToFile, &file);
            break;
        case OutputFormat::Text:
            break;
    }
    // On any failure the temporary file goes with `file`; the target is untouched.
    if (status == CAIRO_STATUS_NO_MEMORY) throw std::bad_alloc();
    if (status == CAIRO_STATUS_WRITE_ERROR) throw CliError(cannotWrite(o.output, file.error() ? file.error() : EIO));
    if (status != CAIRO_STATUS_SUCCESS)
        throw CliError("cannot draw " + o.output + ": " + cairo_status_to_string(status));
    if (const int error = file.commit()) throw CliError(cannotWrite(o.output, error));
}

// A PNG too costly to draw is refused before the search and the drawing.
void requireDrawablePng(const GenerateOptions& o, const std::shared_ptr<Graph>& graph) {
    Picture picture;
    picture.graph = graph;
    picture.metrics = PictureMetrics::forMaze(o.maze.gridSize, o.maze.height);
    const PngCost cost = pngCost(picture, o.maze.gridSize, o.scale);
    if (cost.bytes <= kMaxPngDrawingBytes) return;
    const auto megabytes = [](double bytes) { return std::to_string(std::llround(bytes / 1e6)); };
    throw CliError("a PNG of " + std::to_string(cost.side) + " x " + std::to_string(cost.side) + " pixels with " +
                   std::to_string(cost.corridors) + " corridors needs about " + megabytes(cost.bytes) +
                   " MB to draw; maze-cli draws PNGs of at most " + megabytes(kMaxPngDrawingBytes) +
                   " MB (a smaller --scale, or SVG or PDF)");
}

std::vector<uint8_t> expandedNodes(const Graph& graph, const SearchRecorder& recorder) {
    std::vector<uint8_t> expanded(static_cast<std::size_t>(graph.getNodeCount()), 0);
    for (const SearchEvent& e : recorder.events())
        if (e.kind == SearchEvent::Expand) expanded[static_cast<std::size_t>(e.node)] = 1;
    return expanded;
}

int generate(const GenerateOptions& o, std::ostream& out, std::ostream& err) {
    // The output is opened first, so a file that cannot be written fails
    // before any work and with nothing but its own message.
    // The guard outlives the file: the temporary file is gone (renamed or
    // removed) before the signal handler forgets it.
    std::unique_ptr<RemoveOnInterrupt> interruptGuard;
    std::unique_ptr<SafeFile> file;
    const std::optional<std::string> date = o.format == OutputFormat::Pdf ? pdfDate() : std::nullopt;
    if (o.format != OutputFormat::Text) {
        // A signal between creating the temporary file and arming its removal
        // waits until both are done.
        const HoldInterrupts hold;
        file = std::make_unique<SafeFile>(o.output, ExistingFile::Replace);
        if (file->error()) throw CliError(cannotWrite(o.output, file->error()));
        interruptGuard = std::make_unique<RemoveOnInterrupt>(file->temporaryPath());
    }
    const uint32_t seed = o.maze.seed.value_or(wallClockSeed());
    MazeRecipe recipe = o.maze;
    if (!o.maskPath.empty()) {
        auto mask = std::make_shared<MaskPicture>();
        std::string error;
        if (!readMaskPng(o.maskPath, *mask, error))
            throw CliError("cannot read the --mask picture " + o.maskPath + ": " + error);
        recipe.mask = std::move(mask);
    }
    std::shared_ptr<Graph> graph;
    int nodesLeftOut = 0;
    {
        ProgressMeter progress(err, o.maze.generations, &err == &std::cerr && ::isatty(STDERR_FILENO) == 1);
        graph = mazeAtGeneration(recipe, seed, [&progress](int done) { progress.update(done); }, &nodesLeftOut);
    }

    if (o.format == OutputFormat::Png) requireDrawablePng(o, graph);

    // Terrain's weights come from the maze's seed, as in the window.
    // Painted weights go over them.
    std::vector<uint8_t> terrain;
    if (o.cost == Terrain) {
        terrain = terrainWeights(*graph, o.maze.gridSize, seed);
        applyPaintedWeights(terrain, o.maze.edits);
    }
    const int count = graph->getNodeCount();
    const int startNode = startNodeOf(o.maze.edits, count);
    const int endNode = endNodeOf(o.maze.edits, count);
    std::optional<double> solvedCost;
    if (o.format == OutputFormat::Text) {
        errno = 0;
        writeMazeText(out, *graph, &terrain, startNode, endNode);
        out.flush();
        if (!out) throw CliError(cannotWriteOut("the maze to standard output"));
    } else {
        Picture picture;
        picture.graph = graph;
        picture.colors = o.colors;
        picture.metrics = PictureMetrics::forMaze(o.maze.gridSize, o.maze.height);
        picture.start = startNode;
        picture.end = endNode;
        if (o.solve) {
            SearchRecorder recorder;
            const Solution s = solveMaze(graph, *o.solve, startPointOf(*graph, o.maze.edits),
                                         endPointOf(*graph, o.maze.edits), o.explored ? &recorder : nullptr, &terrain);
            if (s.solvable && !s.path.empty()) solvedCost = solutionCost(*graph, s, *o.solve, &terrain);
            if (s.gaveUp)
                err << "maze-cli: the search found no path (it came round to where it had been); no solution "
                       "drawn\n";
            else if (s.solvable)
                picture.solution = s.path;
            else
                err << "maze-cli: the maze is not solvable; no solution drawn\n";
            if (o.explored) picture.explored = expandedNodes(*graph, recorder);
        }
        writePicture(o, picture, date, *file);
    }
    if (o.stats) {
        const GraphStatistics st = computeGraphStatistics(*graph);
        err << "nodes=" << st.nodes << " corridors=" << st.corridors << " dead_ends=" << st.deadEnds
            << " junctions=" << st.junctions << " loops=" << st.loops << " components=" << st.components;
        // Only a cut grid has nodes left out; the line of a whole grid stays as it was.
        if (nodesLeftOut > 0) err << " left_out=" << nodesLeftOut;
        MazeRecipe made = o.maze;
        made.seed = seed;
        err << " recipe=" << writeRecipeText(made);
        // After today's figures: the drawn solution's cost, "-" without one.
        if (o.costGiven && o.solve) {
            char number[64];
            std::snprintf(number, sizeof number, "%.1f", solvedCost.value_or(0.0));
            err << " cost=" << (solvedCost ? number : "-");
        }
        err << "\n";
    }
    if (!o.maze.seed) err << "maze-cli: seed " << seed << " (--seed " << seed << " makes this maze again)\n";
    return kExitOk;
}

MazeContents readMaze(const std::string& input, std::istream& in) {
    if (input == "-") return readMazeContents(in, "standard input");
    return readMazeFileContents(input);
}

std::string readerName(const std::string& input) { return input == "-" ? std::string("standard input") : input; }

int findNodeAt(const Graph& g, const Point& p) {
    for (int i = 0; i < g.getNodeCount(); ++i)
        if (g.node(i).getX() == p.x && g.node(i).getY() == p.y) return i;
    return -1;
}

// One row per search; figures that need a path are "-" without one. With
// `costColumns` two columns follow today's: the path's cost and "cheapest"
// on the rows whose path costs the least, as the window's Compare marks them.
int printComparison(const std::vector<CompareRow>& rows, bool costColumns, std::ostream& out) {
    out << "solver\theuristic\tsteps\tpixels\texpanded\tfrontier\tmicroseconds"
        << (costColumns ? "\tcost\tcheapest\n" : "\n");
    const std::vector<bool> cheapest = cheapestRows(rows);
    std::size_t index = 0;
    bool solvable = false;
    char number[64];
    for (const CompareRow& row : rows) {
        const SearchStatistics& st = row.stats;
        const CatalogueEntry* solver = solverChoices().find(row.search.solver);
        const CatalogueEntry* heuristic = heuristicChoices().find(row.search.heuristic);
        out << (solver ? solver->word : "astar") << "\t" << (heuristic ? heuristic->word : "-") << "\t";
        if (st.solvable) {
            std::snprintf(number, sizeof number, "%.1f", st.pixels);
            out << st.steps << "\t" << number << "\t";
        } else {
            out << "-\t-\t";
        }
        std::snprintf(number, sizeof number, "%.1f", st.microseconds);
        out << st.expanded << "\t" << st.largestFrontier << "\t" << number;
        if (costColumns) {
            std::snprintf(number, sizeof number, "%.1f", st.cost);
            out << "\t" << (st.solvable ? number : "-") << "\t" << (cheapest[index] ? "cheapest" : "-");
        }
        out << "\n";
        ++index;
        solvable = solvable || st.solvable;
    }
    out.flush();
    return solvable ? kExitOk : kExitNotSolvable;
}

int solve(const SolveOptions& o, std::ostream& out, std::ostream& err, std::istream& in) {
    if (!o.scen.empty()) return solveScenarios(o, out);
    CellInput cells;
    const bool fromCells = readCellInput(o, cells);
    const MazeContents maze = fromCells ? cells.contents : readMaze(o.input, in);
    const std::shared_ptr<Graph>& graph = maze.graph;
    if (o.solver.cost == Terrain && maze.terrain.empty())
        err << "maze-cli: " << (fromCells ? cells.source : readerName(o.input))
            << (fromCells ? " has no node weights" : " has no node weights (#weights lines)")
            << "; --cost terrain takes every weight as 1\n";
    // The ends the text names (its "# start N end M" line), unless --from and --to say otherwise.
    const auto pointOf = [&](int node) { return Point{graph->node(node).getX(), graph->node(node).getY()}; };
    const Point from = o.from.value_or(fromCells ? cells.start : pointOf(maze.start));
    const Point to = o.to.value_or(fromCells ? cells.end : pointOf(maze.end));
    // Both ends must stand on nodes: the searches would quietly take the
    // nearest node for the start and find no end at all.
    if (findNodeAt(*graph, from) < 0)
        throw CliError("--from " + std::to_string(from.x) + "," + std::to_string(from.y) +
                       " is not the position of a node");
    if (findNodeAt(*graph, to) < 0)
        throw CliError("--to " + std::to_string(to.x) + "," + std::to_string(to.y) + " is not the position of a node");
    if (o.stats) {
        if (!o.costColumns) return printComparison(compareAll(graph, from, to), false, out);
        return printComparison(compareAll(graph, from, to, o.solver.cost, &maze.terrain, o.solver.weight), true, out);
    }
    const Solution s = solveMaze(graph, o.solver, from, to, nullptr, &maze.terrain);
    if (fromCells && !o.output.empty())
        writeCellPicture(o, cells, s.solvable && !s.gaveUp ? s.path : std::vector<Point>(), Palette{}.solution);
    if (!s.solvable) {
        out << "not solvable\n";
        return kExitNotSolvable;
    }
    // The wall follower can walk round an island for ever; it stops instead.
    if (s.gaveUp) {
        out << "no path found\n";
        return kExitNotSolvable;
    }
    out << "solvable\n";
    for (std::size_t k = 0; k < s.path.size(); ++k)
        out << (k == 0 ? "" : " ") << s.path[k].x << "," << s.path[k].y;
    out << "\n";
    return kExitOk;
}

// The generators' table. On a terminal a progress line counts the mazes;
// after Ctrl-C (see main) the rows of the generators that had finished.
void compare(const CompareOptions& o, std::ostream& out, std::ostream& err) {
    const uint32_t first = o.maze.seed.value_or(wallClockSeed());
    // A shape that leaves no maze is refused as generate refuses it, before
    // any generator runs.
    MazeRecipe probe = o.maze;
    probe.generator = DepthFirstSearch;
    mazeAtGeneration(probe, first);
    std::vector<GeneratorRow> rows;
    {
        ProgressMeter progress(err, 0, &err == &std::cerr && ::isatty(STDERR_FILENO) == 1, "maze");
        rows = compareGenerators(o.maze, first, o.seeds, [&progress](int done, int total) {
            progress.update(done, total);
            return !StopOnInterrupt::requested();
        });
    }
    out << generatorComparisonText(rows);
}

}  // namespace

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, std::istream& in) {
    try {
        const Command c = parseCommandLine(args);
        int code = kExitOk;
        switch (c.kind) {
            case Command::Kind::Help:
                out << usageText();
                break;
            case Command::Kind::Version:
                out << "maze-cli " << MAZE_CLI_VERSION << "\n";
                break;
            case Command::Kind::Generate:
                code = generate(c.generate, out, err);
                break;
            case Command::Kind::Solve:
                code = solve(c.solve, out, err, in);
                break;
            case Command::Kind::Compare:
                compare(c.compare, out, err);
                break;
        }
        // An answer that never reached its reader (a full disk, a closed
        // pipe) is a failure, not a result.
        errno = 0;
        out.flush();
        if (!out) throw CliError(cannotWriteOut("to standard output"));
        return code;
    } catch (const InputError& e) {
        err << "maze-cli: " << e.what() << "\n";
    } catch (const std::bad_alloc&) {
        err << "maze-cli: out of memory\n";
    }
    return kExitBadInput;
}

}  // namespace mazecli
