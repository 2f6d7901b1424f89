#pragma once
// For tests that need something of the machine (a GL context, a video driver): without it
// they skip, except under CI=true, where a missing driver is a broken machine and fails.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace testing_support {

inline bool OnCi() {
    const char* ci = std::getenv("CI");
    return ci && std::string_view(ci) == "true";
}

}  // namespace testing_support

#define TAMSEL_REQUIRE_MACHINE(condition, what)                              \
    do {                                                                     \
        if (!(condition)) {                                                  \
            if (testing_support::OnCi()) FAIL() << what << " (CI needs it)"; \
            GTEST_SKIP() << what;                                            \
        }                                                                    \
    } while (false)
