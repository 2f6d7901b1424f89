#pragma once
// An engine with no window: a virtual clock, scripted input and the project's content, so
// scenes and templates can be built and stepped frame by frame.

#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"

namespace testing_support {

class TestWorld {
public:
    // `frameTime` is what the virtual clock advances per frame.
    explicit TestWorld(double frameTime = 1.0 / 60.0, bool loadProjectSettings = true);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    void Step(int frames = 1);
    // Steps whole frames until at least `seconds` of clock time passed.
    void StepSeconds(double seconds);

    engine::Application& app() { return *app_; }
    engine::VirtualClock& clock() { return *clock_; }
    engine::ScriptedInput& input() { return *input_; }
    // A scratch data folder, removed afterwards.
    const std::string& dataDir() const { return dataDir_; }

    // Loads a scene under assets/ at once (as the first scene of a run is loaded).
    bool LoadScene(const std::string& path);
    // Builds objects from JSON text as if it were a scene file; returns the roots.
    std::vector<engine::SceneObject*> BuildFromText(const std::string& json,
                                                    const std::string& file = "test.json");

private:
    std::unique_ptr<engine::Application> app_;
    std::shared_ptr<engine::VirtualClock> clock_;
    engine::ScriptedInput* input_ = nullptr;
    std::string dataDir_;
};

}  // namespace testing_support
