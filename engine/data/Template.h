#pragma once
// A template: one object hierarchy in the scene file form, instantiated on demand.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Template : public Asset {
public:
    // The root object's description (shared, never changed after loading).
    const nlohmann::json& content() const;

    static std::shared_ptr<Template> FromJson(nlohmann::json content, std::string path = "");

private:
    std::shared_ptr<const nlohmann::json> content_;
};

// Builds a copy of the template: all objects exist with their fields set before the first
// Awake runs; Start waits for the next frame, so the caller can set fields in between.
SceneObject* Instantiate(const Template& t, SceneObject* parent = nullptr);
SceneObject* Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                         SceneObject* parent = nullptr);
// Copies a live hierarchy through its registered fields; references inside the copy point
// at the copies, references outside it stay as they are.
SceneObject* Instantiate(SceneObject* original, SceneObject* parent = nullptr);

// The root's first component of type T (null, with a log line, when it has none).
template <class T>
T* Instantiate(const std::shared_ptr<Template>& t, SceneObject* parent = nullptr) {
    if (!t) return nullptr;
    SceneObject* o = Instantiate(*t, parent);
    return o ? o->GetComponent<T>() : nullptr;
}
template <class T>
T* Instantiate(const std::shared_ptr<Template>& t, const Vector3& position, const Quaternion& rotation,
               SceneObject* parent = nullptr) {
    if (!t) return nullptr;
    SceneObject* o = Instantiate(*t, position, rotation, parent);
    return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace engine
