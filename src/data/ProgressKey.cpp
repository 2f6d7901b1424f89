/*
 * Holds the text name and the analytics mark of each progress key in one table indexed by the
 * key's number. The name and analytics queries check the range before they index it, and the enum
 * registration builds its name list from the same rows, so a name is spelled in one place only.
 */
#include "data/ProgressKey.h"

#include "engine/reflect/Registry.h"

namespace Tamsel {

namespace {

// One table row; the key itself is not stored, as the row's position stands for it.
struct KeyInfo {
    const char* name;
    bool analytics;
};

// Row order must follow the enum values: FIRST_ENEMY_CONTACT is 9 and so sits in the tenth row. A
// swapped pair would compile and silently exchange names and analytics marks. A row too many fails
// to compile, but a row too few leaves a null name at the end.
constexpr KeyInfo kKeys[kProgressKeyCount] = {
    {"FIRST_GAME_START", true},
    {"FIRST_TUTORIAL_COMPLETE", true},
    {"FIRST_POLLEN_TOUCH", false},
    {"FIRST_TITLE_DISPLAY", false},
    {"FIRST_LEVEL_START", true},
    {"FIRST_LEVEL_FINISHED", false},
    {"FIRST_CHECKPOINT_TOUCH", true},
    {"FIRST_CRYSTAL_TOUCH", false},
    {"FIRST_PLAYER_AUTO_RESET", true},
    {"FIRST_ENEMY_CONTACT", false},
    {"FIRST_GATE_TAP_WITH_SPICEFRAGMENT", false},
    {"FIRST_OPEN_COLOR_CATCHER", true},
    {"FIRST_FULL_CHARGE_COLOR_CATCH", true},
    {"FIRST_DEPLETE_STAGE_CHARGES", false},
    {"FIRST_GET_SPICE_BAG", false},
    {"FIRST_PLAYER_LEVEL_UP", false},
    {"RESULT_GET_SPECTRA", true},
    {"RESULT_GET_SPICE", true},
    {"RESULT_GET_SPICEFRAGMENT_WITH_CRYSTAL", true},
    {"PLAYER_CAN_HOVER", false},
    {"PLAYER_CAN_DOUBLEJUMP", false},
    {"PLAYER_CAN_SILK", true},
    {"PLAYER_CAN_RESET", false},
    {"TIPS_COMPLETE_FIRST_TITLE_DISPLAY", true},
    {"TIPS_COMPLETE_CHECKPOINT", false},
    {"TIPS_COMPLETE_CRYSTAL", false},
    {"TIPS_COMPLETE_SPECTRA", false},
    {"TIPS_COMPLETE_SPECTRA2", false},
    {"TIPS_COMPLETE_PLAYER_RESET", false},
    {"TIPS_COMPLETE_ENEMY_CONTACT", false},
    {"TIPS_COMPLETE_SPICE_SELECTION", false},
    {"TIPS_COMPLETE_RESULT_GET_SPECTRA", false},
    {"TIPS_COMPLETE_RESULT_GET_SPICE", false},
    {"TIPS_COMPLETE_RESULT_GET_SPICEFRAGMENT_WITH_CRYSTAL", false},
    {"TIPS_COMPLETE_COLOR_CATCHER_UNLOCKED", false},
    {"TIPS_COMPLETE_FIRST_OPEN_COLOR_CATCHER", false},
    {"TIPS_COMPLETE_FULL_CHARGE_COLOR_CATCH", false},
    {"TIPS_COMPLETE_FIRST_GET_SPICE_BAG", false},
    {"TIPS_COMPLETE_FIRST_PLAYER_LEVEL_UP", false},
    {"TIPS_FIRST_DEPLETE_STAGE_CHARGES", false},
    {"TIPS_COMPLETE_X_STAGES", true},
    {"TIPS_SWING_X_TIMES", false},
    {"GAME_START", true},
    {"RESULT_GET_GLEAMLETS", false},
    {"TIPS_COMPLETE_RESULT_GET_GLEAMLETS", false},
    {"TIPS_COMPLETE_SPIKE_POD_00", false},
    {"TIPS_COMPLETE_GRAVITY_ENEMY_00", false},
    {"TIPS_COMPLETE_LASER_ENEMY_00", false},
    {"TIPS_COMPLETE_MINE_ENEMY_00", false},
    {"TIPS_COMPLETE_MISSILE_ENEMY_00", false},
    {"TIPS_COMPLETE_SHIELD_ENEMY_00", false},
    {"TIPS_COMPLETE_SPLIT_ENEMY_00", false},
    {"TIPS_COMPLETE_CAMERA_INPUT", true},
    {"TIPS_COMPLETE_FIRST_CONTACT_SEED", true},
    {"TIPS_COMPLETE_FULL_SEED", true},
    {"TIPS_COMPLETE_FULL_SPECTRA", true},
    {"TIPS_COMPLETE_FIRST_CONTACT_POD", true},
    {"TIPS_COMPLETE_FIRST_CONTACT_POD2", true},
    {"PATCH_1_INIT", false},
    {"TIPS_COMPLETE_DOUBLEJUMP", true},
    {"TIPS_COMPLETE_INFINIT_PLAY", false},
    {"TIPS_FIRST_OPEN_INFINIT_PLAY_MENU", false},
    {"TIPS_COMPLETE_FIRST_OPEN_INFINIT_PLAY_MENU", false},
    {"TIPS_COMPLETE_SILK_TRIGGER", false},
};

// NONE is added by hand because -1 has no row, which makes 65 pairs for 64 keys.
std::vector<std::pair<std::string, int64_t>> EnumNames() {
    std::vector<std::pair<std::string, int64_t>> names{{"NONE", -1}};
    for (int i = 0; i < kProgressKeyCount; ++i) names.emplace_back(kKeys[i].name, i);
    return names;
}

}  // namespace

const char* ProgressKeyName(ProgressKey key) {
    // Both -1 and 64 fail the range check and give "NONE", so the table is never read outside its
    // rows.
    return IsProgressKey(key) ? kKeys[static_cast<int>(key)].name : "NONE";
}

bool IsAnalyticsProgressKey(ProgressKey key) {
    return IsProgressKey(key) && kKeys[static_cast<int>(key)].analytics;
}

}  // namespace Tamsel

using Tamsel::ProgressKey;
// EnumNames is visible in this source file only, so the registration has to stay beside it.
ENGINE_REGISTER_ENUM(ProgressKey, Tamsel::EnumNames());
