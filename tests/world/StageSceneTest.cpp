/*
 * Loads a stage scene and checks that its start-up alone links the objects into trees, shares
 * materials and turns the wheel. Unlike tests that use objects made in code, it never calls Build;
 * loading and the first world step have to do that work.
 */
#include <gtest/gtest.h>

#include <string>

#include "StageTreeFixture.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameMode.h"

using stage_tree_test::StageTreeTest;
using Tamsel::ObjectBehaviour;

namespace {

// Searches inactive objects too, since the hidden rock could not be found otherwise. Returns the
// first match, or null.
ObjectBehaviour* Find(const std::string& name) {
    for (auto* o : engine::FindObjectsOfType<ObjectBehaviour>(true))
        if (o->gameObject().name() == name) return o;
    return nullptr;
}

}  // namespace

TEST_F(StageTreeTest, TestStageIsBuiltIntoTreesAtSceneStart) {
    Tamsel::GameMode::ResetProcessState();
    ASSERT_TRUE(world.LoadScene("scenes/StageObjectTest.scene.json"));
    world.Step();

    ObjectBehaviour* wheel = Find("Wheel");
    ObjectBehaviour* spoke = Find("Wheel Spoke");
    ObjectBehaviour* tip = Find("Spoke Tip");
    ObjectBehaviour* hidden = Find("Hidden Rock");
    ASSERT_TRUE(wheel && spoke && tip && hidden);
    // Asserted rather than expected, because the next line reads index 2. Breadth-first order puts
    // the tip last, after wheel and spoke.
    ASSERT_EQ(wheel->updateObjects().size(), 3u);
    EXPECT_EQ(wheel->updateObjects()[2], tip);
    EXPECT_FALSE(spoke->enabled());
    EXPECT_EQ(tip->gameObject().parent(), nullptr);
    EXPECT_FLOAT_EQ(tip->transform().localScale().x, 0.4f) << "the sprite gets its world scale back";
    EXPECT_FALSE(hidden->componentsInitialized()) << "the switched-off variation stays out";
    EXPECT_NE(hidden->gameObject().parent(), nullptr);

    // Both twins draw with one material made for their colour key.
    auto* left = Find("Twin Left")->GetComponent<engine::SpriteRenderer>();
    auto* right = Find("Twin Right")->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(left->sharedMaterial());
    EXPECT_EQ(left->sharedMaterial(), right->sharedMaterial());
    // 3072 + 256 + 20 = 3348, which corresponds to map 2 and offset 5.
    EXPECT_EQ(left->sharedMaterial()->renderQueue(), 3072 + 128 * 2 + 4 * 5);

    // A quarter of the wheel's six-second turn, clockwise: the spoke hangs below the hub.
    world.StepSeconds(1.5 - engine::Time::time());
    // The step above subtracts the time already run, so the clock ends near 1.5 s, a quarter of
    // six. The tolerance absorbs the frame and physics step sizes.
    EXPECT_NEAR(spoke->position().x, -4.0f, 0.15f);
    EXPECT_NEAR(spoke->position().y, 2.0f, 0.15f);
    EXPECT_NEAR(tip->position().y, 1.2f, 0.15f);
}
