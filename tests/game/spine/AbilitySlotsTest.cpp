/*
 * Checks how ability slots are paid for and how the modifiers of the chosen abilities reach the
 * camera and the player. The slots live in the static GameMode::selection, while the fragments
 * that pay for them live in the save record's inventory. Setup puts two abilities in the registry,
 * creates the mode, then clears the record and grants fragments, so the tests start from a known
 * balance. They write ids straight into the slots and prefetch before looking abilities up or
 * dispatching modifiers.
 */
#include <gtest/gtest.h>

#include "SpineFixture.h"
#include "data/Ability.h"
#include "data/AbilityModifier.h"
#include "data/GameSettings.h"
#include "data/SaveState.h"
#include "game/GameMode.h"
#include "player/PlayerBehaviour.h"
#include "presentation/CameraBehaviour.h"

using spine_test::SpineTest;
using Tamsel::Ability;
using Tamsel::AbilityModifier;
using Tamsel::AbilityModifierApplyTiming;
using Tamsel::AbilityModifierType;
using Tamsel::GameMode;
using Tamsel::IntHash;

namespace {

AbilityModifier Modifier(const char* cls, const char* member, AbilityModifierType type, float value,
                         AbilityModifierApplyTiming timing) {
    AbilityModifier m;
    m.type = type;
    m.variable.className = cls;
    m.variable.variable = member;
    m.value = value;
    m.timing = timing;
    return m;
}

class AbilitySlots : public SpineTest {
protected:
    void SetUp() override {
        cheap = std::make_shared<Ability>();
        cheap->id = IntHash(0x11);
        cheap->requirement = 2;
        // One modifier for each timing the tests tell apart. The two assignments give the same
        // result however often they run, while the addition grows with each application and so
        // shows how many times it ran.
        cheap->modifiers = std::vector<AbilityModifier>{
            Modifier("CameraBehaviour", "cameraFollowSpeed", AbilityModifierType::VariableAssign, 42.0f,
                     AbilityModifierApplyTiming::ApplyOnLevelStart),
            Modifier("PlayerBehaviour", "pollenSpinningAttractRadius", AbilityModifierType::VariableAssign,
                     9.0f, AbilityModifierApplyTiming::ApplyOnPlayerStart),
            Modifier("PlayerBehaviour", "silkLength", AbilityModifierType::VariableAdd, 1.0f,
                     AbilityModifierApplyTiming::ApplyOnUpdate),
        };
        dear = std::make_shared<Ability>();
        dear->id = IntHash(0x22);
        dear->requirement = 5;
        // Gives this ability a modifier list that is present but empty.
        dear->modifiers.emplace();
        registry->gameSettings->abilities = std::vector<std::shared_ptr<Ability>>{cheap, dear};
        CreateMode();
        // Clearing comes before the grants below, which would otherwise be lost with the old
        // record.
        Tamsel::SaveState::Clear();
        // Two fragments against a requirement of 2 pay for exactly one use; three against 5 leave
        // the other ability out of reach.
        inventory().SetAbilityFragments(cheap->id, 2);
        inventory().SetAbilityFragments(dear->id, 3);
    }
    // The selection is static, so ids left in it would carry over into the next test.
    void TearDown() override { GameMode::selection.ClearAbilities(); }
    static Tamsel::Inventory& inventory() { return Tamsel::SaveState::main()->inventory; }

    std::shared_ptr<Ability> cheap, dear;
};

TEST_F(AbilitySlots, SlotsTheInventoryCannotPayForAreEmptied) {
    auto& s = GameMode::selection;
    s.m_abilities = {cheap->id, dear->id, cheap->id};
    s.PreFetchAbilities();
    // Each slot is judged alone: the same ability twice passes with the fragments of one use.
    EXPECT_EQ(s.m_abilities, (std::array<IntHash, 3>{cheap->id, IntHash(), cheap->id}));
    // The list holds an entry per filled slot, not per distinct ability: the same id in slots 0
    // and 2 counts as two.
    ASSERT_EQ(s.m_cached_ability_list.size(), 2u);
    EXPECT_EQ(s.GetAbilityBySlot(0), cheap);
    EXPECT_EQ(s.GetAbilityBySlot(1), nullptr);
    // An index past the three slots gives null, just like an emptied slot.
    EXPECT_EQ(s.GetAbilityBySlot(7), nullptr);

    // A slot naming no ability at all is emptied too.
    s.m_abilities = {IntHash(0x99), IntHash(), IntHash()};
    s.PreFetchAbilities();
    EXPECT_EQ(s.countUseAbilitySlot(), 0);
    EXPECT_TRUE(s.m_cached_ability_list.empty());
}

TEST_F(AbilitySlots, ConsumingChargesEverySlotAndStopsAtZero) {
    auto& s = GameMode::selection;
    s.m_abilities = {cheap->id, IntHash(), cheap->id};
    // Two slots at 2 fragments each ask for 4 while only 2 are held: the first brings the balance
    // to 0 and the second leaves it there instead of at -2.
    s.ConsumeAbilities();
    EXPECT_EQ(inventory().GetAbilityFragments(cheap->id), 0);
    EXPECT_EQ(inventory().GetAbilityFragments(dear->id), 3);
}

TEST_F(AbilitySlots, ModifiersAreAppliedAtStageStartAndHandedToThePlayer) {
    auto* camera = engine::SceneObject::Create("Camera")->AddComponent<Tamsel::CameraBehaviour>();
    auto& s = GameMode::selection;
    s.m_abilities = {cheap->id, IntHash(), IntHash()};
    s.PreFetchAbilities();
    s.DispatchAbilityLevelStart();
    EXPECT_FLOAT_EQ(camera->cameraFollowSpeed, 42.0f);

    auto* player = engine::SceneObject::Create("Player")->AddComponent<Tamsel::PlayerBehaviour>();
    // Read before the dispatch, so the checks hold whatever length a new player starts with.
    const float length = player->silkLength;
    s.DispatchAbilityPlayerStart(player);
    EXPECT_FLOAT_EQ(player->pollenSpinningAttractRadius, 9.0f) << "the player-start modifier applies at once";
    EXPECT_FLOAT_EQ(player->silkLength, length);
    world.Step(3);
    EXPECT_FLOAT_EQ(player->silkLength, length + 3.0f) << "the per-frame modifier applies every frame";
    // Overwriting the 42 makes a repeat visible: had the player received the level-start
    // assignment, the next step would put 42 back.
    camera->cameraFollowSpeed = 1.0f;
    world.Step();
    EXPECT_FLOAT_EQ(camera->cameraFollowSpeed, 1.0f) << "stage-start modifiers are not handed to the player";
}

}  // namespace
