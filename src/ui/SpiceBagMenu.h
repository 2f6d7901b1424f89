#pragma once
// The opening of a spice bag, replayed: one board per spice that got fragments, fragments
// flying one by one from the bag into the board's counter, the bar turning into a usable
// spice at the spice's requirement, a bonus board for a spice gained for the first time, and
// at the end a row of the spices received. The rewards were drawn and granted before; this
// only shows them. Unscaled time throughout, so it runs while the game is paused.
//
// Openers instantiate the template, set the reward list at once (and a skin, header,
// showSpiceResults or sortingOrder), then wait for the menu's object to go. An empty list
// closes the menu at once; a list never set opens the debug bag (and closes when there is
// none).

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/ShopItem.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "presentation/SoundEffects.h"

namespace engine {
class Animator;
class Button;
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
class SceneObject;
class Sprite;
class Template;
}  // namespace engine

namespace Tamsel {

class LocalizableBase;
class ResultRewardAbilityNode;
class ShopItemSpiceBag;

class SpiceBagMenu : public engine::Behaviour {
public:
    using OnCompleted = std::function<void()>;

    std::shared_ptr<ShopItemSpiceBag> DEBUG_defaultSpiceBag;
    int DEBUG_add_bonus_spice = 0;

    engine::Ref<engine::CanvasGroup> bonusCanvasGroup;    // the bonus board layer
    engine::Ref<engine::CanvasGroup> overallCanvasGroup;  // the results layer
    engine::Ref<engine::CanvasGroup> topCanvasGroup;      // the header layer
    engine::Ref<engine::CanvasGroup> boardCanvasGroup;    // the board layer
    float fadeTime = 1.0f;
    bool showSpiceResults = true;
    std::vector<engine::Ref<engine::RectTransform>> skins;
    std::vector<engine::Ref<engine::RectTransform>> headers;

    std::vector<std::shared_ptr<engine::Sprite>> flyingSprites;
    engine::Ref<engine::RectTransform> flyingSpawnArea;
    std::shared_ptr<engine::Template> flyingSpriteTemplate;
    float flyingSpawnInterval = 0.1f;
    engine::AnimationCurve flyingCurve;
    float flyingCurveMinMultiplier = -50.0f;
    float flyingCurveMaxMultiplier = 50.0f;
    float flyTime = 1.0f;
    std::vector<engine::Ref<engine::Image>> m_flyingSpritePool;

    engine::Ref<LocalizableBase> localizableBagName;
    engine::Ref<LocalizableBase> localizableFragmentsAmount;
    engine::Ref<engine::Image> bagIcon;
    engine::Ref<engine::Animator> bagAnimator;
    engine::Ref<LocalizableBase> rewardAmountLocalizable;

    engine::Ref<ResultRewardAbilityNode> m_currentBoard;
    engine::Ref<ResultRewardAbilityNode> m_prevBoard;
    float boardMoveTime = 0.5f;
    engine::Ref<ResultRewardAbilityNode> bonusBoard;
    engine::Ref<ResultRewardAbilityNode> firstBoard;
    engine::Ref<ResultRewardAbilityNode> secondBoard;

    engine::Ref<engine::RectTransform> resultsView;
    std::vector<engine::Ref<engine::Image>> resultsIcons;
    engine::Ref<engine::Image> selectIcon;
    engine::Ref<LocalizableBase> abilityNameText;
    engine::Ref<LocalizableBase> abilityRankText;
    engine::Ref<LocalizableBase> abilityDescriptionText;

    engine::Ref<engine::SceneObject> skipBtn;  // skip to the results
    engine::Ref<engine::Button> nextButton;    // skip the current wait
    engine::Ref<engine::Button> overallButton;

    int barSpeed = 10;  // kept for the template; nothing reads it
    int m_spicesLeft = 0;
    int m_pendingFragmentsFly = 0;
    int m_currentFragmentsLeft = 0;
    int m_currentFragmentAmount = 0;
    int m_currentSpiceAmount = 0;
    int m_currentResultIconidx = 0;
    engine::Ref<engine::RectTransform> m_spriteFlyDestinationTrans;
    ShopItem::SpiceBagReward m_reward;
    bool m_skip = false;
    bool m_skipToEnd = false;

    SoundEffect getSpiceSFX = SoundEffect::ResultAbilityGet;
    SoundEffect getSpiceFragmentBagSFX = SoundEffect::ResultItem;
    SoundEffect getSpiceFragmentSFX = SoundEffect::ResultAbilityPieceGet;     // not played
    SoundEffect getSpiceFragmentBarSFX = SoundEffect::ResultAbilityPieceGet;  // not played
    std::vector<SoundEffect> moveBoardRaritySFX;
    SoundEffect endBoardSFX = SoundEffect::ResultStart;

    engine::Ref<engine::Animator> mainAnimator;
    float m_boardWidth = 0.0f;
    engine::Ref<engine::Canvas> canvas;

    OnCompleted onCompleted;

    const std::vector<ShopItem::SpiceBagReward>& rewardList() const;
    void SetRewardList(std::vector<ShopItem::SpiceBagReward> rewards) { rewardList_ = std::move(rewards); }
    int sortingOrder() const;
    void SetSortingOrder(int order);

    void SwitchSkin(int index);
    void SwitchHeader(int index);
    void Skip();
    void SkipToResults();
    void OnSelectSpiceIcon(int index);
    void ResetSkip();
    bool IsSkippingToEnd() const { return m_skipToEnd; }

    // The wait that follows the fragment being launched now.
    float currentSpawnInterval() const { return spawnInterval_; }
    // Fragments in flight.
    int flyingCount() const { return flying_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine MainRoutine();
    void SetupSpiceReward(const ShopItem::SpiceBagReward& reward);
    void SetupBag(const ShopItem::SpiceBagReward& first);
    void FillBoard(ResultRewardAbilityNode& board, const ShopItem::SpiceBagReward& reward,
                   int currentFragments, int usable);
    engine::Routine MoveToNextView(engine::Ref<engine::RectTransform> previous,
                                   engine::Ref<engine::RectTransform> next);
    engine::Routine PlayBonus();
    engine::Routine PlaythroughSpice();
    engine::Routine FlyToSpiceCounter(engine::Ref<engine::Image> image);
    engine::Routine SkippableWait(float time, bool keepSkip);
    engine::Routine MoveToResults();
    engine::Routine Fade(engine::Ref<engine::CanvasGroup> group, bool in);
    engine::Image* TakeFlyingImage();
    void countUpFragment();
    void ShowSkipButtons(bool show);
    void Close();
    void CloseAtOnce();

    std::optional<std::vector<ShopItem::SpiceBagReward>> rewardList_;
    float spawnInterval_ = 0.0f;
    int flying_ = 0;
};

}  // namespace Tamsel
