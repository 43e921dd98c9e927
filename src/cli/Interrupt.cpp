#include "cli/Interrupt.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace mazecli {

namespace {

// The handler reads the path only while `armed` is set; it is cleared before
// the buffer changes.
char pathBuffer[4096];
volatile std::sig_atomic_t armed = 0;
// While a StopOnInterrupt is alive: the first signal is kept here instead.
volatile std::sig_atomic_t stopArmed = 0;
volatile std::sig_atomic_t stopSignal = 0;

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void onInterrupt(int signal) {
    const int savedErrno = errno;
    if (stopArmed && stopSignal == 0) {
        stopSignal = signal;
        return;
    }
    if (armed) ::unlink(pathBuffer);
    // Blocked while this handler runs, the re-raised signal is delivered on
    // return, now with its default action.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    errno = savedErrno;
}

}  // namespace

void installInterruptCleanup() {
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    for (const int s : kSignals)
        sigaddset(&action.sa_mask, s);
    for (const int s : kSignals) {
        struct sigaction previous {};
        if (sigaction(s, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
        sigaction(s, &action, nullptr);
    }
}

RemoveOnInterrupt::RemoveOnInterrupt(const std::string& path) {
    armed = 0;
    if (path.empty() || path.size() >= sizeof(pathBuffer)) return;
    std::memcpy(pathBuffer, path.c_str(), path.size() + 1);
    armed = 1;
}

RemoveOnInterrupt::~RemoveOnInterrupt() { armed = 0; }

StopOnInterrupt::StopOnInterrupt() {
    stopSignal = 0;
    stopArmed = 1;
}

StopOnInterrupt::~StopOnInterrupt() {
    stopArmed = 0;
    if (const int signal = stopSignal) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
}

bool StopOnInterrupt::requested() { return stopSignal != 0; }

HoldInterrupts::HoldInterrupts() {
    sigset_t held;
    sigemptyset(&held);
    for (const int s : kSignals)
        sigaddset(&held, s);
    sigprocmask(SIG_BLOCK, &held, &previous);
}

HoldInterrupts::~HoldInterrupts() { sigprocmask(SIG_SETMASK, &previous, nullptr); }

}  // namespace mazecli
