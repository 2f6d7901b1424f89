#pragma once
// SIGTERM and SIGINT end the game promptly wherever the main thread is. The signals are taken
// by a thread of their own: the frame loop sees the request at its next frame and quits in
// order; a main thread blocked in a modal dialog (a message box has its own event loop) cannot,
// so the pending progress is written from the signal thread and the process ends there.

#include <functional>

namespace engine {

class TerminationSignals {
public:
    // Blocks the signals in this thread and in every thread made after it, then starts the
    // thread that waits for them. Call at the very start of main, before any other thread.
    static void Install();
    static bool installed();

    // The signal that asked the game to end; 0 while none has.
    static int requested();
    // The exit code for it (128 + the signal's number, as shells report it).
    static int exitCode();

    // Writes what is pending. Runs on the signal thread, only while the main thread waits in a
    // modal section, so it never meets the main thread inside the store.
    static void SetEmergencyFlush(std::function<void()> flush);

    // Around a call that blocks the main thread until the player answers. Leaving a modal
    // section after a termination was requested never returns: the signal thread ends the
    // process.
    static void EnterModal();
    static void LeaveModal();

    // Tests: behave as if `signal` arrived.
    static void Raise(int signal);

    // How long the frame loop has to end in order before the process is ended anyway.
    static constexpr double OrderlyExitSeconds = 5.0;
};

}  // namespace engine
