/*
 * Runs a seed's event lists on opening and on filling. The general and the special list do not
 * exclude each other, so one call can run both.
 */
#include "world/TriggerSeed.h"

#include "data/SaveState.h"
#include "engine/reflect/Registry.h"
#include "world/EventBehaviour.h"

namespace Tamsel {

void TriggerSeed::OnSeedActivate(bool a_isDetonate) {
    if (!enabled()) return;
    EventBehaviour::OnTriggerEvents(m_openEvents, this, "m_openEvents");
    if (a_isDetonate)
        EventBehaviour::OnTriggerEvents(m_openWithDetonateEvents, this, "m_openWithDetonateEvents");
}

void TriggerSeed::OnSeedFill() {
    if (!enabled()) return;
    const SaveState* save = SaveState::main();
    // With no save state the tip counts as not yet shown. The test comes before either list runs,
    // so events fired here cannot change its outcome for this call.
    if (!save || !save->progress.IsAchieved(ProgressKey::TIPS_COMPLETE_FULL_SEED))
        EventBehaviour::OnTriggerEvents(m_fillEventsBeforeTips, this, "m_fillEventsBeforeTips");
    EventBehaviour::OnTriggerEvents(m_fillEvents, this, "m_fillEvents");
}

ENGINE_REGISTER(TriggerSeed, engine::Behaviour) {
    type.Field("m_openEvents", &TriggerSeed::m_openEvents);
    type.Field("m_openWithDetonateEvents", &TriggerSeed::m_openWithDetonateEvents);
    type.Field("m_fillEvents", &TriggerSeed::m_fillEvents);
    type.Field("m_fillEventsBeforeTips", &TriggerSeed::m_fillEventsBeforeTips);
}

}  // namespace Tamsel
