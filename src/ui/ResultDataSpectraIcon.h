#pragma once
// One spectra icon of the data page's spectra panel: lit or not, and a short light-up.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
}

namespace Tamsel {

class ResultDataSpectraIcon : public engine::Behaviour {
public:
    engine::Ref<engine::Image> iconFront;

    bool isAnimated() const { return animated_; }
    void SetIsCollected(bool collected);
    // Starts the light-up unless it is running.
    void StartAnimation();

    void Awake() override;

private:
    engine::Routine LightUp();

    bool animated_ = false;
};

}  // namespace Tamsel
