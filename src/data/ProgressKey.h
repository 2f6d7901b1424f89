#pragma once
// The progress flags: one-shot facts about the player's history. The achieved ones are bits
// of the saved record's `progress`; stage data names them by text.

#include <cstdint>

namespace Tamsel {

enum class ProgressKey : int32_t {
    NONE = -1,
    FIRST_GAME_START = 0,
    FIRST_TUTORIAL_COMPLETE = 1,
    FIRST_POLLEN_TOUCH = 2,
    FIRST_TITLE_DISPLAY = 3,
    FIRST_LEVEL_START = 4,
    FIRST_LEVEL_FINISHED = 5,
    FIRST_CHECKPOINT_TOUCH = 6,
    FIRST_CRYSTAL_TOUCH = 7,
    FIRST_PLAYER_AUTO_RESET = 8,
    FIRST_ENEMY_CONTACT = 9,
    FIRST_GATE_TAP_WITH_SPICEFRAGMENT = 10,
    FIRST_OPEN_COLOR_CATCHER = 11,
    FIRST_FULL_CHARGE_COLOR_CATCH = 12,
    FIRST_DEPLETE_STAGE_CHARGES = 13,
    FIRST_GET_SPICE_BAG = 14,
    FIRST_PLAYER_LEVEL_UP = 15,
    RESULT_GET_SPECTRA = 16,
    RESULT_GET_SPICE = 17,
    RESULT_GET_SPICEFRAGMENT_WITH_CRYSTAL = 18,
    PLAYER_CAN_HOVER = 19,
    PLAYER_CAN_DOUBLEJUMP = 20,
    PLAYER_CAN_SILK = 21,
    PLAYER_CAN_RESET = 22,
    TIPS_COMPLETE_FIRST_TITLE_DISPLAY = 23,
    TIPS_COMPLETE_CHECKPOINT = 24,
    TIPS_COMPLETE_CRYSTAL = 25,
    TIPS_COMPLETE_SPECTRA = 26,
    TIPS_COMPLETE_SPECTRA2 = 27,
    TIPS_COMPLETE_PLAYER_RESET = 28,
    TIPS_COMPLETE_ENEMY_CONTACT = 29,
    TIPS_COMPLETE_SPICE_SELECTION = 30,
    TIPS_COMPLETE_RESULT_GET_SPECTRA = 31,
    TIPS_COMPLETE_RESULT_GET_SPICE = 32,
    TIPS_COMPLETE_RESULT_GET_SPICEFRAGMENT_WITH_CRYSTAL = 33,
    TIPS_COMPLETE_COLOR_CATCHER_UNLOCKED = 34,
    TIPS_COMPLETE_FIRST_OPEN_COLOR_CATCHER = 35,
    TIPS_COMPLETE_FULL_CHARGE_COLOR_CATCH = 36,
    TIPS_COMPLETE_FIRST_GET_SPICE_BAG = 37,
    TIPS_COMPLETE_FIRST_PLAYER_LEVEL_UP = 38,
    TIPS_FIRST_DEPLETE_STAGE_CHARGES = 39,
    TIPS_COMPLETE_X_STAGES = 40,
    TIPS_SWING_X_TIMES = 41,
    GAME_START = 42,
    RESULT_GET_GLEAMLETS = 43,
    TIPS_COMPLETE_RESULT_GET_GLEAMLETS = 44,
    TIPS_COMPLETE_SPIKE_POD_00 = 45,
    TIPS_COMPLETE_GRAVITY_ENEMY_00 = 46,
    TIPS_COMPLETE_LASER_ENEMY_00 = 47,
    TIPS_COMPLETE_MINE_ENEMY_00 = 48,
    TIPS_COMPLETE_MISSILE_ENEMY_00 = 49,
    TIPS_COMPLETE_SHIELD_ENEMY_00 = 50,
    TIPS_COMPLETE_SPLIT_ENEMY_00 = 51,
    TIPS_COMPLETE_CAMERA_INPUT = 52,
    TIPS_COMPLETE_FIRST_CONTACT_SEED = 53,
    TIPS_COMPLETE_FULL_SEED = 54,
    TIPS_COMPLETE_FULL_SPECTRA = 55,
    TIPS_COMPLETE_FIRST_CONTACT_POD = 56,
    TIPS_COMPLETE_FIRST_CONTACT_POD2 = 57,
    PATCH_1_INIT = 58,
    TIPS_COMPLETE_DOUBLEJUMP = 59,
    TIPS_COMPLETE_INFINIT_PLAY = 60,
    TIPS_FIRST_OPEN_INFINIT_PLAY_MENU = 61,
    TIPS_COMPLETE_FIRST_OPEN_INFINIT_PLAY_MENU = 62,
    TIPS_COMPLETE_SILK_TRIGGER = 63,
};

inline constexpr int kProgressKeyCount = 64;

// The key's name ("NONE" for none and for values outside the enumeration).
const char* ProgressKeyName(ProgressKey key);
// Keys that the analytics sinks report when achieved.
bool IsAnalyticsProgressKey(ProgressKey key);
// True for 0..63.
constexpr bool IsProgressKey(ProgressKey key) {
    return static_cast<int32_t>(key) >= 0 && static_cast<int32_t>(key) < kProgressKeyCount;
}

// Marks text fields of stage data that name a progress key (an editor hint, as a field attribute).
inline constexpr const char* ProgressAttribute = "Progress";

// Told when a key it registered for is achieved.
class IProgressListener {
public:
    virtual ~IProgressListener() = default;
    virtual void OnProgressTrigger(ProgressKey key) = 0;
};

}  // namespace Tamsel
