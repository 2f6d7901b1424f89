#pragma once
// The credits window: the credits text file, written as one quoted table cell, shown through
// a localized text whose "$1" takes it.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class TextAsset;
}  // namespace engine

namespace Tamsel {

class LocalizableBase;

class ShowCredits : public engine::Behaviour {
public:
    static constexpr const char* CloseTrigger = "Close";

    engine::Ref<engine::Animator> animator;
    engine::Ref<LocalizableBase> creditsLocalizable;
    std::shared_ptr<engine::TextAsset> creditsText;

    void ApplyText(int a_language);
    // Plays the closing animation (whose end destroys the window), or ends it at once.
    void Close();

    // The cell's text: the outer quotes gone, doubled quotes single. A line break is "\n" or
    // "\r\n".
    static std::string Unquote(const std::string& cell);

    void Start() override;
};

}  // namespace Tamsel
