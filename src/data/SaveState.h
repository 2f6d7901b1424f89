#pragma once
// The one persisted record of the player's progress. `SaveState::main()` is the live record:
// the first game mode loads it, everything else changes it in memory and asks for a save at
// fixed points. It is stored whole as one text under "TAMSEL_LOCAL_SAVE_STATE":
// "SAVEVERSION=2;" followed by its XML form (see engine/data/XmlRecord.h).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/InfiniteModeState.h"
#include "data/Inventory.h"
#include "data/LevelState.h"
#include "data/LightCatcherState.h"
#include "data/ProgressState.h"
#include "engine/data/BoolValue.h"
#include "engine/data/DateTime.h"
#include "foundation/IntHash.h"

namespace engine {
class PreferenceStore;
}

namespace Tamsel {

class StageProfile;

class SaveState {
public:
    using Inventory = Tamsel::Inventory;
    using LevelState = Tamsel::LevelState;
    using LightCatcherState = Tamsel::LightCatcherState;
    using InfiniteModeState = Tamsel::InfiniteModeState;
    using ProgressState = Tamsel::ProgressState;
    using Progress = Tamsel::Progress;

    enum class SaveStateVersion { InternalDev = 1, Release = 2 };

    // The version and device stamp, rewritten from the platform after every load.
    struct Info {
        std::optional<std::string> gameVersion;
        std::optional<std::string> deviceID;
        std::optional<std::string> deviceName;
    };

    // The shop's daily-sale and free-pack slots and its badge flag.
    struct ShopInfo {
        static constexpr int FreePackCount = 3;
        engine::DateTime dailySaleDate;
        std::vector<IntHash> dailySaleSpices{IntHash(), IntHash(), IntHash()};
        std::vector<engine::BoolValue> dailySaleHasPurchased{false, false, false};
        bool isNotificationActive = false;
        engine::DateTime freePackReferenceDate;
        std::vector<IntHash> freePackSpices{IntHash(), IntHash(), IntHash()};
        std::vector<engine::BoolValue> freePackHasUsed{true, true, true};
    };

    static constexpr const char* Key = "TAMSEL_LOCAL_SAVE_STATE";
    // Stored values that could not be read whole are kept under "<BackupKey>.<date>" (the
    // last PreferenceStore::MaxBackups of them) before the next save replaces them.
    static constexpr const char* BackupKey = "TAMSEL_LOCAL_SAVE_STATE_BACKUP";
    static constexpr const char* VersionPrefix = "SAVEVERSION=";
    static constexpr int CurrentVersion = static_cast<int>(SaveStateVersion::Release);

    Info info;
    ShopInfo shopInfo;
    Inventory inventory;
    // The garden slots on the level-select strip; a stored record may hold holes.
    std::vector<std::optional<LevelState>> levelStates;
    int32_t menuLevelCount = 0;
    LightCatcherState lightCatcherState;
    ProgressState progress;
    InfiniteModeState infiniteModeState;
    int32_t lifetimeStagesCompleted = 0;
    bool hasGeneratedTutorial = false;
    bool hasCompletedTutorial = false;

    // The live record; null before the first Load or Clear.
    static SaveState* main() { return main_.get(); }
    // Reads the stored text into main(); always true. A value that does not read whole (or
    // is not a text at all) is backed up (with a warning); a fresh record is used when
    // nothing of it reads.
    static bool Load();
    // Caps the inventory and writes main() to the store, then commits the store. False, with
    // an error line, when there is no record or the store cannot commit.
    static bool Save();
    // A fresh record as main(); nothing is written until the next Save.
    static void Clear();

    // The stored text of a record, and the record read from a stored text (a fresh one when
    // the text cannot be read). `unreadable` tells whether the text had to be set aside.
    static std::string ToStoredText(const SaveState& record);
    static std::unique_ptr<SaveState> FromStoredText(std::string_view text, bool* unreadable = nullptr);

    // The level state of a save slot, bounds-checked (the first slot, with a warning, for an
    // index outside; null when there are none or the slot is a hole).
    LevelState* GetLevelState(int slotIndex);

    // Garden markers, kept in lightCatcherState.rewardedStages.
    bool IsRewardedShuffleGarden(const StageProfile* stage) const;
    bool IsRewardedAppUpdateGarden(const StageProfile* stage) const;
    void SetRewardShuffleGarden(const StageProfile* stage);
    void SetRewardAppUpdateGarden(const StageProfile* stage);
    // The level stage profiles the level select may offer: every one that is not a
    // light-catcher reward stage, and the reward stages already handed out.
    std::vector<std::shared_ptr<StageProfile>> GetAvailableStageList() const;

    // Exhibition and debug unlocks over the tuning asset's lists.
    // Every light-catcher reward garden as handed out.
    void DEBUG_FullStageUnlock();
    // One fresh level state per level stage profile of the registry, in its order, with the
    // tuning's attempt count and the given variation.
    void DEBUG_GenerateAllLevelStates(int variation);
    // Every light-catcher reward ability as handed out.
    void DEBUG_LightCatcherAbilityUnlock();
    // Each ability of the tuning owns between min and max uses (both included), drawn anew.
    void DEBUG_SetAbilityAmountAll(int min, int max);

private:
    void AfterLoad();
    void CleanUpTutorialLevelStates();

    static inline std::unique_ptr<SaveState> main_;
};

}  // namespace Tamsel
