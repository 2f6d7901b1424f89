// Scene and template files: parsed, built into the running scene, stepped one frame, removed.
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/data/SceneLoader.h"
#include "support/TestWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::EnsureWorld();
    auto content = engine::SceneLoader::Parse(std::string(fuzzing::AsText(data, size)), "fuzz.scene.json");
    if (!content) return 0;
    std::vector<engine::SceneObject*> roots =
        engine::SceneLoader::Build(*content, "fuzz.scene.json", nullptr);
    for (engine::SceneObject* r : roots)
        if (r && r->alive()) engine::Object::DestroyImmediate(r);
    return 0;
}
