#pragma once
// A trigger that rides on a stage object or on one segment of a weed, so that trigger areas
// move with the plants they sit on. Its place on what it rides is fixed before its first frame.

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "world/TriggerBehaviour.h"

namespace Tamsel {

class ObjectBehaviour;

class ObjectAttachableTrigger : public TriggerBehaviour {
public:
    engine::Ref<ObjectBehaviour> attachObject;
    int32_t bladeIndex = 0;
    int32_t segmentIndex = 0;

    // Null while there is nothing to ride (or what it rode is gone).
    IDynamicTransformable* parentTransform() const { return attachObject ? parentTransform_ : nullptr; }
    engine::Vector2 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }

    void Start() override;
    void LateUpdate() override;

private:
    IDynamicTransformable* parentTransform_ = nullptr;
    engine::Vector2 localPosition_;
    float localRotation_ = 0.0f;
};

}  // namespace Tamsel
