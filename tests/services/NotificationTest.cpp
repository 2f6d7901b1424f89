// Local notices on a real D-Bus: a private dbus-daemon (no service folders, so nothing is
// started on demand) with python3-dbusmock's notification server, whose call log records
// each Notify and CloseNotification. Each case runs in a child of this program, so each
// meets its bus as a fresh game would.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "Requires.h"
#include "TestWorld.h"
#include "data/SaveState.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlatformServices.h"
#include "services/DesktopNotificationSystem.h"
#include "services/NotificationID.h"
#include "services/NotificationIcon.h"
#include "services/NotificationManager.h"

namespace {

using VeskShared::Notification;
using VeskShared::NotificationManager;

void Stop(pid_t pid) {
    test_support::StopChild(pid, SIGTERM);
}

// A file that cannot be opened gives an empty string instead of an exception, so a child that
// never wrote its log shows up as a failed text comparison in the calling test.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A session bus of the test's own, optionally with a notification server on it.
class PrivateBus {
public:
    // Starts the daemon and, if asked, the server, leaving early at the first thing that is
    // absent. ready_ is the only result: callers must check it before they use the address, since
    // address_ is filled even when no daemon runs.
    PrivateBus(const std::filesystem::path& folder, bool withServer) : folder_(folder) {
        std::filesystem::create_directories(folder_);
        const std::string socket = (folder_ / "bus").string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the daemon is started and reads the file.
        std::ofstream(folder_ / "bus.conf")
            << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig><type>session</type><listen>unix:path="
            << socket
            << "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" "
               "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
        address_ = "unix:path=" + socket;
        if (!std::filesystem::exists("/usr/bin/dbus-daemon")) return;
        // With --nofork the daemon stays the direct child, so daemon_ is the pid that the
        // destructor has to stop.
        daemon_ = test_support::StartChild(
            {"/usr/bin/dbus-daemon", "--config-file=" + (folder_ / "bus.conf").string(), "--nofork"}, {},
            (folder_ / "daemon.log").string());
        // The socket file is the sign that the daemon is listening. The wait ends as soon as it
        // appears, or after 200 steps of 10 ms, about two seconds.
        for (int i = 0; i < 200 && !std::filesystem::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ready_ = std::filesystem::exists(socket);
        if (!withServer || !ready_) return;
        // From here ready_ must mean that the notification server is up too. Without this line, a
        // machine that has the daemon but no python3 would still report ready.
        ready_ = false;
        if (!std::filesystem::exists("/usr/bin/python3")) return;
        // Debian's own python3, where python3-dbusmock lives.
        server_ = test_support::StartChild(
            {"/usr/bin/python3", "-m", "dbusmock", "--template", "notification_daemon", "-l", callLog()},
            {"DBUS_SESSION_BUS_ADDRESS=" + address_}, (folder_ / "server.log").string());
        // The call log doubles as the sign that the server has started, with up to 300 steps of 10
        // ms, about three seconds, for Python to load.
        for (int i = 0; i < 300 && !std::filesystem::exists(callLog()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ready_ = std::filesystem::exists(callLog());
    }
    // Stops in the reverse of the start order, so the server does not lose its bus while it is
    // still running.
    ~PrivateBus() {
        Stop(server_);
        Stop(daemon_);
    }
    bool ready() const { return ready_; }
    const std::string& address() const { return address_; }
    std::string callLog() const { return (folder_ / "calls.log").string(); }
    std::string calls() const { return Read(callLog()); }

private:
    std::filesystem::path folder_;
    std::string address_;
    pid_t daemon_ = -1;
    pid_t server_ = -1;
    bool ready_ = false;
};

// Runs one case of NotificationChild in a child process on the bus given.
int RunChild(const char* mode, const std::string& busAddress, const std::filesystem::path& output) {
    // GLib keeps its type system and bus caches until the end: no leak check for the child.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Options already in the environment are kept and the new one goes last, where it overrides an
    // earlier detect_leaks. With "abort_on_error=1" set, the child gets
    // "ASAN_OPTIONS=abort_on_error=1:detect_leaks=0".
    const std::string sanitizer =
        std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") + "detect_leaks=0";
    // The program starts itself again through /proc/self/exe. The DISABLED_ prefix keeps the child
    // cases out of an ordinary run, and the flag together with the filter runs just the one named
    // by mode.
    const pid_t pid = test_support::StartChild(
        {"/proc/self/exe", "--gtest_also_run_disabled_tests",
         std::string("--gtest_filter=NotificationChild.DISABLED_") + mode},
        {"DBUS_SESSION_BUS_ADDRESS=" + busAddress, "DISPLAY=", sanitizer}, output.string());
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child that exits gives googletest's own code, 0 when its case passed. One ended by a
    // signal has no exit code and gives -1, so a crash also fails the callers' comparison with 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The search resumes one character after each match, so overlapping matches count separately: "aa"
// is found twice in "aaa".
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class Notices : public ::testing::Test {
protected:
    std::filesystem::path folder() const { return std::filesystem::path(world.dataDir()) / "bus"; }
    testing_support::TestWorld world;
};

// The child does the scheduling and this side reads the server's log after it has ended. The
// counts below mirror the steps of DISABLED_OnTheBus, so the two must be changed together.
TEST_F(Notices, ShownAtTheirTimeRepeatedReplacedAndClosed) {
    PrivateBus bus(folder(), true);
    TAMSEL_REQUIRE_MACHINE(bus.ready(), "no dbus-daemon with python3-dbusmock");
    const std::filesystem::path out = folder() / "child.log";
    ASSERT_EQ(RunChild("OnTheBus", bus.address(), out), 0) << Read(out);
    const std::string calls = bus.calls();
    // One showing comes from the notice due after 0.5 s, the other from scheduling the same id
    // again with no delay.
    EXPECT_EQ(Count(calls, "\"Light is back\" \"The catcher is charged\""), 2) << calls;
    // The child pumps for 1.5 s with a one-second repeat, so showings fall at about 0 s and 1 s. A
    // lower bound leaves room for timing.
    EXPECT_GE(Count(calls, "\"Every second\""), 2) << "a repeat is shown again";
    // One close belongs to cancelling 1000 after its second showing, the other to
    // CancelAllNotifications while notice 7 is on screen.
    EXPECT_GE(Count(calls, "CloseNotification"), 2) << calls;
    EXPECT_NE(calls.find("sound-name"), std::string::npos);
    EXPECT_NE(calls.find("body.png"), std::string::npos) << "the game's icon";
}

TEST_F(Notices, NoServerOnTheBusAndNoBusAtAll) {
    {
        // The inner scope ends the daemon before the second half runs. That half then uses a
        // well-formed address whose socket was never created, which must give a different reason
        // in the log.
        PrivateBus bus(folder(), false);
        TAMSEL_REQUIRE_MACHINE(bus.ready(), "no dbus-daemon");
        const std::filesystem::path out = folder() / "no-server.log";
        EXPECT_EQ(RunChild("NotValid", bus.address(), out), 0) << Read(out);
        EXPECT_NE(Read(out).find("no notification server on the session bus"), std::string::npos)
            << Read(out);
    }
    const std::filesystem::path out = std::filesystem::path(world.dataDir()) / "no-bus.log";
    EXPECT_EQ(RunChild("NotValid", "unix:path=" + world.dataDir() + "/no-such-bus", out), 0) << Read(out);
    EXPECT_NE(Read(out).find("no session bus"), std::string::npos) << Read(out);
}

TEST(NotificationValues, RepeatSpansAndText) {
    Notification n;
    using R = Notification::RepeatInterval;
    struct Case {
        R interval;
        int64_t seconds;
    };
    // Each interval is compared in whole seconds, a week being 7 * 86400 = 604800. The cast value
    // 8 must give a zero span, just as None does.
    for (const Case& c : {Case{R::None, 0}, Case{R::Day, 86400}, Case{R::Hour, 3600}, Case{R::Minute, 60},
                          Case{R::Second, 1}, Case{R::Week, 7 * 86400}, Case{static_cast<R>(8), 0}}) {
        n.repeatInterval = c.interval;
        EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(n.repeatSpan()).count(), c.seconds)
            << static_cast<int>(c.interval);
    }
    n.title = "T";
    n.message = "M";
    n.dateTime = engine::DateTime(2026, 1, 2, 3, 4, 5);
    EXPECT_EQ(n.ToString(), "Title: T, Message: M, DateTime: 2026-01-02T03:04:05");
    EXPECT_EQ(static_cast<int>(Tamsel::NotificationID::ColorCatcherRestore), 1000);

    // Made directly, without the manager or a bus: these three calls must throw instead of
    // returning an empty result.
    VeskShared::DesktopNotificationSystem system;
    EXPECT_THROW(system.NotificationCount(), engine::NotSupportedException);
    EXPECT_THROW(system.GetNotification(0), engine::NotSupportedException);
    EXPECT_THROW(system.ClearNotifications(), engine::NotSupportedException);
}

TEST_F(Notices, TheBadgeFollowsTheSavedFlag) {
    Tamsel::SaveState::Load();
    // The badge reads this flag while it is being added, so it has to be set before AddComponent.
    Tamsel::SaveState::main()->shopInfo.isNotificationActive = false;
    // The instance is static and outlives a test case. A badge left from earlier would make the
    // one created below count as the second and destroy itself.
    Tamsel::NotificationIcon::m_Instance.reset();
    engine::SceneObject* badge = engine::SceneObject::Create("Badge");
    badge->AddComponent<Tamsel::NotificationIcon>();
    EXPECT_FALSE(badge->activeSelf()) << "hidden at creation by a false flag";
    Tamsel::NotificationIcon::SetNotificationStatus(true);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_TRUE(Tamsel::SaveState::main()->shopInfo.isNotificationActive);

    engine::SceneObject* second = engine::SceneObject::Create("Second badge");
    // The reference turns false once its object is destroyed, which the raw pointer cannot show.
    // second must not be used after the component is added.
    engine::Ref<engine::SceneObject> secondRef(second);
    second->AddComponent<Tamsel::NotificationIcon>();
    EXPECT_FALSE(secondRef) << "a second badge destroys itself";
    // Also shows that the first badge is still the registered one after the second has gone.
    Tamsel::NotificationIcon::SetNotificationStatus(false);
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_FALSE(Tamsel::SaveState::main()->shopInfo.isNotificationActive);
}

// ---- the children ------------------------------------------------------------------------

void PumpFor(double seconds) {
    // A steady clock keeps the length of the wait independent of changes to the system time.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        engine::PlatformServices::Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

Notification At(int id, double secondsFromNow, const char* title, const char* message) {
    Notification n;
    n.id = id;
    n.title = title;
    n.message = message;
    // The offset counts from this call, not from scheduling. With 0.0 the time has already come by
    // the next pump.
    n.dateTime = engine::DateTime::Now().AddSeconds(secondsFromNow);
    return n;
}

TEST(NotificationChild, DISABLED_OnTheBus) {
    testing_support::TestWorld world;
    engine::LogCapture log;
    // Cancelling an id that was never scheduled is enough to create the system. The cast gives
    // null if the manager made some other kind, which the assertion below catches.
    auto* system = [] {
        NotificationManager::CancelNotification(1000);  // makes the system
        return dynamic_cast<VeskShared::DesktopNotificationSystem*>(NotificationManager::system());
    }();
    ASSERT_NE(system, nullptr);
    ASSERT_TRUE(system->IsValid());
    NotificationManager::CancelNotification(1000);
    // Counts every info line since the capture began, so any further info line logged during these
    // calls would break it.
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 1) << "the system is made once";

    NotificationManager::ScheduleNotification(At(1000, 0.5, "Light is back", "The catcher is charged"));
    PumpFor(0.2);
    EXPECT_TRUE(system->IsPending(1000)) << "not before its time";
    // Together with the 0.2 s before, this makes 0.8 s, well past the due time of 0.5 s.
    PumpFor(0.6);
    EXPECT_FALSE(system->IsPending(1000));
    // Scheduled again: the shown notice is replaced, then a cancel closes it.
    NotificationManager::ScheduleNotification(At(1000, 0.0, "Light is back", "The catcher is charged"));
    PumpFor(0.2);
    // The notice has been shown and is no longer waiting, yet the cancel must still reach the
    // server to close it.
    NotificationManager::CancelNotification(1000);

    Notification repeat = At(7, 0.0, "Every second", "again");
    repeat.repeat = true;
    repeat.repeatInterval = Notification::RepeatInterval::Second;
    NotificationManager::ScheduleNotification(repeat);
    PumpFor(1.5);
    EXPECT_TRUE(system->IsPending(7)) << "re-armed";
    NotificationManager::CancelAllNotifications();
    EXPECT_FALSE(system->IsPending(7));
    // A notice in the past fires at the next pump; one far ahead never does while we run.
    NotificationManager::ScheduleNotification(At(9, 3600.0, "Later", "not now"));
    PumpFor(0.1);
    EXPECT_TRUE(system->IsPending(9));
    // Drops the shared system while the log capture and the test world still exist.
    NotificationManager::Reset();
}

// Run twice by the parent, once on a bus without a server and once without a bus. Each call must
// be harmless, and the manager still holds a system, one that reports itself invalid.
TEST(NotificationChild, DISABLED_NotValid) {
    testing_support::TestWorld world;
    engine::LogCapture log;
    NotificationManager::ScheduleNotification(At(1000, 0.0, "x", "y"));
    NotificationManager::CancelNotification(1000);
    NotificationManager::CancelAllNotifications();
    PumpFor(0.1);
    ASSERT_NE(NotificationManager::system(), nullptr);
    EXPECT_FALSE(NotificationManager::system()->IsValid());
    int lines = 0;
    // Three manager calls and the pumping may give the reason only once between them, so a game
    // without notices does not fill its log.
    for (const auto& l : log.lines())
        if (l.text.starts_with("Notifications: ")) ++lines;
    EXPECT_EQ(lines, 1) << "one info line";
    NotificationManager::Reset();
}

}  // namespace
