// The benchmark map and scenario readers: what they accept, and one message
// naming the source, the line and the field for each kind of bad input.
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <utility>

#include "maze/GridMap.h"
#include "maze/RecipeText.h"

namespace {

CellGrid readMap(const std::string& text) {
    std::istringstream in(text);
    return readGridMap(in, "m.map");
}

// Gives "(accepted)" when the text is read, so a case that should be refused shows up as a
// mismatch. An exception other than InputError passes through and fails the test.
std::string mapError(const std::string& text) {
    try {
        readMap(text);
    } catch (const InputError& e) {
        return e.what();
    }
    return "(accepted)";
}

const std::string kHeader = "type octile\nheight 3\nwidth 4\nmap\n";

TEST(GridMapReader, ReadsEveryCellKindAndToleratesCarriageReturnsAndBlankEnds) {
    const CellGrid map = readMap("type octile\r\nwidth 4\r\nheight 3\r\nmap\r\n.GS@\r\nOTW.\r\n....\r\n\r\n\n");
    ASSERT_EQ(map.width, 4);
    ASSERT_EQ(map.height, 3);
    // Stored row by row, with cell x, y at index y * 4 + x. The closed cell checked below at index
    // 10 is therefore x = 2, y = 2.
    const std::vector<uint8_t> open = {1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1};
    EXPECT_EQ(map.open, open);
    // The last row without its newline.
    EXPECT_EQ(readMap(kHeader + "....\n....\n..@.").open[10], 0);
}

TEST(GridMapReader, BadMapsNameTheLineAndTheField) {
    struct Case {
        std::string text;
        std::string message;
    };
    // The line named is the one at fault, or the last one read when the input stops short. The
    // cell limit applies to the product: 4096 x 4096 = 16777216 is taken, and one more row of 4096
    // is refused at the "map" line.
    const Case cases[] = {
        {"", "m.map is empty: the header ends without its \"map\" line"},
        {"type octile\nheight 3\nwidth 4\n", "m.map:3: the header ends without its \"map\" line"},
        {"type tile\nheight 3\nwidth 4\nmap\n", "m.map:1: type \"tile\": only octile maps are read"},
        {"type octile\nheight 3\nmap\n", "m.map:3: \"map\" before the width"},
        {"height 3\nwidth 4\nmap\n", "m.map:3: \"map\" before the \"type octile\" line"},
        {"type octile\nheight -3\n", "m.map:2: height \"-3\" is not a whole number from 1 to 16777216"},
        {"type octile\nheight 3\nheight 4\n", "m.map:3: height is given twice"},
        {"type octile\nheight 4097\nwidth 4096\nmap\n",
         "m.map:4: the map is 4096 x 4097 = 16781312 cells; at most 16777216 cells are read"},
        // 4096 x 4096 is the largest map read: its header is taken, its rows are missing.
        {"type octile\nheight 4096\nwidth 4096\nmap\n", "m.map:4: the map ends after 0 of its 4096 rows"},
        {"type octile\nsize 3\n",
         "m.map:2: expected \"type octile\", \"height H\", \"width W\" or \"map\", not \"size 3\""},
        {kHeader + "....\n...\n....\n", "m.map:6: map row y = 1 has 3 cells; the width is 4"},
        {kHeader + "....\n.....\n....\n", "m.map:6: map row y = 1 is longer than the width 4"},
        {kHeader + "....\n..x.\n....\n", "m.map:6: unknown cell \"x\" at x = 2, y = 1"},
        {kHeader + "....\n..\t.\n", "m.map:6: unknown cell \"\\t\" at x = 2, y = 1"},
        {kHeader + "....\n....\n", "m.map:6: the map ends after 2 of its 3 rows"},
        {kHeader + "....\n....\n....\n....\n", "m.map:8: more rows than the height 3"},
        {"type octile\n" + std::string(300, 'x') + "\n", "m.map:2: a header line longer than 256 characters"},
    };
    for (const Case& c : cases) {
        const std::string got = mapError(c.text);
        // Searching back from position 0 can only match at the start, so a message may go on after
        // the wanted text.
        EXPECT_EQ(got.rfind(c.message, 0), 0u) << "got: " << got << "\nwanted: " << c.message;
        EXPECT_EQ(got.find('\n'), std::string::npos) << got;
    }
}

// A file that fails part way, as a directory or a failing disk does: its
// buffer throws from underflow, which a stream's own readers would catch.
class FailingBuffer : public std::streambuf {
public:
    explicit FailingBuffer(std::string head) : text(std::move(head)) {
        // The pointers refer to the member, not to the parameter it was moved from. Once these
        // characters are used up, the stream calls underflow.
        setg(text.data(), text.data(), text.data() + text.size());
    }

protected:
    // Returning end of file here would look like an input that is merely short; the throw makes it
    // a read error.
    int_type underflow() override { throw std::ios_base::failure("read error"); }

private:
    std::string text;
};

// Built on first use and kept for the whole run. Only cell 1,1 is closed, which gives the scenario
// cases an impassable start.
const CellGrid& smallMap() {
    static const CellGrid map = readMap(kHeader + "....\n.@..\n....\n");
    return map;
}

TEST(GridMapReader, AReadErrorIsAMessageNotAnEscapedException) {
    // The failure comes before any input, within the header, within a row and after the last row.
    // Even a complete map is refused if reading on past it fails.
    const std::vector<std::string> heads = {"", "type octile\nheight 3\n", kHeader + "....\n..",
                                            kHeader + "....\n....\n....\n"};
    for (const std::string& head : heads) {
        FailingBuffer buffer(head);
        std::istream in(&buffer);
        try {
            readGridMap(in, "m.map");
            ADD_FAILURE() << "accepted: " << head;
        } catch (const InputError& e) {
            EXPECT_EQ(std::string(e.what()), "cannot read m.map") << head;
        }
    }
    // The second head holds one complete scenario, which must not be returned as if it were the
    // whole list.
    for (const std::string& head : {std::string(), std::string("version 1\n0\tm.map\t4\t3\t0\t0\t3\t2\t1\n")}) {
        FailingBuffer buffer(head);
        std::istream in(&buffer);
        EXPECT_THROW(readScenarios(in, "m.scen", smallMap()), InputError) << head;
    }
}

std::vector<Scenario> readScen(const std::string& text) {
    std::istringstream in(text);
    return readScenarios(in, "m.scen", smallMap());
}

std::string scenError(const std::string& text) {
    try {
        readScen(text);
    } catch (const InputError& e) {
        return e.what();
    }
    return "(accepted)";
}

TEST(ScenarioReader, ReadsTabSeparatedLinesAndOlderSpaceSeparatedOnes) {
    // The fields run bucket, map, width, height, start x and y, goal x and y, optimal length, so
    // the second scenario goes from 3,2 to 0,1. A directory before the map's name is accepted, and
    // the empty line between the two is skipped.
    const std::vector<Scenario> s =
        readScen("version 1\n0\tmaps/m.map\t4\t3\t0\t0\t3\t2\t3.82842712\n\n3 m.map 4 3 3 2 0 1 3.41421356\r\n");
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].bucket, 0);
    EXPECT_EQ(s[0].goalX, 3);
    EXPECT_EQ(s[0].goalY, 2);
    EXPECT_DOUBLE_EQ(s[0].optimal, 3.82842712);
    EXPECT_EQ(s[1].bucket, 3);
    EXPECT_EQ(s[1].startX, 3);
    EXPECT_EQ(s[1].startY, 2);
    EXPECT_EQ(s[1].goalY, 1);
    // A version line alone is a valid input with no scenarios.
    EXPECT_TRUE(readScen("version 1.0\n").empty());
}

