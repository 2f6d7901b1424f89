// The platform helpers: per-platform switches and the system volume.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "ChildProcess.h"
#include "Requires.h"
#include "TestWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/SystemVolume.h"
#include "services/PlatformEnableComponent.h"
#include "services/TamselPlatform.h"

namespace {

using engine::RuntimePlatform;
using Tamsel::PlatformEnableComponent;

class Switch : public ::testing::Test {
protected:
    testing_support::TestWorld world;
};

TEST_F(Switch, TheFirstMatchingPlatformAppliesAndNoMatchChangesNothing) {
    struct Case {
        std::vector<RuntimePlatform> platforms;
        bool setEnabled;
        bool changed;
    };
    // setEnabled is false in every row, so a match shows as an object switched off. In the last
    // row Android does not match, the search goes on to LinuxDesktop, and the target becomes
    // inactive.
    for (const Case& c : {
             Case{{}, false, false},
             Case{{RuntimePlatform::Android, RuntimePlatform::IPhone}, false, false},
             Case{{RuntimePlatform::LinuxDesktop, RuntimePlatform::LinuxDesktop}, false, true},
             Case{{RuntimePlatform::Android, RuntimePlatform::LinuxDesktop}, false, true},
         }) {
        engine::SceneObject* target = engine::SceneObject::Create("Target");
        engine::SceneObject* holder = engine::SceneObject::Create("Holder");
        auto* behaviour = holder->AddComponent<PlatformEnableComponent>();  // any behaviour serves
        // The component is created with its lists still empty and filled afterwards, which is why
        // Apply is called by hand below.
        auto* sw = engine::SceneObject::Create("Switch")->AddComponent<PlatformEnableComponent>();
        sw->platforms = c.platforms;
        sw->targetObjects = {engine::Ref<engine::SceneObject>(target)};
        sw->targetComponents = {engine::Ref<engine::Behaviour>(behaviour)};
        sw->setEnabled = c.setEnabled;
        sw->Apply(engine::CurrentPlatform());
        EXPECT_EQ(target->activeSelf(), !c.changed) << c.platforms.size();
        EXPECT_EQ(behaviour->enabled(), !c.changed);
    }
    EXPECT_EQ(engine::CurrentPlatform(), RuntimePlatform::LinuxDesktop);
}

TEST_F(Switch, ContentSetsItUpAtCreation) {
    // The switch refers to the other object by its id, and its fields come with the content. No
    // call to Apply is needed here: building the scene must already have hidden the target.
    auto roots = world.BuildFromText(R"({"objects": [
        {"id": 1, "name": "Hidden on the desktop"},
        {"id": 2, "name": "Switch", "components": [{"type": "PlatformEnableComponent", "fields": {
            "platforms": ["LinuxDesktop"], "targetObjects": [{"object": 1}], "setEnabled": false}}]}]})");
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_FALSE(roots[0]->activeSelf());
}

// A PulseAudio server of the test's own, in a private runtime folder; none without the program.
class SoundServer {
public:
    explicit SoundServer(const std::filesystem::path& folder) : folder_(folder) {
        if (!std::filesystem::exists("/usr/bin/pulseaudio")) return;
        std::filesystem::create_directories(folder_);
        // An idle time of -1 keeps the server running without clients. -n skips the default setup,
        // so just the two modules named here are loaded, and the null sink needs no sound
        // hardware.
        pid_ = test_support::StartChild(
            {"/usr/bin/pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
             "--system=false", "-n", "--load=module-null-sink sink_name=testsink",
             "--load=module-native-protocol-unix"},
            {"XDG_RUNTIME_DIR=" + folder_.string(), "HOME=" + folder_.string()},
            (folder_ / "pulse.log").string());
        const std::filesystem::path socket = folder_ / "pulse" / "native";
        // Waits for the server's socket in the private runtime folder, at most 200 steps of 25 ms,
        // about five seconds.
        for (int i = 0; i < 200 && !std::filesystem::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        running_ = std::filesystem::exists(socket);
    }
    ~SoundServer() { test_support::StopChild(pid_, SIGTERM); }
    bool running() const { return running_; }
    std::string server() const { return "unix:" + (folder_ / "pulse" / "native").string(); }

private:
    std::filesystem::path folder_;
    pid_t pid_ = -1;
    bool running_ = false;
};

// Sets a variable for the length of a scope. The name is kept as a pointer and not copied, so it
// must outlive the object; the callers here pass literals.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const std::string& value) : name_(name) {
        // The old value is copied before setenv, which may invalidate the pointer from getenv.
        // old_ stays empty if the variable was not set, which differs from being set to an empty
        // text.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvironmentValue() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(Switch, TheSystemVolumeIsReadFromTheSoundServer) {
    SoundServer pulse(std::filesystem::path(world.dataDir()) / "pulse-runtime");
    TAMSEL_REQUIRE_MACHINE(pulse.running(), "no PulseAudio server could be started");
    // Declared after pulse, so the variable is put back before the server is stopped.
    EnvironmentValue server("PULSE_SERVER", pulse.server());
    const std::string set = "PULSE_SERVER=" + pulse.server() + " pactl set-sink-volume testsink 40%";
    ASSERT_EQ(std::system(set.c_str()), 0);
    // The volume was set on testsink by name; making it the default sink lets a reader that names
    // no sink find it.
    ASSERT_EQ(std::system(("PULSE_SERVER=" + pulse.server() + " pactl set-default-sink testsink").c_str()),
              0);
    // PulseAudio keeps volumes as whole steps with 65536 for 100%, so 40% is not stored exactly,
    // hence the tolerance.
    EXPECT_NEAR(Tamsel::TamselPlatform::systemVolume(), 0.40f, 0.01f);
}

TEST_F(Switch, NoSoundServerIsAFailureWithItsReason) {
    // A server address where nothing listens; no server may be started for the query.
    EnvironmentValue server("PULSE_SERVER", "unix:" + world.dataDir() + "/no-such-server");
    // A try block is used so that the message can be checked too. FAIL is reached only if a volume
    // comes back, and another type of exception leaves the test and fails it.
    try {
        Tamsel::TamselPlatform::systemVolume();
        FAIL() << "a volume without a server";
    } catch (const engine::SystemVolumeError& e) {
        EXPECT_NE(std::string(e.what()).find("no sound server"), std::string::npos) << e.what();
    }
}

}  // namespace
