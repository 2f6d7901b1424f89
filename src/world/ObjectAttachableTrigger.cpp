/*
 * Start measures the trigger's offset and angle in the frame of what it rides, and LateUpdate
 * rebuilds the world pose from them after the frame's updates.
 */
#include "world/ObjectAttachableTrigger.h"

#include <algorithm>

#include "engine/reflect/Registry.h"
#include "world/ObjectBehaviour.h"
#include "world/WeedBehaviour.h"

namespace Tamsel {

void ObjectAttachableTrigger::Start() {
    parentTransform_ = nullptr;
    ObjectBehaviour* o = attachObject.get();
    if (!o) return;
    if (auto* weed = dynamic_cast<WeedBehaviour*>(o)) {
        if (weed->blades.empty()) return;
        // Out-of-range indices snap to the nearest end: blade 7 of 3 becomes blade 2.
        const int b = std::clamp(bladeIndex, 0, static_cast<int>(weed->blades.size()) - 1);
        const auto& segments = weed->blades[static_cast<size_t>(b)].segments;
        if (segments.empty()) return;
        parentTransform_ =
            segments[static_cast<size_t>(std::clamp(segmentIndex, 0, static_cast<int>(segments.size()) - 1))]
                .get();
    } else {
        parentTransform_ = o;
    }
    if (!parentTransform_) return;
    const engine::Vector2 d = position() - parentTransform_->position();
    localPosition_ = {engine::Vector2::Dot(d, parentTransform_->right()),
                      engine::Vector2::Dot(d, parentTransform_->up())};
    localRotation_ = rotation() - parentTransform_->rotation();
}

void ObjectAttachableTrigger::LateUpdate() {
    // The accessor yields null once attachObject is gone, so the raw pointer is not followed after
    // that.
    const IDynamicTransformable* pt = parentTransform();
    if (!pt || !pt->isDynamic()) return;
    const engine::Vector2 u = pt->up();
    // Right is up turned clockwise, (u.y, -u.x). With up at (-1, 0), right is (0, 1), and a local
    // offset of (2, 1) becomes (-1, 2).
    SetPosition(pt->position() + u * localPosition_.y + engine::Vector2(u.y, -u.x) * localPosition_.x);
    SetRotation(pt->rotation() + localRotation_);
}

ENGINE_REGISTER(ObjectAttachableTrigger, TriggerBehaviour) {
    type.Field("attachObject", &ObjectAttachableTrigger::attachObject);
    type.Field("bladeIndex", &ObjectAttachableTrigger::bladeIndex);
    type.Field("segmentIndex", &ObjectAttachableTrigger::segmentIndex);
}

}  // namespace Tamsel
