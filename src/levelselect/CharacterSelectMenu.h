#pragma once
// The character menu, hosted by the HUD: the characters gained so far on a strip of cards that
// follows a horizontal drag and settles on the nearest card (a quick flick moves one card),
// each with a toggle that chooses and stores its character. While it lives the camera feed
// keeps running under the pause; the feed's pause counter is given back exactly once, when the
// menu closes or, should it be destroyed without closing, then.

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "ui/NavigatedMenuBehaviour.h"

namespace engine {
class Animator;
}  // namespace engine

namespace Tamsel {

class Character;
class CharacterSelectOption;

class CharacterSelectMenu : public NavigatedMenuBehaviour {
public:
    static constexpr const char* IdleState = "idle";
    // A release within this many seconds is a flick.
    static constexpr float FlickDuration = 0.2f;
    // A flick moves on once it travelled this share of the longer screen side.
    static constexpr float FlickDistance = 0.05f;

    engine::Ref<CharacterSelectOption> characterSelect;
    engine::Ref<engine::Animator> animator;
    std::vector<std::shared_ptr<Character>> unlockedCharacters;
    std::vector<engine::Ref<CharacterSelectOption>> characterOptions;
    float dragOffset = 0.0f;
    int dragTarget = 0;
    float pressDuration = 0.0f;
    float downPos = 0.0f;
    bool ignoreToggleInput = false;

    void Close() override;
    void SetAroundStatus(bool a_open) override;
    bool isFading() const override;
    void OnApplyCharacter(int index);
    void OnPressClose() { Close(); }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BuildCards();
    void ReleaseFeed();

    bool holdsFeed_ = false;
    bool syncToggleAnimators_ = false;
    bool built_ = false;
};

}  // namespace Tamsel
