#pragma once
// The frame loop. Every frame, in this order:
//  1. platform events and the frame's input
//  2. physics steps of Time::fixedDeltaTime (none at time scale 0): FixedUpdate hooks, the
//     modules' physics work, routines waiting for the physics step
//  3. UI events
//  4. deferred Starts, Update hooks, routines waiting a frame or on time, animators, LateUpdate
//  5. visibility
//  6. rendering
//  7. routines waiting for the end of the frame
//  8. deferred destruction, then a pending scene activation
// Engine modules (window, physics, rendering, audio...) plug into these points.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Event.h"

namespace engine {

struct ApplicationConfig {
    bool headless = false;        // no visible window (SDL's offscreen driver)
    bool createWindow = true;     // false: no platform window at all (unit tests)
    int frames = -1;              // stop after this many frames; -1 runs until quit
    double fixedFrameTime = 0.0;  // > 0: a virtual clock advancing this much per frame
    bool fixedSeed = false;       // seed every random stream with randomSeed, not the clock
    int32_t randomSeed = 0;
    std::string inputScript;  // JSON timeline of touches
    std::string screenshot;   // PNG of the last frame
    // PNGs of earlier frames, each as a run of that many frames would leave its last one.
    std::vector<std::pair<int, std::string>> screenshotsAt;
    std::string dataDir;    // user data folder; empty: $XDG_DATA_HOME/tamsel
    std::string scene;      // first scene; empty: build index 0
    std::string assetsDir;  // empty: the built-in path
    int windowWidth = 0;    // 0: from the project settings
    int windowHeight = 0;
    // The platform services' endpoints when given as options (they win over the content's);
    // an empty text switches the service off.
    std::optional<std::string> analyticsUrl;
    std::optional<std::string> remoteSettingsUrl;
    std::optional<std::string> timeServer;  // host[:port]
};

class Application {
public:
    explicit Application(ApplicationConfig config);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* current() { return current_; }

    void AddModule(std::unique_ptr<EngineModule> module);
    template <class T>
    T* GetModule() const {
        for (const auto& m : modules_)
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        return nullptr;
    }

    // Loads the project settings and the first scene; false when the scene cannot load.
    bool Start();
    // The first scene when its file is there but cannot be read; empty otherwise.
    const std::string& brokenFirstScene() const { return brokenFirstScene_; }
    void Frame();
    // Runs frames until Quit() or the configured frame count; returns the exit code.
    int Run();
    void Quit(int exitCode = 0);
    bool quitRequested() const { return quit_; }
    int exitCode() const { return exitCode_; }
    const ApplicationConfig& config() const { return config_; }
    bool isLastFrame() const;

    // Sends OnApplicationPause(paused) to every active behaviour.
    static void SendApplicationPause(bool paused);
    static inline Event<> quitting;
    // Invoked with OnApplicationPause, before the behaviours hear of it.
    static inline Event<bool> paused;

    // User data folder (created on first use).
    static const std::string& dataPath();
    static void SetDataPath(const std::string& path);
    static const std::string& version();

private:
    ApplicationConfig config_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    bool quit_ = false;
    bool started_ = false;
    int exitCode_ = 0;
    std::string brokenFirstScene_;
    static inline Application* current_ = nullptr;
};

}  // namespace engine
