/*
 * Checks that a spice bag opens on a clean tap in the garden menu and stays shut under each
 * condition that should block it. The fixture builds a menu mode and a bag at the world origin,
 * and each case then plays a press, an optional drag and a release through the input system. World
 * steps between the input calls let each pointer state be seen in its own frame. Whether the bag
 * still exists afterwards tells whether it opened.
 */
#include <gtest/gtest.h>

#include "ShippedRegistry.h"
#include "TestWorld.h"
#include "data/AssetList.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "game/MenuGameMode.h"
#include "world/SpiceBagPickupObject.h"

using engine::Input;
using engine::Vector2;

namespace {

// Opens up the gate animation flag, so a case can set it without playing an animation.
struct TestMenuMode : Tamsel::MenuGameMode {
    void SetGateAnimationPlaying(bool playing) { stageGateAnimationPlayingValue = playing; }
};

struct TapCase {
    const char* name;
    bool overUI, dragged, paused, noMode, gateAnimation, releasedElsewhere;
    bool opens;
};

class SpiceBagPickupTest : public ::testing::TestWithParam<TapCase> {
protected:
    SpiceBagPickupTest() {
        Tamsel::GameMode::ResetProcessState();
        engine::SceneObject* o = engine::SceneObject::Create("Game Mode");
        // Kept inactive until the asset list is assigned, so that the mode's creation step finds
        // it.
        o->SetActive(false);
        mode = o->AddComponent<TestMenuMode>();
        mode->assetList = testing_support::ShippedRegistry();
        o->SetActive(true);
        world.Step(2);
        bag = engine::SceneObject::Create("Spice Bag");
        // At radius 2 around the origin a tap at (0, 0) hits the bag, while a release at (8, 8) is
        // about 11 units away.
        bag->AddComponent<engine::CircleCollider2D>()->SetRadius(2.0f);
        bag->AddComponent<Tamsel::SpiceBagPickupObject>();
        world.Step();
    }
    ~SpiceBagPickupTest() override {
        // These statics outlive the fixture. This body runs before the world member is destroyed.
        Tamsel::MenuGameMode::main = {};
        Tamsel::GameMode::ResetProcessState();
    }
    static Vector2 Screen(Vector2 w) {
        engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({w.x, w.y, 0});
        return {s.x, s.y};
    }

    testing_support::TestWorld world;
    TestMenuMode* mode = nullptr;
    engine::SceneObject* bag = nullptr;
};

TEST_P(SpiceBagPickupTest, OpensOnlyOnACleanTapInTheGardenMenu) {
    const TapCase& c = GetParam();
    ASSERT_NE(engine::Camera::main(), nullptr);
    if (!c.noMode) Tamsel::MenuGameMode::main = mode;
    mode->SetGateAnimationPlaying(c.gateAnimation);
    if (c.paused) mode->SetGamePaused(true);
    // A process-wide hook, which is why the test removes it at its end.
    if (c.overUI) Input::SetPointerOverUITest([](int) { return true; });
    engine::Ref<engine::SceneObject> alive(bag);

    const Vector2 at = Screen({0, 0});
    Input::PointerDown(0, at);
    world.Step();
    if (c.dragged) {
        // Away and back: released over the bag, but as the end of a drag.
        Input::PointerMove(0, at + Vector2(200, 0));
        world.Step();
        // The pointer returns to where it started, so only the movement in between can tell this
        // case from a clean tap.
        Input::PointerMove(0, at);
        world.Step();
    }
    const Vector2 end = c.releasedElsewhere ? Screen({8, 8}) : at;
    Input::PointerMove(0, end);
    world.Step();
    Input::PointerUp(0, end);
    world.Step(2);

    // An opened bag destroys its object, so a dead reference means it opened. The comparison
    // catches wrong openings as well as missed ones.
    EXPECT_EQ(!alive, c.opens);
    Input::SetPointerOverUITest(nullptr);
}

// Each row after the first sets exactly one blocking condition, so a failure names its cause. The
// names become test name suffixes and must be unique, without spaces.
INSTANTIATE_TEST_SUITE_P(
    Taps, SpiceBagPickupTest,
    ::testing::Values(TapCase{"ReleasedOverIt", false, false, false, false, false, false, true},
                      TapCase{"OverTheUI", true, false, false, false, false, false, false},
                      TapCase{"AfterADrag", false, true, false, false, false, false, false},
                      TapCase{"WhilePaused", false, false, true, false, false, false, false},
                      TapCase{"WithoutTheGardenMode", false, false, false, true, false, false, false},
                      TapCase{"WhileTheGateAnimationPlays", false, false, false, false, true, false, false},
                      TapCase{"ReleasedElsewhere", false, false, false, false, false, true, false}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

}  // namespace
