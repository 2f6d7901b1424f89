/*
 * Sets up the engine's global services from a configuration, starts the modules and the first
 * scene, and drives frames until a quit, a termination signal or the frame limit. Clock, random
 * seed, world and scene manager are process-wide state, so the constructor configures them and the
 * destructor resets much of it. Modules are called in the order they were added at each point of a
 * frame, and shut down in reverse.
 */
#include "engine/app/Application.h"

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/app/SceneFiles.h"
#include "engine/app/TerminationSignals.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/DateTime.h"
#include "engine/data/ProjectSettings.h"
#include "engine/input/Input.h"

namespace engine {
namespace {
// 2026-01-01T00:00:00Z, where the dates of a replay on the virtual clock begin.
constexpr int64_t kReplayEpochTicks =
    DateTime::UnixEpochTicks + int64_t{1767225600} * DateTime::TicksPerSecond;

// A function-local static is built on first use, so the static path functions work without an
// Application.
std::string& DataPathSlot() {
    static std::string path;
    return path;
}
}  // namespace

Application::Application(ApplicationConfig config) : config_(std::move(config)) {
    current_ = this;
    Log::SetMainThread();
    UseSceneFiles();
    if (!config_.dataDir.empty()) SetDataPath(config_.dataDir);
    if (!config_.assetsDir.empty()) Assets::SetRoot(config_.assetsDir);
    if (config_.fixedFrameTime > 0.0) {
        Time::SetClock(std::make_shared<VirtualClock>(config_.fixedFrameTime));
        // A replay on the virtual clock must give the same saved record twice, so its dates
        // follow that clock from a fixed day instead of the wall clock.
        DateTime::SetClock([] {
            return kReplayEpochTicks +
                   static_cast<int64_t>(Time::realtimeSinceStartupAsDouble() * DateTime::TicksPerSecond);
        });
    } else {
        Time::SetClock(std::make_shared<RealClock>());
    }
    // The fixed seed lives outside this object, so the unseeded case clears it explicitly rather
    // than inherit one set earlier.
    if (config_.fixedSeed)
        Random::SetFixedSeed(config_.randomSeed);
    else
        Random::ClearFixedSeed();
}

Application::~Application() {
    // Listeners run first, while the world, scenes and modules still exist.
    quitting.Invoke();
    if (config_.fixedFrameTime > 0.0) DateTime::SetClock(nullptr);
    Random::ClearFixedSeed();
    World::Get().Reset();
    SceneManager::Reset();
    // Modules shut down after the world is reset and before any of them is destroyed, the last
    // added first.
    for (auto it = modules_.rbegin(); it != modules_.rend(); ++it) (*it)->Shutdown();
    modules_.clear();
    if (current_ == this) current_ = nullptr;
}

void Application::AddModule(std::unique_ptr<EngineModule> module) {
    EngineModule* m = module.get();
    modules_.push_back(std::move(module));
    // Before Start the module just waits, since Start calls Startup on the whole list; one added
    // later is started at once.
    if (started_) m->Startup();
}

bool Application::Start() {
    ProjectSettings& settings = ProjectSettings::Get();
    settings = ProjectSettings::Load("project.json");
    settings.Apply();
    Time::Reset();
    Random::InitState(Random::SeedOr(static_cast<int32_t>(std::time(nullptr))));
    for (auto& m : modules_) m->Startup();
    // Set before the scene checks, so it stays true even when Start returns false for lack of a
    // usable scene.
    started_ = true;
    std::string first = config_.scene.empty() ? SceneManager::GetScenePathByBuildIndex(0) : config_.scene;
    if (first.empty()) {
        Log::Error("No scene to start: the build list is empty and no scene was given");
        return false;
    }
    // A named scene is looked up in the build list; a path must be a scene file under the
    // assets folder, so a folder or another kind of file is not loaded as an empty scene.
    const int index = SceneManager::GetBuildIndexByScenePath(first);
    const std::string path = index >= 0 ? SceneManager::GetScenePathByBuildIndex(index) : first;
    const std::string full = Assets::FullPath(path);
    // The error_code overloads report filesystem failures as a false result instead of throwing.
    std::error_code ec;
    if (full.empty()) {
        Log::Error("The first scene {} is not a path under the assets folder", path);
        return false;
    }
    if (std::filesystem::is_directory(full, ec)) {
        Log::Error("The first scene {} is a folder, not a scene file", path);
        return false;
    }
    if (!std::filesystem::exists(full, ec)) {
        Log::Error("The first scene {} is not in the assets folder {}", path, Assets::root());
        return false;
    }
    if (!path.ends_with(".scene.json")) {
        Log::Error("The first scene {} is not a scene file (their names end in .scene.json)", path);
        return false;
    }
    Log::Info("Starting scene {}", first);
    if (SceneManager::LoadSceneImmediate(first)) return true;
    // Reached only when the file exists under the right name but fails to load, which lets callers
    // tell this from a missing scene.
    brokenFirstScene_ = path;
    return false;
}

bool Application::isLastFrame() const {
    // Zero or a negative frame count means no limit.
    return config_.frames > 0 && Time::frameCount() >= config_.frames;
}

void Application::Frame() {
    World& world = World::Get();
    // 1
    Time::BeginFrame();
    Log::FlushQueued();
    for (auto& m : modules_) m->BeginFrame();
    Input::BeginFrame();
    SceneManager::Process(false);
    // 2
    world.RunStarts();
    int steps = 0;
    const int maxSteps = ProjectSettings::Get().maximumPhysicsStepsPerFrame;
    while (Time::NextFixedStep()) {
        world.RunFixedUpdate();
        for (auto& m : modules_) m->PhysicsStep();
        world.RunRoutines(World::RoutinePhase::FixedUpdate);
        Time::EndFixedStep();
        // The cap is tested after a step, so at least one due step runs even with a cap of 0. With
        // a cap of 5 and 8 steps due, five run and the backlog is dropped, which keeps a slow
        // frame from making the next one slower still. EndFixedStep has already closed the step
        // before the loop is left.
        if (++steps >= maxSteps) {
            Time::DropFixedBacklog();
            break;
        }
    }
    // 3
    for (auto& m : modules_) m->UIEvents();
    Input::DispatchColliderTaps();
    // 4
    world.RunStarts();
    // Starts have just run a second time this frame, so behaviours that became ready during
    // physics or UI events are started before their first Update.
    world.RunUpdate();
    world.RunRoutines(World::RoutinePhase::Update);
    for (auto& m : modules_) m->AfterUpdate();
    // Comes after the modules' AfterUpdate, so LateUpdate sees the results of their work.
    world.RunLateUpdate();
    // 5, 6
    for (auto& m : modules_) m->Visibility();
    for (auto& m : modules_) m->Render();
    // 7
    world.RunRoutines(World::RoutinePhase::EndOfFrame);
    // 8
    world.ProcessDestroys();
    SceneManager::Process(true);
    for (auto& m : modules_) m->EndFrame();
    // Stays last, after the scene manager and the modules' EndFrame have run.
    world.FreeGraveyard();
}

int Application::Run() {
    if (!started_ && !Start()) return 1;
    const bool virtualClock = config_.fixedFrameTime > 0.0;
    while (!quit_) {
        // Signals and quit requests are looked at between frames, so a frame under way always
        // completes.
        if (TerminationSignals::requested()) {
            Log::Warning("Ending on a termination signal");
            Quit(TerminationSignals::exitCode());
            break;
        }
        double begin = Time::realtimeSinceStartupAsDouble();
        Frame();
        if (isLastFrame()) break;
        // Pace a real-time run to the target rate (vsync usually does it already).
        int target = Time::targetFrameRate();
        if (!virtualClock && target > 0) {
            double spent = Time::realtimeSinceStartupAsDouble() - begin;
            // At a target of 60 a frame that took 10 ms waits about 6.7 ms; one over budget gives
            // a negative wait and does not sleep. A virtual clock is never paced, so replays run
            // as fast as they can.
            double wait = 1.0 / target - spent;
            if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
    }
    return exitCode_;
}

void Application::Quit(int exitCode) {
    // Only records the request; Run leaves its loop at the next check, and the latest call decides
    // the exit code.
    quit_ = true;
    exitCode_ = exitCode;
}

void Application::SendApplicationPause(bool isPaused) {
    paused.Invoke(isPaused);
    for (Behaviour* b : World::Get().FindObjectsOfType<Behaviour>())
        World::Call(b, "OnApplicationPause", [b, isPaused] { b->OnApplicationPause(isPaused); });
}

void Application::SetDataPath(const std::string& path) {
    // The path is stored before the folder is created, so it stays in force even if creation
    // fails, which is only logged.
    DataPathSlot() = path;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) Log::Error("Cannot create the data folder {}: {}", path, ec.message());
}

const std::string& Application::dataPath() {
    std::string& p = DataPathSlot();
    if (p.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // An empty variable counts as unset. With only HOME=/home/user the result is
        // /home/user/.local/share/tamsel; with neither, the temporary folder is the base.
        std::filesystem::path base = xdg && *xdg     ? std::filesystem::path(xdg)
                                     : home && *home ? std::filesystem::path(home) / ".local" / "share"
                                                     : std::filesystem::temp_directory_path();
        // SetDataPath writes the same string p refers to, so the return below yields the new path.
        SetDataPath((base / "tamsel").string());
    }
    return p;
}

const std::string& Application::version() {
    static const std::string v = TAMSEL_VERSION;
    return v;
}

}  // namespace engine
