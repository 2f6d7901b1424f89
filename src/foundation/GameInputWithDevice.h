#pragma once
// The input object the registry's input template carries: polls the touch screen every
// frame and owns the shake detector.

#include "engine/core/Object.h"
#include "foundation/GameInputBehaviour.h"
#include "foundation/MeasureShaking.h"

namespace Tamsel {

class GameInputWithDevice : public GameInputBehaviour {
public:
    float tapTimeout = 0.5f;

    void Awake() override;
    void Update() override;

    engine::Vector3 GetDeviceAcceleration() const;
    MeasureShaking* shakeDetector() const { return measureShaking_.get(); }
    float tapTimer() const { return tapTimer_; }

private:
    void TrackTouch(float timeScale);

    float tapTimer_ = 0.0f;
    engine::Ref<MeasureShaking> measureShaking_;
};

}  // namespace Tamsel
