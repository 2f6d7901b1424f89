/*
 * Holds the loaded dictionary, the language names and the per-language fonts as static state, and
 * answers lookups from it. A text lookup first passes LanguageCheck, where EnsureDictionary loads
 * or swaps the dictionary the registry names before the index is tested. The number getters and
 * both Translate forms build on GetText and fall back to the caller's value when nothing usable is
 * found. LoadDictionary has to run before InitLanguageFonts, because the font table is sized by
 * the language count.
 */
#include "foundation/Localization.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"
#include "foundation/LocalizableBase.h"

namespace Tamsel {
namespace {

// Parses the whole text as a number, allowing surrounding spaces and a leading '+'.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    // std::from_chars accepts a leading '-' but neither spaces nor '+', so those are stepped over
    // by hand.
    if (b < e && text[b] == '+') ++b;
    if (b == e) return false;
    T value{};
    auto [ptr, ec] = std::from_chars(text.data() + b, text.data() + e, value);
    // Anything left after the number is a failure: "12px" returns false and leaves `out`
    // unchanged.
    if (ec != std::errc() || ptr != text.data() + e) return false;
    out = value;
    return true;
}

}  // namespace

void Localization::LoadDictionary(std::shared_ptr<LocalizationDictionary> dictionary) {
    // Cleared before the null test, so loading null leaves no dictionary and a count of 0, and
    // every language index is then out of range.
    dictionary_.reset();
    languageCount_ = 0;
    if (!dictionary) return;
    // Lookups halve over the rows; a dictionary made in code may not be sorted yet.
    dictionary->SortRows();
    dictionary_ = std::move(dictionary);
    languageCount_ = std::max(0, dictionary_->languageCount);
    // Without a LANGUAGE_NAME row all names stay none. With a row that is too short, the languages
    // past its end get an empty string instead.
    languageNames_.assign(static_cast<size_t>(languageCount_), std::nullopt);
    if (const auto* names = dictionary_->TryGetValue(LocalizationKey::LANGUAGE_NAME)) {
        for (int i = 0; i < languageCount_; ++i) {
            const size_t k = static_cast<size_t>(i);
            languageNames_[k] = k < names->translations.size() ? names->translations[k].text : std::string();
        }
    }
}

void Localization::InitLanguageFonts(std::span<const GlyphLanguageFontSet> fontList) {
    // Starts from an empty table, so fonts of an earlier call do not linger. A language that no
    // set names keeps nullopt, which GetLanguageFontData reports as null.
    languageFonts_.assign(static_cast<size_t>(languageCount_), std::nullopt);
    for (const GlyphLanguageFontSet& set : fontList) {
        for (LanguageCode code : set.lang_codes) {
            const int language = static_cast<int>(code);
            if (language < 0 || language >= languageCount_) {
                // Reported instead of failing the start-up; that language reads ENG's fonts.
                engine::Log::Error(
                    "The font set \"{}\" names language {}, which the dictionary ({} languages) "
                    "does not have; it is skipped",
                    set.charsetFilename, language, languageCount_);
                continue;
            }
            std::vector<GlyphLanguageFontData> list;
            list.reserve(set.lang_sets.size());
            // Each language owns its materials: a copy of the set's, so per-language changes stay apart.
            for (const GlyphLanguageFontData& entry : set.lang_sets)
                list.push_back(
                    {entry.font, entry.mat ? std::make_shared<engine::Material>(*entry.mat) : nullptr});
            // When two sets name the same language, the later one wins.
            languageFonts_[static_cast<size_t>(language)] = std::move(list);
        }
    }
}

void Localization::EnsureDictionary() {
    if (!registryDictionary) return;  // no registry: what was loaded by hand stays
    std::shared_ptr<LocalizationDictionary> wanted = registryDictionary();
    std::shared_ptr<LocalizationSettings> settings = registrySettings ? registrySettings() : nullptr;
    // Compares pointers, so repeated lookups cost little and names and fonts are rebuilt only when
    // the registry hands out another dictionary object. A null from the registry unloads the
    // current one.
    if (dictionary_ && dictionary_ == wanted) return;
    LoadDictionary(wanted);
    if (settings)
        InitLanguageFonts(settings->localizationFonts);
    else
        InitLanguageFonts({});
}

void Localization::LanguageCheck(int language) {
    // Has to come first: it may load the dictionary and so set the count that the range test below
    // uses.
    EnsureDictionary();
    if (!dictionary_) throw engine::NullReferenceException("No dictionary is currently loaded");
    if (language < 0 || language >= languageCount_)
        throw engine::IndexOutOfRangeException("Language index out of range");
}

bool Localization::CheckLanguage(int language) {
    EnsureDictionary();
    // With no dictionary the count is 0, so this returns false where LanguageCheck would throw.
    return language >= 0 && language < languageCount_;
}

int Localization::GetLanguageCodeFromName(const std::string& name) {
    EnsureDictionary();
    // Languages without a name are skipped, and if two share a name the lower index is returned.
    for (size_t i = 0; i < languageNames_.size(); ++i)
        if (languageNames_[i] && *languageNames_[i] == name) return static_cast<int>(i);
    return static_cast<int>(LanguageCode::ENG);
}

