#pragma once
// Fits a nested rectangle to the root canvas's safe area when it first becomes active.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

namespace Tamsel {

class SafeAreaScaler : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> rootScaler;

    void OnEnable() override;

private:
    bool applied_ = false;
};

}  // namespace Tamsel
