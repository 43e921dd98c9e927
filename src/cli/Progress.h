// A progress line for the automaton's generations, for a person watching a
// terminal: it is drawn on standard error only when that is a terminal, at
// most a few times a second, rewritten in place with a carriage return and
// erased when the work is done, so logs and pipes never see it.
#pragma once

#include <chrono>
#include <iosfwd>
#include <string>

namespace mazecli {

// "generation 250 of 1000 (25%), 14.2 per second, about 53 s left"
std::string progressLine(int done, int total, double elapsedSeconds);
// "9 s", "3 min 05 s", "2 h 07 min"
std::string durationText(double seconds);

class ProgressMeter {
public:
    // Draws nothing unless `enabled` (the caller checks for a terminal).
    ProgressMeter(std::ostream& out, int total, bool enabled);
    // Erases the line.
    ~ProgressMeter();
    ProgressMeter(const ProgressMeter&) = delete;
    ProgressMeter& operator=(const ProgressMeter&) = delete;

    // `done` generations are finished. The first one is always shown, then
    // one line every 200 ms at most.
    void update(int done);

private:
    std::ostream& out;
    int total;
    bool enabled;
    bool drawn = false;
    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point lastDrawn;
};

}  // namespace mazecli
