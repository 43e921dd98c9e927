#include "cli/Cli.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "cli/CliOptions.h"
#include "cli/MazeBuild.h"
#include "cli/MazeDrawing.h"
#include "cli/MazeText.h"
#include "cli/OutputFile.h"
#include "graph/GraphStatistics.h"
#include "graph/Random.h"

#ifndef MAZE_CLI_VERSION
#error "MAZE_CLI_VERSION must be defined by the build (the CMake project version)"
#endif

namespace {

cairo_status_t writeToFile(void* closure, const unsigned char* data, unsigned int length) {
    return static_cast<OutputFile*>(closure)->write(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

void writePicture(const GenerateOptions& o, const Picture& picture, OutputFile& file) {
    cairo_status_t status = CAIRO_STATUS_SUCCESS;
    switch (o.format) {
    case OutputFormat::Png: status = writePng(picture, o.maze.gridSize, o.scale, writeToFile, &file); break;
    case OutputFormat::Svg: status = writeSvg(picture, writeToFile, &file); break;
    case OutputFormat::Pdf: status = writePdf(picture, o.solutionPage, writeToFile, &file); break;
    case OutputFormat::Text: break;
    }
    // On any failure the temporary file goes with `file`; the target is untouched.
    if (status == CAIRO_STATUS_WRITE_ERROR) throw CliError("cannot write " + o.output + ": " + file.errorText());
    if (status != CAIRO_STATUS_SUCCESS)
        throw CliError("cannot draw " + o.output + ": " + cairo_status_to_string(status));
    file.commit();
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
    std::unique_ptr<OutputFile> file;
    if (o.format != OutputFormat::Text) file = std::make_unique<OutputFile>(o.output);
    const uint32_t seed = o.maze.seed.value_or(wallClockSeed());
    const std::shared_ptr<Graph> graph = buildMaze(o.maze, seed);

    if (o.format == OutputFormat::Text) {
        writeMazeText(out, *graph);
        out.flush();
        if (!out) throw CliError("cannot write the maze to standard output");
    } else {
        Picture picture;
        picture.graph = graph;
        picture.colors = o.colors;
        picture.metrics = PictureMetrics::forMaze(o.maze.gridSize, o.maze.height);
        if (o.solve) {
            SearchRecorder recorder;
            const Solution s =
                solveMaze(graph, *o.solve, startOf(*graph), endOf(*graph), o.explored ? &recorder : nullptr);
            if (s.solvable)
                picture.solution = s.path;
            else
                err << "maze-cli: the maze is not solvable; no solution drawn\n";
            if (o.explored) picture.explored = expandedNodes(*graph, recorder);
        }
        writePicture(o, picture, *file);
    }
    if (o.stats) {
        const GraphStatistics st = computeGraphStatistics(*graph);
        err << "nodes=" << st.nodes << " corridors=" << st.corridors << " dead_ends=" << st.deadEnds
            << " junctions=" << st.junctions << " loops=" << st.loops << " components=" << st.components << "\n";
    }
    if (!o.maze.seed) err << "maze-cli: seed " << seed << " (--seed " << seed << " makes this maze again)\n";
    return kExitOk;
}

std::shared_ptr<Graph> readMaze(const std::string& input, std::istream& in) {
    if (input == "-") return readMazeText(in, "standard input");
    std::ifstream file(input);
    if (!file) throw CliError("cannot read " + input + ": no such file or not readable");
    return readMazeText(file, input);
}

int findNodeAt(const Graph& g, const Point& p) {
    for (int i = 0; i < g.getNodeCount(); ++i)
        if (g.node(i).getX() == p.x && g.node(i).getY() == p.y) return i;
    return -1;
}

// One row per search; figures that need a path are "-" without one.
int printComparison(const std::vector<CompareRow>& rows, std::ostream& out) {
    static const char* const kSolvers[] = {"bfs", "dijkstra", "astar"};
    static const char* const kHeuristics[] = {"manhattan", "euclidean", "cosine"};
    out << "solver\theuristic\tsteps\tpixels\texpanded\tfrontier\tmicroseconds\n";
    bool solvable = false;
    char number[64];
    for (const CompareRow& row : rows) {
        const SearchStatistics& st = row.stats;
        out << kSolvers[row.solver < 0 || row.solver > 2 ? 2 : row.solver] << "\t"
            << (row.heuristic >= 0 && row.heuristic <= 2 ? kHeuristics[row.heuristic] : "-") << "\t";
        if (st.solvable) {
            std::snprintf(number, sizeof number, "%.1f", st.pixels);
            out << st.steps << "\t" << number << "\t";
        } else {
            out << "-\t-\t";
        }
        std::snprintf(number, sizeof number, "%.1f", st.microseconds);
        out << st.expanded << "\t" << st.largestFrontier << "\t" << number << "\n";
        solvable = solvable || st.solvable;
    }
    out.flush();
    return solvable ? kExitOk : kExitNotSolvable;
}

int solve(const SolveOptions& o, std::ostream& out, std::istream& in) {
    const std::shared_ptr<Graph> graph = readMaze(o.input, in);
    const Point from = o.from.value_or(startOf(*graph));
    const Point to = o.to.value_or(endOf(*graph));
    // Both ends must stand on nodes: the searches would quietly take the
    // nearest node for the start and find no end at all.
    if (findNodeAt(*graph, from) < 0)
        throw CliError("--from " + std::to_string(from.x) + "," + std::to_string(from.y) + " is not the position of a node");
    if (findNodeAt(*graph, to) < 0)
        throw CliError("--to " + std::to_string(to.x) + "," + std::to_string(to.y) + " is not the position of a node");
    if (o.stats) return printComparison(compareAll(graph, from, to), out);
    const Solution s = solveMaze(graph, o.solver, from, to);
    if (!s.solvable) {
        out << "not solvable\n";
        return kExitNotSolvable;
    }
    out << "solvable\n";
    for (std::size_t k = 0; k < s.path.size(); ++k)
        out << (k == 0 ? "" : " ") << s.path[k].x << "," << s.path[k].y;
    out << "\n";
    return kExitOk;
}

}  // namespace

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, std::istream& in) {
    try {
        const Command c = parseCommandLine(args);
        switch (c.kind) {
        case Command::Kind::Help: out << usageText(); return kExitOk;
        case Command::Kind::Version: out << "maze-cli " << MAZE_CLI_VERSION << "\n"; return kExitOk;
        case Command::Kind::Generate: return generate(c.generate, out, err);
        case Command::Kind::Solve: return solve(c.solve, out, in);
        }
    } catch (const CliError& e) {
        err << "maze-cli: " << e.what() << "\n";
    } catch (const std::bad_alloc&) {
        err << "maze-cli: out of memory\n";
    }
    return kExitBadInput;
}
