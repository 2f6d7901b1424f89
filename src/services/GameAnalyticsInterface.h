#pragma once
// The live analytics sink. Reports are dropped while no analytics session is active.
// Stand-in: session start only; the events come with the platform-services work.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Tamsel {

class GameAnalyticsInterface : public engine::Behaviour {
public:
    static inline engine::Ref<GameAnalyticsInterface> main;

    // Starts the analytics service and marks its session active.
    virtual void Initialize() { sessionActive = true; }
    bool isSessionActive() const { return sessionActive; }

    void Awake() override;

protected:
    bool sessionActive = false;
};

// The engine's own analytics collection switch.
class EngineAnalytics {
public:
    static inline bool collectionEnabled = false;
};

}  // namespace Tamsel
