#pragma once
// What every fuzz target shares: a quiet engine world made once per process, and the
// data folder and asset root it uses. Set TAMSEL_FUZZ_LOG=1 to see the engine's log lines.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzzing {

// The engine with no window, the null devices and the shipped project settings.
void EnsureWorld();
// A scratch folder of this process (removed at exit).
const std::string& ScratchDir();
std::string_view AsText(const uint8_t* data, size_t size);

}  // namespace fuzzing
