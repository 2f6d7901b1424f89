/*
 * Watches for a condition, such as a player crossing an area, an object switching on or off, saved
 * progress, kills or a tap, and passes the matching event list to EventBehaviour::OnTriggerEvents.
 * The progress triggers check the save in Start; two of them also listen for later achievements
 * and drop their listeners on firing or in OnDestroy, whichever comes first. Their fired_ flag
 * limits them to one run, while the area, activation, kill and tap triggers can run their events
 * repeatedly.
 */
#include "world/StageTriggers.h"

#include "data/SaveState.h"
#include "engine/core/SceneObject.h"
#include "engine/data/ProjectSettings.h"
#include "engine/reflect/Registry.h"
#include "game/GameMode.h"
#include "player/PlayerBehaviour.h"
#include "world/EventBehaviour.h"

namespace Tamsel {

namespace {

// No save and an unknown key both count as not achieved.
bool IsAchieved(ProgressKey key) {
    const SaveState* save = SaveState::main();
    return save && IsProgressKey(key) && save->progress.IsAchieved(key);
}

}  // namespace

void TriggerArea::OnPlayerEnter(PlayerBehaviour* player) {
    // Only entry is filtered: a player who swings in sets off no enter events, but leaving still
    // runs the exit events.
    if (m_ignoreOnSwing && player && player->isSwinging()) return;
    EventBehaviour::OnTriggerEvents(m_enterEvents, this, "m_enterEvents");
}

void TriggerArea::OnPlayerExit(PlayerBehaviour*) {
    EventBehaviour::OnTriggerEvents(m_exitEvents, this, "m_exitEvents");
}

// Runs on each enabling, not just the first.
void TriggerActivate::OnEnable() {
    EventBehaviour::OnTriggerEvents(m_events, this, "m_events");
}

void TriggerDeactivate::Start() {
    if (GameMode* mode = GameMode::main.get()) {
        mode->objectDeactivateWatcher().RegisterObject(&gameObject());
        // Remembers that the watcher took the object, so OnDestroy unregisters only what Start
        // registered.
        registered_ = true;
    }
}

void TriggerDeactivate::OnDestroy() {
    if (!registered_) return;
    registered_ = false;
    if (GameMode* mode = GameMode::main.get())
        mode->objectDeactivateWatcher().UnregisterObject(&gameObject());
}

void TriggerDeactivate::OnDeactivate() {
    EventBehaviour::OnTriggerEvents(m_events, this, "m_events");
}

// Counts what is already achieved and listens for the rest. With three names and one achieved, the
// count starts at 1 and the second callback fires the events. An empty list meets the condition at
// once, so the events run during Start.
void TriggerAllProgress::Start() {
    for (const std::string& name : m_waitProgress) {
        const ProgressKey key = SaveState::Progress::StringToKey(name);
        if (IsAchieved(key)) {
            ++m_achievedCount;
        } else {
            SaveState::Progress::AddListener(key, this);
            listening_ = true;
        }
    }
    TryFire();
}

void TriggerAllProgress::OnDestroy() {
    if (listening_) SaveState::Progress::RemoveListenersWithStringKey(m_waitProgress, this);
    listening_ = false;
}

void TriggerAllProgress::OnProgressTrigger(ProgressKey) {
    ++m_achievedCount;
    TryFire();
}

void TriggerAllProgress::TryFire() {
    if (fired_ || m_achievedCount < static_cast<int>(m_waitProgress.size())) return;
    // Set before the events run, since an event may itself achieve progress and lead back here.
    fired_ = true;
    if (listening_) SaveState::Progress::RemoveListenersWithStringKey(m_waitProgress, this);
    listening_ = false;
    EventBehaviour::OnTriggerEvents(m_events, this, "m_events");
}

void TriggerAnyProgress::Start() {
    // Listening starts before the check; if a name turns out to be achieved already, Fire removes
    // the listeners again. An empty list never fires.
    SaveState::Progress::AddListenersWithStringKey(m_waitProgress, this);
    listening_ = true;
    for (const std::string& name : m_waitProgress) {
        if (IsAchieved(SaveState::Progress::StringToKey(name))) {
            Fire();
            return;
        }
    }
}

void TriggerAnyProgress::OnDestroy() {
    if (listening_) SaveState::Progress::RemoveListenersWithStringKey(m_waitProgress, this);
    listening_ = false;
}

void TriggerAnyProgress::OnProgressTrigger(ProgressKey) {
    Fire();
}

void TriggerAnyProgress::Fire() {
    // A key listed twice calls twice in one achievement; the events still run once.
    if (fired_) return;
    fired_ = true;
    if (listening_) SaveState::Progress::RemoveListenersWithStringKey(m_waitProgress, this);
    listening_ = false;
    EventBehaviour::OnTriggerEvents(m_events, this, "m_events");
}

// Looks once, at Start, and runs the events if at least one name is still unachieved. With one of
// two names achieved they run; with both achieved, or with an empty list, they do not. The return
// keeps several open names from running them more than once.
void TriggerNotAnyProgress::Start() {
    for (const std::string& name : m_watchProgress) {
        if (!IsAchieved(SaveState::Progress::StringToKey(name))) {
            EventBehaviour::OnTriggerEvents(m_events, this, "m_events");
            return;
        }
    }
}

void TriggerSpawnEnemyKill::OnEnemyKill(EnemyBehaviour*) {
    // Kills made while the component is disabled are not counted.
    if (!enabled()) return;
    ++killCount;
    // The count is not reset. With requiredKillCount 3, the first two kills only count, and the
    // third and each one after it call the events.
    if (killCount >= requiredKillCount) EventBehaviour::OnTriggerEvents(events, this, "events");
}

void TriggerTap::Awake() {
    // No "Tap" layer is fine: the trigger stays where it is, as inert as ever.
    const int layer = engine::ProjectSettings::Get().NameToLayer("Tap");
    if (layer >= 0) gameObject().SetLayer(layer);
}

void TriggerTap::OnTapPressed() {
    EventBehaviour::OnTriggerEvents(m_pressedEvents, this, "m_pressedEvents");
}

// The names given to OnTriggerEvents as text match the field names registered here, so renaming a
// list means changing both.
ENGINE_REGISTER(TriggerArea, TriggerBehaviour) {
    type.Field("m_enterEvents", &TriggerArea::m_enterEvents);
    type.Field("m_exitEvents", &TriggerArea::m_exitEvents);
    type.Field("m_ignoreOnSwing", &TriggerArea::m_ignoreOnSwing);
}
ENGINE_REGISTER(TriggerActivate, engine::Behaviour) {
    type.Field("m_events", &TriggerActivate::m_events);
}
ENGINE_REGISTER(TriggerDeactivate, engine::Behaviour) {
    type.Field("m_events", &TriggerDeactivate::m_events);
}
// m_achievedCount, fired_ and listening_ are run state and are not registered.
ENGINE_REGISTER(TriggerAllProgress, engine::Behaviour) {
    type.Field("m_waitProgress", &TriggerAllProgress::m_waitProgress).Attribute(ProgressAttribute);
    type.Field("m_events", &TriggerAllProgress::m_events);
}
ENGINE_REGISTER(TriggerAnyProgress, engine::Behaviour) {
    type.Field("m_waitProgress", &TriggerAnyProgress::m_waitProgress).Attribute(ProgressAttribute);
    type.Field("m_events", &TriggerAnyProgress::m_events);
}
ENGINE_REGISTER(TriggerNotAnyProgress, engine::Behaviour) {
    type.Field("m_watchProgress", &TriggerNotAnyProgress::m_watchProgress).Attribute(ProgressAttribute);
    type.Field("m_events", &TriggerNotAnyProgress::m_events);
}
// killCount is likewise left out; only the threshold and the events are settings.
ENGINE_REGISTER(TriggerSpawnEnemyKill, engine::Behaviour) {
    type.Field("requiredKillCount", &TriggerSpawnEnemyKill::requiredKillCount);
    type.Field("events", &TriggerSpawnEnemyKill::events);
}
ENGINE_REGISTER(TriggerTap, engine::Behaviour) {
    type.Field("m_pressedEvents", &TriggerTap::m_pressedEvents);
}

}  // namespace Tamsel
