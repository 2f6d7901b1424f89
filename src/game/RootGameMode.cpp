/*
 * Takes the title scene from its version check to the loading of the stage select. Awake settles
 * versionStatus, hides the logo objects and makes the palette; Start then runs MainRoutine, but
 * only for the instance that main points to. MainRoutine goes through its stages strictly in
 * order, waiting for UpdatePopup where an update is due and leaving CameraReport to run beside it.
 * versionStatus is shared by the popup stage and the final tap check. The splash day and the
 * camera flag live in the PreferenceStore, while the time of the next update request lives in
 * Preferences.
 */
#include "game/RootGameMode.h"

#include <optional>

#include "data/ExhibitionSettings.h"
#include "data/GameSettings.h"
#include "data/PaletteAsset.h"
#include "data/Preferences.h"
#include "data/ProgressKey.h"
#include "data/SaveState.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/DateTime.h"
#include "engine/data/Template.h"
#include "engine/platform/Dialog.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/RemoteSettings.h"
#include "engine/platform/WebAddress.h"
#include "engine/reflect/Registry.h"
#include "foundation/AnimatorExtensions.h"
#include "foundation/GameInputBehaviour.h"
#include "foundation/Localization.h"
#include "foundation/Utility.h"
#include "presentation/InputStream.h"
#include "presentation/Palette.h"
#include "services/GameAnalyticsInterface.h"
#include "services/OnlineTime.h"
#include "world/ObjectBehaviour.h"

