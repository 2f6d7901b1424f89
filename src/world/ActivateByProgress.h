#pragma once
// Keeps its scene object shown only while a progress key is achieved, and optionally one
// child shown while another key is (or is not) achieved. It decides at its object's first
// activation and listens for the key from then on; the HUD may hide and show it again through
// UpdateActivation. One whose object is inactive at scene start never decides and never
// shows: WarnNeverActivated reports those.

#include <string>

#include "data/ProgressKey.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
}

namespace Tamsel {

class ActivateByProgress : public engine::Behaviour, public IProgressListener {
public:
    std::string m_waitProgressKey;
    std::string m_childWaitProgressKey;  // empty: no child rule
    bool m_activeOnTrue = true;          // the child is shown when its key is achieved
    engine::Ref<engine::SceneObject> m_childObject;
    ProgressKey m_key = ProgressKey::NONE;
    ProgressKey m_childKey = ProgressKey::NONE;

    void Awake() override;
    void OnDestroy() override;
    void OnProgressTrigger(ProgressKey key) override;
    // Shown when `active` and the key is achieved, hidden otherwise.
    void UpdateActivation(bool active);

    // Logs a warning for each one in the loaded scenes whose object has never been active.
    // Returns how many it found.
    static int WarnNeverActivated();

private:
    void ApplyChildRule();
    bool listening_ = false;
};

}  // namespace Tamsel
