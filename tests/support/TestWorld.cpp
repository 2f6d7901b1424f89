/*
 * Sets up a headless Application on a virtual clock, resets the engine's global state and adds the
 * modules. Tests then move it on with Step or StepSeconds, which run whole frames. Clock, world,
 * scenes and input are global, so two TestWorlds must not be alive at once.
 */
#include "TestWorld.h"

#include <filesystem>
#include <random>

#include "engine/anim/AnimationModule.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/media/CameraDevices.h"
#include "engine/media/CameraPermission.h"
#include "engine/media/MediaModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UIModule.h"

namespace testing_support {

TestWorld::TestWorld(double frameTime, bool loadProjectSettings) {
    std::random_device rd;
    // The random suffix gives each world a folder of its own, so test programs running side by
    // side don't share files.
    dataDir_ = (std::filesystem::temp_directory_path() / ("tamsel-test-" + std::to_string(rd()))).string();
    engine::ApplicationConfig config;
    config.createWindow = false;
    config.headless = true;
    config.dataDir = dataDir_;
    app_ = std::make_unique<engine::Application>(config);
    clock_ = std::make_shared<engine::VirtualClock>(frameTime);
    // Installed before the modules are made: the null audio device at the end reads the time
    // through Time::clock().
    engine::Time::SetClock(clock_);
    engine::World::Get().Reset();
    engine::SceneManager::Reset();
    engine::Input::Reset();
    // The fixed size here and the fixed seed below make layouts and random draws repeat from run
    // to run.
    engine::Screen::SetSize(720, 1280);
    engine::Random::InitState(12345);
    if (loadProjectSettings) {
        engine::ProjectSettings::Get() = engine::ProjectSettings::Load("project.json");
        engine::ProjectSettings::Get().Apply();
    }
    auto input = std::make_unique<engine::ScriptedInput>();
    // Taken before the move gives the module to the application. The pointer is good only as long
    // as app_ lives.
    input_ = input.get();
    app_->AddModule(std::move(input));
    app_->AddModule(std::make_unique<engine::PhysicsModule>());
    app_->AddModule(std::make_unique<engine::AnimationModule>());
    app_->AddModule(std::make_unique<engine::UIModule>());
    // Visibility and cameras run as in the game; the null device only counts what it is asked to draw.
    app_->AddModule(std::make_unique<engine::RenderModule>(std::make_unique<engine::NullRenderDevice>()));
    // Never a developer's webcam: tests that want a camera choose a file or the pattern.
    engine::CameraDevices::SetChoice("none");
    // Permission is global, so a grant left by an earlier test is cleared.
    engine::CameraPermission::Reset();
    app_->AddModule(std::make_unique<engine::MediaModule>());
    // Sound is mixed on the null device as the virtual clock advances, so the audio clock
    // moves with the frames.
    auto audio = std::make_unique<engine::AudioModule>(
        std::make_unique<engine::NullAudioDevice>(48000, [] { return engine::Time::clock().Now(); }), true);
    audio->Startup();
    app_->AddModule(std::move(audio));
}

TestWorld::~TestWorld() {
    // The application goes first, since its modules may still use the input, the time and the data
    // folder cleaned up after it.
    app_.reset();
    engine::Input::Reset();
    engine::Time::SetTimeScale(1.0f);
    std::error_code ec;
    // The error_code form doesn't throw, so a file that can't be removed won't end the program
    // from inside a destructor.
    std::filesystem::remove_all(dataDir_, ec);
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) app_->Frame();
}

void TestWorld::StepSeconds(double seconds) {
    // The small allowance absorbs rounding in the summed frame times. At 0.02 a frame, 0.2 seconds
    // take 10 frames; a sum a hair under 0.2 would otherwise cost an eleventh.
    double end = clock_->Now() + seconds - 1e-9;
    while (clock_->Now() < end) app_->Frame();
}

bool TestWorld::LoadScene(const std::string& path) {
    return engine::SceneManager::LoadSceneImmediate(path);
}

std::vector<engine::SceneObject*> TestWorld::BuildFromText(const std::string& json, const std::string& file) {
    auto parsed = engine::SceneLoader::Parse(json, file);
    if (!parsed) return {};
    return engine::SceneLoader::Build(*parsed, file, nullptr);
}

}  // namespace testing_support
