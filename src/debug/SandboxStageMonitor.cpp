/*
 * Logs the stage on a real-time schedule: Awake sets the first deadline and hooks the
 * application's quit event, Update reports when the deadline has passed, and OnDestroy removes the
 * hook. On quitting, a last report is written and the game mode is asked to save. While debug
 * lines are enabled, the seeds' circles are drawn every frame and a path through the seeds at each
 * report.
 */
#include "debug/SandboxStageMonitor.h"

#include <fmt/format.h>

#include <string>

#include "debug/DebugHelper.h"
#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "foundation/CLog.h"
#include "foundation/DebugLines.h"
#include "game/GameMode.h"
#include "game/LevelGameMode.h"
#include "world/PodBase.h"
#include "world/SeedBase.h"
#include "world/SpectraBehaviour.h"

namespace Tamsel {

namespace {

engine::Vector2 Flat(engine::Vector3 p) {
    return {p.x, p.y};
}

}  // namespace

void SandboxStageMonitor::Awake() {
    nextReport = engine::Time::realtimeSinceStartupAsDouble() + reportInterval;
    // The handler captures this, so it must not outlive the object; the id kept here lets
    // OnDestroy remove it.
    quitHandler = engine::Application::quitting.Add([this] { OnQuit(); });
}

void SandboxStageMonitor::OnDestroy() {
    engine::Application::quitting.Remove(quitHandler);
}

void SandboxStageMonitor::Update() {
    if (DebugLines::enabled()) DrawSeeds();
    if (reportInterval <= 0.0f || engine::Time::realtimeSinceStartupAsDouble() < nextReport) return;
    // Advancing from the old deadline keeps the rhythm: with an interval of 2, a report made at
    // 10.3 for deadline 10 sets 12, not 12.3.
    nextReport += reportInterval;
    Report();
    if (reportPods) ReportPods();
    // The report's order as a path between the seeds, shown until the next report.
    if (DebugLines::enabled()) {
        const GameMode* mode = GameMode::main.get();
        const SeedBase* previous = nullptr;
        // Takes the place of the seed list when there is no game mode, so the loop runs zero
        // times.
        static const std::vector<engine::Ref<SeedBase>> none;
        for (const auto& ref : mode ? mode->seeds() : none)
            if (const SeedBase* seed = ref.get()) {
                // The first live seed has no predecessor, so four live seeds give three capsules.
                // Refs that are gone are skipped and the path joins their neighbours.
                if (previous)
                    DebugHelper::DrawCapsule(Flat(previous->transform().position()),
                                             Flat(seed->transform().position()), 0.25f,
                                             {0.4f, 0.8f, 1.0f, 0.8f}, reportInterval);
                previous = seed;
            }
    }
}

void SandboxStageMonitor::DrawSeeds() {
    const GameMode* mode = GameMode::main.get();
    if (!mode) return;
    // Each seed's trigger circle: magenta, green once full.
    for (const auto& ref : mode->seeds())
        if (const SeedBase* seed = ref.get()) {
            const bool full = seed->pollenCollected >= seed->pollenRequired();
            // The radius is scaled by the seed's world x scale: a triggerRadius of 2 at scale 1.5
            // is drawn as 3.
            DebugHelper::DrawCircle(
                Flat(seed->transform().position()), seed->triggerRadius * seed->transform().lossyScale().x,
                full ? engine::Color(0.3f, 1.0f, 0.3f, 1.0f) : engine::Color(1.0f, 0.0f, 1.0f, 1.0f));
        }
}

void SandboxStageMonitor::Report() {
    const GameMode* mode = GameMode::main.get();
    if (!mode) return;
    for (const auto& ref : mode->seeds())
        if (const SeedBase* seed = ref.get())
            CLog::Log(fmt::format("seed '{}' holds {} of {}", seed->gameObject().name(),
                                  seed->pollenCollected, seed->pollenRequired()));
    // Other game modes get the seed lines alone, as the stage and spectra lines need a
    // LevelGameMode.
    if (const LevelGameMode* stage = LevelGameMode::main.get()) {
        // Indexed by the numeric value of gameState, so the order and number of names must match
        // that enum.
        static constexpr const char* states[] = {"Playing", "Victory", "GameOver"};
        CLog::Log(fmt::format("stage {} with {:.1f} s left, {} pollen, {} crystals",
                              states[static_cast<int>(stage->gameState)], stage->levelTimer(),
                              stage->pollenCollected, stage->crystalCollected));
        for (const auto& ref : stage->spectras)
            if (const SpectraBehaviour* s = ref.get())
                CLog::Log(fmt::format("spectra '{}' grown {:.2f}", s->gameObject().name(), s->growProgress));
    }
}

void SandboxStageMonitor::ReportPods() {
    std::string line = "pods:";
    for (const PodBase* pod : PodBase::GetActivePods()) {
        const engine::Vector2 p = pod->position();
        line += fmt::format(" ({:.1f}, {:.1f})", p.x, p.y);
    }
    CLog::Log(line);
}

void SandboxStageMonitor::OnQuit() {
    // The report does not depend on the save. NeedSave(true) comes before SaveIfNeeded so that the
    // save is requested before it is carried out.
    Report();
    if (GameMode* mode = GameMode::main.get()) {
        mode->NeedSave(true);
        mode->SaveIfNeeded();
    }
}

ENGINE_REGISTER(SandboxStageMonitor, engine::Behaviour) {
    type.Field("reportInterval", &SandboxStageMonitor::reportInterval);
    type.Field("reportPods", &SandboxStageMonitor::reportPods);
}

}  // namespace Tamsel
