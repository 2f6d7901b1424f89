/*
 * Turns an attach or detach call into one run of the matching event list; the events are not told
 * which player it was, and the string beside each list repeats its registered field name.
 */
#include "world/TriggerPlayerAttach.h"

#include "engine/reflect/Registry.h"
#include "world/EventBehaviour.h"

namespace Tamsel {

void TriggerPlayerAttach::OnAttached(PlayerBehaviour*) {
    if (enabled()) EventBehaviour::OnTriggerEvents(m_attachedEvents, this, "m_attachedEvents");
}

void TriggerPlayerAttach::OnDetached(PlayerBehaviour*) {
    if (enabled()) EventBehaviour::OnTriggerEvents(m_detachedEvents, this, "m_detachedEvents");
}

ENGINE_REGISTER(TriggerPlayerAttach, engine::Behaviour) {
    type.Field("m_attachedEvents", &TriggerPlayerAttach::m_attachedEvents);
    type.Field("m_detachedEvents", &TriggerPlayerAttach::m_detachedEvents);
}

}  // namespace Tamsel
