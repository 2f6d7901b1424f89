#pragma once
// What the saved records call in systems that sit beside or above them: the registry's stage
// lists, the active exhibition preset, localization and the analytics sinks. Those systems
// fill these in when they start; an empty link means "not there", and each user says what it
// does then.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/ProgressKey.h"

namespace Tamsel {

class Ability;
class ExhibitionSettings;
class StageProfile;

// The four texts of the analytics consent popup, in one language.
struct ConsentTexts {
    std::string title;
    std::string text;
    std::string accept;
    std::string decline;
};

struct SaveLinks {
    // The asset list's tutorial and level stage profiles, in registry order.
    std::function<std::vector<std::shared_ptr<StageProfile>>()> tutorialStageProfiles;
    std::function<std::vector<std::shared_ptr<StageProfile>>()> levelStageProfiles;
    // The active exhibition preset; null hides nothing.
    std::function<const ExhibitionSettings*()> exhibitionSettings;

    // Localization: the device's language as a language code, a language name's code, the
    // number of languages of the dictionary, and the consent popup's texts in a language.
    std::function<int()> systemLanguageCode;
    std::function<int(const std::string&)> languageCodeFromName;
    std::function<int()> languageCount;
    std::function<ConsentTexts(int language)> consentTexts;

    // Analytics: both sinks (the game's and the engine's) behind one call each.
    std::function<void(ProgressKey)> onTutorialFlag;
    std::function<void(const Ability&)> onSpiceGet;
    std::function<void(const Ability&)> onSpiceUse;
    std::function<void(const Ability&, int fragments)> onFragmentAlter;

    static SaveLinks& main();
};

// A stored index used to reach a list: the index when it is inside, otherwise the first entry
// (0) with a warning naming `what`; -1 for an empty list.
int CheckStoredIndex(int index, size_t count, std::string_view what);

}  // namespace Tamsel
