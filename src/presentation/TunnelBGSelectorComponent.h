#pragma once
// Shows one of its tunnel backgrounds (in a shuffled order) and cross-fades to another when the
// stage starts blending a seed palette, in unscaled time over `fadeDuration`.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "foundation/ShaderID.h"

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

namespace Tamsel {

class LevelGameMode;

class TunnelBGSelectorComponent : public engine::Behaviour {
public:
    static inline ShaderID fadeID{"_TunnelBGFadeValue"};

    std::vector<engine::Ref<engine::SceneObject>> tunnelBGChildren;
    int current = 0;
    // The child being faded in; -1 = none.
    int target = -1;
    float fadeDuration = 1.0f;

    // The stage's seed-palette event: cross-fade to child `index`.
    void OnPaletteChanged(int index);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine CrossFade(int index);
    static std::vector<std::shared_ptr<engine::Material>> MaterialsUnder(engine::SceneObject* root);

    engine::RoutineHandle fade_;
    engine::Ref<LevelGameMode> hooked_;
    int hookId_ = 0;
};

}  // namespace Tamsel
