/*
 * Parses map and scenario text from a stream and throws at the first problem, so a caller gets a
 * complete result or none. Both parsers take their lines from nextLine, which bounds a line's
 * length and answers false for the end of input and for a failed read alike; they therefore look
 * at the stream's bad state after each loop. A map has to be read first, as scenarios are checked
 * against its size and open cells. The file versions open the path and pass it on as the name used
 * in messages.
 */
#include "maze/GridMap.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "maze/RecipeText.h"

namespace {

// Header lines are short; a longer one is no header.
constexpr std::size_t kMaxHeaderLine = 256;

// The next line, its newline and a '\r' before it dropped; false at the end
// of the input. A line longer than `limit` is not read any further and sets
// `tooLong`, so no line costs more than `limit` bytes.
bool nextLine(std::istream& in, std::string& line, std::size_t limit, bool& tooLong) {
    line.clear();
    tooLong = false;
    std::streambuf* buffer = in.rdbuf();
    // Once the end or a failure has set a state bit, later calls stop here without touching the
    // buffer.
    if (!buffer || !in.good()) return false;
    bool any = false;
    for (;;) {
        // The stream's own readers turn a failing read into badbit; the
        // buffer throws it (a directory, an I/O error), so it is caught here.
        int c = 0;
        try {
            c = buffer->sbumpc();
        } catch (const std::exception&) {
            in.setstate(std::ios::badbit);
            return false;
        }
        if (c == std::char_traits<char>::eof()) {
            // Characters before the end still count as a line, so a last line without a newline is
            // returned; after a final newline nothing is left and any stays false.
            in.setstate(std::ios::eofbit);
            break;
        }
        any = true;
        if (c == '\n') break;
        // Up to limit + 1 characters are kept. With limit 4, "abcd" and a '\r' fit once the '\r'
        // is dropped, "abcde" is caught by the size test at the end, and a sixth character stops
        // the reading here.
        if (line.size() == limit + 1) {
            // One '\r' past the limit may still end a line that fits.
            tooLong = true;
            // The rest of the line stays in the buffer, so another call would start in its middle;
            // callers throw on tooLong instead of going on.
            return true;
        }
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > limit) tooLong = true;
    return any;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string shown(std::string_view s) { return "\"" + escapeControlCharacters(s) + "\""; }

InputError lineError(const std::string& source, long line, const std::string& what) {
    // Line 0: the input was empty.
    return InputError(source + (line > 0 ? ":" + std::to_string(line) : std::string(" is empty")) + ": " + what);
}

// The whole text has to be a number: "12x" fails because r.ptr stops at the x, and "+5" or " 5"
// fail in from_chars. value may already be overwritten when the range test fails, so use it only
// after true.
bool wholeNumber(std::string_view text, long long lo, long long hi, long long& value) {
    if (text.empty() || text.size() > 20) return false;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && value >= lo && value <= hi;
}

const char* const kCellKinds = "(passable: . G S; not: @ O T W)";

}  // namespace

CellGrid readGridMap(std::istream& in, const std::string& source) {
    CellGrid map;
    std::string line;
    bool tooLong = false;
    long lineNumber = 0;
    bool typeSeen = false;
    long long height = 0, width = 0;
    bool mapSeen = false;
    const auto maxCells = static_cast<long long>(kMaxGridCells);
    while (!mapSeen && nextLine(in, line, kMaxHeaderLine, tooLong)) {
        ++lineNumber;
        if (tooLong)
            throw lineError(source, lineNumber,
                            "a header line longer than " + std::to_string(kMaxHeaderLine) + " characters");
        // text, key and value are views into line and hold only until nextLine overwrites it.
        const std::string_view text = trimmed(line);
        if (text.empty()) continue;
        std::size_t space = 0;
        while (space < text.size() && !isBlank(text[space]))
            ++space;
        const std::string_view key = text.substr(0, space);
        const std::string_view value = trimmed(text.substr(space));
        if (key == "type") {
            if (typeSeen) throw lineError(source, lineNumber, "type is given twice");
            if (value != "octile")
                throw lineError(source, lineNumber, "type " + shown(value) + ": only octile maps are read");
            typeSeen = true;
        } else if (key == "height" || key == "width") {
            long long& field = key == "height" ? height : width;
            // 0 can mean not given yet because wholeNumber accepts no side below 1.
            if (field != 0) throw lineError(source, lineNumber, std::string(key) + " is given twice");
            if (!wholeNumber(value, 1, maxCells, field))
                throw lineError(source, lineNumber,
                                std::string(key) + " " + shown(value) + " is not a whole number from 1 to " +
                                    std::to_string(maxCells));
        } else if (key == "map" && value.empty()) {
            // Type, height and width may come in any order, but all before this line, since the
            // rows are measured against them.
            if (!typeSeen) throw lineError(source, lineNumber, "\"map\" before the \"type octile\" line");
            if (height == 0) throw lineError(source, lineNumber, "\"map\" before the height");
            if (width == 0) throw lineError(source, lineNumber, "\"map\" before the width");
            // Each side passed the limit on its own, but their product may not; it is tested here,
            // before the cells are allocated.
            if (width * height > maxCells)
                throw lineError(source, lineNumber,
                                "the map is " + std::to_string(width) + " x " + std::to_string(height) + " = " +
                                    std::to_string(width * height) + " cells; at most " + std::to_string(maxCells) +
                                    " cells are read");
            mapSeen = true;
        } else {
            throw lineError(source, lineNumber,
                            "expected \"type octile\", \"height H\", \"width W\" or \"map\", not " + shown(text));
        }
    }
    // Has to precede the next test, or a failed read would be reported as a missing "map" line.
    if (in.bad()) throw InputError("cannot read " + source);
    if (!mapSeen)
        throw lineError(source, lineNumber, "the header ends without its \"map\" line (type, height, width, map)");

    map.width = static_cast<int>(width);
    map.height = static_cast<int>(height);
    map.open.assign(static_cast<std::size_t>(width * height), 0);
    const auto w = static_cast<std::size_t>(width);
    long long row = 0;
    // The row count is tested first, so that a line after the last row stays unread for the check
    // of surplus rows further down.
    while (row < height && nextLine(in, line, w, tooLong)) {
        ++lineNumber;
        if (tooLong)
            throw lineError(
                source, lineNumber,
                "map row y = " + std::to_string(row) + " is longer than the width " + std::to_string(width));
        // Rows that are too long were refused above, so this catches the short ones. Rows are not
        // trimmed, and an empty line between them counts as a row of 0 cells.
        if (line.size() != w)
            throw lineError(source, lineNumber,
                            "map row y = " + std::to_string(row) + " has " + std::to_string(line.size()) +
                                " cells; the width is " + std::to_string(width));
        // Cells lie row after row: with width 5, x = 3 in row 2 is element 13.
        uint8_t* cells = map.open.data() + static_cast<std::size_t>(row) * w;
        for (std::size_t x = 0; x < w; ++x) {
            const char c = line[x];
            if (c == '.' || c == 'G' || c == 'S')
                cells[x] = 1;
            else if (c != '@' && c != 'O' && c != 'T' && c != 'W')
                throw lineError(source, lineNumber,
                                "unknown cell " + shown(std::string_view(&line[x], 1)) +
                                    " at x = " + std::to_string(x) + ", y = " + std::to_string(row) + " " + kCellKinds);
        }
        ++row;
    }
    if (in.bad()) throw InputError("cannot read " + source);
    if (row < height)
        throw lineError(source, lineNumber,
                        "the map ends after " + std::to_string(row) + " of its " + std::to_string(height) + " rows");
    // Blank lines may follow; anything else is a row too many.
    while (nextLine(in, line, w, tooLong)) {
        ++lineNumber;
        // A blank line wider than the map is refused as well, because with tooLong its rest has
        // not been looked at.
        if (tooLong || !trimmed(line).empty())
            throw lineError(source, lineNumber, "more rows than the height " + std::to_string(height));
    }
    if (in.bad()) throw InputError("cannot read " + source);
    return map;
}

namespace {

// A scenario line's fields: tabs separate them; a line without a tab is
// split at runs of spaces instead.
std::vector<std::string_view> fieldsOf(std::string_view line) {
    // With tabs, an empty field is kept so that later ones hold their positions: "a", two tabs and
    // "b" give three fields. With spaces, empty pieces are dropped, which is what collapses a run.
    std::vector<std::string_view> fields;
    const char separator = line.find('\t') != std::string_view::npos ? '\t' : ' ';
    std::size_t at = 0;
    while (at <= line.size()) {
        std::size_t next = line.find(separator, at);
        if (next == std::string_view::npos) next = line.size();
        const std::string_view field = trimmed(line.substr(at, next - at));
        if (separator == '\t' || !field.empty()) fields.push_back(field);
        // A tenth field is enough to know that the line has too many; the caller then says "more
        // than 9" instead of a count.
        if (fields.size() > 9) break;
        at = next + 1;
    }
    return fields;
}

}  // namespace

std::vector<Scenario> readScenarios(std::istream& in, const std::string& source, const CellGrid& map) {
    std::vector<Scenario> scenarios;
    std::string line;
    bool tooLong = false;
    long lineNumber = 0;
    bool versionSeen = false;
    while (nextLine(in, line, kMaxScenarioLine, tooLong)) {
        ++lineNumber;
        if (tooLong)
            throw lineError(source, lineNumber,
                            "a line longer than " + std::to_string(kMaxScenarioLine) + " characters");
        const std::string_view text = trimmed(line);
        if (text.empty()) continue;
        // The first line that is not blank has to be the version; a file with nothing after it
        // gives an empty list.
        if (!versionSeen) {
            std::size_t space = 0;
            while (space < text.size() && !isBlank(text[space]))
                ++space;
            const std::string_view version = trimmed(text.substr(space));
            if (text.substr(0, space) != "version" || (version != "1" && version != "1.0"))
                throw lineError(source, lineNumber, "expected \"version 1\" first, not " + shown(text));
            versionSeen = true;
            continue;
        }
        const std::vector<std::string_view> fields = fieldsOf(text);
        if (fields.size() != 9)
            throw lineError(source, lineNumber,
                            std::string(fields.size() > 9 ? "more than 9" : std::to_string(fields.size())) +
                                " fields; a scenario has 9: bucket map width height start_x start_y goal_x "
                                "goal_y optimal");
        if (scenarios.size() == kMaxScenarios)
            throw lineError(source, lineNumber, "more than " + std::to_string(kMaxScenarios) + " scenarios");
        static const char* const kNames[9] = {"bucket",  "map",    "width",  "height", "start_x",
                                              "start_y", "goal_x", "goal_y", "optimal"};
        long long numbers[8] = {};
        // Slot f holds field f; slot 1, the map's name, is skipped and stays 0. The lower bound of
        // 0 lets the position tests further down check the upper side only.
        for (std::size_t f = 0; f < 8; ++f) {
            if (f == 1) continue;
            if (!wholeNumber(fields[f], 0, 1000000000, numbers[f]))
                throw lineError(source, lineNumber,
                                std::string(kNames[f]) + " " + shown(fields[f]) + " is not a whole number from 0");
        }
        Scenario s;
        s.bucket = numbers[0];
        // strtod, not from_chars: the web build's library has no floating-point from_chars.
        const std::string optimal(fields[8]);
        // end stays null when strtod is not called, which makes the next test refuse an empty
        // field. Otherwise it marks where the number stopped, so "12.5m" is refused, and isfinite
        // turns away the "inf" and "nan" that strtod reads.
        char* end = nullptr;
        s.optimal = optimal.empty() || isBlank(optimal[0]) ? -1.0 : std::strtod(optimal.c_str(), &end);
        if (end != optimal.c_str() + optimal.size() || !std::isfinite(s.optimal) || s.optimal < 0.0)
            throw lineError(source, lineNumber, "optimal " + shown(optimal) + " is not a length (a number from 0 up)");
        if (numbers[2] != map.width || numbers[3] != map.height)
            throw lineError(source, lineNumber,
                            "width and height " + std::to_string(numbers[2]) + " x " + std::to_string(numbers[3]) +
                                " are not the map's " + std::to_string(map.width) + " x " + std::to_string(map.height));
        for (const bool goal : {false, true}) {
            const long long x = numbers[goal ? 6 : 4], y = numbers[goal ? 7 : 5];
            const std::string what = std::string(goal ? "goal " : "start ") + std::to_string(x) + "," +
                                     std::to_string(y) + " (" + kNames[goal ? 6 : 4] + ", " + kNames[goal ? 7 : 5] +
                                     ")";
            // Comes before isOpen, so that the lookup and the narrowing to int see only
            // coordinates inside the map.
            if (x >= map.width || y >= map.height)
                throw lineError(source, lineNumber,
                                what + " lies outside the " + std::to_string(map.width) + " x " +
                                    std::to_string(map.height) + " map");
            if (!map.isOpen(static_cast<int>(x), static_cast<int>(y)))
                throw lineError(source, lineNumber, what + " is not a passable cell");
        }
        s.startX = static_cast<int>(numbers[4]);
        s.startY = static_cast<int>(numbers[5]);
        s.goalX = static_cast<int>(numbers[6]);
        s.goalY = static_cast<int>(numbers[7]);
        scenarios.push_back(s);
    }
    // Without this test, the scenarios read before a failure would pass for the whole file.
    if (in.bad()) throw InputError("cannot read " + source);
    if (!versionSeen) throw lineError(source, lineNumber, "no \"version 1\" line: not a scenario file");
    return scenarios;
}

namespace {

std::ifstream openInput(const std::string& path) {
    std::error_code ec;
    // On some platforms a directory opens as a stream and fails only at the first read, so it is
    // refused beforehand. If the query itself fails, ec takes the error and the open below
    // decides.
    if (std::filesystem::is_directory(path, ec)) throw InputError("cannot read " + path + ": it is a directory");
    // Binary mode passes a '\r' through unchanged on every platform; nextLine drops it.
    std::ifstream file(path, std::ios::binary);
    if (!file) throw InputError("cannot read " + path + ": no such file or not readable");
    return file;
}

}  // namespace

CellGrid readGridMapFile(const std::string& path) {
    std::ifstream file = openInput(path);
    return readGridMap(file, path);
}

std::vector<Scenario> readScenarioFile(const std::string& path, const CellGrid& map) {
    std::ifstream file = openInput(path);
    return readScenarios(file, path, map);
}
