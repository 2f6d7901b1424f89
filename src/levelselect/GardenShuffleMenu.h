#pragma once
// The garden shuffle: after a garden set has been played through, a panel shows the set's
// finished gardens and, when every one was cleared, spins a slot-machine reel of rewards,
// brakes it, eases one entry under the pointer and awards it: a garden that joins the set,
// or a spice bag that is opened (its presentation is the caller's). The reel moves in game
// time, frame by frame: its acceleration and braking are fixed steps per frame, so its speed
// follows the frame rate by design.
//
// Called in this order: SetClearedGardens, SetRewards, SetFullClear, StartSlot; then wait
// until isSlotActive() is false and read gotGarden() or gotSpiceBagRewards().

#include <memory>
#include <vector>

#include "data/ShopItem.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Button;
class Canvas;
class Image;
class Mask;
}  // namespace engine

namespace Tamsel {

class GardenShuffleRewardNode;
class LevelState;
class ShuffleReward;
class StageProfile;

class GardenShuffleMenu : public engine::Behaviour {
public:
    // The panel's states and parameter, and the reel's.
    static constexpr const char* FullclearParameter = "Fullclear";

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Animator> slotAnimator;
    std::vector<engine::Ref<engine::Image>> clearedGardenImages;
    engine::Ref<engine::Mask> rewardNodeParentMask;
    // Its anchored position is the pointer's, its height an entry's.
    engine::Ref<GardenShuffleRewardNode> rewardNodeTemplate;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Button> overallButton;  // optional
    int gardenColumns = 5;
    float gardenImageDistanceX = 0.0f;
    std::vector<engine::Ref<GardenShuffleRewardNode>> nodeList;
    int nodeIndexTop = 0;
    int nodeIndexBottom = 0;
    engine::Vector2 basePosition;
    int clearedGardenCount = 0;
    float slotMoveSoundFreq = 0.0f;
    float slotMaxVel = 2000.0f;
    float slotRollingAnimationSpeedMax = 2.5f;
    engine::Ref<engine::Canvas> canvas;

    bool isSlotActive() const { return slotActive_; }
    const std::shared_ptr<StageProfile>& gotGarden() const { return gotGarden_; }
    const std::vector<ShopItem::SpiceBagReward>& gotSpiceBagRewards() const { return gotSpiceBagRewards_; }
    bool isFullClear() const;
    void SetFullClear(bool fullClear);
    int sortingOrder() const;
    void SetSortingOrder(int order);

    void SetClearedGardens(const std::vector<LevelState>& states);
    void SetRewards(const std::vector<ShuffleReward>& rewards);
    void StartSlot();
    void SetNextButtonEnabled(bool enabled);
    void OnClose();
    void OnAnimationEventAppearGate(int index);

    // The reel's parts, public for the tools that drive it frame by frame.
    void RotateNodes();
    void MoveNodes(float d);
    float AnimationSpeedFor(float velocity) const;

    void Awake() override;

private:
    engine::Routine SlotRoutine();
    void SetReelSpeed(float speed);
    float EntryHeight() const;
    float NodeY(int index) const;
    void SetNodeY(int index, float y);
    GardenShuffleRewardNode* Node(int index) const;
    int PickIndex() const;
    void Award(const ShuffleReward& reward);

    bool slotActive_ = false;
    bool fullClear_ = false;
    std::shared_ptr<StageProfile> gotGarden_;
    std::vector<ShopItem::SpiceBagReward> gotSpiceBagRewards_;
};

}  // namespace Tamsel
