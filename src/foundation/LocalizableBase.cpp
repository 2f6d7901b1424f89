/*
 * Turns a key or an authored template into the shown text. Apply picks the source text, fills its
 * "$n" places, adds the append keys' texts and passes the result to ShowText, while OnEnable
 * repeats this with the last replace texts. What was shown is read back after each change, and
 * that copy later tells the component's own output from a text set by someone else.
 */
#include "foundation/LocalizableBase.h"

#include "engine/reflect/Registry.h"
#include "foundation/Localization.h"

namespace Tamsel {

ENGINE_REGISTER(LocalizableBase, engine::Behaviour) {
    type.Field("localizationKey", &LocalizableBase::localizationKey);
    type.Field("hiddenIfError", &LocalizableBase::hiddenIfError);
    type.Field("previewInEditor", &LocalizableBase::previewInEditor);
    type.Field("lastReplaceTexts", &LocalizableBase::lastReplaceTexts);
    type.Field("currentLanguage", &LocalizableBase::currentLanguage).Attribute(LanguageAttribute);
    type.Field("appendKeys", &LocalizableBase::appendKeys);
}

std::string LocalizableBase::ReplacePlaces(const std::string& text,
                                           const std::vector<std::string>& replaceTexts) {
    if (replaceTexts.empty()) return text;
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '$') {
            out += text[i++];
            continue;
        }
        size_t digitsEnd = i + 1;
        while (digitsEnd < text.size() && text[digitsEnd] >= '0' && text[digitsEnd] <= '9') ++digitsEnd;
        // The longest leading run of digits that names a replace text.
        bool replaced = false;
        // With three replace texts, "$12" fails as 12 and then matches as 1, so the first text is
        // inserted and the "2" stays behind it.
        for (size_t end = digitsEnd; end > i + 1; --end) {
            if (text[i + 1] == '0') break;  // "$0..." names none
            // Nine digits fit even a 32-bit long, so std::stol cannot throw for a long run of
            // digits.
            if (end - (i + 1) > 9) continue;
            const long n = std::stol(text.substr(i + 1, end - (i + 1)));
            if (n >= 1 && static_cast<size_t>(n) <= replaceTexts.size()) {
                out += replaceTexts[static_cast<size_t>(n - 1)];
                i = end;
                replaced = true;
                break;
            }
        }
        // Only the '$' is copied here; the digits after it follow as plain characters in the next
        // rounds.
        if (!replaced) out += text[i++];
    }
    return out;
}

void LocalizableBase::Apply(int language, const std::vector<std::string>& replaceTexts) {
    std::string text;
    if (localizationKey != LocalizationKey::None) {
        currentLanguage = language;
        const Translation errorText(hiddenIfError ? "" : Localization::missingText);
        text = Localization::GetText(localizationKey, language, errorText).text;
    } else {
        const std::string shown = GetShownText();
        // After the first apply the component shows filled-in text. Taking that as the template
        // again would lose the "$n" places, so the old template is kept while the shown text is
        // still our own.
        if (!template_ || !lastShown_ || shown != *lastShown_) template_ = shown;
        text = *template_;
    }
    text = ReplacePlaces(text, replaceTexts);
    lastReplaceTexts = replaceTexts;
    // Added after the replacement, so a "$1" inside an appended text stays as it is.
    if (appendKeys)
        for (LocalizationKey k : *appendKeys) text += Localization::GetText(k, language).text;
    ShowText(text);
    // Read back instead of copied from `text`, so a subclass that alters the text on its way in
    // does not look like an outside change next time.
    lastShown_ = GetShownText();
}

void LocalizableBase::ApplyWithLastReplaceTexts(int language) {
    Apply(language, lastReplaceTexts ? *lastReplaceTexts : std::vector<std::string>());
}

void LocalizableBase::Translate(const Translation& t) {
    ShowText(Translation::IsNullOrEmpty(t) ? std::string() : t.text);
    // A text set from outside the template path: a later key-0 apply starts from it.
    template_.reset();
    lastShown_ = GetShownText();
}

void LocalizableBase::OnEnable() {
    std::optional<int> language = gameLanguage ? gameLanguage() : std::nullopt;
    if (!language) return;
    ApplyWithLastReplaceTexts(*language);
}

}  // namespace Tamsel