int Localization::ValidLanguageOrDefault(int language) {
    // Without a dictionary every index fails here and ENG is still returned, so the result alone
    // does not promise that a lookup will succeed.
    if (CheckLanguage(language)) return language;
    engine::Log::Error("Language index {} is not in the dictionary ({} languages); using ENG", language,
                       languageCount_);
    return static_cast<int>(LanguageCode::ENG);
}

LanguageCode Localization::LanguageCodeOf(engine::SystemLanguage language) {
    using engine::SystemLanguage;
    switch (language) {
        case SystemLanguage::English:
            return LanguageCode::ENG;
        case SystemLanguage::Japanese:
            return LanguageCode::JPN;
        case SystemLanguage::French:
            return LanguageCode::FRA;
        case SystemLanguage::Italian:
            return LanguageCode::ITA;
        case SystemLanguage::German:
            return LanguageCode::GER;
        case SystemLanguage::Spanish:
            return LanguageCode::SPA;
        case SystemLanguage::Portuguese:
            return LanguageCode::POR;
        case SystemLanguage::Russian:
            return LanguageCode::RUS;
        case SystemLanguage::Korean:
            return LanguageCode::KOR;
        case SystemLanguage::ChineseSimplified:
            return LanguageCode::HANS;
        case SystemLanguage::ChineseTraditional:
            return LanguageCode::HANT;
        default:
            return LanguageCode::ENG;
    }
}

LanguageCode Localization::GetSystemLanguageCode() {
    return LanguageCodeOf(systemLanguage ? systemLanguage() : engine::GetSystemLanguage());
}

// Reads the fonts as they are now and does not load the dictionary itself. The pointer into the
// table holds only until the fonts are next rebuilt or reset.
const std::vector<GlyphLanguageFontData>* Localization::GetLanguageFontData(int language) {
    // Static, so the pointer handed out for an out-of-range language stays valid after the return.
    static const std::vector<GlyphLanguageFontData> empty;
    if (language < 0 || language >= languageCount_) return &empty;
    const size_t i = static_cast<size_t>(language);
    // The table can be shorter than the language count when a dictionary was loaded by hand and
    // InitLanguageFonts has not run since.
    if (i >= languageFonts_.size() || !languageFonts_[i]) return nullptr;
    return &*languageFonts_[i];
}

bool Localization::GetText(LocalizationKey key, int language, Translation* result) {
    LanguageCheck(language);
    // Cleared before the search, so a caller that gets false finds an empty translation and not
    // its old value.
    if (result) *result = Translation();
    const LocalizationDictionary::Row* row = dictionary_->TryGetValue(key);
    const size_t i = static_cast<size_t>(language);
    // A row may have fewer columns than there are languages; a column past its end counts as
    // missing text, just like an empty one.
    if (!row || i >= row->translations.size() || Translation::IsNullOrEmpty(row->translations[i]))
        return false;
    if (result) *result = row->translations[i];
    return true;
}

Translation Localization::GetText(LocalizationKey key, int language, const Translation& errorValue) {
    Translation found;
    return GetText(key, language, &found) ? found : errorValue;
}

Translation Localization::GetText(LocalizationKey key, int language) {
    return GetText(key, language, Translation(missingText));
}

bool Localization::GetInteger(LocalizationKey key, int language, int* result) {
    int value = 0;
    Translation t;
    // ParseNumber writes only on success, so `value` is still 0 after a failure and *result
    // becomes 0. " +12 " gives 12, while "12.5" fails because ".5" is left over.
    const bool ok = GetText(key, language, &t) && ParseNumber(t.text, value);
    if (result) *result = value;
    return ok;
}

int Localization::GetInteger(LocalizationKey key, int language, int errorValue) {
    int v = 0;
    // Goes by the returned flag and not by the value, so a text of "0" gives 0 and not errorValue.
    return GetInteger(key, language, &v) ? v : errorValue;
}

bool Localization::GetFloat(LocalizationKey key, int language, float* result) {
    float value = 0.0f;
    Translation t;
    // The decimal sign is '.' whatever the locale: "1.5" is read, "1,5" gives false.
    const bool ok = GetText(key, language, &t) && ParseNumber(t.text, value);
    if (result) *result = value;
    return ok;
}

float Localization::GetFloat(LocalizationKey key, int language, float errorValue) {
    float v = 0.0f;
    return GetFloat(key, language, &v) ? v : errorValue;
}

void Localization::Translate(LocalizableBase& text, int language, const Translation& errorValue) {
    LanguageCheck(language);
    text.Translate(GetText(text.key(), language, errorValue));
}

void Localization::Translate(std::span<LocalizableBase* const> texts, int language,
                             const Translation& errorValue) {
    // Checked before the loop, so a bad language throws before any text has changed, and also when
    // the list is empty or holds only nulls.
    LanguageCheck(language);
    for (LocalizableBase* t : texts)
        if (t) t->Translate(GetText(t->key(), language, errorValue));
}

// The three hooks are dropped too, so the registry hooks must be set again before a lookup can
// load a dictionary by itself.
void Localization::Reset() {
    dictionary_.reset();
    languageCount_ = 0;
    languageNames_.clear();
    languageFonts_.clear();
    registryDictionary = nullptr;
    registrySettings = nullptr;
    systemLanguage = nullptr;
}

}  // namespace Tamsel
