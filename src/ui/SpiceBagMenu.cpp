/*
 * Presents a list of spice rewards one by one, then optionally a row of their icons, and closes
 * the menu. Start settles the list and launches MainRoutine, which fills one of two alternating
 * boards per reward, slides it in and sends the fragments flying to its counter. These coroutines
 * share the current reward's state, so SetupSpiceReward must run before a reward is played.
 * Buttons reach them through two flags: m_skip cuts the current step short, and m_skipToEnd keeps
 * m_skip set until the results.
 */
#include "ui/SpiceBagMenu.h"

#include <algorithm>
#include <string>

#include "data/Ability.h"
#include "data/GameSettings.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "foundation/AnimatorExtensions.h"
#include "foundation/LocalizableBase.h"
#include "ui/MenuText.h"
#include "ui/ResultRewardAbilityNode.h"
#include "ui/UILayout.h"

namespace Tamsel {
namespace {

constexpr const char* kWobble = "UI_Wobble_Anim";
constexpr const char* kGlow = "Glow";

void SetActive(engine::Behaviour* component, bool active) {
    if (component) component->gameObject().SetActive(active);
}

void PlayWobble(engine::Animator* animator) {
    // Playing from time 0 restarts a wobble that is still running, so fragments landing in quick
    // succession each give a fresh kick.
    if (animator && animator->gameObject().activeInHierarchy()) animator->Play(kWobble, 0, 0.0f);
}

// Eases in and out between 0 and 1: 0.25 gives 0.0625 * 2.5 = 0.156, 0.5 stays 0.5, and input
// outside the range is clamped first.
float SmoothStep01(float e) {
    e = std::clamp(e, 0.0f, 1.0f);
    return e * e * (3.0f - 2.0f * e);
}

// Stands in while rewardList_ is unset, so rewardList() can return a reference without pointing at
// a temporary.
const std::vector<ShopItem::SpiceBagReward> kNoRewards;

}  // namespace

const std::vector<ShopItem::SpiceBagReward>& SpiceBagMenu::rewardList() const {
    return rewardList_ ? *rewardList_ : kNoRewards;
}

int SpiceBagMenu::sortingOrder() const {
    return canvas ? canvas->sortingOrder : 0;
}

void SpiceBagMenu::SetSortingOrder(int order) {
    // Looks the canvas up itself, so the order can be set before Awake has filled the field.
    if (!canvas) canvas = GetComponent<engine::Canvas>();
    if (canvas) canvas->sortingOrder = order;
}

void SpiceBagMenu::Awake() {
    if (!mainAnimator) mainAnimator = GetComponent<engine::Animator>();
    if (!canvas) canvas = GetComponent<engine::Canvas>();
    m_currentBoard = secondBoard;  // so the first reward lands on the first board
    for (auto& icon : resultsIcons) SetActive(icon.get(), false);
    SetActive(selectIcon.get(), false);
    SetActive(abilityNameText.get(), false);
    SetActive(abilityRankText.get(), false);
    SetActive(abilityDescriptionText.get(), false);
    SwitchSkin(0);
    SwitchHeader(0);
}

void SpiceBagMenu::Start() {
    // A list supplied before Start is kept, even an empty one; the debug bag is opened just when
    // none was set. With neither, the list stays empty and the menu closes below.
    if (!rewardList_) {
        rewardList_.emplace();
        if (DEBUG_defaultSpiceBag) {
            *rewardList_ = DEBUG_defaultSpiceBag->OpenSpiceBag();
            // Capped by the list size so the loop can't index past the end: a setting of 5 with 3
            // rewards marks 3.
            const int bonus = std::min<int>(DEBUG_add_bonus_spice, static_cast<int>(rewardList_->size()));
            for (int i = 0; i < bonus; ++i) (*rewardList_)[static_cast<size_t>(i)].spiceBonus = 1;
        }
    }
    // Nothing to show: every opener waits for this object to go.
    if (rewardList_->empty()) {
        CloseAtOnce();
        return;
    }
    // The boards are activated here, but what shows is decided by the groups' alpha, which starts
    // at 0 for all but the top one.
    if (bonusCanvasGroup) bonusCanvasGroup->alpha = 0.0f;
    if (overallCanvasGroup) overallCanvasGroup->alpha = 0.0f;
    if (topCanvasGroup) topCanvasGroup->alpha = 1.0f;
    if (boardCanvasGroup) boardCanvasGroup->alpha = 0.0f;
    SetActive(bonusBoard.get(), true);
    SetActive(firstBoard.get(), true);
    SetActive(secondBoard.get(), true);
    ShowSkipButtons(false);
    // Reached with at least one reward, which MainRoutine relies on when it calls front().
    StartRoutine(MainRoutine());
}

void SpiceBagMenu::OnDestroy() {
    // Tied to destruction rather than to Close, so the callback also runs when an empty list ended
    // the menu before anything was shown.
    if (onCompleted) onCompleted();
}

void SpiceBagMenu::SwitchSkin(int index) {
    // An index outside the list switches every skin off; SwitchHeader behaves the same way.
    for (size_t i = 0; i < skins.size(); ++i) SetActive(skins[i].get(), static_cast<int>(i) == index);
    if (mainAnimator && mainAnimator->HasParameter("Skin")) mainAnimator->SetInteger("Skin", index);
}

void SpiceBagMenu::SwitchHeader(int index) {
    for (size_t i = 0; i < headers.size(); ++i) SetActive(headers[i].get(), static_cast<int>(i) == index);
}

// Raises the flag that the waits, slides and flights poll each frame, and hides the buttons until
// a later step shows them again.
void SpiceBagMenu::Skip() {
    m_skip = true;
    ShowSkipButtons(false);
}

// With m_skipToEnd set, ResetSkip leaves m_skip alone, so the skip carries over from reward to
// reward until MoveToResults or Close clears it.
void SpiceBagMenu::SkipToResults() {
    m_skip = true;
    m_skipToEnd = true;
}

void SpiceBagMenu::ResetSkip() {
    if (m_skipToEnd) return;
    m_skip = false;
    ShowSkipButtons(true);
}

void SpiceBagMenu::ShowSkipButtons(bool show) {
    SetActive(nextButton.get(), show);
    SetActive(overallButton.get(), show);
}

// Rewards and icons share their index because SetupSpiceReward fills the icons in list order, so
// the index must fit both lists. A reward without a spice has nothing to describe and leaves the
// selection as it was.
void SpiceBagMenu::OnSelectSpiceIcon(int index) {
    if (!selectIcon) return;
    const auto& rewards = rewardList();
    if (index < 0 || index >= static_cast<int>(rewards.size()) ||
        index >= static_cast<int>(resultsIcons.size()))
        return;
    const Ability* spice = rewards[static_cast<size_t>(index)].spice.get();
    engine::Image* icon = resultsIcons[static_cast<size_t>(index)].get();
    if (!spice || !icon) return;
    SetActive(selectIcon.get(), true);
    UILayout::PlaceAt(selectIcon->GetComponent<engine::RectTransform>(), icon->transform().position());
    SetActive(abilityNameText.get(), true);
    SetActive(abilityRankText.get(), true);
    SetActive(abilityDescriptionText.get(), true);
    MenuText::ShowKey(abilityNameText.get(), spice->abilityNameKey);
    if (GameSettings::main)
        MenuText::ShowKey(abilityRankText.get(),
                          GameSettings::main->GetAbilityRarityLocalizationKey(spice->rarity));
    MenuText::ShowKey(abilityDescriptionText.get(), spice->abilityDescriptionKey);
}

// ---------------------------------------------------------------------------------------------
// Set-up

void SpiceBagMenu::FillBoard(ResultRewardAbilityNode& board, const ShopItem::SpiceBagReward& reward,
                             int currentFragments, int usable) {
    const Ability* spice = reward.spice.get();
    if (!spice) return;
    MenuText::ShowKey(board.nameLocalizable.get(), spice->abilityNameKey);
    MenuText::ShowKey(board.descriptionLocalizable.get(), spice->abilityDescriptionKey);
    // Reads m_pendingFragmentsFly rather than a parameter, so SetupSpiceReward has to set that
    // before it fills a board.
    MenuText::ShowNumber(board.gainLocalizable.get(), m_pendingFragmentsFly);
    // A spice without a picture keeps the template's.
    if (board.iconImage && spice->abilityImage) board.iconImage->sprite = spice->abilityImage;
    if (GameSettings::main)
        MenuText::ShowKey(board.rankLocalizable.get(),
                          GameSettings::main->GetAbilityRarityLocalizationKey(spice->rarity));
    MenuText::ShowNumber(board.maxValueLocalizable.get(), spice->requirement);
    MenuText::ShowNumber(board.curValueLocalizable.get(), currentFragments);
    MenuText::ShowNumber(board.usableCountLocalizable.get(), usable);
    if (board.progressSlider)
        board.progressSlider->SetValue(static_cast<float>(currentFragments) /
                                       static_cast<float>(spice->requirement));
}

void SpiceBagMenu::SetupSpiceReward(const ShopItem::SpiceBagReward& reward) {
    if (firstBoard) {
        if (engine::RectTransform* first = firstBoard->rectTrans()) {
            // The first board's width is given to the second board and the results view, heights
            // kept, because MoveToNextView shifts both of its views by this one width and they
            // would otherwise overlap or leave a gap.
            m_boardWidth = first->rect().width;
            for (engine::RectTransform* other :
                 {secondBoard ? secondBoard->rectTrans() : nullptr, resultsView.get()}) {
                if (!other) continue;
                const float height = other->rect().height;
                UILayout::SetSize(other, {m_boardWidth, height});
            }
        }
    }
    // The boards swap roles on each call. Awake starts with the second as current, so reward 0
    // uses the first board, reward 1 the second, reward 2 the first again.
    m_prevBoard = m_currentBoard;
    m_currentBoard = m_prevBoard.get() == firstBoard.get() ? secondBoard : firstBoard;
    // These are the resting positions, needed as they are when m_skipToEnd drops the slide. When a
    // slide does follow, MoveToNextView moves both boards back to its starting layout.
    if (m_prevBoard && m_prevBoard->rectTrans())
        m_prevBoard->rectTrans()->anchoredPosition = {m_boardWidth, 0.0f};
    if (m_currentBoard && m_currentBoard->rectTrans())
        m_currentBoard->rectTrans()->anchoredPosition = {0.0f, 0.0f};

    m_spriteFlyDestinationTrans = {};
    if (ResultRewardAbilityNode* board = m_currentBoard.get()) {
        // Fragments fly to the current-value text, or to the board itself if it has no such text.
        engine::RectTransform* landing = nullptr;
        if (board->curValueLocalizable)
            landing = board->curValueLocalizable->GetComponent<engine::RectTransform>();
        if (!landing) landing = board->rectTrans();
        m_spriteFlyDestinationTrans = landing;
    }
    m_reward = reward;
    // At least 1, because the requirement is used as a divisor just below.
    const int requirement = reward.spice ? std::max(1, reward.spice->requirement) : 1;
    m_pendingFragmentsFly = reward.spiceFragments;
    m_currentFragmentsLeft = 0;
    // Splits the fragments owned before this reward into whole spices and a remainder: 23 with a
    // requirement of 10 gives 3 fragments and 2 spices. countUpFragment goes on from there.
    m_currentFragmentAmount = reward.previousFragments % requirement;
    m_currentSpiceAmount = reward.previousFragments / requirement;

    // The index advances for each reward even when the icons have run out, so surplus rewards
    // simply get no icon in the results row.
    if (m_currentResultIconidx < static_cast<int>(resultsIcons.size())) {
        if (engine::Image* icon = resultsIcons[static_cast<size_t>(m_currentResultIconidx)].get()) {
            if (reward.spice && reward.spice->abilityImage) icon->sprite = reward.spice->abilityImage;
            SetActive(icon, true);
        }
    }
    ++m_currentResultIconidx;

    if (m_currentBoard) FillBoard(*m_currentBoard, reward, m_currentFragmentAmount, m_currentSpiceAmount);
}

void SpiceBagMenu::SetupBag(const ShopItem::SpiceBagReward& first) {
    m_spicesLeft = static_cast<int>(rewardList().size());
    MenuText::ShowNumber(rewardAmountLocalizable.get(), m_spicesLeft);
    // Crystal-level rewards come from no bag: the header stays hidden.
    const auto* bag = dynamic_cast<const ShopItemSpiceBag*>(first.parentBag.get());
    if (!bag) {
        if (topCanvasGroup) topCanvasGroup->alpha = 0.0f;
        return;
    }
    if (bagIcon && bag->displayImage) bagIcon->sprite = bag->displayImage;
    MenuText::ShowKey(localizableBagName.get(), bag->itemNameKey);
    MenuText::ShowNumber(localizableFragmentsAmount.get(), bag->TotalSpiceAmount());
}

// ---------------------------------------------------------------------------------------------
// The presentation

engine::Routine SpiceBagMenu::MainRoutine() {
    // A copy, so the loop's size and elements stay valid across suspensions even if rewardList_
    // changes meanwhile.
    const std::vector<ShopItem::SpiceBagReward> rewards = rewardList();
    SetupBag(rewards.front());
    // The first reward is set up before the fade so that the board appears already filled; the
    // loop therefore starts its own set-up at the second.
    SetupSpiceReward(rewards.front());
    co_await Fade(boardCanvasGroup, true);
    if (mainAnimator) co_await AnimatorExtensions::WaitState(mainAnimator, "idle");

    for (size_t i = 0; i < rewards.size(); ++i) {
        if (i > 0) {
            // Runs even when skipping to the end, since it also puts the reward's icon into the
            // results row.
            SetupSpiceReward(rewards[i]);
            if (!m_skipToEnd) {
                if (!moveBoardRaritySFX.empty() && rewards[i].spice) {
                    const int last = static_cast<int>(moveBoardRaritySFX.size()) - 1;
                    // Rarities beyond the list use its last sound: with 3 sounds, rarity 4 plays
                    // index 2.
                    const int rarity = std::clamp(static_cast<int>(rewards[i].spice->rarity), 0, last);
                    SoundEffects::PlaySound(moveBoardRaritySFX[static_cast<size_t>(rarity)]);
                }
                co_await MoveToNextView(m_prevBoard ? m_prevBoard->rectTrans() : nullptr,
                                        m_currentBoard ? m_currentBoard->rectTrans() : nullptr);
            }
        }
        // Tested again because SkipToResults may have been pressed during the slide above.
        if (!m_skipToEnd) {
            if (rewards[i].spiceBonus > 0) co_await PlayBonus();
            co_await PlaythroughSpice();
        }
    }
    if (showSpiceResults) co_await MoveToResults();
    Close();
}

engine::Routine SpiceBagMenu::MoveToNextView(engine::Ref<engine::RectTransform> previous,
                                             engine::Ref<engine::RectTransform> next) {
    float e = 0.0f;
    while (true) {
        // A skip jumps straight to the end position. The lower bound on boardMoveTime keeps a time
        // of 0 from dividing by zero; the slide then ends in one step.
        e = m_skip ? 1.0f
                   : std::min(1.0f, e + engine::Time::unscaledDeltaTime() / std::max(boardMoveTime, 1e-6f));
        const float s = SmoothStep01(e);
        // Both views move left together, one width apart: at width 800 and s = 0.25 the next one
        // is at 600 and the previous one at -200.
        if (next) next->anchoredPosition = {m_boardWidth * (1.0f - s), 0.0f};
        if (previous) previous->anchoredPosition = {-m_boardWidth * s, 0.0f};
        if (e >= 1.0f) break;
        co_await engine::NextFrame{};
    }
    if (next) next->anchoredPosition = {0.0f, 0.0f};
    // The view that left on the left is parked on the right, where the next slide brings it in
    // from.
    if (previous) previous->anchoredPosition = {m_boardWidth, 0.0f};
    // The tap that cut this slide short is used up here, so it doesn't also skip the reward that
    // follows. A skip to the end stays in force.
    if (!m_skipToEnd) {
        m_skip = false;
        ShowSkipButtons(true);
    }
}

engine::Routine SpiceBagMenu::PlayBonus() {
    if (bonusBoard) FillBoard(*bonusBoard, m_reward, m_currentFragmentAmount, m_currentSpiceAmount);
    co_await Fade(bonusCanvasGroup, true);
    co_await engine::WaitForSecondsRealtime{1.5f};
    // Raised after the board has been shown with the old count, so the player sees the number
    // change. The reward's own board is updated too, because it was filled before the bonus.
    ++m_currentSpiceAmount;
    if (bonusBoard) {
        MenuText::ShowNumber(bonusBoard->usableCountLocalizable.get(), m_currentSpiceAmount);
        if (engine::Animator* glow = bonusBoard->usableCountAnimator.get()) glow->SetTrigger(kGlow);
    }
    if (m_currentBoard)
        MenuText::ShowNumber(m_currentBoard->usableCountLocalizable.get(), m_currentSpiceAmount);
    // Passing false uses up a tap with this wait, so the fragments that follow still play.
    co_await SkippableWait(3.0f, false);
    co_await Fade(bonusCanvasGroup, false);
    co_await SkippableWait(1.0f, false);
}

engine::Image* SpiceBagMenu::TakeFlyingImage() {
    // Images destroyed while in the pool are dropped, and the search goes on until a live one
    // turns up or the pool is empty.
    while (!m_flyingSpritePool.empty()) {
        engine::Ref<engine::Image> pooled = m_flyingSpritePool.back();
        m_flyingSpritePool.pop_back();
        if (!pooled) continue;
        pooled->gameObject().SetActive(true);
        // A finished flight leaves the image under the landing point's parent, so it is brought
        // back under the menu for reuse.
        pooled->transform().SetParent(&transform(), false);
        return pooled.get();
    }
    if (!flyingSpriteTemplate) return nullptr;
    engine::SceneObject* o = engine::Instantiate(*flyingSpriteTemplate, &gameObject());
    return o ? o->GetComponent<engine::Image>() : nullptr;
}

engine::Routine SpiceBagMenu::PlaythroughSpice() {
    spawnInterval_ = flyingSpawnInterval;
    const int count = m_reward.spiceFragments;
    for (int i = 0; i < count; ++i) {
        m_pendingFragmentsFly = std::max(0, m_pendingFragmentsFly - 1);
        if (m_currentBoard)
            MenuText::ShowNumber(m_currentBoard->gainLocalizable.get(), m_pendingFragmentsFly);
        // After a skip the remaining fragments are counted in this same pass, without images or
        // waits, so the totals come out the same as when all of them fly.
        if (m_skip) {
            countUpFragment();
            continue;
        }
        PlayWobble(bagAnimator.get());
        engine::Vector3 spawn =
            flyingSpawnArea ? flyingSpawnArea->transform().position() : transform().position();
        if (engine::RectTransform* area = flyingSpawnArea.get()) {
            // Picks a random point in the area's local space, around the centre of its rect, and
            // converts it to world space, so the area's own position, scale and rotation are
            // respected.
            const engine::Rect r = area->rect();
            const engine::Vector2 c = r.center();
            const float x = engine::Random::Range(-r.width * 0.5f, r.width * 0.5f);
            const float y = engine::Random::Range(-r.height * 0.5f, r.height * 0.5f);
            spawn = area->transform().TransformPoint({c.x + x, c.y + y, 0.0f});
        }
        engine::Image* image = TakeFlyingImage();
        if (!image) {
            // Nothing to fly: the fragment still counts.
            countUpFragment();
        } else {
            if (!flyingSprites.empty())
                image->sprite = flyingSprites[static_cast<size_t>(
                    engine::Random::Range(0, static_cast<int>(flyingSprites.size())))];
            engine::RectTransform* rt = image->GetComponent<engine::RectTransform>();
            engine::Transform* landingParent =
                m_spriteFlyDestinationTrans ? m_spriteFlyDestinationTrans->transform().parent() : nullptr;
            // The image must share the landing point's parent before it is placed:
            // FlyToSpiceCounter reads its start from anchoredPosition, which is relative to the
            // parent.
            image->transform().SetParent(landingParent ? landingParent : &transform(), true);
            UILayout::PlaceAt(rt, spawn);
            const float scale = engine::Random::Range(0.5f, 1.0f);
            image->transform().SetLocalScale({scale, scale, scale});
            StartRoutine(FlyToSpiceCounter(image));
        }
        // Keeps a skip made during the wait, so that the next turns of the loop see it and count
        // the rest at once.
        co_await SkippableWait(spawnInterval_, true);
        // Spawning speeds up slightly, by 1% at i = 0, 10, 20 and so on: after 100 fragments the
        // interval is about 0.904 of the starting one.
        if (i % 10 == 0) spawnInterval_ *= 0.99f;
    }
    --m_spicesLeft;
    MenuText::ShowNumber(rewardAmountLocalizable.get(), m_spicesLeft);
    while (m_currentFragmentsLeft < m_reward.spiceFragments) co_await engine::NextFrame{};
    // The loop above has waited for the fragments still in the air. Without it a late landing
    // would be counted into the next reward, whose set-up resets the counters.
    ResetSkip();
    co_await SkippableWait(5.0f, false);
}

engine::Routine SpiceBagMenu::FlyToSpiceCounter(engine::Ref<engine::Image> image) {
    ++flying_;
    if (!m_skip) SoundEffects::PlaySound(getSpiceFragmentBagSFX);
    engine::RectTransform* rt = image ? image->GetComponent<engine::RectTransform>() : nullptr;
    engine::Ref<engine::RectTransform> fragment(rt);
    const engine::Vector2 start = rt ? rt->anchoredPosition : engine::Vector2();
    const engine::Vector2 end =
        rt && m_spriteFlyDestinationTrans
            ? UILayout::AnchoredPositionOf(*rt, m_spriteFlyDestinationTrans->transform().position())
            : start;
    const engine::Vector2 d = end - start;
    // A unit vector at right angles to the path: for a flight straight up, d = (0, 100), it is (1,
    // 0). The curve, scaled by the random bend, pushes the image sideways along it.
    const engine::Vector2 side = engine::Vector2(d.y, -d.x).normalized();
    const float bend = engine::Random::Range(flyingCurveMinMultiplier, flyingCurveMaxMultiplier);
    const float flight = std::max(flyTime, 1e-6f);
    float t = 0.0f;
    // Also ends when the image has been destroyed in flight, which the reference reports after
    // each suspension.
    while (t < 1.0f && !m_skip && fragment) {
        fragment->anchoredPosition =
            engine::Vector2::Lerp(start, end, t) + side * (flyingCurve.Evaluate(t) * bend);
        t += engine::Time::unscaledDeltaTime() / flight;
        co_await engine::NextFrame{};
    }
    if (!m_skip && m_spriteFlyDestinationTrans)
        PlayWobble(m_spriteFlyDestinationTrans->GetComponent<engine::Animator>());
    if (image) {
        image->gameObject().SetActive(false);
        m_flyingSpritePool.push_back(image);
    }
    --flying_;
    // Reached on every path, whether landed, skipped or without an image, because PlaythroughSpice
    // waits until the count is complete and would otherwise never go on.
    countUpFragment();
}

// Books one fragment. With a requirement of 10 and 9 already there, the slider goes to 10/10, the
// amount wraps to 0, the spice count rises by one and the slider returns to empty.
void SpiceBagMenu::countUpFragment() {
    const int requirement = m_reward.spice ? std::max(1, m_reward.spice->requirement) : 1;
    ResultRewardAbilityNode* board = m_currentBoard.get();
    ++m_currentFragmentsLeft;
    if (board && board->progressSlider)
        board->progressSlider->SetValue(static_cast<float>(m_currentFragmentAmount + 1) /
                                        static_cast<float>(requirement));
    ++m_currentFragmentAmount;
    SoundEffect sound = SoundEffect::ResultAbilityPieceGet;
    if (m_currentFragmentAmount >= requirement) {
        // One subtraction is enough: the amount starts below the requirement and grows by one per
        // call.
        m_currentFragmentAmount -= requirement;
        ++m_currentSpiceAmount;
        if (board) {
            MenuText::ShowNumber(board->usableCountLocalizable.get(), m_currentSpiceAmount);
            if (engine::Animator* glow = board->usableCountAnimator.get()) glow->SetTrigger(kGlow);
            if (board->progressSlider) board->progressSlider->SetValue(0.0f);
            PlayWobble(board->iconAnimator.get());
        }
        sound = getSpiceSFX;
    }
    SoundEffects::PlaySound(sound);
    if (board) MenuText::ShowNumber(board->curValueLocalizable.get(), m_currentFragmentAmount);
}

// Waits in unscaled time, so a paused game doesn't hold it up, and returns early on a skip.
// keepSkip decides whether that skip outlives the wait; a wait that ran its full time resets the
// skip state either way.
engine::Routine SpiceBagMenu::SkippableWait(float time, bool keepSkip) {
    ShowSkipButtons(true);
    float t = 0.0f;
    while (!m_skip && t < time) {
        co_await engine::NextFrame{};
        t += engine::Time::unscaledDeltaTime();
    }
    if (!(m_skip && keepSkip)) ResetSkip();
}

engine::Routine SpiceBagMenu::MoveToResults() {
    if (skipBtn) skipBtn->SetActive(false);
    // Both flags are cleared so that the slide to the results plays even after SkipToResults, and
    // so that closing needs a new tap.
    m_skipToEnd = false;
    m_skip = false;
    SoundEffects::PlaySound(endBoardSFX);
    // The results layer (the details and the tap to close) comes in with the row.
    StartRoutine(Fade(overallCanvasGroup, true));
    // The results view takes the part of the next board. A plain skip during the slide finishes it
    // and is then cleared, so it doesn't close the results as well.
    co_await MoveToNextView(m_currentBoard ? m_currentBoard->rectTrans() : nullptr, resultsView);
    while (!m_skip) co_await engine::NextFrame{};
    m_skip = false;
}

engine::Routine SpiceBagMenu::Fade(engine::Ref<engine::CanvasGroup> group, bool in) {
    if (!group) co_return;
    // Input is accepted from the start of a fade-in, but given up at the very end of a fade-out.
    if (in) group->interactable = group->blocksRaycasts = true;
    float a = in ? 0.0f : 1.0f;
    group->alpha = a;
    while (in ? a < 1.0f : a > 0.0f) {
        co_await engine::NextFrame{};
        // The group may have been destroyed during the frame just waited for.
        if (!group) co_return;
        // A fadeTime of 0 or less completes the fade in one step.
        const float step = fadeTime > 0.0f ? engine::Time::unscaledDeltaTime() / fadeTime : 1.0f;
        a = in ? std::min(1.0f, a + step) : std::max(0.0f, a - step);
        group->alpha = a;
    }
    if (!in) group->interactable = group->blocksRaycasts = false;
}

void SpiceBagMenu::Close() {
    if (overallCanvasGroup) overallCanvasGroup->interactable = overallCanvasGroup->blocksRaycasts = false;
    // Has to come before ResetSkip, which does nothing while this flag is set.
    m_skipToEnd = false;
    ResetSkip();
    if (skipBtn) skipBtn->SetActive(true);
    // The closing state's end destroys the menu; without a state machine it goes now.
    if (mainAnimator)
        mainAnimator->SetTrigger("Close");
    else
        CloseAtOnce();
}

void SpiceBagMenu::CloseAtOnce() {
    engine::Object::Destroy(&gameObject());
}

// The canvas is not registered, since Awake and SetSortingOrder find it on the menu's own object.
ENGINE_REGISTER(SpiceBagMenu, engine::Behaviour) {
    type.Field("DEBUG_defaultSpiceBag", &SpiceBagMenu::DEBUG_defaultSpiceBag);
    type.Field("DEBUG_add_bonus_spice", &SpiceBagMenu::DEBUG_add_bonus_spice);
    type.Field("bonusCanvasGroup", &SpiceBagMenu::bonusCanvasGroup);
    type.Field("overallCanvasGroup", &SpiceBagMenu::overallCanvasGroup);
    type.Field("topCanvasGroup", &SpiceBagMenu::topCanvasGroup);
    type.Field("boardCanvasGroup", &SpiceBagMenu::boardCanvasGroup);
    type.Field("fadeTime", &SpiceBagMenu::fadeTime);
    type.Field("showSpiceResults", &SpiceBagMenu::showSpiceResults);
    type.Field("skins", &SpiceBagMenu::skins);
    type.Field("headers", &SpiceBagMenu::headers);
    type.Field("flyingSprites", &SpiceBagMenu::flyingSprites);
    type.Field("flyingSpawnArea", &SpiceBagMenu::flyingSpawnArea);
    type.Field("flyingSpriteTemplate", &SpiceBagMenu::flyingSpriteTemplate);
    type.Field("flyingSpawnInterval", &SpiceBagMenu::flyingSpawnInterval);
    type.Field("flyingCurve", &SpiceBagMenu::flyingCurve);
    type.Field("flyingCurveMinMultiplier", &SpiceBagMenu::flyingCurveMinMultiplier);
    type.Field("flyingCurveMaxMultiplier", &SpiceBagMenu::flyingCurveMaxMultiplier);
    type.Field("flyTime", &SpiceBagMenu::flyTime);
    type.Field("localizableBagName", &SpiceBagMenu::localizableBagName);
    type.Field("localizableFragmentsAmount", &SpiceBagMenu::localizableFragmentsAmount);
    type.Field("bagIcon", &SpiceBagMenu::bagIcon);
    type.Field("bagAnimator", &SpiceBagMenu::bagAnimator);
    type.Field("rewardAmountLocalizable", &SpiceBagMenu::rewardAmountLocalizable);
    type.Field("boardMoveTime", &SpiceBagMenu::boardMoveTime);
    type.Field("bonusBoard", &SpiceBagMenu::bonusBoard);
    type.Field("firstBoard", &SpiceBagMenu::firstBoard);
    type.Field("secondBoard", &SpiceBagMenu::secondBoard);
    type.Field("resultsView", &SpiceBagMenu::resultsView);
    type.Field("resultsIcons", &SpiceBagMenu::resultsIcons);
    type.Field("selectIcon", &SpiceBagMenu::selectIcon);
    type.Field("abilityNameText", &SpiceBagMenu::abilityNameText);
    type.Field("abilityRankText", &SpiceBagMenu::abilityRankText);
    type.Field("abilityDescriptionText", &SpiceBagMenu::abilityDescriptionText);
    type.Field("skipBtn", &SpiceBagMenu::skipBtn);
    type.Field("nextButton", &SpiceBagMenu::nextButton);
    type.Field("overallButton", &SpiceBagMenu::overallButton);
    type.Field("barSpeed", &SpiceBagMenu::barSpeed);
    type.Field("getSpiceSFX", &SpiceBagMenu::getSpiceSFX);
    type.Field("getSpiceFragmentBagSFX", &SpiceBagMenu::getSpiceFragmentBagSFX);
    type.Field("getSpiceFragmentSFX", &SpiceBagMenu::getSpiceFragmentSFX);
    type.Field("getSpiceFragmentBarSFX", &SpiceBagMenu::getSpiceFragmentBarSFX);
    type.Field("moveBoardRaritySFX", &SpiceBagMenu::moveBoardRaritySFX);
    type.Field("endBoardSFX", &SpiceBagMenu::endBoardSFX);
    type.Field("mainAnimator", &SpiceBagMenu::mainAnimator);
    type.Method("Skip", &SpiceBagMenu::Skip);
    type.Method("SkipToResults", &SpiceBagMenu::SkipToResults);
    type.Method("OnSelectSpiceIcon", &SpiceBagMenu::OnSelectSpiceIcon);
    type.Method("SwitchSkin", &SpiceBagMenu::SwitchSkin);
    type.Method("SwitchHeader", &SpiceBagMenu::SwitchHeader);
}

}  // namespace Tamsel
