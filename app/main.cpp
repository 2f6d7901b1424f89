// Tamsel: parses the command line and runs the engine with the game's first scene.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationModule.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Log.h"
#include "engine/data/ProjectSettings.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderModule.h"

namespace {

void PrintUsage() {
    std::printf(
        "usage: tamsel [options]\n"
        "  --headless            no visible window (SDL offscreen driver, software GL)\n"
        "  --frames N            stop after N frames\n"
        "  --fixed-frame-time S  advance a virtual clock by S seconds per frame\n"
        "  --input-script FILE   replay a JSON timeline of touches\n"
        "  --screenshot FILE     write the last frame as PNG\n"
        "  --data-dir DIR        user data folder (default $XDG_DATA_HOME/tamsel)\n"
        "  --scene PATH          first scene, a path under assets/ (default: the sandbox stage)\n"
        "  --assets DIR          the content folder (default: the source tree's assets/)\n"
        "  --size WxH            window size in pixels\n"
        "  --resize N:WxH        resize the window at frame N (may be given more than once)\n");
}

struct Resize {
    int frame, width, height;
};

bool ParseArgs(int argc, char** argv, engine::ApplicationConfig& c, std::vector<Resize>& resizes) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs %s\n", a.c_str(), what);
                return nullptr;
            }
            return argv[++i];
        };
        const char* v = nullptr;
        if (a == "--headless") c.headless = true;
        else if (a == "--help" || a == "-h") {
            PrintUsage();
            std::exit(0);
        } else if (a == "--frames") {
            if (!(v = value("a frame count"))) return false;
            c.frames = std::atoi(v);
            if (c.frames <= 0) {
                std::fprintf(stderr, "--frames needs a positive number\n");
                return false;
            }
        } else if (a == "--fixed-frame-time") {
            if (!(v = value("seconds"))) return false;
            c.fixedFrameTime = std::atof(v);
            if (c.fixedFrameTime <= 0.0) {
                std::fprintf(stderr, "--fixed-frame-time needs a positive number of seconds\n");
                return false;
            }
        } else if (a == "--input-script") {
            if (!(v = value("a file"))) return false;
            c.inputScript = v;
        } else if (a == "--screenshot") {
            if (!(v = value("a file"))) return false;
            c.screenshot = v;
        } else if (a == "--data-dir") {
            if (!(v = value("a folder"))) return false;
            c.dataDir = v;
        } else if (a == "--scene") {
            if (!(v = value("a scene path"))) return false;
            c.scene = v;
        } else if (a == "--assets") {
            if (!(v = value("a folder"))) return false;
            c.assetsDir = v;
        } else if (a == "--size") {
            if (!(v = value("WxH"))) return false;
            if (std::sscanf(v, "%dx%d", &c.windowWidth, &c.windowHeight) != 2 || c.windowWidth <= 0 ||
                c.windowHeight <= 0) {
                std::fprintf(stderr, "--size needs WIDTHxHEIGHT\n");
                return false;
            }
        } else if (a == "--resize") {
            if (!(v = value("N:WxH"))) return false;
            Resize r{};
            if (std::sscanf(v, "%d:%dx%d", &r.frame, &r.width, &r.height) != 3 || r.frame <= 0 ||
                r.width <= 0 || r.height <= 0) {
                std::fprintf(stderr, "--resize needs FRAME:WIDTHxHEIGHT\n");
                return false;
            }
            resizes.push_back(r);
        } else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            PrintUsage();
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    engine::ApplicationConfig config;
    std::vector<Resize> resizes;
    if (!ParseArgs(argc, argv, config, resizes)) return 2;
    // Until the title sequence exists the game opens the sandbox stage.
    if (config.scene.empty()) config.scene = "scenes/SandboxStage.scene.json";
    // Without a display there is no window to show: say so and run headless.
    if (!config.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "No display found: running headless.\n");
        config.headless = true;
        if (config.screenshot.empty()) config.screenshot = "tamsel-screenshot.png";
        if (config.frames <= 0) config.frames = 300;
        if (config.fixedFrameTime <= 0.0) config.fixedFrameTime = 1.0 / 60.0;
    }

    engine::Application app(config);
    engine::Log::OpenFile(engine::Application::dataPath() + "/tamsel.log");

    // The window needs the project's size, so the settings are read before Start.
    engine::ProjectSettings settings = engine::ProjectSettings::Load("project.json");
    int w = config.windowWidth > 0 ? config.windowWidth : settings.windowWidth;
    int h = config.windowHeight > 0 ? config.windowHeight : settings.windowHeight;
    auto window = std::make_unique<engine::Window>(settings.productName, w, h, config.headless);
    for (const Resize& r : resizes) window->ResizeAt(r.frame, r.width, r.height);
    app.AddModule(std::move(window));
    app.AddModule(std::make_unique<engine::PhysicsModule>());
    app.AddModule(std::make_unique<engine::AnimationModule>());
    app.AddModule(std::make_unique<engine::RenderModule>());
    app.AddModule(std::make_unique<engine::AudioModule>(nullptr, config.headless));
    if (!config.inputScript.empty()) {
        auto script = std::make_unique<engine::ScriptedInput>();
        if (!script->LoadFile(config.inputScript)) return 2;
        app.AddModule(std::move(script));
    }
    if (!app.Start()) return 1;
    int code = app.Run();
    engine::Log::Info("Exiting after {} frames", config.frames > 0 ? config.frames : -1);
    return code;
}
