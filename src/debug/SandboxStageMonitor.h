#pragma once
// A development aid for the sandbox stage: logs what every seed of the scene holds, now and
// then and when the run ends, and then has the game mode save the record, so a headless run
// leaves something to look at. With the overlay on it also draws the seeds' trigger circles.

#include "engine/core/Component.h"

namespace Tamsel {

class SandboxStageMonitor : public engine::Behaviour {
public:
    float reportInterval = 2.0f;  // seconds of real time; 0 reports only at the end
    // Also lists where the live pods are at each report.
    bool reportPods = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // "seed 'Seed A' holds 12 of 100" per seed, in scene order.
    static void Report();
    static void ReportPods();

private:
    void OnQuit();
    // With the overlay's debug lines on.
    static void DrawSeeds();
    double nextReport = 0.0;
    int quitHandler = 0;
};

}  // namespace Tamsel
