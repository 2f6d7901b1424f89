#pragma once
// The stage intro card. It survives the scene load and shows the HUD again when it closes.
// Stand-in: only the flag that says one exists.

#include "engine/core/Component.h"

namespace Tamsel {

class LevelIntroMenu : public engine::Behaviour {
public:
    // True while an intro card exists.
    static bool hasInstance() { return instanceCount > 0; }

    void Awake() override { ++instanceCount; }
    void OnDestroy() override { --instanceCount; }

private:
    static inline int instanceCount = 0;
};

}  // namespace Tamsel
