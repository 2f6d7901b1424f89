#include "player/SilkBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(SilkBehaviour, Behaviour2D) {
    type.Field("trail", &SilkBehaviour::trail);
}

void SilkBehaviour::Awake() {
    if (!trail) trail = GetComponent<TrailBehaviour>();
}

void SilkBehaviour::SetParent(TamselNative::ITransformable* parent, engine::Vector2 offset) {
    parentHost = parent;
    parentOffset = offset;
}

void SilkBehaviour::Snap(engine::Vector2) {
    if (isSnapped) return;
    isSnapped = true;
    parentHost = nullptr;
    engine::Object::Destroy(&gameObject());
}

}  // namespace Tamsel
