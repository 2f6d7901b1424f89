#include "engine/app/TerminationSignals.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace engine {
namespace {

std::atomic<int> requestedSignal{0};
std::atomic<bool> inModal{false};
std::atomic<bool> parked{false};  // the main thread left a dialog after the request
std::atomic<bool> installedFlag{false};
std::mutex flushMutex;
std::function<void()> emergencyFlush;

// Written with write(2): the main thread's log may be the thing that is stuck.
void Say(const char* text) {
    ssize_t ignored = ::write(STDERR_FILENO, text, __builtin_strlen(text));
    (void)ignored;
}

void EndNow(int code, bool flushStreams) {
    // Not while the main thread may be inside exit(): its stream clean-up takes no locks, and a
    // flush from here beside it could touch a buffer it is freeing. The log file is flushed
    // line by line and stderr is unbuffered, so nothing is lost.
    if (flushStreams) std::fflush(nullptr);
    std::_Exit(code);
}

void FlushFromHere() {
    std::lock_guard lock(flushMutex);
    if (emergencyFlush) emergencyFlush();
}

// Runs on a thread of its own once a termination is requested.
void Handle(int signal) {
    char line[96];
    std::snprintf(line, sizeof line, "Ending on signal %d (%s)\n", signal,
                  signal == SIGINT ? "SIGINT" : "SIGTERM");
    Say(line);
    // The request is visible before the modal flag is read, so a main thread leaving its dialog
    // now parks in LeaveModal rather than running on beside this flush.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration<double>(TerminationSignals::OrderlyExitSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (inModal.load() || parked.load()) {
            Say("A dialog holds the game: what is pending is written and the game ends\n");
            FlushFromHere();
            EndNow(128 + signal, true);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Say("The game did not end in time after the signal; it is ended now\n");
    EndNow(128 + signal, false);
}

void Wait(sigset_t set) {
    for (;;) {
        int signal = 0;
        if (sigwait(&set, &signal) != 0) continue;
        if (signal != SIGTERM && signal != SIGINT) continue;
        // Later signals change nothing: the same one often comes twice (to the process and to
        // its group), and the first is already being handled within its time limit.
        int expected = 0;
        if (requestedSignal.compare_exchange_strong(expected, signal)) std::thread(Handle, signal).detach();
    }
}

}  // namespace

void TerminationSignals::Install() {
    bool expected = false;
    if (!installedFlag.compare_exchange_strong(expected, true)) return;
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread(Wait, set).detach();
}

bool TerminationSignals::installed() {
    return installedFlag.load();
}

int TerminationSignals::requested() {
    return requestedSignal.load();
}

int TerminationSignals::exitCode() {
    const int s = requestedSignal.load();
    return s ? 128 + s : 0;
}

void TerminationSignals::SetEmergencyFlush(std::function<void()> flush) {
    std::lock_guard lock(flushMutex);
    emergencyFlush = std::move(flush);
}

void TerminationSignals::EnterModal() {
    inModal.store(true);
}

void TerminationSignals::LeaveModal() {
    inModal.store(false);
    if (requestedSignal.load() == 0 || !installedFlag.load()) return;
    // The signal thread writes the progress and ends the process.
    parked.store(true);
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

void TerminationSignals::Raise(int signal) {
    requestedSignal.store(signal);
}

}  // namespace engine
