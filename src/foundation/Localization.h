#pragma once
// Every text the player reads is looked up here by key, in the language the preferences
// hold. The dictionary and the per-language fonts are loaded once per process from the
// registry (see `registryDictionary` / `registrySettings`).

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/SystemLanguage.h"
#include "foundation/LanguageCode.h"
#include "foundation/LocalizationDictionary.h"
#include "foundation/LocalizationKey.h"
#include "foundation/LocalizationSettings.h"

namespace Tamsel {

class LocalizableBase;

// Marks integer fields that hold a language index (an editor hint, as a field attribute).
inline constexpr const char* LanguageAttribute = "Language";

class Localization {
public:
    static inline const std::string missingText = "???";

    static void LoadDictionary(std::shared_ptr<LocalizationDictionary> dictionary);
    static void InitLanguageFonts(std::span<const GlyphLanguageFontSet> fontList);

    static bool hasDictionary() { return dictionary_ != nullptr; }
    static const std::shared_ptr<LocalizationDictionary>& dictionary() { return dictionary_; }
    static int languageCount() { return languageCount_; }
    // Display names by language index; none where the dictionary has no name row.
    static const std::vector<std::optional<std::string>>& languageNames() { return languageNames_; }

    static bool CheckLanguage(int language);
    // Index of the name among the language names; 0 (ENG) when absent.
    static int GetLanguageCodeFromName(const std::string& name);
    static LanguageCode GetSystemLanguageCode();
    // The table from the platform's language to ours: ENG for a language the game lacks.
    static LanguageCode LanguageCodeOf(engine::SystemLanguage language);
    // A stored language index that the dictionary cannot show is reported and read as ENG.
    static int ValidLanguageOrDefault(int language);

    // Empty for a language at or above the count; null when no font set names it.
    static const std::vector<GlyphLanguageFontData>* GetLanguageFontData(int language);

    // Lookups; the out forms take a pointer (null allowed). Each runs the language check: "No dictionary is
    // currently loaded" or "Language index out of range" is thrown. A missing key or empty text is not an
    // error.
    static bool GetText(LocalizationKey key, int language, Translation* result);
    static Translation GetText(LocalizationKey key, int language, const Translation& errorValue);
    static Translation GetText(LocalizationKey key, int language);
    static bool GetInteger(LocalizationKey key, int language, int* result);
    static int GetInteger(LocalizationKey key, int language, int errorValue);
    static bool GetFloat(LocalizationKey key, int language, float* result);
    static float GetFloat(LocalizationKey key, int language, float errorValue);

    static void Translate(LocalizableBase& text, int language, const Translation& errorValue);
    static void Translate(std::span<LocalizableBase* const> texts, int language,
                          const Translation& errorValue);

    // Where the registry's dictionary and settings come from (the game mode sets them). Unset,
    // there is no registry, and whatever was loaded by hand stays.
    static inline std::function<std::shared_ptr<LocalizationDictionary>()> registryDictionary;
    static inline std::function<std::shared_ptr<LocalizationSettings>()> registrySettings;
    // The device's language; unset asks the platform.
    static inline std::function<engine::SystemLanguage()> systemLanguage;

    // Back to the start state (tests).
    static void Reset();

private:
    static void EnsureDictionary();
    static void LanguageCheck(int language);

    static inline std::shared_ptr<LocalizationDictionary> dictionary_;
    static inline int languageCount_ = 0;
    static inline std::vector<std::optional<std::string>> languageNames_;
    static inline std::vector<std::optional<std::vector<GlyphLanguageFontData>>> languageFonts_;
};

}  // namespace Tamsel
