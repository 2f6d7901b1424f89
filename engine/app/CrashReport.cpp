#include "engine/app/CrashReport.h"

#include <execinfo.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

std::atomic<bool> installedFlag{false};
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Only async-signal-safe calls from here on: write(2), backtrace_symbols_fd, raise.
void Write(const char* text) {
    ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

void OnCrash(int signal) {
    char line[64];
    // snprintf is not on the safe list; the number is written by hand.
    char number[8];
    int n = 0;
    for (int v = signal; v > 0 && n < 7; v /= 10) number[n++] = static_cast<char>('0' + v % 10);
    int at = 0;
    for (const char* p = "Crashed on signal "; *p;) line[at++] = *p++;
    while (n > 0) line[at++] = number[--n];
    line[at++] = '\n';
    line[at] = '\0';
    Write(line);
    void* frames[64];
    const int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
    // SA_RESETHAND put the default action back: die of the same signal, as without the report.
    raise(signal);
}

}  // namespace

void CrashReport::Install() {
    if (kSanitized) return;
    bool expected = false;
    if (!installedFlag.compare_exchange_strong(expected, true)) return;
    // The first call loads the unwinder, which must not happen inside the handler.
    void* warm[1];
    backtrace(warm, 1);
    // A stack overflow leaves no stack to report on: the handler gets one of its own.
    static char altStack[64 * 1024];
    stack_t ss{};
    ss.ss_sp = altStack;
    ss.ss_size = sizeof altStack;
    sigaltstack(&ss, nullptr);
    struct sigaction action {};
    action.sa_handler = OnCrash;
    action.sa_flags = SA_RESETHAND | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (int s : kSignals) sigaction(s, &action, nullptr);
}

bool CrashReport::installed() {
    return installedFlag.load();
}

}  // namespace engine