TEST(ScenarioReader, BadLinesNameTheLineAndTheField) {
    const std::string v = "version 1\n";
    struct Case {
        std::string text;
        std::string message;
    };
    // Coordinates start at 0, so x = 4 and y = 3 are already outside the 4 x 3 map.
    const Case cases[] = {
        {"", "m.scen is empty: no \"version 1\" line"},
        {"version 2\n", "m.scen:1: expected \"version 1\" first, not \"version 2\""},
        {v + "0\tm.map\t4\t3\t0\t0\t3\t2\n", "m.scen:2: 8 fields; a scenario has 9"},
        {v + "0\tm.map\t4\t3\t0\t0\t3\t2\t1\t1\n", "m.scen:2: more than 9 fields"},
        {v + "0\tm.map\t4\t3\tx\t0\t3\t2\t1\n", "m.scen:2: start_x \"x\" is not a whole number"},
        {v + "0\tm.map\t4\t3\t0\t0\t3\t-2\t1\n", "m.scen:2: goal_y \"-2\" is not a whole number"},
        {v + "0\tm.map\t4\t3\t0\t0\t3\t2\tnan\n", "m.scen:2: optimal \"nan\" is not a length"},
        {v + "0\tm.map\t8\t3\t0\t0\t3\t2\t1\n", "m.scen:2: width and height 8 x 3 are not the map's 4 x 3"},
        {v + "\n0\tm.map\t4\t3\t4\t0\t3\t2\t1\n", "m.scen:3: start 4,0 (start_x, start_y) lies outside the 4 x 3 map"},
        {v + "0\tm.map\t4\t3\t0\t0\t3\t3\t1\n", "m.scen:2: goal 3,3 (goal_x, goal_y) lies outside the 4 x 3 map"},
        {v + "0\tm.map\t4\t3\t1\t1\t3\t2\t1\n", "m.scen:2: start 1,1 (start_x, start_y) is not a passable cell"},
        {v + std::string(5000, '0') + "\n", "m.scen:2: a line longer than 4096 characters"},
    };
    for (const Case& c : cases) {
        const std::string got = scenError(c.text);
        EXPECT_EQ(got.rfind(c.message, 0), 0u) << "got: " << got << "\nwanted: " << c.message;
        EXPECT_EQ(got.find('\n'), std::string::npos) << got;
    }
}

}  // namespace
