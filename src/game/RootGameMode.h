#pragma once
// The title scene's mode: the whole start-up as one routine. The splash screens (every one on
// the first start of a day), the update popup when remote settings say the game is outdated,
// the analytics consent, the title logo, the camera permission and the feed, then the tap
// that opens the level select.

#include <memory>
#include <string>
#include <vector>

#include "data/GameVersion.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/GameMode.h"

namespace engine {
class SceneObject;
class Template;
}  // namespace engine

namespace Tamsel {

class ObjectBehaviour;
class Palette;
class PaletteAsset;

class RootGameMode : public GameMode {
public:
    enum class VersionStatus { UpToDate = 0, BelowMax = 1, BelowMin = 2 };

    struct SplashScreen {
        std::shared_ptr<engine::Template> screenTemplate;
        // Shown on every start, not only on the first start of a day.
        bool alwaysShow = false;
    };

    // Where the start-up routine is.
    enum class Stage {
        FirstSplash,
        Splashes,
        UpdatePopup,
        Consent,
        CameraPermission,
        WaitingForTap,
        Done,
    };

    static constexpr const char* SplashStateKey = "_TAMSEL_SPLASH_STATE";
    static constexpr const char* CameraPermissionKey = "TAMSEL_CAMERA_PERMISSION_GRANTED";
    static constexpr const char* CompleteState = "complete";
    // Real seconds between the checks of a popup and of the camera permission.
    static constexpr float PollInterval = 0.1f;

    static inline engine::Ref<RootGameMode> main;
    // What remote settings said at the last version check.
    static inline GameVersion remoteVersionMin;
    static inline GameVersion remoteVersionMax;

    // Authored.
    engine::Ref<engine::SceneObject> requestCameraMenu;
    engine::Ref<ObjectBehaviour> logoBehaviour;
    engine::Ref<engine::SceneObject> splashContinue;
    std::vector<SplashScreen> splashScreens;
    std::vector<engine::Ref<engine::SceneObject>> activateObjectsOnTitleLogo;
    // Source of `palette`.
    std::shared_ptr<PaletteAsset> titlePalette;

    // Made from `titlePalette` at creation; applied at scene start.
    std::shared_ptr<Palette> palette;
    VersionStatus versionStatus = VersionStatus::UpToDate;

    // The status of `application` against the remote minimum and maximum texts, storing what
    // parses into remoteVersionMin and remoteVersionMax. Unparsable texts read as up to date,
    // except that a parsable minimum above the version forces the update.
    static VersionStatus CheckVersion(const std::string& application, const std::string& minText,
                                      const std::string& maxText);
    // The check with this build's version and the remote-settings values of the tuning's keys.
    static VersionStatus CheckVersion();

    // The start tap's unlock: everything open when the active exhibition preset asks for it.
    void ApplyFullKorvellExperience();

    Stage stage() const { return stageValue; }

    void Awake() override;
    void Start() override;

private:
    engine::Routine MainRoutine();
    engine::Routine UpdatePopup(bool forced);
    // Reports the camera once per installation, as soon as a camera really delivers frames.
    engine::Routine CameraReport();

    Stage stageValue = Stage::FirstSplash;
};

}  // namespace Tamsel
