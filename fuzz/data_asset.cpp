// Data assets of any registered class (the tuning asset, the dictionary, stage profiles...):
// the input is written as an asset file and loaded as the game loads content.
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "engine/core/Asset.h"
#include "engine/data/Assets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::EnsureWorld();
    static const std::string root = [] {
        const std::string dir = fuzzing::ScratchDir() + "/assets";
        std::filesystem::create_directories(dir);
        return dir;
    }();
    engine::Assets::SetRoot(root);  // also empties the cache
    {
        std::ofstream out(root + "/fuzz.asset.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Assets::Load("fuzz.asset.json", typeid(engine::Asset));
    engine::Assets::Clear();
    return 0;
}
