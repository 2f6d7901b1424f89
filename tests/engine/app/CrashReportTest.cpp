/*
 * Runs crashes in child processes and checks that the installed reporter prints the signal, and
 * that the process still dies of that same signal.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "engine/app/CrashReport.h"

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Kept out of line and writing through a volatile pointer, so that the store to null really
// happens at run time.
[[gnu::noinline]] void Fault(volatile int* p) {
    *p = 1;
}

TEST(CrashReportDeathTest, ACrashNamesItsSignalAndStackAndStillDiesOfIt) {
    if (kSanitized) GTEST_SKIP() << "the sanitizers report crashes themselves";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            engine::CrashReport::Install();
            Fault(nullptr);
        },
        testing::KilledBySignal(SIGSEGV), "Crashed on signal 11\n.*\\[0x[0-9a-f]+\\]");
    EXPECT_EXIT(
        {
            engine::CrashReport::Install();
            std::abort();
        },
        testing::KilledBySignal(SIGABRT), "Crashed on signal 6\n");
}

}  // namespace
