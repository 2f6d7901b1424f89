#pragma once
// A content file the game cannot run without (the registry, the tuning, a character, the first
// scene) is broken: rather than a black window, the player is told in a dialog naming the file,
// the log says the same, and the run ends with ExitCode once the dialog is answered.

#include <string>

namespace engine {

class ContentFailure {
public:
    static constexpr int ExitCode = 3;

    // Once per run; later reports only go to the log.
    static void Report(const std::string& file, const std::string& why);
    static bool reported();
    // Tests start over.
    static void Reset();
};

}  // namespace engine
