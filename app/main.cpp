// Tamsel: parses the command line and runs the engine with the game's first scene.

#include <unistd.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "debug/DebugClient.h"
#include "debug/DebugSettings.h"
#include "engine/anim/AnimationModule.h"
#include "engine/app/Application.h"
#include "engine/app/CrashReport.h"
#include "engine/app/TerminationSignals.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/ProjectSettings.h"
#include "engine/input/ScriptedInput.h"
#include "engine/media/CameraDevices.h"
#include "engine/media/MediaModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/platform/ContentFailure.h"
#include "engine/platform/Dialog.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UIModule.h"
#include "foundation/DebugLines.h"

namespace {

// Turns the command line into an ApplicationConfig and runs the engine with it. ParseArgs walks
// the arguments once through strict number parsers; most results land in the config, window
// resizes and debug options travel beside it, and --camera and most --debug names change static
// engine or game state at once. main then works in a fixed order: signal handling, arguments,
// environment for the developer link, the Application, project settings, modules, Start, Run. Each
// step uses what an earlier one left, so moving one can break a later one.
void PrintUsage() {
    std::printf(
        "usage: tamsel [options]\n"
        "  --headless            no visible window (SDL offscreen driver, software GL)\n"
        "  --frames N            stop after N frames\n"
        "  --fixed-frame-time S  advance a virtual clock by S seconds per frame; the run is\n"
        "                        repeatable: random seed 1 unless --random-seed, dates from\n"
        "                        2026-01-01 on the virtual clock\n"
        "  --random-seed N       seed every random stream with N instead of the clock\n"
        "  --input-script FILE   replay a JSON timeline of touches\n"
        "  --log-frames          begin each line on stderr with its frame number, \"[frame N] \"\n"
        "  --screenshot FILE     write the last frame as PNG\n"
        "  --screenshot-at N:FILE  write frame N as PNG (may be given more than once)\n"
        "  --data-dir DIR        user data folder (default $XDG_DATA_HOME/tamsel)\n"
        "  --scene PATH          first scene, a path under assets/ (default: the splash, then the title)\n"
        "  --assets DIR          the content folder (default: the source tree's assets/)\n"
        "  --size WxH            window size in pixels\n"
        "  --resize N:WxH        resize the window at frame N (may be given more than once)\n"
        "  --camera SOURCE       the camera: auto (the V4L2 devices in name order, the default),\n"
        "                        none, pattern (a generated picture), a /dev/video node, or a\n"
        "                        video file played as the camera\n"
        "  --analytics-url URL   send analytics (with the player's consent) to this collector;\n"
        "                        empty: off (the default)\n"
        "  --remote-settings-url URL  fetch remote settings from this http(s) or file URL;\n"
        "                        empty: off (the default)\n"
        "  --time-server HOST[:PORT]  network time server (port 123 by default); empty: off\n"
        "  --debug LIST          developer aids, commas between: overlay (log and value panels,\n"
        "                        debug lines), fps (frame rates in the HUD), nohud, nocombo,\n"
        "                        notimer\n"
        "  --debug-link PORT     developer link on 127.0.0.1 only (0: any free port); a tool's\n"
        "                        first line must be the token in the file the log names\n");
}

// One --resize request. ParseArgs stores it only after the frame (1 or more) and both sides (1 to
// kMaxWindowSide) have parsed, and main passes it to Window::ResizeAt before the window is handed
// to the application.
struct Resize {
    int frame, width, height;
};

// The largest window side asked for; GL drivers refuse render targets beyond it.
constexpr int kMaxWindowSide = 16384;
// A virtual frame longer than a second is no frame the game is tuned for.
constexpr double kMaxFixedFrameTime = 1.0;

// Whole-text numbers only: "1abc", "1e3" for a count, an empty text or an overflow are errors.
bool ParseInt(std::string_view text, int lo, int hi, int& out) {
    // Parses into a local, so out keeps the caller's default unless the whole text is a number
    // within lo..hi. from_chars skips no blanks and takes no plus sign: " 5" and "+5" are refused,
    // "-5" passes if lo allows it.
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool ParseSeconds(std::string_view text, double& out) {
    double v = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars also reads "nan" and "inf". NaN compares false with everything, so the two range
    // tests alone would let it through; isfinite stops it. "1e-2" is accepted as 0.01.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v <= 0.0 ||
        v > kMaxFixedFrameTime)
        return false;
    out = v;
    return true;
}

// "WxH", each side 1..kMaxWindowSide.
bool ParseSize(std::string_view text, int& w, int& h) {
    // Splits at the first lower-case x: "720x1280" gives x = 3, then 720 and 1280. A second x ends
    // up in the height text and is refused there. A bad height can leave w already changed, so
    // callers must not use the sizes after false.
    const size_t x = text.find('x');
    return x != std::string_view::npos && ParseInt(text.substr(0, x), 1, kMaxWindowSide, w) &&
           ParseInt(text.substr(x + 1), 1, kMaxWindowSide, h);
}

// "overlay,fps": each name once or more; an unknown one is an error.
bool ParseDebugList(std::string_view text, bool& overlay) {
    // Takes one name per turn. "fps,nohud" gives comma = 3, the name "fps", and "nohud" for the
    // next turn. A trailing comma leaves an empty text and ends the loop, while an empty name in
    // front of a comma is unknown. Names ahead of an unknown one have already taken effect.
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view name = text.substr(0, comma);
        if (name == "overlay")
            overlay = true;
        else if (name == "fps")
            Tamsel::DebugSettings::fpsVisible = true;
        else if (name == "nohud")
            Tamsel::DebugSettings::hudVisible = false;
        else if (name == "nocombo")
            Tamsel::DebugSettings::comboVisible = false;
        else if (name == "notimer")
            Tamsel::DebugSettings::timeLimitEnabled = false;
        else
            return false;
        // The last name has no comma after it. Without this break, npos + 1 would wrap to 0,
        // nothing would be removed, and the loop would see the same name forever.
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return true;
}

// Developer options that the engine's config has no part in; main applies them itself, some before
// the Application is made and some after Start.
struct DebugOptions {
    bool overlay = false;
    bool logFrames = false;
    // Port 0 is a real request for any free port, so off has to be a negative number; main tests
    // for linkPort >= 0.
    int linkPort = -1;  // off
};

// Reads the options left to right and returns false after printing the reason to stderr. A
// repeated option overwrites its earlier value, except --screenshot-at and --resize, which
// collect. After false the config may be half filled, and main ends the run without using it.
bool ParseArgs(int argc, char** argv, engine::ApplicationConfig& c, std::vector<Resize>& resizes,
               DebugOptions& debug) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Hands out the argument after the option and moves i onto it, so the loop's ++i lands on
        // the next option. In "--frames 10 --headless", i goes from 1 to 2 here and to 3 in the
        // loop. The value may begin with a dash, which lets "--random-seed -5" work. Null means
        // the error is already printed.
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs %s\n", a.c_str(), what);
                return nullptr;
            }
            // An empty value is an error, not "not given": an unset shell variable must not
            // send the run to the player's own data folder or content.
            if (argv[i + 1][0] == '\0') {
                std::fprintf(stderr, "%s needs %s, not an empty value\n", a.c_str(), what);
                return nullptr;
            }
            return argv[++i];
        };
        const char* v = nullptr;
        if (a == "--headless")
            c.headless = true;
        else if (a == "--help" || a == "-h") {
            PrintUsage();
            // Leaves from inside the parser, before any Application exists. Options are handled in
            // order, so a wrong one ahead of --help still ends the run with an error.
            std::exit(0);
        } else if (a == "--frames") {
            if (!(v = value("a frame count"))) return false;
            // The range starts at 1 because main reads a count of 0 or less as "not given" when it
            // picks a limit for a run without a display.
            if (!ParseInt(v, 1, INT_MAX, c.frames)) {
                std::fprintf(stderr, "--frames needs a whole number from 1 to %d, not '%s'\n", INT_MAX, v);
                return false;
            }
        } else if (a == "--fixed-frame-time") {
            if (!(v = value("seconds"))) return false;
            if (!ParseSeconds(v, c.fixedFrameTime)) {
                std::fprintf(stderr, "--fixed-frame-time needs seconds above 0 and at most %g, not '%s'\n",
                             kMaxFixedFrameTime, v);
                return false;
            }
        } else if (a == "--random-seed") {
            if (!(v = value("a whole number"))) return false;
            int seed = 0;
            if (!ParseInt(v, INT_MIN, INT_MAX, seed)) {
                std::fprintf(stderr, "--random-seed needs a whole number from %d to %d, not '%s'\n", INT_MIN,
                             INT_MAX, v);
                return false;
            }
            // Every int, 0 included, is a valid seed, so a separate flag has to record that one
            // was chosen. The default seed after the loop looks at this flag.
            c.fixedSeed = true;
            c.randomSeed = seed;
        } else if (a == "--input-script") {
            if (!(v = value("a file"))) return false;
            c.inputScript = v;
        } else if (a == "--log-frames") {
            debug.logFrames = true;
        } else if (a == "--screenshot") {
            if (!(v = value("a file"))) return false;
            c.screenshot = v;
        } else if (a == "--screenshot-at") {
            if (!(v = value("FRAME:FILE"))) return false;
            const std::string_view text(v);
            const size_t colon = text.find(':');
            int frame = 0;
            // The first colon splits the text, so the file name may hold more of them:
            // "120:/tmp/a:b.png" is frame 120 and "/tmp/a:b.png". The size test refuses "120:",
            // which names no file.
            if (colon == std::string_view::npos || colon + 1 >= text.size() ||
                !ParseInt(text.substr(0, colon), 1, INT_MAX, frame)) {
                std::fprintf(stderr, "--screenshot-at needs FRAME:FILE, a frame from 1 to %d, not '%s'\n",
                             INT_MAX, v);
                return false;
            }
            c.screenshotsAt.emplace_back(frame, std::string(text.substr(colon + 1)));
        } else if (a == "--data-dir") {
            if (!(v = value("a folder"))) return false;
            c.dataDir = v;
        } else if (a == "--scene") {
            if (!(v = value("a scene path"))) return false;
            c.scene = v;
        } else if (a == "--assets") {
            if (!(v = value("a folder"))) return false;
            c.assetsDir = v;
        } else if (a == "--camera") {
            if (!(v = value("auto, none, pattern, a /dev/video node or a video file"))) return false;
            if (!*v) {
                std::fprintf(stderr,
                             "--camera needs auto, none, pattern, a /dev/video node or a video file\n");
                return false;
            }
            // The camera choice goes straight to the engine's static state, not into the config,
            // so it is in place before the modules are made.
            engine::CameraDevices::SetChoice(v);
        } else if (a == "--size") {
            if (!(v = value("WxH"))) return false;
            if (!ParseSize(v, c.windowWidth, c.windowHeight)) {
                std::fprintf(stderr, "--size needs WIDTHxHEIGHT, each from 1 to %d, not '%s'\n",
                             kMaxWindowSide, v);
                return false;
            }
        } else if (a == "--analytics-url" || a == "--remote-settings-url") {
            if (!(v = value("a URL"))) return false;
            const std::string_view url(v);
            if (!url.empty() && !url.starts_with("http://") && !url.starts_with("https://") &&
                (a == "--analytics-url" || !url.starts_with("file://"))) {
                std::fprintf(stderr, "%s needs an http%s URL or an empty text, not '%s'\n", a.c_str(),
                             a == "--analytics-url" ? "(s)" : "(s) or file", v);
                return false;
            }
            (a == "--analytics-url" ? c.analyticsUrl : c.remoteSettingsUrl) = std::string(url);
        } else if (a == "--time-server") {
            if (!(v = value("HOST[:PORT]"))) return false;
            std::string host;
            int port = 0;
            // The split serves only as a check: host and port are dropped, and the config keeps
            // the text as it was typed.
            if (*v && !engine::PlatformServices::SplitHostPort(v, host, port)) {
                std::fprintf(stderr, "--time-server needs HOST or HOST:PORT (port 1 to 65535), not '%s'\n",
                             v);
                return false;
            }
            c.timeServer = std::string(v);
        } else if (a == "--resize") {
            if (!(v = value("N:WxH"))) return false;
            Resize r{};
            const std::string_view text(v);
            const size_t colon = text.find(':');
            // "60:800x600" becomes frame 60, width 800, height 600. The colon is tested first,
            // since the parts on either side of it mean nothing when it is absent.
            if (colon == std::string_view::npos || !ParseInt(text.substr(0, colon), 1, INT_MAX, r.frame) ||
                !ParseSize(text.substr(colon + 1), r.width, r.height)) {
                std::fprintf(stderr, "--resize needs FRAME:WIDTHxHEIGHT, each side from 1 to %d, not '%s'\n",
                             kMaxWindowSide, v);
                return false;
            }
            resizes.push_back(r);
        } else if (a == "--debug") {
            if (!(v = value("a list"))) return false;
            // The overlay switch is only noted in debug, and main turns it on after Start; the
            // other names write to DebugSettings during this call.
            if (!ParseDebugList(v, debug.overlay)) {
                std::fprintf(stderr,
                             "--debug needs names from overlay, fps, nohud, nocombo, notimer, not '%s'\n", v);
                return false;
            }
        } else if (a == "--debug-link") {
            if (!(v = value("a port"))) return false;
            if (!ParseInt(v, 0, 65535, debug.linkPort)) {
                std::fprintf(stderr, "--debug-link needs a port from 0 to 65535, not '%s'\n", v);
                return false;
            }
        } else {
            // A bare word that belongs to no option ends up here too, as there are no positional
            // arguments.
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            PrintUsage();
            return false;
        }
    }
    // A replay on the virtual clock is repeatable only with a fixed seed.
    if (c.fixedFrameTime > 0.0 && !c.fixedSeed) {
        // Done after the loop because --random-seed may stand before or after --fixed-frame-time,
        // and a seed the user chose must win.
        c.fixedSeed = true;
        c.randomSeed = 1;
    }
    if (!c.assetsDir.empty()) {
        std::error_code ec;
        // The error_code form returns false instead of throwing, so a folder that is absent and
        // one that cannot be examined give the same message. Only the last --assets value is
        // tested.
        if (!std::filesystem::is_directory(c.assetsDir, ec)) {
            std::fprintf(stderr, "--assets: %s is not a folder\n", c.assetsDir.c_str());
            return false;
        }
    }
    return true;
}

