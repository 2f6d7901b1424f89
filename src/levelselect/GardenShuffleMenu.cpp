/*
 * Lays out the finished gardens as centred rows, then runs the reward reel as a ring of reused
 * entries. SetRewards clones the entries into nodeList; SlotRoutine drives them down through
 * MoveNodes, and RotateNodes lifts those that leave the mask back to the top. List order stays
 * fixed: from nodeIndexTop, rising indexes, wrapping at the end, run downwards to nodeIndexBottom.
 * Awake has to come first, as it reads the pointer position and the image spacing. The result is
 * kept for gotGarden and gotSpiceBagRewards.
 */
#include "levelselect/GardenShuffleMenu.h"

#include <algorithm>
#include <cmath>

#include "data/AssetList.h"
#include "data/LevelState.h"
#include "data/RewardTiers.h"
#include "data/SaveState.h"
#include "data/StageProfile.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/AnimatorExtensions.h"
#include "foundation/CLog.h"
#include "levelselect/GardenShuffleRewardNode.h"
#include "presentation/SoundEffects.h"

namespace Tamsel {
namespace {

engine::RectTransform* RectOf(engine::Behaviour* b) {
    return b ? b->GetComponent<engine::RectTransform>() : nullptr;
}

void SetActive(engine::Behaviour* b, bool active) {
    if (b) b->gameObject().SetActive(active);
}

}  // namespace

bool GardenShuffleMenu::isFullClear() const {
    // The animator's parameter wins when it exists; the field stands in for a missing animator or
    // parameter. SetFullClear writes both, so the two agree after it.
    if (animator && animator->HasParameter(FullclearParameter)) return animator->GetBool(FullclearParameter);
    return fullClear_;
}

void GardenShuffleMenu::SetFullClear(bool fullClear) {
    fullClear_ = fullClear;
    if (animator && animator->HasParameter(FullclearParameter))
        animator->SetBool(FullclearParameter, fullClear);
}

int GardenShuffleMenu::sortingOrder() const {
    return canvas ? canvas->sortingOrder : 0;
}

void GardenShuffleMenu::SetSortingOrder(int order) {
    if (!canvas) canvas = GetComponent<engine::Canvas>();
    if (canvas) canvas->sortingOrder = order;
}

void GardenShuffleMenu::Awake() {
    if (!canvas) canvas = GetComponent<engine::Canvas>();
    if (clearedGardenImages.size() >= 2 && clearedGardenImages[0] && clearedGardenImages[1]) {
        const engine::RectTransform* a = RectOf(clearedGardenImages[0].get());
        const engine::RectTransform* b = RectOf(clearedGardenImages[1].get());
        // Spacing is read from the first two images before SetClearedGardens moves them, so these
        // must be neighbours in one row.
        if (a && b) gardenImageDistanceX = b->anchoredPosition.x - a->anchoredPosition.x;
    }
    if (engine::Mask* mask = rewardNodeParentMask.get()) {
        for (GardenShuffleRewardNode* n : mask->GetComponentsInChildren<GardenShuffleRewardNode>(true))
            if (n != rewardNodeTemplate.get()) n->gameObject().SetActive(false);
    }
    if (const engine::RectTransform* t = RectOf(rewardNodeTemplate.get())) basePosition = t->anchoredPosition;
    SetActive(rewardNodeTemplate.get(), false);
    SetNextButtonEnabled(false);
}

// ---------------------------------------------------------------------------------------------
// The grid and the reel's entries

void GardenShuffleMenu::SetClearedGardens(const std::vector<LevelState>& states) {
    clearedGardenCount = static_cast<int>(states.size());
    const int columns = std::max(1, gardenColumns);
    const int images = static_cast<int>(clearedGardenImages.size());
    const int rows = (images + columns - 1) / columns;
    const float spacing = gardenImageDistanceX;
    const AssetList* registry = AssetList::main.get();
    size_t next = 0;
    for (int r = 0; r < rows; ++r) {
        const int left = static_cast<int>(states.size() - next);
        // How many gardens this row holds: 7 in 5 columns give 5, 2, then 0. next grows by this
        // count, so it never passes the end of states and the subtraction above cannot wrap.
        const int c = std::clamp(left, 0, columns);
        for (int k = 0; k < columns; ++k) {
            const int index = r * columns + k;
            if (index >= images) break;
            engine::Image* image = clearedGardenImages[static_cast<size_t>(index)].get();
            if (!image) continue;
            if (k >= c) {
                image->gameObject().SetActive(false);
                continue;
            }
            const LevelState& state = states[next + static_cast<size_t>(k)];
            std::shared_ptr<StageProfile> stage =
                registry ? registry->FindStageProfileByID(state.levelID) : nullptr;
            image->gameObject().SetActive(true);
            if (stage) image->sprite = stage->uiSprite;
            // Centres the row on x 0: two images spaced 100 apart go to -50 and 50.
            if (engine::RectTransform* rt = RectOf(image))
                rt->anchoredPosition.x =
                    static_cast<float>(k) * spacing - spacing * static_cast<float>(c - 1) * 0.5f;
            engine::Color tint = engine::Color::white();
            if (stage && stage->variations && state.variation >= 0 &&
                state.variation < static_cast<int>(stage->variations->size()))
                tint = (*stage->variations)[static_cast<size_t>(state.variation)].color;
            tint.a = 1.0f;
            image->color = tint;
        }
        next += static_cast<size_t>(c);
    }
}

void GardenShuffleMenu::SetRewards(const std::vector<ShuffleReward>& rewards) {
    GardenShuffleRewardNode* model = rewardNodeTemplate.get();
    engine::Mask* mask = rewardNodeParentMask.get();
    if (!model || !mask) {
        CLog::LogWarning("Garden shuffle: no reel entry template or mask; the reel stays empty");
        return;
    }
    float offset = 0.0f;
    for (const ShuffleReward& reward : rewards) {
        engine::SceneObject* copy = engine::Instantiate(&model->gameObject(), &mask->gameObject());
        auto* node = copy ? copy->GetComponent<GardenShuffleRewardNode>() : nullptr;
        if (!node) continue;
        // Entries are stacked downwards from the pointer: with height 100 and the pointer at y 0
        // they start at 0, -100, -200 and so on. RotateNodes below then moves the ones under the
        // mask's edge to the top.
        if (engine::RectTransform* rt = node->rectTransform())
            rt->anchoredPosition = {basePosition.x, basePosition.y - offset};
        offset += node->height();
        node->SetReward(reward);
        copy->SetActive(true);
        nodeList.push_back(node);
    }
    nodeIndexTop = 0;
    nodeIndexBottom = std::max(0, static_cast<int>(nodeList.size()) - 1);
    RotateNodes();
}

GardenShuffleRewardNode* GardenShuffleMenu::Node(int index) const {
    // An index outside the list gives null, which NodeY reads as 0 and SetNodeY ignores.
    if (index < 0 || index >= static_cast<int>(nodeList.size())) return nullptr;
    return nodeList[static_cast<size_t>(index)].get();
}

float GardenShuffleMenu::NodeY(int index) const {
    GardenShuffleRewardNode* n = Node(index);
    const engine::RectTransform* rt = n ? n->rectTransform() : nullptr;
    return rt ? rt->anchoredPosition.y : 0.0f;
}

void GardenShuffleMenu::SetNodeY(int index, float y) {
    GardenShuffleRewardNode* n = Node(index);
    if (engine::RectTransform* rt = n ? n->rectTransform() : nullptr) rt->anchoredPosition.y = y;
}

float GardenShuffleMenu::EntryHeight() const {
    return rewardNodeTemplate ? rewardNodeTemplate->height() : 0.0f;
}

void GardenShuffleMenu::RotateNodes() {
    const int count = static_cast<int>(nodeList.size());
    const engine::RectTransform* maskRect = RectOf(rewardNodeParentMask.get());
    const engine::RectTransform* model = RectOf(rewardNodeTemplate.get());
    if (count == 0 || !maskRect || !model) return;
    // The mask's lower edge, in the entries' anchored terms.
    const engine::Rect r = maskRect->rect();
    // The height of the point an entry's anchored position is measured from: its anchors blended
    // by its pivot. For a mask from -150 to 150 with both anchors at 0.5 this is 0, so the lower
    // edge is at -150.
    const float anchorY =
        r.y + r.height * (model->anchorMin.y + (model->anchorMax.y - model->anchorMin.y) * model->pivot.y);
    const float lowerEdge = r.y - anchorY;
    // Each turn lifts the bottom entry onto the top one until the bottom is back inside. With
    // entries of height 100 at 0, -100, -200 and -300 and the edge at -150, entry 3 goes to 100
    // and entry 2 to 200; entry 1 at -100 stays, leaving top 2 and bottom 1. The count bounds the
    // loop, so it ends even when no entry can be brought above the edge.
    for (int i = 0; i < count; ++i) {
        if (NodeY(nodeIndexBottom) >= lowerEdge) break;
        GardenShuffleRewardNode* top = Node(nodeIndexTop);
        SetNodeY(nodeIndexBottom, NodeY(nodeIndexTop) + (top ? top->height() : 0.0f));
        nodeIndexTop = nodeIndexBottom;
        nodeIndexBottom = (nodeIndexBottom - 1 + count) % count;
    }
}

void GardenShuffleMenu::MoveNodes(float d) {
    for (int i = 0; i < static_cast<int>(nodeList.size()); ++i) SetNodeY(i, NodeY(i) - d);
    const float h = EntryHeight();
    // At most one sound per call, however many entry heights went by; the loop keeps the
    // remainder. A height of 0 must be kept out, or the loop would never end.
    if (h > 0.0f && slotMoveSoundFreq >= h) {
        SoundEffects::PlaySound(SoundEffect::ShuffleSlotRolling);
        while (slotMoveSoundFreq >= h) slotMoveSoundFreq -= h;
    }
    slotMoveSoundFreq += d;
    RotateNodes();
}

float GardenShuffleMenu::AnimationSpeedFor(float velocity) const {
    // Linear in the velocity: with the default values, 1000 gives 0.5 * 2.5 = 1.25.
    const float t = slotMaxVel > 0.0f ? std::clamp(velocity / slotMaxVel, 0.0f, 1.0f) : 0.0f;
    return slotRollingAnimationSpeedMax * t;
}

void GardenShuffleMenu::SetReelSpeed(float speed) {
    if (slotAnimator) slotAnimator->SetSpeed(speed);
}

// ---------------------------------------------------------------------------------------------
// The reel

void GardenShuffleMenu::StartSlot() {
    slotActive_ = true;
    slotMoveSoundFreq = EntryHeight();  // the first movement sounds at once
    StartRoutine(SlotRoutine());
}

int GardenShuffleMenu::PickIndex() const {
    const int count = static_cast<int>(nodeList.size());
    // Goes down from the top entry and keeps the last one still at least 0.6 of a height above the
    // pointer, since the spin only moves entries down and the final ease needs some way to run.
    // With height 100, pointer 0 and entries at 230, 130, 30 and -70, the limit is 60 and the
    // entry at 130 is picked. The top entry is taken without this test.
    const float threshold = 0.6f * (Node(0) ? Node(0)->height() : 0.0f);
    int pick = nodeIndexTop;
    for (int step = 1; step < count; ++step) {
        const int next = (nodeIndexTop + step) % count;
        if (NodeY(next) - basePosition.y < threshold) break;
        pick = next;
    }
    return pick;
}

engine::Routine GardenShuffleMenu::SlotRoutine() {
    using engine::Time;
    // Without a full clear the reel never starts and nothing is awarded. Every way out of this
    // routine has to clear slotActive_, or a caller waiting on it would wait for ever.
    if (!isFullClear()) {
        SoundEffects::PlaySound(SoundEffect::ShuffleFailed);
        if (animator) co_await AnimatorExtensions::WaitState(animator, "complete");
        co_await engine::WaitForSeconds{0.5f};
        slotActive_ = false;
        co_return;
    }
    if (animator) co_await AnimatorExtensions::WaitState(animator, "fullclear");
    SoundEffects::PlaySound(SoundEffect::ShuffleFullClear);
    if (animator) co_await AnimatorExtensions::WaitState(animator, "complete");
    co_await engine::WaitForSeconds{0.5f};

    if (nodeList.empty()) {
        CLog::LogWarning("Garden shuffle: the reel has no entries; nothing is awarded");
        slotActive_ = false;
        co_return;
    }

    if (slotAnimator) {
        slotAnimator->SetTrigger("PowerOn");
        co_await AnimatorExtensions::WaitState(slotAnimator, "slotstart");
    }

    // Spin up, hold, brake: fixed steps per frame.
    float v = 0.0f;
    // Speeds are in units per second but change per frame: from 0 to the default 2000 by 10 takes
    // 200 frames, and braking to 40 by 25 takes 79.
    while (v < slotMaxVel) {
        MoveNodes(v * Time::deltaTime());
        v = std::min(v + 10.0f, slotMaxVel);
        SetReelSpeed(AnimationSpeedFor(v));
        co_await engine::NextFrame{};
    }
    float held = 0.0f;
    while (held < 0.5f) {
        MoveNodes(v * Time::deltaTime());
        held += Time::deltaTime();
        co_await engine::NextFrame{};
    }
    while (v > 40.0f) {
        MoveNodes(v * Time::deltaTime());
        v = std::max(v - 25.0f, 40.0f);
        SetReelSpeed(AnimationSpeedFor(v));
        co_await engine::NextFrame{};
    }

    // Ease the pick onto the pointer; the first step runs in the frame of the pick.
    const int pick = PickIndex();
    const float y0 = NodeY(pick);
    const float s0 = slotAnimator ? slotAnimator->speed() : 0.0f;
    float t = 0.0f;
    while (true) {
        t = std::min(t + Time::deltaTime() / 1.5f, 1.0f);
        // The step is the gap between where the pick is and where it should be by now, so small
        // errors do not add up. From 130 to 0, t = 0.1 wants 117, a step of 13. The pointer has to
        // lie above the mask's lower edge, or RotateNodes could lift the pick away on its way
        // down.
        MoveNodes(NodeY(pick) - (y0 + (basePosition.y - y0) * t));
        SetReelSpeed(s0 + (0.0f - s0) * t);
        if (t >= 1.0f) break;
        co_await engine::NextFrame{};
    }
    // Rounding must not leave the pick beside the pointer.
    SetNodeY(pick, basePosition.y);

    // Awarded before the finish animation, so the result is in place by the time slotActive_
    // falls.
    if (GardenShuffleRewardNode* node = Node(pick)) Award(node->reward());

    if (slotAnimator) slotAnimator->SetTrigger("SlotFinish");
    SoundEffects::PlaySound(SoundEffect::ShuffleSlotFinish);
    if (slotAnimator) {
        co_await AnimatorExtensions::WaitState(slotAnimator, "slotfinish");
        // The ease ended with the animator's speed at 0, so normal speed is restored before the
        // last state.
        SetReelSpeed(1.0f);
        co_await AnimatorExtensions::WaitState(slotAnimator, "complete");
    }
    slotActive_ = false;
}

void GardenShuffleMenu::Award(const ShuffleReward& reward) {
    SaveState* save = SaveState::main();
    // A garden takes precedence when an entry holds both. The result is kept for the getters even
    // without a save state; an entry with neither returns early, so nothing is written.
    if (reward.garden) {
        gotGarden_ = reward.garden;
        if (save) save->SetRewardShuffleGarden(reward.garden.get());
    } else if (reward.spiceBag) {
        gotSpiceBagRewards_ = reward.spiceBag->OpenSpiceBag();
    } else {
        CLog::LogWarning("Garden shuffle: the picked entry holds neither a garden nor a bag");
        return;
    }
    if (save) SaveState::Save();
}

void GardenShuffleMenu::SetNextButtonEnabled(bool enabled) {
    SetActive(nextButton.get(), enabled);
    SetActive(overallButton.get(), enabled);
}

void GardenShuffleMenu::OnClose() {
    if (animator) animator->SetTrigger("Close");
}

void GardenShuffleMenu::OnAnimationEventAppearGate(int index) {
    // The index counts from 0: with 3 finished gardens, 0 to 2 sound and later gates stay silent.
    if (index < clearedGardenCount) SoundEffects::PlaySound(SoundEffect::ShuffleClearGate);
}

ENGINE_REGISTER(GardenShuffleMenu, engine::Behaviour) {
    type.Field("animator", &GardenShuffleMenu::animator);
    type.Field("slotAnimator", &GardenShuffleMenu::slotAnimator);
    type.Field("clearedGardenImages", &GardenShuffleMenu::clearedGardenImages);
    type.Field("rewardNodeParentMask", &GardenShuffleMenu::rewardNodeParentMask);
    type.Field("rewardNodeTemplate", &GardenShuffleMenu::rewardNodeTemplate);
    type.Field("nextButton", &GardenShuffleMenu::nextButton);
    type.Field("overallButton", &GardenShuffleMenu::overallButton);
    type.Field("gardenColumns", &GardenShuffleMenu::gardenColumns);
    type.Field("slotMaxVel", &GardenShuffleMenu::slotMaxVel);
    type.Field("slotRollingAnimationSpeedMax", &GardenShuffleMenu::slotRollingAnimationSpeedMax);
    type.Method("OnClose", &GardenShuffleMenu::OnClose);
    type.Method("OnAnimationEventAppearGate", &GardenShuffleMenu::OnAnimationEventAppearGate);
}

}  // namespace Tamsel
