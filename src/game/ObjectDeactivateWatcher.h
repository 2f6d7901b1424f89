#pragma once
// Tells a watched object's handler when the object goes inactive. Stage triggers use it to
// notice that something they wait for has been switched off. The game mode owns one and
// steps it first in every frame.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Tamsel {

// A component on a watched object that wants to hear of its deactivation.
class IDeactivateEvent {
public:
    virtual ~IDeactivateEvent() = default;
    virtual void OnDeactivate() = 0;
};

class ObjectDeactivateWatcher {
public:
    struct Data {
        engine::Ref<engine::SceneObject> object;
        engine::Ref<IDeactivateEvent> handler;
        bool prevActive = false;
    };

    // Nothing when already watched or when the object has no IDeactivateEvent component.
    void RegisterObject(engine::SceneObject* object);
    void UnregisterObject(engine::SceneObject* object);
    // Drops destroyed objects, then fires OnDeactivate for each object that went from active
    // to inactive since the last step. Handlers may register or unregister objects while the
    // step runs; that takes effect next frame.
    void Update();

    bool IsRegistered(const engine::SceneObject* object) const;
    size_t count() const { return m_datas.size(); }

private:
    std::vector<Data> m_datas;
    std::vector<Data> m_clone;  // snapshot reused every frame
};

}  // namespace Tamsel
