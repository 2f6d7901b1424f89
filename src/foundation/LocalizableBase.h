#pragma once
// Puts a translated text into a text component and re-applies it whenever enabled. A
// component without a key (key 0) treats the text it was authored with as a template:
// "$1", "$2"... are replaced and the append keys' texts added on every apply.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "foundation/LocalizationDictionary.h"
#include "foundation/LocalizationKey.h"

namespace Tamsel {

class LocalizableBase : public engine::Behaviour {
public:
    LocalizationKey localizationKey = LocalizationKey::None;
    bool hiddenIfError = false;
    bool previewInEditor = true;  // editor only
    std::optional<std::vector<std::string>> lastReplaceTexts;
    int currentLanguage = 0;
    std::optional<std::vector<LocalizationKey>> appendKeys;

    // Writing the key does not re-apply.
    LocalizationKey key() const { return localizationKey; }
    void SetKey(LocalizationKey k) { localizationKey = k; }

    // The component that shows the text (a UI graphic).
    virtual engine::Behaviour* maskableGraphic() = 0;

    void Apply(int language, const std::vector<std::string>& replaceTexts);
    void ApplyWithLastReplaceTexts(int language);
    // Shows the translation's text, or nothing for an empty one.
    void Translate(const Translation& t);
    void SetAppendKeys(std::vector<LocalizationKey> keys) { appendKeys = std::move(keys); }
    void ClearAppendKeys() { appendKeys.reset(); }

    void OnEnable() override;

    // Every "$n" (n = 1 .. count) replaced by replaceTexts[n - 1] in one pass: the longest
    // number that names a replace text wins ("$10" before "$1"), and inserted texts are
    // never scanned again.
    static std::string ReplacePlaces(const std::string& text, const std::vector<std::string>& replaceTexts);

    // The running game mode's language; none while no game mode exists. The game mode
    // sets this up; until then an enabled text applies nothing and waits.
    static inline std::function<std::optional<int>()> gameLanguage;

protected:
    virtual std::string GetShownText() = 0;
    virtual void SetShownText(const std::string& text) = 0;
    // Shows a text; subclasses may pick fonts for the language first.
    virtual void ShowText(const std::string& text) { SetShownText(text); }

private:
    // The authored template of a key-0 component, and what this component last showed, so
    // a text changed by someone else becomes the new template.
    std::optional<std::string> template_;
    std::optional<std::string> lastShown_;
};

}  // namespace Tamsel
