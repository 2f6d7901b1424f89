#pragma once
// The user's settings: volumes, language, analytics consent, the next optional-update prompt,
// the light catcher's colour set and the selected character. Stored alone (no version
// prefix) under "PLAYER_PREFERENCES" and reloaded at every game-mode creation, so every change
// must be saved to outlive a scene change.

#include <cstdint>
#include <memory>

#include "engine/core/Routine.h"
#include "engine/data/DateTime.h"

namespace Tamsel {

class Character;

class Preferences {
public:
    static constexpr const char* Key = "PLAYER_PREFERENCES";
    // Stored values that could not be read whole are kept under "<BackupKey>.<date>".
    static constexpr const char* BackupKey = "PLAYER_PREFERENCES_BACKUP";

    float sfxVolume = 1.0f;
    float bgmVolume = 1.0f;
    int32_t language = 0;  // a language code; a fresh record starts in FirstLanguage()
    bool showAbilitySelect = false;
    bool requestedAnalytics = false;
    bool analyticsPermission = false;
    int64_t nextUpdateRequestTimeBinary = 0;  // binary date-time; 0: none
    int32_t lightCatcherState = 0;
    int32_t selectedCharacterId = 0;

    Preferences();

    static Preferences* main() { return main_.get(); }
    // main() = the stored record, or a fresh one when it is missing or unreadable (an
    // unreadable value is backed up under BackupKey, with a warning).
    static void Load();
    // Stores main(); with `write` also commits the store. False, with an error line, when
    // there is no record or the commit fails.
    static bool Save(bool write);
    // main() = a fresh record, then Save(true).
    static void Clear();

    // The stored property over nextUpdateRequestTimeBinary.
    engine::DateTime nextUpdateRequestTime() const {
        return engine::DateTime::FromBinary(nextUpdateRequestTimeBinary);
    }
    void SetNextUpdateRequestTime(engine::DateTime time) { nextUpdateRequestTimeBinary = time.ToBinary(); }
    void ApplyNextUpdateRequestTime(engine::DateTime time);
    // Clears a stored prompt time and saves; does nothing (and writes nothing) without one.
    void ClearNextUpdateRequestTime();

    bool sfxEnabled() const;
    bool bgmEnabled() const;

    // The character's index in the tuning asset's characters (-1 when not listed).
    void SetSelectedCharacter(const Character* character);
    // The selected character; an index outside the list reads as the first character.
    std::shared_ptr<Character> GetSelectedCharacter() const;

    // Asks for analytics consent with the two-button dialog, records the answer (a dismissal
    // records nothing), then saves.
    static engine::Routine AnalyticsPermissionPopup();

    // The device's language when the tuning asset offers it, else English (0).
    static int32_t FirstLanguage();

private:
    static inline std::unique_ptr<Preferences> main_;
};

}  // namespace Tamsel
