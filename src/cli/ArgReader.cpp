/*
 * Turns option texts into points, colours and output formats, and throws a CliError when a text
 * does not fit. Numbers go through std::from_chars, which stops at the first character it cannot
 * use, so the readers compare where it stopped with where the number should end.
 */
#include "cli/ArgReader.h"

#include <charconv>

namespace mazecli {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

namespace {

Rgb parseHexColor(const std::string& text) {
    std::string hex = text;
    if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    // The length is tested as well because a shorter number such as FFF would parse. FF8000 gives
    // 255, 128 and 0.
    if (hex.size() != 6 || ec != std::errc() || end != hex.data() + hex.size())
        throw CliError("--colors takes colours as six hex digits RRGGBB, not " + quoted(text));
    return rgbBytes(static_cast<int>(value >> 16 & 0xFF), static_cast<int>(value >> 8 & 0xFF),
                    static_cast<int>(value & 0xFF));
}

}  // namespace

Point parsePoint(const std::string& name, const std::string& text) {
    const std::size_t comma = text.find(',');
    const std::string what = name + " takes a node position X,Y, not " + quoted(text);
    if (comma == std::string::npos) throw CliError(what);
    Point p;
    const char* first = text.data();
    const char* mid = first + comma;
    const char* last = first + text.size();
    const auto rx = std::from_chars(first, mid, p.x);
    const auto ry = std::from_chars(mid + 1, last, p.y);
    // Both halves must be used up: 3x,4 stops before the comma and 1,2,3 stops at the second one,
    // so both are refused. Negative numbers pass.
    if (comma == 0 || rx.ec != std::errc() || rx.ptr != mid || ry.ec != std::errc() || ry.ptr != last)
        throw CliError(what);
    return p;
}

Palette parsePalette(const std::string& text) {
    Palette p;
    Rgb* slots[] = {&p.background, &p.paths, &p.startEnd, &p.player, &p.playerPath, &p.solution, &p.solutionFromPlayer};
    std::size_t start = 0;
    for (std::size_t slot = 0;; ++slot) {
        const std::size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // Tested before the slot is used, so an eighth entry throws even when it is empty, as
        // after a trailing comma on seven colours.
        if (slot >= 7) throw CliError("--colors takes at most seven colours, not " + quoted(text));
        if (!item.empty()) *slots[slot] = parseHexColor(item);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return p;
}

OutputFormat formatOf(const std::string& path) {
    if (path == "-") return OutputFormat::Text;
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a directory: out.d/maze gets an empty extension and
    // ends in the error below.
    std::string ext = dot == std::string::npos || (slash != std::string::npos && dot < slash) ? "" : path.substr(dot);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (ext == ".png") return OutputFormat::Png;
    if (ext == ".svg") return OutputFormat::Svg;
    if (ext == ".pdf") return OutputFormat::Pdf;
    throw CliError("cannot tell the format of " + quoted(path) +
                   ": the name must end in .png, .svg or .pdf (or be - for text)");
}

void requireTogether(const std::map<std::string, std::string>& seen, const std::string& option, bool allowed,
                     const std::string& needs) {
    // Only the option's presence in `seen` counts, not its value.
    if (seen.count(option) && !allowed) throw CliError(option + " " + needs);
}

}  // namespace mazecli
