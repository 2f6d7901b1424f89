#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "support/TestWorld.h"

namespace fuzzing {

namespace {
// Made once and never destroyed: the engine's own statics go first at exit, and the world
// must not outlive them. The folders go at exit.
testing_support::TestWorld* world = nullptr;
std::string scratch;

void RemoveFolders() {
    std::error_code ec;
    if (!scratch.empty()) std::filesystem::remove_all(scratch, ec);
    if (world) std::filesystem::remove_all(world->dataDir(), ec);
}
}  // namespace

void EnsureWorld() {
    if (world) return;
    if (!std::getenv("TAMSEL_FUZZ_LOG")) engine::Log::SetEcho(false);
    world = new testing_support::TestWorld();
    std::atexit(RemoveFolders);
}

const std::string& ScratchDir() {
    if (scratch.empty()) {
        scratch =
            (std::filesystem::temp_directory_path() / ("tamsel-fuzz-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(scratch);
    }
    return scratch;
}

std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzzing
