// Scripted-input timelines, then a few frames replaying them.
#include "FuzzSupport.h"
#include "engine/core/JsonFile.h"
#include "engine/input/ScriptedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::EnsureWorld();
    auto script = engine::ParseJson(fuzzing::AsText(data, size), "fuzz.input.json");
    // Text that does not parse is an ordinary result, so just parsed documents reach LoadJson.
    if (!script) return 0;
    engine::ScriptedInput input;
    input.LoadJson(*script, "fuzz.input.json");
    // Loading alone would not step the timeline; each BeginFrame advances the freshly made input.
    for (int i = 0; i < 3; ++i) input.BeginFrame();
    return 0;
}