// The user's runtime folder (only they can enter it), else the game's data folder; one file
// per run, so two games never share a token.
std::string LinkTokenFile(const engine::ApplicationConfig& c) {
    std::error_code ec;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::filesystem::path folder;
    // A relative path would depend on the folder the game was started from, so it is passed over.
    // An empty variable makes an empty path, which is not absolute either, and falls through to
    // the data folder.
    if (runtime && std::filesystem::path(runtime).is_absolute() && std::filesystem::is_directory(runtime, ec))
        folder = runtime;
    else
        folder = c.dataDir.empty() ? engine::Application::dataPath() : c.dataDir;
    // The process id makes the name differ between running games: process 4321 gets
    // "tamsel-debug-link-4321.token".
    return (folder / ("tamsel-debug-link-" + std::to_string(getpid()) + ".token")).string();
}

}  // namespace

// Exit codes: 2 for a bad argument or an input script that does not load, 1 when there is no
// window or the start fails for a cause other than the first scene, ContentFailure::ExitCode when
// that scene cannot be read, and otherwise what Run returns.
int main(int argc, char** argv) {
    // Before any other thread exists, so that every thread leaves the signals to it.
    engine::TerminationSignals::Install();
    engine::CrashReport::Install();
    engine::ApplicationConfig config;
    std::vector<Resize> resizes;
    DebugOptions debug;
    if (!ParseArgs(argc, argv, config, resizes, debug)) return 2;
    // The link module reads its port and its token file's path from the environment; set
    // before any thread starts.
    if (debug.linkPort >= 0) {
        // The final 1 overwrites a value inherited from the shell. setenv copies its text, so the
        // temporary strings may die at the end of the line.
        setenv(Tamsel::DebugClient::kPortVariable, std::to_string(debug.linkPort).c_str(), 1);
        setenv(Tamsel::DebugClient::kTokenFileVariable, LinkTokenFile(config).c_str(), 1);
    } else {
        // Clears values inherited from the parent process, so that the link's variables exist only
        // when --debug-link was given.
        unsetenv(Tamsel::DebugClient::kPortVariable);
        unsetenv(Tamsel::DebugClient::kTokenFileVariable);
    }
    // Without --scene the game opens the build list's first scene: the splash.
    // Without a display there is no window to show: say so and run headless.
    if (!config.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        // Reached only without --headless; a run that asks for headless itself keeps its own
        // settings. A display variable that is set but empty still counts as present.
        std::fprintf(stderr, "No display found: running headless.\n");
        config.headless = true;
        if (config.screenshot.empty()) config.screenshot = "tamsel-screenshot.png";
        // With no window to close, the run needs an end of its own. 300 frames of 1/60 s make 5
        // seconds of virtual time; a count or frame time given on the command line stays.
        if (config.frames <= 0) config.frames = 300;
        if (config.fixedFrameTime <= 0.0) config.fixedFrameTime = 1.0 / 60.0;
    }

    engine::Application app(config);
    // Tools that place input-script steps after a logged event read the event's frame here.
    if (debug.logFrames) {
        // The listener below takes over the printing to stderr, with the frame number in front of
        // each message.
        engine::Log::SetEcho(false);
        engine::Log::AddListener([](engine::LogLevel level, const std::string& text) {
            const char* name = level == engine::LogLevel::Error     ? "error"
                               : level == engine::LogLevel::Warning ? "warning"
                                                                    : "info";
            // A warning in frame 120 comes out as "[frame 120] [warning] text". The number is read
            // when the listener is called, so it belongs to the message's own frame.
            std::fprintf(stderr, "[frame %d] [%s] %s\n", engine::Time::frameCount(), name, text.c_str());
        });
        // Added before Start so that loads during the start are logged too, giving tools a line to
        // count frames from.
        engine::SceneManager::sceneLoaded.Add(
            [](engine::Scene& scene) { engine::Log::Info("Scene loaded: {}", scene.path()); });
    }
    engine::Log::OpenFile(engine::Application::dataPath() + "/tamsel.log");

    // The window needs the project's size, so the settings are read before Start.
    engine::ProjectSettings settings = engine::ProjectSettings::Load("project.json");
    // A size from the command line wins over project.json. ParseSize refuses 0, so a value above 0
    // can only be a real choice or a default set in the config.
    int w = config.windowWidth > 0 ? config.windowWidth : settings.windowWidth;
    int h = config.windowHeight > 0 ? config.windowHeight : settings.windowHeight;
    auto window = std::make_unique<engine::Window>(settings.productName, w, h, config.headless);
    for (const Resize& r : resizes) window->ResizeAt(r.frame, r.width, r.height);
    // The application takes ownership of the window on the next line and the unique_ptr becomes
    // null. This plain pointer is kept to ask about the context after Start; it owns nothing and
    // is good only while app holds the module.
    const engine::Window* made = window.get();
    app.AddModule(std::move(window));
    app.AddModule(std::make_unique<engine::PhysicsModule>());
    app.AddModule(std::make_unique<engine::AnimationModule>());
    app.AddModule(std::make_unique<engine::UIModule>());
    app.AddModule(std::make_unique<engine::RenderModule>());
    app.AddModule(std::make_unique<engine::MediaModule>());
    app.AddModule(std::make_unique<engine::AudioModule>(nullptr, config.headless));
    app.AddModule(std::make_unique<engine::PlatformServicesModule>());
    if (!config.inputScript.empty()) {
        auto script = std::make_unique<engine::ScriptedInput>();
        // A script that does not load ends the run before Start, with the same code as a bad
        // argument.
        if (!script->LoadFile(config.inputScript)) return 2;
        // A headless run answers its dialogs from the script; without an answer left there, a
        // dialog counts as dismissed.
        if (config.headless && script->dialogSteps() > 0) {
            // Shared between the Dialog responder and the callback below, which holds its own
            // reference, so it lives as long as either needs it. The number of answers is set
            // before the run, and each dialog step of the script then delivers one. With a visible
            // window no responder is set here.
            auto dialog = std::make_shared<engine::ScriptedDialog>();
            dialog->ExpectAnswers(script->dialogSteps());
            engine::Dialog::SetResponder(dialog);
            script->onDialog = [dialog](int answer) {
                dialog->Deliver(static_cast<engine::DialogResult>(answer));
            };
        }
        app.AddModule(std::move(script));
    }
    // The result is kept, not tested at once, so that a window that could not be made is reported
    // as such first, whatever Start returned.
    const bool started = app.Start();
    // Without a window there is nothing to draw or to take a screenshot of.
    if (!made->hasContext()) {
        engine::Log::Error("The game window could not be made; the run ends");
        return 1;
    }
    if (!started) {
        // An empty name means that the start failed for some cause other than an unreadable first
        // scene, so there is no content to report.
        if (app.brokenFirstScene().empty()) return 1;
        engine::ContentFailure::Report(app.brokenFirstScene(), "the first scene cannot be read");
        return engine::ContentFailure::ExitCode;
    }
    if (debug.overlay) {
        Tamsel::DebugSettings::isDebugEnabled = true;
        Tamsel::DebugLines::SetEnabled(true);
    }
    // The developer link needs the DebugSettings object too, even when the overlay stays off.
    if (debug.overlay || debug.linkPort >= 0) Tamsel::DebugSettings::EnsureMain();
    int code = app.Run();
    engine::Log::Info("Exiting after {} frames", engine::Time::frameCount());
    return code;
}
