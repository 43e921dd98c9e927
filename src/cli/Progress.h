// A progress line for long work (the automaton's generations, compare's
// mazes), for a person watching a terminal: it is drawn on standard error only when that is a terminal, at
// most a few times a second, rewritten in place with a carriage return and
// erased when the work is done, so logs and pipes never see it.
#pragma once

#include <chrono>
#include <iosfwd>
#include <string>

namespace mazecli {

// "generation 250 of 1000 (25%), 14.2 per second, about 53 s left"; `what`
// names the unit of work.
std::string progressLine(int done, int total, double elapsedSeconds, const std::string& what = "generation");
// "9 s", "3 min 05 s", "2 h 07 min"
std::string durationText(double seconds);

class ProgressMeter {
public:
    // Draws nothing unless `enabled` (the caller checks for a terminal).
    ProgressMeter(std::ostream& out, int total, bool enabled, std::string what = "generation");
    // Erases the line.
    ~ProgressMeter();
    ProgressMeter(const ProgressMeter&) = delete;
    ProgressMeter& operator=(const ProgressMeter&) = delete;

    // `done` units of work are finished. The first one is always shown, then
    // one line every 200 ms at most.
    void update(int done);
    // The same when the whole is only known as the work goes.
    void update(int done, int newTotal) {
        total = newTotal;
        update(done);
    }

private:
    std::ostream& out;
    int total;
    bool enabled;
    std::string what;
    bool drawn = false;
    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point lastDrawn;
};

}  // namespace mazecli
