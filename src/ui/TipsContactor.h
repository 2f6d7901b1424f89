#pragma once
// The player's first-contact tips: every physics step the player hands over where it is and
// where it moves to; the first touch of a seed (not a spectra) or a pod that has a tip still
// to show starts that tip, after the set's delay in game time. One tip at a time: contacts
// are ignored until it is gone, and each set is used once, whether or not its tip could
// show. The object is active only while sets remain.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "data/ProgressKey.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Collider2D;
class Template;
}  // namespace engine

namespace TamselNative {
class ITransformable;
}

namespace Tamsel {

class TipsContactor : public engine::Behaviour {
public:
    enum class Target { Seed = 0, Pod = 1 };

    struct Set {
        Target target = Target::Seed;
        float delay = 0.0f;
        std::shared_ptr<engine::Template> textTemplate;
        std::string requirementProgress;

        // The key the tip template's trigger achieves when done.
        ProgressKey completionProgressKey() const;
        ProgressKey requirementProgressKey() const;
    };

    std::vector<Set> tipsSets;
    float contactRadius = 20.0f;

    bool contactEnabled() const { return contactEnabledValue; }

    void Collision(engine::Vector2 position, engine::Vector2 nextPosition);
    // One step's contacts: what the sweep hit (none: the colliders overlapping the circle
    // count instead).
    void HandleContact(TamselNative::ITransformable* sweepHit, std::span<engine::Collider2D* const> overlaps);

    void Awake() override;

private:
    engine::Routine WaitRoutine(Set set);
    void RefreshEnabled();
    // The first set, in list order, for the target whose requirement is met.
    const Set* FindSet(Target target) const;

    bool contactEnabledValue = false;
};

}  // namespace Tamsel
