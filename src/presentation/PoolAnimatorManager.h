#pragma once
// A pool of one-shot effects made from one template: Play places a free instance (or a new
// one) and activates it; an instance that switched itself off is free again.
// Stand-in: instances are reused once inactive; the animator-driven return comes with the
// effects work.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
class Template;
}  // namespace engine

namespace Tamsel {

class PoolAnimatorManager {
public:
    explicit PoolAnimatorManager(std::shared_ptr<engine::Template> t) : template_(std::move(t)) {}

    // Null without a template.
    engine::SceneObject* Play(engine::Vector2 position);
    const std::shared_ptr<engine::Template>& effectTemplate() const { return template_; }

private:
    std::shared_ptr<engine::Template> template_;
    std::vector<engine::Ref<engine::SceneObject>> instances_;
};

}  // namespace Tamsel
