// Ctrl-C, a terminal hang-up or a kill while maze-cli writes a file must not
// leave its temporary file behind; during compare it stops the run early. The handlers only unlink one path kept in
// a static buffer (both async-signal-safe), then die of the same signal with
// its default action, so the caller sees the usual status (128 + signal in a
// shell) and a shell loop around maze-cli stops as it should.
#pragma once

#include <csignal>
#include <string>

namespace mazecli {

// For SIGINT, SIGTERM and SIGHUP; a signal ignored at start (a background job
// of a non-interactive shell ignores SIGINT) stays ignored. Called from main()
// only, so tests that run the CLI in-process keep their own handlers.
void installInterruptCleanup();

// While one is alive, an interrupting signal removes `path` first.
class RemoveOnInterrupt {
public:
    explicit RemoveOnInterrupt(const std::string& path);
    ~RemoveOnInterrupt();
    RemoveOnInterrupt(const RemoveOnInterrupt&) = delete;
    RemoveOnInterrupt& operator=(const RemoveOnInterrupt&) = delete;
};

// While one is alive, an interrupting signal only asks the work to stop:
// requested() turns true and the work ends at its next check (main keeps one
// for compare, which then prints the rows it has finished). A second signal ends the program at once. When
// it ends after a request, the signal is raised again with its default
// action, so the caller still sees the program die of it.
class StopOnInterrupt {
public:
    StopOnInterrupt();
    ~StopOnInterrupt();
    StopOnInterrupt(const StopOnInterrupt&) = delete;
    StopOnInterrupt& operator=(const StopOnInterrupt&) = delete;
    static bool requested();
};

// While one is alive, the interrupting signals wait: a file created and then
// handed to a RemoveOnInterrupt under one is never left behind by a signal
// that came in between. Any that came are delivered when it ends.
class HoldInterrupts {
public:
    HoldInterrupts();
    ~HoldInterrupts();
    HoldInterrupts(const HoldInterrupts&) = delete;
    HoldInterrupts& operator=(const HoldInterrupts&) = delete;

private:
    sigset_t previous;
};

}  // namespace mazecli
