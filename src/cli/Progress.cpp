/*
 * Formats progress text and redraws it in place on one terminal line. ProgressMeter::update
 * decides whether a draw is due and passes the elapsed time to progressLine, which works out
 * percentage, rate and time left and leaves the wording of that time to durationText. The
 * destructor erases whatever was drawn.
 */
#include "cli/Progress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <utility>

namespace mazecli {

std::string durationText(double seconds) {
    // Rounding comes before the unit is chosen, so 59.6 becomes 60 and prints as "1 min 00 s", not
    // "60 s". Negative input counts as 0.
    const long long s = std::llround(std::max(0.0, seconds));
    char text[48];
    if (s < 60)
        std::snprintf(text, sizeof text, "%lld s", s);
    else if (s < 3600)
        std::snprintf(text, sizeof text, "%lld min %02lld s", s / 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%lld h %02lld min", s / 3600, s / 60 % 60);
    return text;
}

std::string progressLine(int done, int total, double elapsedSeconds, const std::string& what) {
    // 100LL widens the product past int range. The division truncates, so 999 of 1000 shows 99%.
    const int percent = total > 0 ? static_cast<int>(100LL * done / total) : 100;
    std::string line =
        what + " " + std::to_string(done) + " of " + std::to_string(total) + " (" + std::to_string(percent) + "%)";
    // Without finished work and elapsed time there is no rate to divide by. 250 of 1000 after 17.6
    // s gives 14.2 per second, and the other 750 take about 53 s.
    if (done > 0 && elapsedSeconds > 0.0) {
        const double rate = done / elapsedSeconds;
        char text[64];
        std::snprintf(text, sizeof text, ", %.1f per second", rate);
        line += text;
        line += ", about " + durationText((total - done) / rate) + " left";
    }
    return line;
}

ProgressMeter::ProgressMeter(std::ostream& stream, int totalWork, bool on, std::string unit)
    : out(stream), total(totalWork), enabled(on), what(std::move(unit)), start(std::chrono::steady_clock::now()) {}

ProgressMeter::~ProgressMeter() {
    // Carriage return and erase to the end of the line: the prompt or the
    // next message starts on a clean line.
    if (drawn) out << "\r\033[K" << std::flush;
}

void ProgressMeter::update(int done) {
    if (!enabled || done >= total) return;
    const auto now = std::chrono::steady_clock::now();
    // `drawn` is tested first because lastDrawn holds no time until the first draw.
    if (drawn && now - lastDrawn < std::chrono::milliseconds(200)) return;
    const double elapsed = std::chrono::duration<double>(now - start).count();
    out << "\rmaze-cli: " << progressLine(done, total, elapsed, what) << "\033[K" << std::flush;
    drawn = true;
    lastDrawn = now;
}

}  // namespace mazecli