namespace Tamsel {

namespace {

const char* StatusName(RootGameMode::VersionStatus s) {
    switch (s) {
        case RootGameMode::VersionStatus::BelowMax:
            return "an update is available";
        case RootGameMode::VersionStatus::BelowMin:
            return "this version is no longer supported";
        default:
            return "up to date";
    }
}

// Language 0 stands in when there are no preferences yet or CheckLanguage rejects the stored
// language. A lookup that throws yields missingText, so a popup can still be built.
std::string Text(LocalizationKey key) {
    int language = Preferences::main() ? Preferences::main()->language : 0;
    if (!Localization::CheckLanguage(language)) language = 0;
    try {
        return Localization::GetText(key, language).text;
    } catch (const std::exception&) {
        return Localization::missingText;  // no dictionary
    }
}

// The state machine a splash object plays; a splash without one is a configuration error.
engine::Ref<engine::Animator> SplashAnimator(engine::SceneObject* splash) {
    // A null splash gives an empty reference without an error; only a splash that exists but has
    // no animator is logged. Callers test the reference and skip the wait when it is empty.
    engine::Animator* a = splash ? splash->GetComponentInChildren<engine::Animator>() : nullptr;
    if (splash && !a)
        engine::Log::Error("Title: the splash '{}' has no animator to wait for; it is skipped",
                           splash->name());
    return engine::Ref<engine::Animator>(a);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Version check

RootGameMode::VersionStatus RootGameMode::CheckVersion(const std::string& application,
                                                       const std::string& minText,
                                                       const std::string& maxText) {
    // The minimum is tested before the maximum. For version 1.2, a minimum of 1.0 and a maximum of
    // 1.3 give BelowMax, while a minimum of 1.3 gives BelowMin at once and leaves remoteVersionMax
    // at its default. Both statics are reset first so that no value of an earlier check remains.
    GameVersion app;
    remoteVersionMin = GameVersion{};
    remoteVersionMax = GameVersion{};
    if (!GameVersion::TryParse(application, app)) return VersionStatus::UpToDate;
    // The comparison is strict, so a version equal to the minimum is still supported.
    if (GameVersion::TryParse(minText, remoteVersionMin) && remoteVersionMin > app)
        return VersionStatus::BelowMin;
    if (!GameVersion::TryParse(maxText, remoteVersionMax)) return VersionStatus::UpToDate;
    return remoteVersionMax > app ? VersionStatus::BelowMax : VersionStatus::UpToDate;
}

RootGameMode::VersionStatus RootGameMode::CheckVersion() {
    // Without settings, or with an empty key, the remote settings are not asked and an empty text
    // goes into the comparison.
    const GameSettings* settings = GameSettings::main.get();
    const std::string minKey = settings ? settings->versionMinNameKey() : std::string();
    const std::string maxKey = settings ? settings->versionMaxNameKey() : std::string();
    return CheckVersion(GameVersion::current().ToString(),
                        minKey.empty() ? std::string() : engine::RemoteSettings::GetString(minKey),
                        maxKey.empty() ? std::string() : engine::RemoteSettings::GetString(maxKey));
}

// ---------------------------------------------------------------------------------------------
// Creation and scene start

void RootGameMode::Awake() {
    GameMode::Awake();
    // The base Awake can leave this object dead or not set up, so both are tested before main or
    // any other state is touched.
    if (!alive() || !isSetUp()) return;
    // Decided once, before Start, because MainRoutine reads it at several stages and does not
    // check again.
    versionStatus = CheckVersion();
    engine::Log::Info("Title: version {} is {} (remote minimum {}, maximum {})",
                      GameVersion::current().ToString(), StatusName(versionStatus),
                      remoteVersionMin.ToString(), remoteVersionMax.ToString());
    // Hidden until MainRoutine has passed the splashes, the update popup and the consent, which
    // then turns the same list on again.
    for (const auto& ref : activateObjectsOnTitleLogo)
        if (engine::SceneObject* o = ref.get()) o->SetActive(false);
    main = Utility::EnsureInstance(main, this);
    // A palette that is already set is kept.
    if (titlePalette && !palette) palette = Palette::CreatePalette(titlePalette);
}

void RootGameMode::Start() {
    GameMode::Start();
    // An instance that did not become main in Awake stops here, so two title modes never run the
    // start-up side by side.
    if (!isSetUp() || main.get() != this) return;
    VeskShared::OnlineTime::ForceSync();
    StartRoutine(MainRoutine());
    if (palette) Palette::Apply(palette);
}

// ---------------------------------------------------------------------------------------------
// The start-up routine

engine::Routine RootGameMode::MainRoutine() {
    stageValue = Stage::FirstSplash;
    if (engine::Ref<engine::Animator> first = SplashAnimator(splashContinue.get())) {
        co_await AnimatorExtensions::WaitState(first, CompleteState);
        engine::Log::Info("Title: first splash complete");
    }
    // Also reached when there was no animator to wait for, so the first splash is removed either
    // way.
    if (engine::SceneObject* o = splashContinue.get()) engine::Object::Destroy(o);

    stageValue = Stage::Splashes;
    engine::PreferenceStore& store = engine::PreferenceStore::Get();
    const int today = engine::DateTime::Now().dayOfYear();
    // The default -1 equals no day of the year, so a start with nothing stored shows every splash.
    // With 41 stored and today being 42 all are shown and 42 is stored; a second start on day 42
    // shows only those marked alwaysShow.
    const bool showAll = store.GetInt(SplashStateKey, -1) != today;
    for (const SplashScreen& splash : splashScreens) {
        if (!showAll && !splash.alwaysShow) continue;
        if (!splash.screenTemplate) {
            engine::Log::Error("Title: a splash screen has no template; it is skipped");
            continue;
        }
        engine::SceneObject* shown = engine::Instantiate(*splash.screenTemplate);
        engine::Ref<engine::SceneObject> alive(shown);
        if (engine::Ref<engine::Animator> a = SplashAnimator(shown))
            co_await AnimatorExtensions::WaitState(a, CompleteState);
        engine::Log::Info("Title: splash '{}' shown", shown ? shown->name() : std::string("?"));
        if (engine::SceneObject* o = alive.get()) engine::Object::Destroy(o);
    }
    if (showAll) {
        // Stored only after the last splash, so a game closed halfway through shows them all again
        // at the next start.
        store.SetInt(SplashStateKey, today);
        store.Flush();
        engine::Log::Info("Title: every splash shown; day {} stored", today);
    }

    stageValue = Stage::UpdatePopup;
    Preferences* preferences = Preferences::main();
    // Zero means no time is stored. The flag is read before the reset below, which would otherwise
    // change its answer.
    const bool storedRequestTime = preferences && preferences->nextUpdateRequestTimeBinary != 0;
    // With no optional update pending the old waiting time is dropped, so the next optional update
    // is asked for at once instead of after a leftover delay.
    if (versionStatus != VersionStatus::BelowMax && storedRequestTime) {
        preferences->nextUpdateRequestTimeBinary = 0;
        Preferences::Save(true);
    }
    if (versionStatus == VersionStatus::BelowMin) {
        engine::Log::Info("Title: asking for the update (forced)");
        co_await UpdatePopup(true);
        // Every answer quits the game.
        stageValue = Stage::Done;
        co_return;
    }
    // Without preferences the optional popup is left out, as there is nowhere to keep the next
    // request time.
    if (versionStatus == VersionStatus::BelowMax && preferences) {
        const engine::DateTime now = engine::DateTime::Now();
        if (!storedRequestTime || now > preferences->nextUpdateRequestTime()) {
            const int hours = GameSettings::main ? GameSettings::main->updateRequestIntervalHours : 0;
            // Saved before the popup opens, so closing the game while it is up still counts as
            // asked. With an interval of 24 hours, a popup at 10:00 keeps starts quiet until 10:00
            // the next day; an interval of 0 asks again at the next start.
            preferences->SetNextUpdateRequestTime(now.AddHours(hours));
            Preferences::Save(true);
            engine::Log::Info("Title: asking for the update (optional; next time in {} h)", hours);
            co_await UpdatePopup(false);
        }
    }

    stageValue = Stage::Consent;
    if (preferences && !preferences->requestedAnalytics && !preferences->analyticsPermission) {
        engine::Log::Info("Title: asking for analytics consent");
        co_await Preferences::AnalyticsPermissionPopup();
    }

    // Must stay after the consent popup, which has finished by the time this runs.
    StartAnalytics();
    if (SaveState* record = SaveState::main()) record->progress.Achieve(ProgressKey::FIRST_GAME_START);
    for (const auto& ref : activateObjectsOnTitleLogo)
        if (engine::SceneObject* o = ref.get()) o->SetActive(true);
    if (ObjectBehaviour* logo = logoBehaviour.get()) logo->SetGrowEnabledRecursive(true);
    StartBGM();
    engine::Log::Info("Title: logo shown");

    stageValue = Stage::CameraPermission;
    // The start-up stays in this stage until permission is there. The polling uses real seconds,
    // so a stopped time scale does not hold it up.
    if (!InputStream::hasPermission()) {
        engine::Log::Info("Title: asking for the camera");
        if (engine::SceneObject* menu = requestCameraMenu.get()) menu->SetActive(true);
        while (!InputStream::hasPermission()) co_await engine::WaitForSecondsRealtime{PollInterval};
    }
    engine::Log::Info("Title: camera permission granted");
    // Runs as a routine of its own, since a camera that delivers no frames would otherwise keep
    // the start tap from being accepted.
    if (store.GetInt(CameraPermissionKey, 0) == 0) StartRoutine(CameraReport());
    if (InputStream* feed = InputStream::main.get()) feed->Play();

    stageValue = Stage::WaitingForTap;
    engine::Log::Info("Title: waiting for the start tap");
    for (;;) {
        const GameInputBehaviour* tap = input();
        // Taps are ignored while the time scale is 0. The version test relies on the order of the
        // enum: UpToDate (0) and BelowMax (1) may start, BelowMin (2) may not.
        if (engine::Time::timeScale() > 0.0f && tap && tap->inputState() == InputState::Pressed &&
            versionStatus < VersionStatus::BelowMin) {
            engine::Log::Info("Title: start tapped; loading the stage select");
            // The order matters: the preset may mark the record as needing a save, and
            // SaveIfNeeded has to follow it before the scene changes.
            ApplyFullKorvellExperience();
            SaveIfNeeded();
            LoadStageSelect();
            stageValue = Stage::Done;
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine RootGameMode::UpdatePopup(bool forced) {
    const GameSettings::LocalizedPopup keys =
        GameSettings::main ? GameSettings::main->localizedUpdatePopupLoc : GameSettings::LocalizedPopup{};
    // The forced popup passes an empty decline text.
    engine::DialogRequest request{Text(keys.title), Text(keys.text), Text(keys.accept),
                                  forced ? std::string() : Text(keys.decline)};
    // The callback holds its own share of the answer, so it can still write to it if this routine
    // is gone by then.
    auto answer = std::make_shared<std::optional<engine::DialogResult>>();
    engine::Dialog::Show(request, [answer](engine::DialogResult r) { *answer = r; });
    while (!answer->has_value()) co_await engine::WaitForSecondsRealtime{PollInterval};

    const engine::DialogResult r = **answer;
    if (r == engine::DialogResult::Decline) {
        engine::Log::Info("Title: the update was declined");
        co_return;
    }
    // Dismissing the optional popup only closes it; dismissing the forced one falls through to the
    // store page and the exit, just like accepting.
    if (r == engine::DialogResult::Dismiss && !forced) {
        engine::Log::Info("Title: the update popup was dismissed");
        co_return;
    }
    const std::string link = GameSettings::main ? GameSettings::main->androidStoreLink : std::string();
    if (!engine::WebAddress::Open(link))
        engine::Log::Warning("Title: the store page \"{}\" could not be opened", link);
    // An accepted optional update returns to MainRoutine, and the start-up goes on behind the
    // store page.
    if (!forced) co_return;
    if (GameAnalyticsInterface* sink = GameAnalyticsInterface::main.get())
        sink->ForcedUpdate(remoteVersionMin, true);
    engine::Log::Info("Title: quitting for the forced update to {}", remoteVersionMin.ToString());
    ExitGame();
}

engine::Routine RootGameMode::CameraReport() {
    // Granted without any camera is no confirmation: wait for one that delivers frames.
    for (;;) {
        // The feed is looked up again on each pass, because it may be absent at first or replaced
        // while waiting.
        const InputStream* feed = InputStream::main.get();
        if (feed && feed->cameraValid()) break;
        co_await engine::WaitForSecondsRealtime{PollInterval};
    }
    engine::PreferenceStore& store = engine::PreferenceStore::Get();
    // Read again after the wait, since another run of this routine may have reported in the
    // meantime.
    if (store.GetInt(CameraPermissionKey, 0) != 0) co_return;
    if (GameAnalyticsInterface* sink = GameAnalyticsInterface::main.get()) sink->OnConfirmCamera();
    store.SetInt(CameraPermissionKey, 1);
    store.Flush();
    engine::Log::Info("Title: the camera opened; reported once for this installation");
}

void RootGameMode::ApplyFullKorvellExperience() {
    SaveState* record = SaveState::main();
    // Only marks the record for saving, and only when the preset reports success; the caller does
    // the writing.
    if (record && ExhibitionSettings::ApplyFullKorvellExperience(*record)) {
        engine::Log::Info("Title: the exhibition preset opens everything");
        NeedSave(true);
    }
}

ENGINE_REGISTER(RootGameMode::SplashScreen, void) {
    type.Field("screenTemplate", &RootGameMode::SplashScreen::screenTemplate);
    type.Field("alwaysShow", &RootGameMode::SplashScreen::alwaysShow);
}

// palette and versionStatus are not registered, as Awake sets them at run time.
ENGINE_REGISTER(RootGameMode, GameMode) {
    type.Field("requestCameraMenu", &RootGameMode::requestCameraMenu);
    type.Field("logoBehaviour", &RootGameMode::logoBehaviour);
    type.Field("splashContinue", &RootGameMode::splashContinue);
    type.Field("splashScreens", &RootGameMode::splashScreens);
    type.Field("activateObjectsOnTitleLogo", &RootGameMode::activateObjectsOnTitleLogo);
    type.Field("titlePalette", &RootGameMode::titlePalette);
}

}  // namespace Tamsel
