// The small visual components: the sprite group, the charge ring, the quads kept on the main
// camera in each mode (with the repeating layer's table), the pixel-exact UI camera and the
// fixed world rotation.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/CameraUICenterScript.h"
#include "presentation/CenterScript.h"
#include "presentation/ChargeRingComponent.h"
#include "presentation/OverrideRotationComponent.h"
#include "presentation/PresentationFixture.h"
#include "presentation/SpriteCollection.h"

using engine::Color;
using engine::SceneObject;
using engine::SpriteRenderer;
using engine::Vector3;
using Tamsel::CenterScript;
using Tamsel::QuadDisplayMode;

namespace {

// Checks small visual components by setting their inputs, letting them update and reading the
// resulting transform, colour or camera size. Behaviour that depends on time or drawing goes
// through world steps. The quad that follows the camera is driven by direct calls to LateUpdate,
// so its tables of cases run without a frame passing. The fixture adds nothing of its own; the
// world, the settings and the camera helper come from its base.
class EffectComponents : public presentation_test::PresentationTest {};

// Compares by component with one absolute tolerance, expected vector first. A mismatch is reported
// but does not stop the calling test.
void ExpectNear(const Vector3& want, const Vector3& got, float eps = 1e-4f) {
    EXPECT_NEAR(want.x, got.x, eps);
    EXPECT_NEAR(want.y, got.y, eps);
    EXPECT_NEAR(want.z, got.z, eps);
}

TEST_F(EffectComponents, SpriteCollectionColoursShowsAndHidesItsSpritesAsOne) {
    auto* group = SceneObject::Create("Group")->AddComponent<Tamsel::SpriteCollection>();
    // Empty: white, never visible, a colour change goes nowhere.
    EXPECT_EQ(Color::white(), group->color());
    EXPECT_FALSE(group->isVisible());
    group->SetColor(Color(1, 0, 0, 1));
    EXPECT_EQ(Color::white(), group->color());

    auto sprite = [](const char* name, Vector3 at) {
        SceneObject* o = SceneObject::Create(name);
        o->transform().SetPosition(at);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(engine::Assets::Load<engine::Sprite>("sprites/Disc.sprite.json"));
        return r;
    };
    SpriteRenderer* near = sprite("Near", {0, 0, 0});
    SpriteRenderer* far = sprite("Far", {500, 0, 0});
    // The empty entry must be skipped both when the colour is set and when it is read back from a
    // live sprite.
    group->sprites = {nullptr, near, far};
    group->SetColor(Color(0, 1, 0, 0.5f));
    EXPECT_EQ(Color(0, 1, 0, 0.5f), near->color());
    EXPECT_EQ(Color(0, 1, 0, 0.5f), far->color());
    EXPECT_EQ(Color(0, 1, 0, 0.5f), group->color());

    MakeCamera();
    // Visibility is settled while the world runs, so steps must follow the camera's creation. One
    // sprite in view is enough for the group.
    world.Step(2);
    EXPECT_TRUE(group->isVisible());
    group->SetEnabled(false);
    EXPECT_FALSE(group->enabled());
    EXPECT_FALSE(near->enabled());
    EXPECT_FALSE(far->enabled());
    world.Step(2);
    EXPECT_FALSE(group->isVisible());
    group->SetEnabled(true);
    EXPECT_TRUE(near->enabled() && far->enabled() && group->enabled());
    // Only the far one left: nothing of the group is seen.
    engine::Object::Destroy(&near->gameObject());
    // Destruction takes effect during the step, leaving the group a dead reference beside the null
    // one.
    world.Step(2);
    EXPECT_FALSE(group->isVisible());
    EXPECT_EQ(Color(0, 1, 0, 0.5f), group->color());
}

TEST_F(EffectComponents, ChargeRingPopsUpInAFifthOfASecondSpinsAndShrinksWithTheHoverLeft) {
    auto tmpl = engine::Assets::Load<engine::Template>("templates/effects/ChargeRing.template.json");
    ASSERT_TRUE(tmpl);
    SceneObject* o = engine::Instantiate(*tmpl, {2, 3, 0}, engine::Quaternion::identity());
    auto* ring = o->GetComponent<Tamsel::ChargeRingComponent>();
    ASSERT_NE(nullptr, ring);
    ExpectNear({0, 0, 0}, o->transform().localScale());
    EXPECT_EQ(1.0f, ring->scaleByRemainingTime);
    world.StepSeconds(0.1);
    // 0.1 s of 0.2 s gives 0.5. One step of 1/60 s more or less changes the scale by 0.083, hence
    // the 0.09.
    EXPECT_NEAR(0.5f, ring->scale, 0.09f);
    ExpectNear({ring->scale, ring->scale, ring->scale}, o->transform().localScale());
    world.StepSeconds(0.15);
    // Unclamped growth would give 0.25 / 0.2 = 1.25; it stops at exactly 1.
    EXPECT_EQ(1.0f, ring->scale);
    // 360 degrees a second: a quarter second turns it a quarter.
    const float turned = o->transform().eulerAngles().z;
    EXPECT_NEAR(90.0f, turned, 360.0f / 60.0f + 0.5f);
    ring->scaleByRemainingTime = 0.25f;
    world.Step();
    ExpectNear({0.25f, 0.25f, 0.25f}, o->transform().localScale());
}

TEST_F(EffectComponents, CenterScriptKeepsItsQuadOnTheCameraInEachMode) {
    Tamsel::CameraBehaviour* cam = MakeCamera();
    ASSERT_NE(nullptr, cam);
    world.Step();
    cam->effectiveRange = 10.0f;  // half height; the aspect gives the half width
    const float aspect = cam->viewRange().x / cam->viewRange().y;
    auto* center = SceneObject::Create("Quad")->AddComponent<CenterScript>();

    // Repeat with e = 40 * 0.5 + 10 = 30 would not give the table; the table's e is 10.
    settings->cameraViewHeight = 10.0f;
    // With these values e = 10 * 0.5 + 5 = 10, which is also the quad's size at scale 1.
    settings->cameraZoomHeight = 5.0f;
    center->mode = QuadDisplayMode::Repeat;
    struct RepeatCase {
        float cameraX, quadX;
    };
    // The rows fit cells 40 wide, or 4 * e: the quad stands at the start of the camera's cell plus
    // half the way into it. Camera 39 gives 0 + 19.5, and 41 gives 40 + 0.5. Negative positions
    // round down, not towards zero: -1 lies in the cell starting at -40, so -40 + 39 * 0.5 =
    // -20.5.
    const RepeatCase table[] = {{0, 0}, {39, 19.5f}, {41, 40.5f}, {-1, -20.5f}, {-41, -60.5f}, {80, 80}};
    for (const RepeatCase& c : table) {
        cam->SetPosition({c.cameraX, 0});
        center->LateUpdate();
        EXPECT_NEAR(c.quadX, center->transform().position().x, 1e-4f) << c.cameraX;
        EXPECT_NEAR(0.0f, center->transform().position().y, 1e-4f) << c.cameraX;
    }
    ExpectNear({10, 10, 1}, center->transform().localScale());
    // With scaleZ, z gets the same size as x and y, 10 * 2 = 20, instead of 1.
    center->scaleZ = true;
    center->scale = 2.0f;
    center->LateUpdate();
    ExpectNear({20, 20, 20}, center->transform().localScale());

    struct ModeCase {
        QuadDisplayMode mode;
        bool scaleZ;
        float scale;
        Vector3 localScale;
    };
    const float rx = 10.0f * aspect, ry = 10.0f;
    // Scale mode uses the larger half extent and Radial the half diagonal. At an aspect of 4:3,
    // for example, rx is 13.33 and the sizes are 13.33 and 16.67.
    const float maxRange = std::max(rx, ry);
    const float diagonal = std::sqrt(rx * rx + ry * ry);
    // In Scale mode without scaleZ, z takes the bare scale, 2 in the third row. Fill ignores both
    // settings: 3 and true still give (rx, ry, 1).
    const ModeCase modes[] = {
        {QuadDisplayMode::Scale, false, 1.0f, {maxRange, maxRange, 1}},
        {QuadDisplayMode::Scale, true, 0.5f, {maxRange * 0.5f, maxRange * 0.5f, maxRange * 0.5f}},
        {QuadDisplayMode::Scale, false, 2.0f, {maxRange * 2, maxRange * 2, 2}},
        {QuadDisplayMode::Fill, true, 3.0f, {rx, ry, 1}},
        {QuadDisplayMode::Radial, false, 1.0f, {diagonal, diagonal, 1}},
    };
    cam->SetPosition({7, -3});
    for (const ModeCase& m : modes) {
        center->mode = m.mode;
        center->scaleZ = m.scaleZ;
        center->scale = m.scale;
        center->LateUpdate();
        ExpectNear(m.localScale, center->transform().localScale());
        ExpectNear({7, -3, 0}, center->transform().position());
    }

    // Without a main camera nothing moves.
    Tamsel::CameraBehaviour::main = nullptr;
    center->transform().SetPosition({1, 1, 1});
    center->LateUpdate();
    ExpectNear({1, 1, 1}, center->transform().position());
}

TEST_F(EffectComponents, LegacyCenterApplyOnlyReportsItsFirstUse) {
    engine::LogCapture log;
    // The flag is static and stays set after the first report, so an earlier use would otherwise
    // swallow the error expected here.
    CenterScript::DEBUG_logAssert = false;
    SceneObject* o = SceneObject::Create("Old");
    o->transform().SetPosition({4, 4, 0});
    CenterScript::Apply(o->transform(), QuadDisplayMode::Fill, false, 1.0f);
    CenterScript::Apply(o->transform(), QuadDisplayMode::Fill, false, 1.0f);
    EXPECT_EQ(1, log.Count(engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("Usage of legacy CenterScript.Apply", engine::LogLevel::Error));
    EXPECT_TRUE(CenterScript::DEBUG_logAssert);
    ExpectNear({4, 4, 0}, o->transform().position());
}

TEST_F(EffectComponents, UICameraShowsOnePixelPerUnitAndOverrideHoldsTheWorldRotation) {
    // The odd height shows that halving is in whole pixels: 601 / 2 gives 300, not 300.5.
    engine::Screen::SetSize(800, 601);
    SceneObject* camObject = SceneObject::Create("UI Camera");
    auto* camera = camObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    auto* ui = camObject->AddComponent<Tamsel::CameraUICenterScript>();
    world.Step();
    EXPECT_TRUE(ui->enabled());
    EXPECT_EQ(300.0f, camera->orthographicSize());
    engine::Screen::SetSize(640, 480);
    world.Step();
    EXPECT_EQ(240.0f, camera->orthographicSize());
    auto* lonely = SceneObject::Create("No Camera")->AddComponent<Tamsel::CameraUICenterScript>();
    EXPECT_FALSE(lonely->enabled());

    SceneObject* parent = SceneObject::Create("Spinner");
    SceneObject* child = SceneObject::Create("Upright");
    child->transform().SetParent(&parent->transform());
    // Inactive while setEuler is filled in, so the component wakes with its final angle.
    child->SetActive(false);
    auto* hold = child->AddComponent<Tamsel::OverrideRotationComponent>();
    hold->setEuler = {0, 0, 15};
    child->SetActive(true);
    // The child's local angle has to undo the parent's: at a turn of 40 it must become 15 - 40 =
    // -25. The step lets the component correct it.
    for (float turn : {40.0f, 170.0f, -60.0f}) {
        parent->transform().SetEulerAngles({0, 0, turn});
        world.Step();
        EXPECT_NEAR(15.0f, child->transform().eulerAngles().z, 1e-3f) << turn;
    }
}

}  // namespace
