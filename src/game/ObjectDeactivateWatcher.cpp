/*
 * Finds active-to-inactive changes by comparing each watched object's state with the one stored at
 * the previous step. Registration stores the first state, and Update refreshes it and calls the
 * handlers while walking a copy of the list.
 */
#include "game/ObjectDeactivateWatcher.h"

#include <algorithm>

namespace Tamsel {

bool ObjectDeactivateWatcher::IsRegistered(const engine::SceneObject* object) const {
    if (!object) return false;
    // A pointer match alone is not enough: the entry must still refer to a living object, so a
    // leftover entry does not block registration.
    for (const Data& d : m_datas)
        if (d.object.raw() == object && d.object) return true;
    return false;
}

void ObjectDeactivateWatcher::RegisterObject(engine::SceneObject* object) {
    if (!object || !object->alive() || IsRegistered(object)) return;
    IDeactivateEvent* handler = object->GetComponent<IDeactivateEvent>();
    if (!handler) return;
    // The current state is the starting point, so an object registered while inactive fires only
    // after it has been active at some step and then gone inactive.
    m_datas.push_back({engine::Ref<engine::SceneObject>(object), engine::Ref<IDeactivateEvent>(handler),
                       object->activeInHierarchy()});
}

void ObjectDeactivateWatcher::UnregisterObject(engine::SceneObject* object) {
    if (!object) return;
    auto it = std::find_if(m_datas.begin(), m_datas.end(),
                           [object](const Data& d) { return d.object.raw() == object; });
    if (it != m_datas.end()) m_datas.erase(it);
}

void ObjectDeactivateWatcher::Update() {
    // Destroyed objects go first, keeping the order of the rest.
    m_datas.erase(std::remove_if(m_datas.begin(), m_datas.end(), [](const Data& d) { return !d.object; }),
                  m_datas.end());
    if (m_datas.empty()) return;

    // Handlers may add or remove entries, which would invalidate iterators into m_datas, so the
    // walk uses a copy.
    m_clone.assign(m_datas.begin(), m_datas.end());
    for (Data& snapshot : m_clone) {
        engine::SceneObject* object = snapshot.object.get();
        if (!object) continue;  // destroyed by an earlier handler of this walk
        const bool active = object->activeInHierarchy();
        const bool fire = !active && snapshot.prevActive;
        // The state is kept on the live entry, which a handler may have removed meanwhile.
        for (Data& live : m_datas)
            if (live.object == snapshot.object) {
                // Stored before the handler runs, so one deactivation fires once.
                live.prevActive = active;
                break;
            }
        if (fire)
            if (IDeactivateEvent* handler = snapshot.handler.get()) handler->OnDeactivate();
    }
}

}  // namespace Tamsel
