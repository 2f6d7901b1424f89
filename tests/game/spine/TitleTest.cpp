// The title's start-up: the version check, the splash days, the update popup and its interval,
// the consent rule, the camera report and the start tap.

#include <gtest/gtest.h>

#include <algorithm>

#include "RecordingAnalytics.h"
#include "SpineFixture.h"
#include "VideoFiles.h"
#include "data/ExhibitionSettings.h"
#include "data/GameSettings.h"
#include "data/Preferences.h"
#include "data/ProgressKey.h"
#include "data/SaveState.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/data/DateTime.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/media/CameraDevices.h"
#include "engine/media/CameraPermission.h"
#include "engine/media/MediaWorker.h"
#include "engine/platform/Dialog.h"
#include "engine/platform/PreferenceStore.h"
#include "foundation/LocalizationDictionary.h"
#include "game/RootGameMode.h"
#include "presentation/InputStream.h"

using Tamsel::RootGameMode;
using Status = Tamsel::RootGameMode::VersionStatus;
using Stage = Tamsel::RootGameMode::Stage;

namespace {

// A table drives the comparison, and the calls after it look at what CheckVersion leaves in its
// two static versions. The minimum is judged first: 1.9.9 against a minimum of 2.0.0 is BelowMin
// whatever the maximum says. A minimum equal to the application, 1.9.9 against 1.9.9, passes, so
// the maximum then decides.
TEST(TitleVersionCheck, ComparesTheRemoteMinimumAndMaximumWithTheApplication) {
    struct Case {
        const char *app, *min, *max;
        Status status;
    };
    const Case cases[] = {
        {"1.9.9", "2.0.0", "", Status::BelowMin},  // forced even without a maximum
        {"1.9.9", "2.0.0", "1.2.x", Status::BelowMin},
        {"1.9.9", "1.9.9", "2.0.0", Status::BelowMax},
        {"1.9.9", "", "2.0.0", Status::BelowMax},
        {"1.9.9", "1.2", "2.0.0", Status::BelowMax},  // an unreadable minimum is no minimum
        {"1.9.9", "1.0.0", "1.9.9", Status::UpToDate},
        {"1.9.9", "", "", Status::UpToDate},  // nothing fetched yet
        {"1.9.9", "1.2", "1.2.x", Status::UpToDate},
        {"1.9.9", "", "1.2", Status::UpToDate},
        {"bad", "2.0.0", "3.0.0", Status::UpToDate},  // an unreadable own version asks nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(RootGameMode::CheckVersion(c.app, c.min, c.max), c.status)
            << c.app << " against " << c.min << " / " << c.max;
    // The return value is dropped because this call is made for the versions it stores. 1.9.9 is
    // below the minimum 2.0.0, so the check ends before it parses 2.1.0.
    RootGameMode::CheckVersion("1.9.9", "2.0.0", "2.1.0");
    EXPECT_EQ(RootGameMode::remoteVersionMin, (Tamsel::GameVersion{2, 0, 0}));
    // Cases in the table parsed 2.0.0 as a maximum, so zeros here also show that no maximum is
    // left over from an earlier call.
    EXPECT_EQ(RootGameMode::remoteVersionMax, (Tamsel::GameVersion{0, 0, 0})) << "the maximum is not read";
    // With a minimum of 1.0.0 the application passes the first comparison, the maximum is read,
    // and 2.1.0 is stored.
    RootGameMode::CheckVersion("1.9.9", "1.0.0", "2.1.0");
    EXPECT_EQ(RootGameMode::remoteVersionMax, (Tamsel::GameVersion{2, 1, 0}));
}

// Fixture that puts a title into a known state: a frozen clock, scripted dialog answers, no
// camera, and consent already asked. Much of that state is static and outlives a test, so what the
// constructor or a test changes there has to be put back in the destructor.
class Title : public spine_test::SpineTest {
protected:
    Title() {
        // Camera choice, permission and the pending stream request are process-wide, so they are
        // set here rather than taken from whichever test ran before.
        engine::CameraDevices::SetChoice("none");
        engine::CameraPermission::Reset();
        Tamsel::InputStream::requestProcess = Tamsel::InputStream::RequestProcess::None;
        SetNow(engine::DateTime(2026, 3, 10, 9, 0, 0, 0, engine::DateTimeKind::Utc));
        NewDialog();
        registry->stageSelectScene.path = "scenes/LevelSelect";
        registry->localizationDictionary = engine::Assets::Load<Tamsel::LocalizationDictionary>(
            "localization/LocalizationDictionary.asset.json");
        Tamsel::Preferences::Load();
        // Asked already, unless a test says otherwise.
        Tamsel::Preferences::main()->requestedAnalytics = true;
        Tamsel::Preferences::Save(true);
        if (!Tamsel::SaveState::main()) Tamsel::SaveState::Load();
        // No camera at all: granted.
        engine::CameraPermission::Request({}, {});
        // The permission request above is finished by the worker, so the queue is emptied here and
        // the test body starts with the answer already in place.
        engine::MediaWorker::Drain();
    }
    ~Title() override {
        // The responder and the clock are removed while the members still exist. The clock's
        // lambda reads this fixture's now field and would read freed memory if it stayed installed
        // after the test.
        engine::Dialog::SetResponder(nullptr);
        engine::DateTime::SetClock(nullptr);
        engine::MediaWorker::Drain();
        // One test sets the time scale to 0 and could stop at a failed ASSERT before restoring it,
        // so the scale is restored here as well.
        engine::Time::SetTimeScale(1.0f);
        engine::CameraDevices::SetChoice("none");
        engine::CameraPermission::Reset();
    }
    // A fresh dialog has no recorded requests and no queued answers. Loops call this once per run,
    // so a request count of 1 refers to that run alone, and an answer nobody used is dropped with
    // the old dialog.
    void NewDialog() {
        dialog = std::make_shared<engine::ScriptedDialog>();
        engine::Dialog::SetResponder(dialog);
    }
    // Freezes the clock at the given time. It doesn't advance while the world steps, which lets
    // tests compare stored times tick for tick. The lambda holds this pointer, so the fixture must
    // outlive the installed clock.
    void SetNow(engine::DateTime utc) {
        now = utc;
        engine::DateTime::SetClock([this] { return now.ticks(); });
    }
    // A title with the shipped splash templates (the daily one, then the always-shown one).
    RootGameMode* StartTitle(Status status = Status::UpToDate, bool splashes = false) {
        // The callback fills the fields before the mode's creation code sees them, which is why
        // the splash list is set here and not on the returned pointer.
        RootGameMode* mode = CreateMode<RootGameMode>("Title", [&](RootGameMode& m) {
            if (!splashes) return;
            auto load = [](const char* p) { return engine::Assets::Load<engine::Template>(p); };
            // The flag beside each template says whether it is shown on every start: false for the
            // daily splash, true for the camera splash.
            m.splashScreens = {{load("templates/ui/splash/DailySplash.template.json"), false},
                               {load("templates/ui/splash/CameraSplash.template.json"), true}};
        });
        // What the creation's check found, set before the scene start.
        mode->versionStatus = status;
        // Written after creation, since a version check made there stores its own minimum in the
        // same static. A test that wants a certain minimum sets remoteMin before it calls
        // StartTitle.
        RootGameMode::remoteVersionMin = remoteMin;
        // The first step runs the scene start, so the status and the minimum must be in place
        // before it.
        world.Step();
        return mode;
    }
    // Ends a title so that the next start is a new one.
    void EndTitle(RootGameMode* mode) {
        engine::Object::Destroy(&mode->gameObject());
        // Destroy takes effect with a step, so without this one the next StartTitle could meet the
        // old mode.
        world.Step();
    }
    // Steps the world until the mode is in exactly this stage, or until the real-time limit runs
    // out, so a stuck start-up gives false instead of a hang. The stage is looked at between
    // steps, so one that is entered and left within a single step goes unnoticed. Real time is
    // used because it runs on at time scale 0.
    bool StepUntilStage(RootGameMode* mode, Stage stage, double seconds = 10.0) {
        const double until = engine::Time::realtimeSinceStartupAsDouble() + seconds;
        while (mode->stage() != stage && engine::Time::realtimeSinceStartupAsDouble() < until) world.Step();
        return mode->stage() == stage;
    }
    // Reads the store directly instead of going through the game's objects, so it sees what was
    // really written. The fallback should be a value the game can't store, such as -1 for a day of
    // the year.
    static int StoredInt(const char* key, int fallback) {
        return engine::PreferenceStore::Get().GetInt(key, fallback);
    }
    // Presses pointer 0 and leaves it down. A second tap in the same test needs a PointerUp first,
    // or there is no new press.
    static void Tap() { engine::Input::PointerDown(0, {100, 100}); }

    engine::DateTime now;
    std::shared_ptr<engine::ScriptedDialog> dialog;
    Tamsel::GameVersion remoteMin;
};

// The store keeps the day of the year and no year. 10 March is day 69 in both 2026 and 2027, so
// the same date a year later counts as the same day, while 11 March is day 70 and shows the daily
// splash again. The runs build on each other through the stored number, so their order matters.
TEST_F(Title, TheFirstStartOfADayShowsEverySplashAndLaterStartsOnlyTheAlwaysShownOnes) {
    struct Run {
        const char* when;
        engine::DateTime utc;
        bool daily;
    };
    const Run runs[] = {
        {"the first start", engine::DateTime(2026, 3, 10, 9, 0, 0, 0, engine::DateTimeKind::Utc), true},
        {"later that day", engine::DateTime(2026, 3, 10, 10, 0, 0, 0, engine::DateTimeKind::Utc), false},
        {"the same day a year on", engine::DateTime(2027, 3, 10, 9, 0, 0, 0, engine::DateTimeKind::Utc),
         false},
        {"the next day", engine::DateTime(2027, 3, 11, 9, 0, 0, 0, engine::DateTimeKind::Utc), true},
    };
    for (const Run& r : runs) {
        SetNow(r.utc);
        // A capture per run, so a splash line logged by an earlier start can't satisfy this one.
        engine::LogCapture log;
        RootGameMode* mode = StartTitle(Status::UpToDate, true);
        ASSERT_TRUE(StepUntilStage(mode, Stage::WaitingForTap)) << r.when;
        EXPECT_EQ(log.Contains("splash 'Daily Splash' shown"), r.daily) << r.when;
        EXPECT_TRUE(log.Contains("splash 'Camera Splash' shown")) << r.when;
        EXPECT_EQ(log.Contains("every splash shown"), r.daily) << r.when;
        // Each start leaves today's number, including those that skip the daily splash. The
        // expected value comes from Now(), the same frozen clock the title reads.
        EXPECT_EQ(StoredInt(RootGameMode::SplashStateKey, -1), engine::DateTime::Now().dayOfYear()) << r.when;
        EndTitle(mode);
    }
}

TEST_F(Title, AForcedUpdateHasNoDeclineButtonAndQuitsWhenDismissed) {
    auto* sink = engine::SceneObject::Create("Sink")->AddComponent<spine_test::RecordingAnalytics>();
    Tamsel::GameAnalyticsInterface::main = sink;
    remoteMin = {2, 0, 0};
    // A request time five hours ahead would hold back an optional popup. The forced one has to
    // appear regardless.
    Tamsel::Preferences::main()->SetNextUpdateRequestTime(now.AddHours(5));
    // Consent is made due on purpose: if the start-up went on after the forced popup, a second
    // dialog request would show it.
    Tamsel::Preferences::main()->requestedAnalytics = false;
    Tamsel::Preferences::Save(true);
    dialog->Queue(engine::DialogResult::Dismiss);
    engine::LogCapture log;
    RootGameMode* mode = StartTitle(Status::BelowMin);
    ASSERT_TRUE(StepUntilStage(mode, Stage::Done, 2.0));
    ASSERT_EQ(dialog->requests().size(), 1u) << "no consent question after the forced popup";
    EXPECT_FALSE(dialog->requests()[0].accept.empty());
    EXPECT_TRUE(dialog->requests()[0].decline.empty()) << "no decline button";
    EXPECT_TRUE(world.app().quitRequested());
    EXPECT_EQ(world.app().exitCode(), 0);
    EXPECT_EQ(Tamsel::Preferences::main()->nextUpdateRequestTimeBinary, 0)
        << "the stored request time is cleared";
    // The report says accepted although the dialog was dismissed, because a forced update has no
    // other outcome.
    EXPECT_NE(std::find(sink->reports.begin(), sink->reports.end(), "ForcedUpdate 2.0.0 accepted"),
              sink->reports.end());
    // The shipped tuning here has no store link: that is said, and the game still quits.
    EXPECT_TRUE(log.Contains("could not be opened"));
    // The quit is only a request, so the world still steps and a tap can still be delivered after
    // it.
    Tap();
    world.Step(3);
    EXPECT_FALSE(mode->isLoadingScene()) << "a forced update never reaches the level select";
}

TEST_F(Title, AnOptionalUpdateIsOfferedAtMostOncePerIntervalAndForgottenWhenUpToDate) {
    registry->gameSettings->updateRequestIntervalHours = 24;
    const engine::DateTime start = now;
    struct Run {
        const char* when;
        double hoursLater;
        Status status;
        bool asked;
    };
    // With a 24 hour interval, asking at hour 0 sets the next time to hour 24, so hour 1 is silent
    // and hour 25 asks again and sets hour 49. Hour 26 is up to date and clears the stored time.
    // That is why hour 27 asks, although it lies before hour 49.
    const Run runs[] = {
        {"the first start", 0, Status::BelowMax, true},
        {"an hour later", 1, Status::BelowMax, false},
        {"a day and an hour later", 25, Status::BelowMax, true},
        {"up to date", 26, Status::UpToDate, false},
        {"outdated again", 27, Status::BelowMax, true},
    };
    for (const Run& r : runs) {
        SetNow(start.AddHours(r.hoursLater));
        NewDialog();
        // Queued even for runs that must not ask, so an unexpected popup is answered and shows up
        // in the request count.
        dialog->Queue(engine::DialogResult::Decline);
        RootGameMode* mode = StartTitle(r.status);
        ASSERT_TRUE(StepUntilStage(mode, Stage::WaitingForTap)) << r.when;
        ASSERT_EQ(dialog->requests().size(), r.asked ? 1u : 0u) << r.when;
        if (r.asked) {
            EXPECT_FALSE(dialog->requests()[0].decline.empty()) << "an optional update may be put off";
        }
        const int64_t stored = Tamsel::Preferences::main()->nextUpdateRequestTimeBinary;
        if (r.status == Status::UpToDate) {
            EXPECT_EQ(stored, 0) << r.when;
        } else if (r.asked) {
            // Both sides are compared as UTC ticks, so the kind of the stored time doesn't matter.
            // The match is exact because the clock stands still during a run.
            EXPECT_EQ(Tamsel::Preferences::main()->nextUpdateRequestTime().ToUniversalTime().ticks(),
                      now.AddHours(24).ticks())
                << r.when;
        }
        EXPECT_FALSE(world.app().quitRequested()) << r.when;
        EndTitle(mode);
    }
}

TEST_F(Title, ConsentIsAskedOnlyWhenNeitherAskedNorAllowed) {
    struct Case {
        bool requested, allowed, asked;
    };
    // Either flag alone is enough to keep the question away. In the first case declining sets
    // requestedAnalytics and leaves the permission off, so the next start would not ask again.
    for (const Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        Tamsel::Preferences::main()->requestedAnalytics = c.requested;
        Tamsel::Preferences::main()->analyticsPermission = c.allowed;
        Tamsel::Preferences::Save(true);
        NewDialog();
        dialog->Queue(engine::DialogResult::Decline);
        RootGameMode* mode = StartTitle();
        ASSERT_TRUE(StepUntilStage(mode, Stage::WaitingForTap));
        EXPECT_EQ(dialog->requests().size(), c.asked ? 1u : 0u) << c.requested << c.allowed;
        if (c.asked) {
            EXPECT_TRUE(Tamsel::Preferences::main()->requestedAnalytics);
            EXPECT_FALSE(Tamsel::Preferences::main()->analyticsPermission);
        }
        EndTitle(mode);
    }
}

TEST_F(Title, TheStartUpRunsInOrderAndTheTapWaitsForTheGameToRun) {
    auto* sink = engine::SceneObject::Create("Sink")->AddComponent<spine_test::RecordingAnalytics>();
    Tamsel::GameAnalyticsInterface::main = sink;
    Tamsel::Preferences::main()->requestedAnalytics = false;
    Tamsel::Preferences::main()->analyticsPermission = false;
    Tamsel::Preferences::Save(true);
    dialog->Queue(engine::DialogResult::Decline);
    // The fixture has already been granted a permission without a camera. Choosing the pattern
    // camera and resetting the permission makes the start-up go through a real request.
    engine::CameraDevices::SetChoice("pattern");
    engine::CameraPermission::Reset();
    engine::SceneObject* feedObject = engine::SceneObject::Create("Camera Feed");
    // The object is inactive while the component is added, so playOnAwake is already off at the
    // first activation. A started feed later on was therefore started by the title and not by
    // itself.
    feedObject->SetActive(false);
    auto* feed = feedObject->AddComponent<Tamsel::InputStream>();
    feed->playOnAwake = false;
    feedObject->SetActive(true);
    engine::SceneObject* tapText = engine::SceneObject::Create("Tap To Start");

    engine::LogCapture log;
    // StartTitle isn't used here, because it steps the world at once and the hidden tap text has
    // to be seen between creation and the first step.
    RootGameMode* mode = CreateMode<RootGameMode>("Title", [&](RootGameMode& m) {
        m.activateObjectsOnTitleLogo = {engine::Ref<engine::SceneObject>(tapText)};
    });
    EXPECT_FALSE(tapText->activeSelf()) << "hidden at creation";
    world.Step();
    // The permission is asked for by the probe the start-up waits on.
    engine::CameraPermission::Request({}, {});
    engine::MediaWorker::Drain();
    ASSERT_TRUE(StepUntilStage(mode, Stage::WaitingForTap));
    EXPECT_TRUE(tapText->activeSelf());
    EXPECT_TRUE(Tamsel::SaveState::main()->progress.IsAchieved(Tamsel::ProgressKey::FIRST_GAME_START));
    EXPECT_TRUE(feed->hasStarted);
    ASSERT_EQ(dialog->requests().size(), 1u) << "the consent question";
    const std::vector<std::string> order = {
        "Title: every splash shown", "Title: asking for analytics consent", "Title: logo shown",
        "Title: camera permission granted", "Title: waiting for the start tap"};
    // Position of the last step found. Each search begins there, so a step logged too early isn't
    // found again, while unrelated lines in between are allowed.
    size_t at = 0;
    for (const std::string& step : order) {
        const auto& lines = log.lines();
        const auto found = std::find_if(
            lines.begin() + static_cast<std::ptrdiff_t>(at), lines.end(),
            [&](const engine::LogCapture::Line& l) { return l.text.find(step) != std::string::npos; });
        ASSERT_NE(found, lines.end()) << step << " missing or out of order";
        at = static_cast<size_t>(found - lines.begin());
    }

    // Reported once the pattern camera delivers frames, and stored for good.
    ASSERT_TRUE(testing_support::StepUntil(world, [&] { return feed->cameraValid(); }));
    // Leaves time for further frames, so a report sent once per frame would give a count above 1.
    world.StepSeconds(0.3);
    EXPECT_EQ(std::count(sink->reports.begin(), sink->reports.end(), "ConfirmCamera"), 1);
    EXPECT_EQ(StoredInt(RootGameMode::CameraPermissionKey, 0), 1);

    // A menu holding the game at time scale 0 swallows the tap.
    engine::Time::SetTimeScale(0.0f);
    Tap();
    world.Step(3);
    EXPECT_EQ(mode->stage(), Stage::WaitingForTap);
    EXPECT_FALSE(mode->isLoadingScene());
    // Lifts the swallowed press, so the tap after the scale is restored is a new press and not the
    // old one still held.
    engine::Input::PointerUp(0, {100, 100});
    world.Step(2);
    engine::Time::SetTimeScale(1.0f);
    Tap();
    world.Step();
    EXPECT_EQ(mode->stage(), Stage::Done);
    EXPECT_TRUE(mode->isLoadingScene());
}

TEST_F(Title, AnInstallationReportsTheCameraOnlyOnceAndNotWithoutACamera) {
    auto* sink = engine::SceneObject::Create("Sink")->AddComponent<spine_test::RecordingAnalytics>();
    Tamsel::GameAnalyticsInterface::main = sink;
    // No camera at all: granted, the start-up goes on, but nothing is confirmed.
    engine::SceneObject* feedObject = engine::SceneObject::Create("Camera Feed");
    feedObject->SetActive(false);
    feedObject->AddComponent<Tamsel::InputStream>()->playOnAwake = false;
    feedObject->SetActive(true);
    RootGameMode* mode = StartTitle();
    ASSERT_TRUE(StepUntilStage(mode, Stage::WaitingForTap));
    // The feed gets a second after the start-up is done, so a late report would still be caught.
    // Without a camera the stored flag stays unset too.
    world.StepSeconds(1.0);
    EXPECT_EQ(std::count(sink->reports.begin(), sink->reports.end(), "ConfirmCamera"), 0);
    EXPECT_EQ(StoredInt(RootGameMode::CameraPermissionKey, 0), 0);
}

TEST_F(Title, TheFullExhibitionPresetUnlocksAndSavesBeforeTheLevelSelectLoads) {
    auto list = std::make_shared<Tamsel::ExhibitionSettingsList>();
    auto none = std::make_shared<Tamsel::ExhibitionSettings>();
    auto full = std::make_shared<Tamsel::ExhibitionSettings>();
    full->fullKorvellExperience = true;
    // The unlocking preset is third, behind two plain entries, so the unlock below depends on the
    // exhibition value picking the right entry.
    list->list = {none, none, full};
    registry->exhibitionSettingsList = list;
    registry->gameSettings->exhibition = Tamsel::Exhibition::FullKorvell;
    Tamsel::SaveState::Clear();
    RootGameMode* mode = StartTitle();
    ASSERT_TRUE(StepUntilStage(mode, Stage::WaitingForTap));
    // Still 0 while waiting, which places the unlock at the tap and not in the start-up.
    EXPECT_EQ(Tamsel::SaveState::main()->inventory.spectra, 0);
    Tap();
    world.Step();
    ASSERT_TRUE(mode->isLoadingScene());
    EXPECT_EQ(Tamsel::SaveState::main()->inventory.spectra, Tamsel::ExhibitionSettings::kFullUnlockSpectra);
    EXPECT_FALSE(mode->needSave()) << "saved at the tap";
    const std::string stored = engine::PreferenceStore::Get().GetString("TAMSEL_LOCAL_SAVE_STATE");
    // The stored text is checked as well as the record in memory. 508 is the amount at which the
    // default level formula reaches level 23.
    EXPECT_NE(stored.find("<spectra>508</spectra>"), std::string::npos) << stored.substr(0, 400);
}

}  // namespace
