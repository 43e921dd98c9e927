// maze-cli solve on mazes of cells, run as a user runs it: benchmark grid
// maps with their scenario files (--map, --scen) and pictures of mazes
// (-i FILE.png, -o with the path drawn), and one line with exit status 2 for
// every kind of bad map, scenario or picture.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "CliTestSupport.h"
#include "reference/CostReference.h"

namespace clitest {
namespace {

// Builds a map whose header takes four lines, so the row at y is line y + 5 of the file. The width
// comes from rows[0], so there must be at least one row, and the rows must be equally long for the
// header to be true.
std::string mapText(const std::vector<std::string>& rows) {
    std::string text =
        "type octile\nheight " + std::to_string(rows.size()) + "\nwidth " + std::to_string(rows[0].size()) + "\nmap\n";
    for (const std::string& row : rows)
        text += row + "\n";
    return text;
}

// Column and row counted from 0 at the top left. The defaulted equality is what lets EXPECT_EQ and
// std::find compare cells by value.
struct Cell {
    int x = 0, y = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// "solvable" and then the path as x,y pixel pairs, made into cells.
std::vector<Cell> pathCells(const std::string& out, int gridSize) {
    // Call this after checking for exit status 0. The first word is dropped unchecked, so for "not
    // solvable" the word "solvable" would be parsed as a point and std::stoi would throw.
    std::istringstream in(out);
    std::string word;
    in >> word;
    std::vector<Cell> cells;
    while (in >> word) {
        const std::size_t comma = word.find(',');
        const int x = std::stoi(word.substr(0, comma)), y = std::stoi(word.substr(comma + 1));
        EXPECT_EQ(x % gridSize, 0);
        EXPECT_EQ(y % gridSize, 0);
        // Nodes start one grid step in from the corner, hence the - 1: with gridSize 50, "150,50"
        // becomes cell (2, 0). The two checks above matter because the division would silently
        // round a position that is off the grid.
        cells.push_back({x / gridSize - 1, y / gridSize - 1});
    }
    return cells;
}

// The bounds are tested before the row is indexed, so a cell off the map counts as a wall instead
// of reading past the vectors. '@' is the one wall character known here, which is enough for
// kRooms.
bool passable(const std::vector<std::string>& rows, const Cell& c) {
    return c.y >= 0 && c.y < static_cast<int>(rows.size()) && c.x >= 0 && c.x < static_cast<int>(rows[0].size()) &&
           rows[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)] != '@';
}

// Every step one of the eight moves, a diagonal only past two open cells.
void expectWalkable(const std::vector<std::string>& rows, const std::vector<Cell>& path) {
    // An empty path passes without a check, so callers assert beforehand that the path has cells.
    for (std::size_t k = 0; k < path.size(); ++k) {
        EXPECT_TRUE(passable(rows, path[k])) << path[k].x << "," << path[k].y;
        if (k == 0) continue;
        const Cell a = path[k - 1], b = path[k];
        const int dx = std::abs(a.x - b.x), dy = std::abs(a.y - b.y);
        // The sum must be positive so that a cell repeated in a row fails as well as a jump.
        EXPECT_TRUE(dx <= 1 && dy <= 1 && dx + dy > 0);
        // The two cells beside a diagonal share one coordinate with each end. In kRooms the step
        // (0, 6) to (1, 5) fails because (0, 5) is '@', although both ends are open.
        if (dx == 1 && dy == 1) {
            EXPECT_TRUE(passable(rows, {a.x, b.y}) && passable(rows, {b.x, a.y}));
        }
    }
}

// Ten columns by seven rows. Reading row by row, the first open cell is (2, 0) and the last is (9,
// 6), which the first test expects as the default ends; changing a character can also move the
// optima and the walled cells other tests name.
const std::vector<std::string> kRooms = {
    "@@.....@..", "...@@..@..", ".@....@@.@", ".@@@.@....", "......@.@.", "@.@@@.@...", "..........",
};

TEST(CliGridMap, SolvesFromTheFirstPassableCellToTheLastOrBetweenFromAndTo) {
    ScratchDir dir;
    writeFile(dir.file("rooms.map"), mapText(kRooms));
    // No grid size is given, so the positions are read back with the default step of 50.
    const RunResult r = runCli({"solve", "--map", dir.file("rooms.map")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<Cell> path = pathCells(r.out, 50);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), (Cell{2, 0}));
    EXPECT_EQ(path.back(), (Cell{9, 6}));
    expectWalkable(kRooms, path);

    // Cell (x, y) is the node at ((x + 1) G, (y + 1) G); under Length the
    // path is the octile one.
    const RunResult between = runCli({"solve", "--map", dir.file("rooms.map"), "--grid-size", "10", "--from", "10,70",
                                      "--to", "100,10", "--solver", "dijkstra", "--cost", "length"});
    ASSERT_EQ(between.exitCode, 0) << between.err;
    path = pathCells(between.out, 10);
    ASSERT_FALSE(path.empty());
    // 10,70 at grid size 10 is cell (10 / 10 - 1, 70 / 10 - 1) = (0, 6), and 100,10 is (9, 0).
    EXPECT_EQ(path.front(), (Cell{0, 6}));
    EXPECT_EQ(path.back(), (Cell{9, 0}));
    expectWalkable(kRooms, path);
    // Measures the printed path itself: a step that changes both coordinates counts as the square
    // root of 2, others as 1. Comparing lengths rather than cells leaves the solver free to choose
    // among equally short paths.
    double length = 0;
    for (std::size_t k = 1; k < path.size(); ++k)
        length += path[k].x != path[k - 1].x && path[k].y != path[k - 1].y ? std::sqrt(2.0) : 1.0;
    // The reference takes row before column, so start (0, 6) is passed as 6, 0 and goal (9, 0) as
    // 0, 9.
    EXPECT_NEAR(length, referenceOctileLength(kRooms, 1, 6, 0, 0, 9), 1e-9);
}

// A final newline adds no empty line, so the line counts asserted by the callers are counts of
// printed lines.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// An empty field between two tabs is kept, so later fields hold their index; an empty field after
// a last tab would be dropped.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string f; std::getline(in, f, '\t');)
        fields.push_back(f);
    return fields;
}

TEST(CliGridMap, ScenarioRowsCompareTheFoundCostWithTheOctileOptimum) {
    ScratchDir dir;
    writeFile(dir.file("rooms.map"), mapText(kRooms));
    struct Problem {
        int sx, sy, gx, gy;
    };
    // The third problem has no usable diagonal, so its optimum is 7 both in steps and in length.
    // The last starts on its goal: its optimum is 0, and its excess must still print as a number,
    // 0, under Length.
    const Problem problems[] = {{2, 0, 9, 6}, {0, 1, 9, 0}, {0, 6, 4, 3}, {5, 4, 5, 4}};
    std::string scen = "version 1\n";
    std::vector<double> optimal;
    for (const Problem& p : problems) {
        // Row comes before column here too, while the scenario line below writes x before y.
        optimal.push_back(referenceOctileLength(kRooms, 1, p.sy, p.sx, p.gy, p.gx));
        char length[32];
        // Eight decimals keep the rounding well inside the 1e-6 allowed when the optimum is read
        // back from the table.
        std::snprintf(length, sizeof length, "%.8f", optimal.back());
        scen += "1\trooms.map\t10\t7\t" + std::to_string(p.sx) + "\t" + std::to_string(p.sy) + "\t" +
                std::to_string(p.gx) + "\t" + std::to_string(p.gy) + "\t" + length + "\n";
    }
    writeFile(dir.file("rooms.scen"), scen);

    // Under Length, Dijkstra and A* with a heuristic that never overestimates
    // on these grids find every optimum; breadth-first search counts a
    // diagonal as one step and so reports fewer cells than the octile length
    // wherever the way has a diagonal.
    const std::vector<std::vector<std::string>> searches = {{"--solver", "dijkstra", "--cost", "length"},
                                                            {"--heuristic", "octile", "--cost", "length"},
                                                            {"--heuristic", "chebyshev", "--cost", "length"},
                                                            {"--solver", "bfs"}};
    for (const std::vector<std::string>& search : searches) {
        // This works because the searches by length end with that word; an option added after it
        // would send the search to the breadth-first checks.
        const bool byLength = search.back() == "length";
        std::vector<std::string> args = {"solve", "--map", dir.file("rooms.map"), "--scen", dir.file("rooms.scen")};
        args.insert(args.end(), search.begin(), search.end());
        SCOPED_TRACE(search[1]);
        const RunResult r = runCli(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::vector<std::string> lines = splitLines(r.out);
        // One header, four problem rows and one summary make six lines, so problem k is found at
        // lines[k + 1].
        ASSERT_EQ(lines.size(), std::size(problems) + 2) << r.out;
        EXPECT_EQ(lines[0],
                  "bucket\tstart_x\tstart_y\tgoal_x\tgoal_y\toptimal\tfound\texcess_percent\texpanded\t"
                  "microseconds");
        int belowOptimal = 0;
        for (std::size_t k = 0; k < std::size(problems); ++k) {
            const std::vector<std::string> f = splitTabs(lines[k + 1]);
            ASSERT_EQ(f.size(), 10u) << lines[k + 1];
            EXPECT_EQ(f[1], std::to_string(problems[k].sx));
            EXPECT_EQ(f[4], std::to_string(problems[k].gy));
            EXPECT_NEAR(std::stod(f[5]), optimal[k], 1e-6);
            const double found = std::stod(f[6]);
            if (byLength) {
                EXPECT_NEAR(found, optimal[k], 1e-6) << lines[k + 1];
                EXPECT_NEAR(std::stod(f[7]), 0.0, 1e-4);
            } else {
                // Breadth-first search reports a whole number of moves. The octile path has at
                // least that many moves, each costing 1 or more, so the count can't exceed the
                // optimum.
                EXPECT_EQ(found, std::floor(found));
                EXPECT_LE(found, optimal[k] + 1e-9);
                // Counts the rows clearly under the optimum, with a margin above the rounding of
                // the printed numbers. The summary check below derives its optimal count from
                // this.
                belowOptimal += found < optimal[k] - 1e-4;
            }
            EXPECT_GE(std::stoi(f[8]), 1);
        }
        const std::string& summary = lines.back();
        if (byLength) {
            // Matching stops at "microseconds=" because the time differs from run to run.
            EXPECT_EQ(summary.rfind("# scenarios=4 optimal=4 mean_excess_percent=0.0000 worst_excess_percent=0.0000 "
                                    "microseconds=",
                                    0),
                      0u)
                << summary;
        } else {
            // Without at least one diagonal among the problems the mean excess would not be
            // negative, and the minus sign expected next would be missing.
            EXPECT_GT(belowOptimal, 0);
            EXPECT_EQ(summary.rfind(
                          "# scenarios=4 optimal=" + std::to_string(4 - belowOptimal) + " mean_excess_percent=-", 0),
                      0u)
                << summary;
        }
    }

    // A goal walled off: no path, "-" in its row, exit status 1.
    std::vector<std::string> island = kRooms;
    // Together with row 1 this closes off (9, 1): its neighbours (9, 0), (8, 1) and (9, 2) are all
    // '@', and the diagonal to (8, 2) would pass between two of them. The goal is open itself, so
    // the scenario is valid but has no path.
    island[0] = "@@.....@.@";
    island[1] = "...@@..@@.";
    writeFile(dir.file("island.map"), mapText(island));
    writeFile(dir.file("island.scen"), "version 1\n0\tisland.map\t10\t7\t2\t0\t9\t1\t10\n");
    const RunResult r = runCli({"solve", "--map", dir.file("island.map"), "--scen", dir.file("island.scen")});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    const std::vector<std::string> lines = splitLines(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.out;
    EXPECT_EQ(splitTabs(lines[1])[6], "-");
    EXPECT_NE(lines[2].find(" not_found=1 "), std::string::npos) << lines[2];
}

// A picture with pixels of the given colours, row by row.
void writePicture(const std::string& path, const std::vector<std::string>& rows) {
    const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    // Cairo requires a flush before its pixels are touched directly and mark_dirty afterwards, or
    // the PNG could miss the changes.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // '.' white, 'g' the darkest light grey (luminance 128), 'd' the
            // lightest dark one (127), '#' black.
            const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            const uint32_t v = c == '.' ? 255 : c == 'g' ? 128 : c == 'd' ? 127 : 0;
            // Rows are stepped by the stride in bytes, since Cairo may pad them. The same value in
            // red, green and blue gives a grey of exactly that luminance.
            reinterpret_cast<uint32_t*>(data + y * stride)[x] = v << 16 | v << 8 | v;
        }
    cairo_surface_mark_dirty(s);
    cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
}

// Both 'g' pixels lie on the sole route: taking (2, 1) as a wall would shut the top opening in,
// and (4, 4) joins the right side to the bottom rows.
const std::vector<std::string> kPicture = {
    "##.####", "#.g..d#", "#.##..#", "#...#.#", "####g.#", "#....##", "#.#####",
};

TEST(CliPicture, SolvesFromTheTopOpeningToTheBottomOneAndDrawsThePath) {
    ScratchDir dir;
    writePicture(dir.file("maze.png"), kPicture);
    const RunResult r = runCli(
        {"solve", "-i", dir.file("maze.png"), "-o", dir.file("solved.png"), "--scale", "3", "--grid-size", "10"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<Cell> path = pathCells(r.out, 10);
    // Light grey is open, dark grey a wall; moves are the four straight ones.
    const std::vector<Cell> expected = {{2, 0}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {5, 2}, {5, 3},
                                        {5, 4}, {4, 4}, {4, 5}, {3, 5}, {2, 5}, {1, 5}, {1, 6}};
    EXPECT_EQ(path, expected);

    const Image out = readPng(dir.file("solved.png"));
    ASSERT_EQ(out.width, 21);
    ASSERT_EQ(out.height, 21);
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x) {
            // Scale 3 turns each cell into a 3 x 3 block, so output pixel (7, 4) belongs to cell
            // (2, 1). Path cells must be filled whole, and the others must keep their exact grey.
            const Cell c{x / 3, y / 3};
            const char kind = kPicture[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)];
            const int v = kind == '.' ? 255 : kind == 'g' ? 128 : kind == 'd' ? 127 : 0;
            const bool onPath = std::find(expected.begin(), expected.end(), c) != expected.end();
            EXPECT_EQ(out.at(x, y), onPath ? (Rgb8{0, 25, 185}) : (Rgb8{v, v, v})) << x << "," << y;
        }

    // With no opening in the top or bottom row: the first and the last open
    // pixel in reading order.
    writePicture(dir.file("closed.png"), {"#####", "#..##", "##..#", "#####"});
    const RunResult closed = runCli({"solve", "-i", dir.file("closed.png")});
    ASSERT_EQ(closed.exitCode, 0) << closed.err;
    // The open pixels run from (1, 1) to (3, 2), which at the default grid size are 100,100 and
    // 200,150.
    EXPECT_EQ(closed.out, "solvable\n100,100 150,100 150,150 200,150\n");
}

TEST(CliCellInput, BadMapsScenariosAndPicturesExitWithOneLineNamingWhere) {
    ScratchDir dir;
    writeFile(dir.file("rooms.map"), mapText(kRooms));
    writeFile(dir.file("short.map"), "type octile\nheight 3\nwidth 4\nmap\n....\n....\n");
    writeFile(dir.file("wide.map"), "type octile\nheight 2\nwidth 4\nmap\n....\n.....\n");
    writeFile(dir.file("odd.map"), "type octile\nheight 2\nwidth 4\nmap\n....\n.?..\n");
    // The file ends after its header, so the expected message about 25000000 cells has to come
    // from the header alone, before rows are read.
    writeFile(dir.file("huge.map"), "type octile\nheight 5000\nwidth 5000\nmap\n");
    writeFile(dir.file("long.map"), mapText({std::string(300, '.'), std::string(300, '.')}));
    writeFile(dir.file("rock.map"), "type octile\nheight 1\nwidth 2\nmap\n@T\n");
    writeFile(dir.file("outside.scen"), "version 1\n0\trooms.map\t10\t7\t2\t0\t10\t6\t1\n");
    writeFile(dir.file("wall.scen"), "version 1\n0\trooms.map\t10\t7\t2\t0\t3\t1\t1\n");
    writeFile(dir.file("text.png"), "not a picture\n");
    writeFile(dir.file("maze.txt"), "0 50 50 1 1\n1 100 50 1 0\n");
    // A real 1 x 1 picture whose header is then made to claim 100000 x 100000.
    writePicture(dir.file("claims.png"), {"."});
    std::string bytes = readFile(dir.file("claims.png"));
    // 100000 as a big-endian number: 65536 + 134 * 256 + 160. A PNG holds its width at byte 16 and
    // its height at byte 20. The length 4 is passed explicitly because the first byte is zero and
    // would end a C string. The header's checksum is left as it was, yet the size must be what is
    // reported.
    const char side[4] = {0, 1, static_cast<char>(0x86), static_cast<char>(0xa0)};
    bytes.replace(16, 4, side, 4);
    bytes.replace(20, 4, side, 4);
    writeFile(dir.file("claims.png"), bytes);
    writePicture(dir.file("dark.png"), {"##", "##"});

    // The message is matched as a prefix after "maze-cli: ", so a case may leave off an ending, as
    // the one for none.map, which is never written, does.
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::string m = dir.file("rooms.map");
    const Case cases[] = {
        {{"--map", dir.file("short.map")}, dir.file("short.map") + ":6: the map ends after 2 of its 3 rows"},
        {{"--map", dir.file("wide.map")}, dir.file("wide.map") + ":6: map row y = 1 is longer than the width 4"},
        {{"--map", dir.file("odd.map")}, dir.file("odd.map") + ":6: unknown cell \"?\" at x = 1, y = 1"},
        {{"--map", dir.file("huge.map")},
         dir.file("huge.map") + ":4: the map is 5000 x 5000 = 25000000 cells; at most 16777216 cells are read"},
        {{"--map", dir.file("rock.map")}, dir.file("rock.map") + ": no passable cell"},
        {{"--map", dir.file("none.map")}, "cannot read " + dir.file("none.map")},
        {{"--map", dir.path().string()}, "cannot read " + dir.path().string() + ": it is a directory"},
        {{"--map", m, "--scen", dir.path().string()}, "cannot read " + dir.path().string() + ": it is a directory"},
        {{"--map", m, "--scen", dir.file("outside.scen")},
         dir.file("outside.scen") + ":2: goal 10,6 (goal_x, goal_y) lies outside the 10 x 7 map"},
        {{"--map", m, "--scen", dir.file("wall.scen")},
         dir.file("wall.scen") + ":2: goal 3,1 (goal_x, goal_y) is not a passable cell"},
        {{"-i", dir.file("text.png")}, "cannot read the picture " + dir.file("text.png") + ": it is not a PNG picture"},
        {{"-i", dir.file("claims.png")},
         "cannot read the picture " + dir.file("claims.png") +
             ": it is 100000 x 100000 = 10000000000 pixels; at most 16777216 pixels "
             "are read"},
        {{"-i", dir.file("dark.png")}, dir.file("dark.png") + ": no light pixel"},
        {{"--map", m, "--scale", "2"}, "--scale needs -o FILE.png"},
        {{"--scen", dir.file("wall.scen"), "-i", dir.file("dark.png")}, "--scen needs --map FILE.map"},
        {{"--map", m, "--scen", dir.file("wall.scen"), "--from", "50,50"}, "--from does not apply with --scen"},
        {{"--map", m, "-i", dir.file("dark.png")}, "-i and --map are two mazes: give one"},
        {{"--map", m, "-o", dir.file("out.svg")}, "-o \"" + dir.file("out.svg") + "\": solve writes a PNG picture"},
        {{"--map", dir.file("long.map"), "-o", dir.file("out.png"), "--scale", "64"},
         "--scale 64 makes the picture 19200 x 128 pixels; at most 16384 a side"},
        {{"--map", m, "--from", "1,1"}, "--from 1,1 is not the position of a node"},
        {{"-i", dir.file("maze.txt"), "--grid-size", "10"},
         "--grid-size applies to --map FILE.map and pictures (-i FILE.png) only"},
        {{"-i", dir.file("maze.txt"), "-o", dir.file("out.png")},
         "-o applies to --map FILE.map and pictures (-i FILE.png) only"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"solve"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const RunResult r = runCli(args);
        EXPECT_EQ(r.exitCode, 2) << c.message;
        EXPECT_EQ(r.err.rfind("maze-cli: " + c.message, 0), 0u) << "got: " << r.err << "wanted: " << c.message;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    // A refused run must leave no picture behind. The dot in "out." matters: outside.scen is in
    // this directory too and would match a plain "out".
    for (const std::string& name : dir.entries())
        EXPECT_EQ(name.find("out."), std::string::npos) << name;
}

// A maze text through a pipe under a name that is no .png: telling a picture
// from a text must not read from the pipe what the text reader then misses.
TEST(CliCellInput, APipedMazeTextIsReadOnce) {
    const std::string cli = MAZE_CLI_BINARY;
    // Standard input is given by path, not as "-", so it is opened like a named file. The space
    // after 50,50 in the check below shows that more of the path follows.
    const RunResult piped =
        runShell(cli + " generate --seed 3 --side 4 -o - | " + cli + " solve -i /dev/stdin --solver bfs");
    EXPECT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_EQ(piped.out.rfind("solvable\n50,50 ", 0), 0u) << piped.out;
}

}  // namespace
}  // namespace clitest
