#pragma once
// A crash (segmentation fault, bus error, illegal instruction, floating-point trap, abort)
// writes its signal and the stack to stderr before the process dies of it as before, so a
// crash seen once in a loaded test run says where it happened. Left out under the address
// and thread sanitizers, which report crashes themselves.

namespace engine {

class CrashReport {
public:
    // Installs the handlers (once; later calls do nothing). Call early in main.
    static void Install();
    static bool installed();
};

}  // namespace engine
