#pragma once
// The trigger kinds that decide when stage events run: the player's touch of an area, a
// component being enabled, an object being deactivated, progress keys, kills of patrol-spawned
// enemies and taps. Each fires its event lists through EventBehaviour::OnTriggerEvents.

#include <cstdint>
#include <string>
#include <vector>

#include "data/ProgressKey.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ObjectDeactivateWatcher.h"
#include "world/TriggerBehaviour.h"

namespace Tamsel {

class EnemyBehaviour;
class EventBehaviour;

using EventList = std::vector<engine::Ref<EventBehaviour>>;

// The player entering or leaving its collider on the trigger layer.
class TriggerArea : public TriggerBehaviour {
public:
    EventList m_enterEvents;
    EventList m_exitEvents;
    // Entering while swinging fires nothing; leaving always fires.
    bool m_ignoreOnSwing = false;

    void OnPlayerEnter(PlayerBehaviour* player) override;
    void OnPlayerExit(PlayerBehaviour* player) override;
};

// Each time its component becomes enabled, its object's activations included.
class TriggerActivate : public engine::Behaviour {
public:
    EventList m_events;

    void OnEnable() override;
};

// Each time its object goes from active to inactive, noticed by the game mode's watcher at
// its next frame step.
class TriggerDeactivate : public engine::Behaviour, public IDeactivateEvent {
public:
    EventList m_events;

    void Start() override;
    void OnDestroy() override;
    void OnDeactivate() override;

private:
    bool registered_ = false;
};

// Once all listed keys are achieved (at scene start or later). A name listed twice counts
// twice; a name that matches no key never counts; an empty list fires at scene start.
class TriggerAllProgress : public engine::Behaviour, public IProgressListener {
public:
    std::vector<std::string> m_waitProgress;
    EventList m_events;

    int achievedCount() const { return m_achievedCount; }

    void Start() override;
    void OnDestroy() override;
    void OnProgressTrigger(ProgressKey key) override;

private:
    void TryFire();
    int m_achievedCount = 0;
    bool listening_ = false;
    bool fired_ = false;
};

// Once, when any listed key is achieved (at scene start or later).
class TriggerAnyProgress : public engine::Behaviour, public IProgressListener {
public:
    std::vector<std::string> m_waitProgress;
    EventList m_events;

    void Start() override;
    void OnDestroy() override;
    void OnProgressTrigger(ProgressKey key) override;

private:
    void Fire();
    bool listening_ = false;
    bool fired_ = false;
};

// At scene start only: once, when some listed key is not achieved (a name that matches no key
// counts as not achieved). An empty list never fires.
class TriggerNotAnyProgress : public engine::Behaviour {
public:
    std::vector<std::string> m_watchProgress;
    EventList m_events;

    void Start() override;
};

// From the requiredKillCount-th kill reported by a patrol spawner on, on every kill.
class TriggerSpawnEnemyKill : public engine::Behaviour {
public:
    int32_t requiredKillCount = 1;
    EventList events;
    int32_t killCount = 0;

    // Only while the component is enabled.
    void OnEnemyKill(EnemyBehaviour* enemy);
};

// Told of a press on its object's collider.
class ITapEvent {
public:
    virtual ~ITapEvent() = default;
    virtual void OnTapPressed() = 0;
};

// Moves its object to the "Tap" layer when there is one. Nothing in the game reports taps
// to it yet, so it stays inert.
class TriggerTap : public engine::Behaviour, public ITapEvent {
public:
    EventList m_pressedEvents;

    void Awake() override;
    void OnTapPressed() override;
};

}  // namespace Tamsel
