// Play, Pause, Step and End of one replay, the same for how the maze was made
// (GenerationReplay) and how it was searched (SearchReplay): both move on by
// whole steps, restart and run to their end. The control decides whether the
// replay is shown and whether it plays, and moves it on by the steps the
// clock owes at the replay speed. No GL: the window draws what it says.
#pragma once

#include <cstdint>
#include <utility>

#include "maze/Limits.h"

// Steps a playing replay owes at a given speed: whole steps since the last
// call, the fraction carried over.
class StepClock {
public:
    void start(int64_t nowNs) {
        lastNs = nowNs;
        carry = 0.0;
    }
    int due(int64_t nowNs, float stepsPerSecond);

private:
    int64_t lastNs = 0;
    double carry = 0.0;
};

// The four buttons of a replay row, in their order on screen.
enum class ReplayButton { Play, Pause, Step, End };

template <typename Replay>
class ReplayControl {
public:
    // What happens at the end: a generation hands the picture back to the
    // finished maze, a search stays shown with its path.
    enum class AtEnd { Hide, KeepShown };
    explicit ReplayControl(AtEnd atEnd) : keepShownAtEnd(atEnd == AtEnd::KeepShown) {}

    const Replay& replay() const { return current; }
    // Shown in place of the finished picture.
    bool active() const { return shown; }
    bool playing() const { return running; }

    // Play starts from the beginning when the replay is not shown or at its
    // end, else plays on from where it stands; Step does the same by one step
    // and pauses; End shows the last step.
    void press(ReplayButton button, int64_t nowNs) {
        switch (button) {
            case ReplayButton::Play:
                rewindUnlessUnderWay();
                shown = keepShownAtEnd || !current.atEnd();
                running = shown;
                clock.start(nowNs);
                break;
            case ReplayButton::Pause:
                running = false;
                break;
            case ReplayButton::Step:
                rewindUnlessUnderWay();
                running = false;
                current.stepForward();
                shown = keepShownAtEnd || !current.atEnd();
                break;
            case ReplayButton::End:
                running = false;
                current.toEnd();
                shown = keepShownAtEnd;
                break;
        }
    }

    // Once a frame: the steps owed since the last frame.
    void advance(int64_t nowNs, float stepsPerSecond) {
        if (!running) return;
        current.advance(clock.due(nowNs, stepsPerSecond));
        if (!current.atEnd()) return;
        running = false;
        shown = keepShownAtEnd;
    }

    // The replay no longer describes the maze shown.
    void stop() { shown = running = false; }

    // A new recording of the same kind (a dynamic maze is searched again
    // every generation): a replay under way keeps its place on it, any other
    // stands at its end.
    void replace(Replay next) {
        const int at = current.step();
        const bool ended = !recorded || current.atEnd();
        current = std::move(next);
        recorded = true;
        if (!shown || ended)
            current.toEnd();
        else
            current.advance(at);
    }
    bool hasRecording() const { return recorded; }
    // The recording is gone (its GL drawing released, or the maze replaced).
    void forget() {
        stop();
        recorded = false;
    }

private:
    void rewindUnlessUnderWay() {
        if (!shown || current.atEnd()) current.restart();
    }

    Replay current;
    bool keepShownAtEnd;
    bool recorded = false;
    bool shown = false;
    bool running = false;
    StepClock clock;
};
