/*
 * Converts scene references to and from JSON. Reading takes several shapes but writing gives only
 * the path text, so a reference read as an object is saved as a string.
 */
#include "foundation/SceneReference.h"

#include <nlohmann/json.hpp>

#include "engine/reflect/JsonConvert.h"

namespace engine {

void ValueTraits<Tamsel::SceneReference>::Describe(ValueType& t) {
    t.name = "SceneReference";
    t.fromJson = [](void* p, const nlohmann::json& j, LoadContext& ctx) {
        auto& ref = *static_cast<Tamsel::SceneReference*>(p);
        // Null clears the path, while an unsupported value reports an error and leaves the old
        // path in place.
        if (j.is_string())
            ref.path = j.get<std::string>();
        else if (j.is_object() && j.contains("path") && j["path"].is_string())
            ref.path = j["path"].get<std::string>();
        else if (j.is_null())
            ref.path.clear();
        else
            ctx.Error("expected a scene path");
    };
    t.toJson = [](const void* p, nlohmann::json& j, SaveContext&) {
        j = static_cast<const Tamsel::SceneReference*>(p)->path;
    };
}

}  // namespace engine
