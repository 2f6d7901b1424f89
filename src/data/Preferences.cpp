/*
 * Keeps the one live settings record and moves it between memory and the preference store as XML
 * text. Load builds a record aside and installs it as main(); changes are then made on that
 * record, and Save writes it whole under Key. Text that cannot be read completely is copied to a
 * backup first, because the next Save replaces it. Load and Clear destroy the previous record, so
 * a pointer taken from main() must not be kept across them.
 */
#include "data/Preferences.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>

#include "data/GameSettings.h"
#include "data/SaveLinks.h"
#include "engine/core/Log.h"
#include "engine/data/XmlRecord.h"
#include "engine/platform/Dialog.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/reflect/Registry.h"
#include "foundation/Localization.h"

namespace Tamsel {

namespace {

constexpr int32_t English = 0;

// The test handed to the store together with a backup. A number fails because it holds no text.
// Text with some unreadable elements still passes, since only `readable` is asked for and not the
// problem count.
bool HoldsPreferences(const engine::PreferenceStore::Value& value) {
    const auto* text = std::get_if<std::string>(&value);
    Preferences probe;
    return text && engine::XmlRecord::Read(probe, *text).readable;
}

// Backs up a stored value and logs why. An empty key from the store means that no backup was made,
// which the message then says. `restKept` only changes the wording: true when the record that was
// read stays in use, false when a fresh one replaces it.
void KeepAside(const engine::PreferenceStore::Value& value, const std::string& why, bool restKept = false) {
    engine::PreferenceStore& store = engine::PreferenceStore::Get();
    const std::string key = store.KeepBackup(Preferences::BackupKey, value, HoldsPreferences);
    const std::string where =
        key.empty() ? "they could not be backed up" : "the stored text is kept under " + key;
    if (restKept)
        engine::Log::Warning("The stored preferences are read, all but {}; {}", why, where);
    else
        engine::Log::Warning("The stored preferences cannot be used ({}); {} and fresh ones start", why,
                             where);
}

}  // namespace

Preferences::Preferences() : language(FirstLanguage()) {}

// Every new record asks for this in its constructor, so one that is built before
// GameSettings::main is set starts in English.
int32_t Preferences::FirstLanguage() {
    if (!GameSettings::main) return English;
    return GameSettings::main->ConvertToSelectableLanguage(
        static_cast<int>(Localization::GetSystemLanguageCode()));
}

// Missing or empty text gives a fresh record without a warning. The other outcomes are a full
// read, a partial read that is kept, and a fresh start after a backup.
void Preferences::Load() {
    const auto stored = engine::PreferenceStore::Get().Get(Key);
    auto record = std::make_unique<Preferences>();
    const std::string* text = stored ? std::get_if<std::string>(&*stored) : nullptr;
    if (stored && !text) {
        KeepAside(*stored, "they are stored as a number, not a text");
    } else if (text && !text->empty()) {
        const engine::XmlRecord::ReadResult result = engine::XmlRecord::Read(*record, *text);
        if (!result.readable) {
            KeepAside(*text, result.error);
            // Started over, so that nothing a failed read may have set gets into the new record.
            record = std::make_unique<Preferences>();
        } else if (result.problems > 0) {
            // The elements that were read stay in use, but the whole text is set aside, as the
            // next Save would drop the unreadable ones.
            KeepAside(*text,
                      result.problems == 1
                          ? "one element that could not be read"
                          : std::to_string(result.problems) + " elements that could not be read",
                      true);
        }
    }
    main_ = std::move(record);
}

bool Preferences::Save(bool write) {
    if (!main_) {
        engine::Log::Error("There are no preferences to write");
        return false;
    }
    engine::PreferenceStore& store = engine::PreferenceStore::Get();
    store.SetString(Key, engine::XmlRecord::Write(*main_));
    // Without `write` the text is only handed to the store, so true then says nothing about a
    // commit.
    if (write && !store.Flush()) {
        engine::Log::Error("The preferences could not be written to {}", store.path());
        return false;
    }
    return true;
}

void Preferences::Clear() {
    main_ = std::make_unique<Preferences>();
    Save(true);
}

void Preferences::ApplyNextUpdateRequestTime(engine::DateTime time) {
    SetNextUpdateRequestTime(time);
    Save(true);
}

void Preferences::ClearNextUpdateRequestTime() {
    if (nextUpdateRequestTimeBinary == 0) return;
    nextUpdateRequestTimeBinary = 0;
    Save(true);
}

bool Preferences::sfxEnabled() const {
    // The smallest positive float is the limit, so zero, a negative volume and NaN all count as
    // off.
    return sfxVolume > std::numeric_limits<float>::denorm_min();
}

bool Preferences::bgmEnabled() const {
    return bgmVolume > std::numeric_limits<float>::denorm_min();
}

void Preferences::SetSelectedCharacter(const Character* character) {
    selectedCharacterId = GameSettings::main ? GameSettings::main->GetCharacterIndex(character) : -1;
}

std::shared_ptr<Character> Preferences::GetSelectedCharacter() const {
    if (!GameSettings::main || !GameSettings::main->characters) return nullptr;
    const auto& characters = *GameSettings::main->characters;
    const int i = CheckStoredIndex(selectedCharacterId, characters.size(), "selected character");
    // A negative index has to be caught before the cast, which would turn -1 into a huge position.
    return i < 0 ? nullptr : characters[static_cast<size_t>(i)];
}

// Shows the dialog and polls every 0.1 s of real time until its callback has run, so a paused game
// clock does not hold it up.
engine::Routine Preferences::AnalyticsPermissionPopup() {
    // Shared with the callback, so the flag stays valid even if the routine is destroyed while the
    // dialog is open.
    auto waiting = std::make_shared<bool>(true);
    int lang = main_ ? main_->language : English;
    // A language the dictionary does not know goes through the index check, and a negative result
    // becomes 0. Without a dictionary there is nothing to check against, so the code stays as it
    // is.
    if (!Localization::CheckLanguage(lang) && Localization::hasDictionary())
        lang = std::max(
            CheckStoredIndex(lang, static_cast<size_t>(Localization::languageCount()), "language"), 0);
    const GameSettings::LocalizedPopup keys =
        GameSettings::main ? GameSettings::main->localizedAnalyticsPopupLoc : GameSettings::LocalizedPopup{};
    auto text = [lang](LocalizationKey key) {
        try {
            return Localization::GetText(key, lang).text;
        } catch (const std::exception&) {
            return Localization::missingText;  // no dictionary yet
        }
    };
    const engine::DialogRequest request{text(keys.title), text(keys.text), text(keys.accept),
                                        text(keys.decline)};
    engine::Dialog::Show(request, [waiting](engine::DialogResult r) {
        engine::Log::Info("Analytics consent: {}", r == engine::DialogResult::Accept    ? "given"
                                                   : r == engine::DialogResult::Decline ? "refused"
                                                                                        : "not answered");
        // The record is fetched again here because Load or Clear may have replaced it while the
        // dialog was open.
        if (Preferences* p = main()) {
            if (r == engine::DialogResult::Accept) {
                p->analyticsPermission = true;
                p->requestedAnalytics = true;
            } else if (r == engine::DialogResult::Decline) {
                p->analyticsPermission = false;
                p->requestedAnalytics = true;
            }
        }
        *waiting = false;
    });
    while (*waiting) co_await engine::WaitForSecondsRealtime{0.1f};
    Save(true);
}

}  // namespace Tamsel

using Tamsel::Preferences;

ENGINE_REGISTER(Preferences, void) {
    type.Field("sfxVolume", &Preferences::sfxVolume);
    type.Field("bgmVolume", &Preferences::bgmVolume);
    type.Field("language", &Preferences::language);
    type.Field("showAbilitySelect", &Preferences::showAbilitySelect);
    type.Field("requestedAnalytics", &Preferences::requestedAnalytics);
    type.Field("analyticsPermission", &Preferences::analyticsPermission);
    type.Field("nextUpdateRequestTimeBinary", &Preferences::nextUpdateRequestTimeBinary);
    type.Field("lightCatcherState", &Preferences::lightCatcherState);
    type.Field("selectedCharacterId", &Preferences::selectedCharacterId);
    type.Property("nextUpdateRequestTime", &Preferences::nextUpdateRequestTime,
                  &Preferences::SetNextUpdateRequestTime);
}
