// The menu background's bands, rings and band meshes; the colour drops' pool and pod hook; the
// gravity backdrop's turn; and the small drivers of a texture, mesh, shader value, video and
// particles.

#include <cmath>
#include <memory>
#include <string>

#include "VideoFiles.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/media/VideoClip.h"
#include "engine/media/VideoPlayer.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/Image.h"
#include "foundation/GameInputWithDevice.h"
#include "foundation/Mathf2.h"
#include "foundation/Static.h"
#include "presentation/ColorDropBackground.h"
#include "presentation/GravityBackground.h"
#include "presentation/MenuBackground.h"
#include "presentation/MeshAnim.h"
#include "presentation/Palette.h"
#include "presentation/PresentationFixture.h"
#include "presentation/ShaderTouchParamScript.h"
#include "presentation/TextureSlide.h"
#include "presentation/TouchParticleScript.h"
#include "presentation/VideoBufferComponent.h"
#include "world/PodBase.h"

namespace presentation_test {
namespace {

using engine::Color;
using engine::Vector2;
using Tamsel::MenuBackground;

// Checks the menu background and its smaller companions by stepping a world at 0.02 s and reading
// back shader globals, materials, transforms and component lists. The band colours are tested as a
// pure function first; the other tests share a fixture with a game mode, an input object and a
// camera, and send touches through one tap helper. Several tests count steps exactly, and a tap
// itself takes two of them, so changing the step length or the helper shifts their timing. Game
// mode, gravity, palette colour and shader globals are shared beyond a single object.
Color AsColor(const engine::Vector4& v) {
    return {v.x, v.y, v.z, v.w};
}

// Alpha is left out of the comparison, so a wrong alpha would not show here.
void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
}

TEST(MenuBands, ColoursByCameraHeight) {
    const Color a(1, 0, 0, 1), b(0, 1, 0, 1), c(0, 0, 1, 1), d(1, 1, 0, 1);
    // Heights are sizes stacked from 0, not absolute tops: band 0 covers 0 to 100 and band 1
    // covers 100 to 150.
    const std::vector<MenuBackground::Fade> bands{{a, b, 100.0f}, {c, d, 50.0f}};
    const Color black = Color::black();
    struct Case {
        float y, fadeDistance;
        Color fg, bg;
    };
    // The blend zone is the last fadeDistance units of a band. At y 95 with 10 it began at 90, so
    // the weight is 5 / 10. At 145 it began at 140, and with no band above the target is black. A
    // top edge already belongs to the next band, and a zero or negative distance gives a hard
    // edge.
    const Case cases[] = {
        {50.0f, 10.0f, a, b},                                                       // inside band 0
        {95.0f, 10.0f, Color::Lerp(a, c, 0.5f), Color::Lerp(b, d, 0.5f)},           // half way to band 1
        {100.0f, 10.0f, c, d},                                                      // band 0's top
        {145.0f, 10.0f, Color::Lerp(c, black, 0.5f), Color::Lerp(d, black, 0.5f)},  // 45 into the last
        {300.0f, 10.0f, black, black},                                              // far above
        {-20.0f, 10.0f, a, b},                                                      // below the first
        {95.0f, 0.0f, a, b},                                                        // no blend zone
        {100.0f, 0.0f, c, d},
        {95.0f, -5.0f, a, b},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "y " << k.y << " fade " << k.fadeDistance);
        const MenuBackground::Colors got = MenuBackground::Evaluate(bands, k.y, k.fadeDistance);
        ExpectColor(got.foreground, k.fg);
        ExpectColor(got.background, k.bg);
    }
    // With no bands the result is black instead of a read from an empty list.
    const MenuBackground::Colors none = MenuBackground::Evaluate({}, 10.0f, 10.0f);
    ExpectColor(none.background, black);
}

// A scene with a game mode, the input object, the shipped camera at a known place and one
// background component under test.
class SmallBackgrounds : public PresentationTest {
protected:
    SmallBackgrounds() {
        world.clock().SetStep(0.02);
        engine::Screen::SetSize(360, 640);
        // The menu background reacts to touches only while GameMode::main is set, so the touch
        // tests depend on this.
        MakeBoundary(Tamsel::GameMode::BoundaryMode::None);
        input = engine::SceneObject::Create("Input")->AddComponent<Tamsel::GameInputWithDevice>();
        camera = MakeCamera();
        camera->SetCamera(0.0f, 0.0f, 30.0f);
    }
    // These values are static and outlive the world. Without the reset the next test would start
    // with this one's game mode, gravity or background colour.
    ~SmallBackgrounds() override {
        Tamsel::GameMode::main.reset();
        engine::Physics2D::SetGravity({0.0f, -9.81f});
        Tamsel::Palette::backgroundColor = Color::black();
    }

    // A touch that goes down on the next frame and lifts on the one after.
    void Tap(Vector2 pixels = {180, 320}) {
        engine::Input::PointerDown(0, pixels);
        world.Step();
        // The check needs the step before it, because the input object learns of the finger during
        // a step. A failed ASSERT returns from this helper only, so the calling test goes on with
        // the finger still down.
        ASSERT_EQ(input->inputState(), Tamsel::InputState::Pressed);
        engine::Input::PointerUp(0, pixels);
        world.Step();
    }

    // Returns null when the template does not load or lacks the component, so callers assert the
    // result. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    MenuBackground* ShippedMenuBackground() {
        auto tmpl =
            engine::Assets::Load<engine::Template>("templates/backgrounds/MenuBackground.template.json");
        EXPECT_TRUE(tmpl);
        engine::SceneObject* o = tmpl ? engine::Instantiate(*tmpl) : nullptr;
        return o ? o->GetComponent<MenuBackground>() : nullptr;
    }

    Tamsel::GameInputWithDevice* input = nullptr;
    Tamsel::CameraBehaviour* camera = nullptr;
};

TEST_F(SmallBackgrounds, TheShippedMenuBackgroundSetsItsBandQuadAndFollowsTheCamerasHeight) {
    MenuBackground* menu = ShippedMenuBackground();
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->fade.size(), 3u);
    engine::Transform& band = menu->fadeRenderer->gameObject().transform();
    EXPECT_FLOAT_EQ(band.localScale().y, menu->backgroundHeight);
    // For a quad reaching from -1 to 1, the lower edge is -(1 - h) - h = -1 at whatever height h,
    // so the band stays at the bottom and grows upwards.
    EXPECT_FLOAT_EQ(band.localPosition().y, -(1.0f - menu->backgroundHeight));
    const engine::Vector4 param = menu->fadeRenderer->material()->GetVector(Tamsel::Static::Param0);
    EXPECT_EQ(param, engine::Vector4(1.0f, menu->backgroundHeight, menu->rgbOffset, 0.0f));
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat(MenuBackground::menuFadeHeightID), menu->backgroundHeight);
    // The last key's time is also the life of a ring, which the ring test relies on.
    EXPECT_FLOAT_EQ(menu->lastKeyTime, menu->rippleCurve.keys().back().time);
    EXPECT_EQ(menu->fadeFilter->sharedMesh(), menu->meshes[0]);

    // Half way up the blend zone at the top of band 1.
    const float y = menu->fade[0].height + menu->fade[1].height - menu->fadeDistance * 0.5f;
    camera->SetCamera(0.0f, y, 30.0f);
    // The colours follow the camera during a step, so moving the camera alone would leave the old
    // ones.
    world.Step();
    const Color fg = Color::Lerp(menu->fade[1].foreground, menu->fade[2].foreground, 0.5f);
    const Color bg = Color::Lerp(menu->fade[1].background, menu->fade[2].background, 0.5f);
    ExpectColor(AsColor(engine::Shader::GetGlobalVector(menu->menuFadeColorForegroundID)), fg);
    ExpectColor(AsColor(engine::Shader::GetGlobalVector(menu->menuFadeColorBackgroundID)), bg);
    // The palette must receive the same background colour as the shader global.
    ExpectColor(Tamsel::Palette::backgroundColor, bg);
}

TEST_F(SmallBackgrounds, TwoTouchesAFifthOfASecondApartMakeOneRingButCycleTheMeshTwice) {
    MenuBackground* menu = ShippedMenuBackground();
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->meshes.size(), 2u);
    world.Step();
    Tap();
    // With two meshes the touches go from 0 to 1 and back to 0. The swap does not depend on a ring
    // being made.
    EXPECT_EQ(menu->fadeFilter->sharedMesh(), menu->meshes[1]);
    ASSERT_EQ(menu->ripples.size(), 1u);
    // The tap has used one step after the finger went down, then come these eight, and the next
    // tap's first step makes ten: 10 * 0.02 = 0.2 s.
    world.Step(8);  // 0.2 s after the first touch went down
    Tap();
    EXPECT_EQ(menu->fadeFilter->sharedMesh(), menu->meshes[0]);
    EXPECT_EQ(menu->ripples.size(), 1u);

    // The ring sits where the touch went down and keeps the curve's size in world units.
    engine::Ref<engine::SceneObject> ringRef = menu->ripples[0].obj;
    // The raw pointer serves the checks below. The Ref is kept for the end of the test, where it
    // must turn false once the object is destroyed.
    engine::SceneObject* ring = ringRef.get();
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->transform().parent(), &menu->transform());
    const float age = menu->ripples[0].time;
    const engine::Vector3 own = menu->transform().localScale();
    // The ring is a child of the scaled background, so its local scale times the parent's scale
    // has to give the curve's value.
    EXPECT_NEAR(ring->transform().localScale().x * own.x, menu->rippleCurve.Evaluate(age), 1e-3f);
    EXPECT_NEAR(ring->transform().localScale().y * own.y, menu->rippleCurve.Evaluate(age), 1e-3f);

    // The third touch goes down 17 steps, 0.34 s, after the first ring but just 0.14 s after the
    // second touch. The cooldown therefore runs from the last ring, not from the last touch.
    world.Step(5);
    Tap();  // past the cooldown now
    EXPECT_EQ(menu->ripples.size(), 2u);
    world.StepSeconds(menu->lastKeyTime + 0.1);
    EXPECT_TRUE(menu->ripples.empty());
    // The list is empty already, but the object itself is checked one step later, which leaves
    // time for a deferred destruction.
    world.Step();
    EXPECT_FALSE(ringRef) << "a ring is destroyed at the curve's last key";
}

TEST_F(SmallBackgrounds, WithoutAGameModeTouchesLeaveTheMenuBackgroundAlone) {
    MenuBackground* menu = ShippedMenuBackground();
    ASSERT_TRUE(menu);
    // The game mode goes after the background exists. The tap still asserts that the input reads
    // Pressed, so the missing reaction comes from the background and not from a lost touch.
    Tamsel::GameMode::main.reset();
    world.Step();
    Tap();
    EXPECT_TRUE(menu->ripples.empty());
    EXPECT_EQ(menu->fadeFilter->sharedMesh(), menu->meshes[0]);
}

class ColorDrops : public SmallBackgrounds {
protected:
    // A background with `count` drop objects (inactive, each an animator under a child).
    Tamsel::ColorDropBackground* Make(int count, bool recycle, bool podHit = false) {
        engine::SceneObject* o = engine::SceneObject::Create("Drops");
        // Activation fills the recycle list and links the pod hook, so templates and flags have to
        // be set while the object is inactive.
        o->SetActive(false);
        o->SetLayer(31);
        auto* drops = o->AddComponent<Tamsel::ColorDropBackground>();
        auto controller =
            engine::Assets::Load<engine::AnimatorController>("animations/ColorDrop.controller.json");
        for (int i = 0; i < count; ++i) {
            engine::SceneObject* d = engine::SceneObject::Create("Drop " + std::to_string(i));
            d->SetActive(false);
            d->transform().SetParent(&o->transform(), false);
            engine::SceneObject* bloom = engine::SceneObject::Create("Bloom");
            bloom->transform().SetParent(&d->transform(), false);
            // The animator sits on a child, so the background has to look below the drop to find
            // it.
            bloom->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
            drops->templates.emplace_back(d);
        }
        drops->recyclePool = recycle;
        drops->onPodHit = podHit;
        drops->interval = 0.1f;
        o->SetActive(true);
        return drops;
    }
};

TEST_F(ColorDrops, ARecycledPoolOfThreeShowsAtMostThreeDropsUntilOneExpires) {
    auto* drops = Make(3, true);
    ASSERT_EQ(drops->recycleList.size(), 3u);
    for (auto& d : drops->recycleList) EXPECT_FALSE(d->activeSelf());
    // A tap and four steps put 0.12 s between touches, longer than the interval of 0.1 set in
    // Make. The fourth touch finds the list used up and shows nothing.
    for (int i = 0; i < 4; ++i) {
        Tap();
        world.Step(4);
    }
    EXPECT_EQ(drops->active.size(), 3u);
    EXPECT_TRUE(drops->recycleList.empty());
    for (const auto& d : drops->active) {
        SCOPED_TRACE(d.gameObject->name());
        EXPECT_TRUE(d.gameObject->activeSelf());
        EXPECT_EQ(d.gameObject->transform().parent(), &drops->transform());
        const engine::Vector3 p = d.gameObject->transform().localPosition();
        // The default tap is the centre of the 360 by 640 screen, so this distance is how far a
        // drop may lie from the touch.
        EXPECT_LE(Vector2(p.x, p.y).magnitude(), 1.0f);
        const float s = d.gameObject->transform().localScale().x;
        // The size may vary by a fifth around 0.02, from 0.016 to 0.024.
        EXPECT_GE(s, 0.8f * 0.02f - 1e-6f);
        EXPECT_LE(s, 1.2f * 0.02f + 1e-6f);
        EXPECT_TRUE(d.animator);
    }
    // The first drop expires and goes to the pool; the next touch shows it again.
    world.StepSeconds(drops->lifetime - 0.4);
    // After the loop the drops are 0.46, 0.34 and 0.22 s old. Adding the lifetime less 0.4 puts
    // the first 0.06 s past its end and the second 0.06 s short of it, so exactly one is in the
    // pool.
    ASSERT_EQ(drops->pool.size(), 1u);
    engine::SceneObject* first = drops->pool[0].gameObject.get();
    const float size = first->transform().localScale().x;
    EXPECT_FALSE(first->activeSelf());
    Tap();
    // The tap lasts 0.04 s, which leaves the second drop 0.02 s short of expiring. A longer tap
    // would put it into the pool and fail this check.
    EXPECT_TRUE(drops->pool.empty());
    EXPECT_EQ(drops->active.back().gameObject.get(), first);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FLOAT_EQ(first->transform().localScale().x, size) << "a reused drop keeps its size";
}

TEST_F(ColorDrops, CopiesOfTheTemplatesInTurnAndNoneWithoutTemplatesWithOneWarning) {
    auto* drops = Make(2, false);
    for (int i = 0; i < 3; ++i) {
        Tap();
        world.Step(4);
    }
    ASSERT_EQ(drops->active.size(), 3u);
    // The index counts on past the two templates, and the choice wraps: 0, 1, then 0 again, which
    // is why the first and third names match.
    EXPECT_EQ(drops->spawnIdx, 3);
    EXPECT_EQ(drops->active[0].gameObject->name(), drops->active[2].gameObject->name());
    EXPECT_NE(drops->active[0].gameObject->name(), drops->active[1].gameObject->name());
    // Without recycling the active drop is a copy, and the template stays hidden for later copies.
    EXPECT_NE(drops->active[0].gameObject.get(), drops->templates[0].get());
    EXPECT_FALSE(drops->templates[0]->activeSelf());

    auto* empty = Make(0, false);
    // The capture begins after the set-up, so it holds the lines of the three touches. The earlier
    // background also gets these touches but has templates to show.
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        Tap();
        world.Step(4);
    }
    EXPECT_TRUE(empty->active.empty());
    int warnings = 0;
    // The comparison adds 1 for a matching line and 0 otherwise.
    for (const auto& line : log.lines()) warnings += line.text.find("no drop to show") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(ColorDrops, PodHitsPlaceDropsWhereThePodWasSeenAndTheHookGoesWithTheBackground) {
    // The event is static and may already have listeners, so the test compares with this count
    // instead of with 0.
    const size_t before = Tamsel::PodBase::onPlayerHitPod.size();
    auto* drops = Make(1, false, true);
    EXPECT_TRUE(drops->isPodLinked);
    EXPECT_EQ(Tamsel::PodBase::onPlayerHitPod.size(), before + 1);
    Tap();
    EXPECT_TRUE(drops->active.empty()) << "a pod-hit background ignores touches";
    const Vector2 world_point{5.0f, 10.0f};
    // Invoked directly and checked without a step: the drop has to appear during the call.
    Tamsel::PodBase::onPlayerHitPod.Invoke(world_point);
    ASSERT_EQ(drops->active.size(), 1u);
    // The pod's place goes from world to screen to quad units. The tight tolerance allows no
    // scatter, unlike the touch drops.
    const Vector2 expected = Tamsel::CameraBehaviour::ScreenToQuad(camera->WorldToScreen(world_point));
    const engine::Vector3 p = drops->active[0].gameObject->transform().localPosition();
    EXPECT_NEAR(p.x, expected.x, 1e-4f);
    EXPECT_NEAR(p.y, expected.y, 1e-4f);
    // The event outlives the background, so a hook left behind would call into a destroyed
    // component.
    engine::Object::DestroyImmediate(&drops->gameObject());
    EXPECT_EQ(Tamsel::PodBase::onPlayerHitPod.size(), before);
}

TEST_F(SmallBackgrounds, TheGravityBackdropFadesTurnsAndFadesBackOnceForEachChange) {
    engine::SceneObject* o = engine::SceneObject::Create("Gravity");
    o->SetActive(false);
    auto* g = o->AddComponent<Tamsel::GravityBackground>();
    engine::SceneObject* root = engine::SceneObject::Create("Root");
    root->transform().SetParent(&o->transform(), false);
    engine::SceneObject* near = engine::SceneObject::Create("Near");
    near->transform().SetParent(&root->transform(), false);
    g->transformRoot = root;
    g->particles0 = near;
    o->SetActive(true);
    const int alpha = g->alphaID;
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat(alpha), 1.0f);
    world.Step(10);
    EXPECT_FALSE(g->turning());
    const float t = engine::Time::time();
    // The near layer sinks from 2 to 0 in four seconds and then jumps back to 2.
    EXPECT_NEAR(near->transform().localPosition().y, 2.0f - std::fmod(t * 0.5f, 2.0f), 1e-4f);

    struct Case {
        Vector2 gravity;
        float offsetY;
        Vector2 up;
    };
    // Each gravity differs from the one before, so each case starts a turn. Up is the opposite of
    // gravity, and the offset alternates between 0 and 2, having begun at 2.
    const Case cases[] = {{{9.81f, 0.0f}, 0.0f, {-1.0f, 0.0f}},
                          {{0.0f, -9.81f}, 2.0f, {0.0f, 1.0f}},
                          {{0.0f, 9.81f}, 0.0f, {0.0f, -1.0f}},
                          {{-9.81f, 0.0f}, 2.0f, {1.0f, 0.0f}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "gravity " << k.gravity.x << ", " << k.gravity.y);
        engine::Physics2D::SetGravity(k.gravity);
        world.Step();
        ASSERT_TRUE(g->turning());
        float lowest = 1.0f;
        // The limit of 200 steps, 4 s, ends the loop if a turn never finishes. The smallest alpha
        // is recorded because the fade is back at 1 by the time the turn is over.
        for (int i = 0; i < 200 && g->turning(); ++i) {
            world.Step();
            lowest = std::min(lowest, engine::Shader::GetGlobalFloat(alpha));
        }
        EXPECT_FALSE(g->turning());
        EXPECT_LE(lowest, 0.0f) << "faded out before turning";
        EXPECT_GE(engine::Shader::GetGlobalFloat(alpha), 1.0f);
        EXPECT_FLOAT_EQ(g->offsetY, k.offsetY);
        // The stored value is the gravity itself, not a unit vector, so 9.81 is compared exactly.
        EXPECT_EQ(g->currentGravityDir, k.gravity);
        const engine::Vector3 up = root->transform().up();
        EXPECT_NEAR(up.x, k.up.x, 1e-4f);
        EXPECT_NEAR(up.y, k.up.y, 1e-4f);
    }

    // A change during a turn is taken up after it.
    engine::Physics2D::SetGravity({9.81f, 0.0f});
    world.Step(5);
    engine::Physics2D::SetGravity({0.0f, -9.81f});
    // Gravity already points down here, yet the running turn must record the sideways direction it
    // began with.
    for (int i = 0; i < 200 && g->currentGravityDir != Vector2(9.81f, 0.0f); ++i) world.Step();
    EXPECT_EQ(g->currentGravityDir, Vector2(9.81f, 0.0f));
    world.Step();
    EXPECT_TRUE(g->turning()) << "the second change starts its own turn";
}

TEST_F(SmallBackgrounds, ATouchFlashesTheTouchParameterWhichDecaysToZeroInOneOverDecaySeconds) {
    auto* script = engine::SceneObject::Create("Touch Param")->AddComponent<Tamsel::ShaderTouchParamScript>();
    // A decay of 2 a second takes 0.04 off per step: 0.96 after the touch frame, 0.48 after 12
    // more, 0.04 after another 11, and 0 at the 25th step, which is 1 / 2 s.
    script->decay = 2.0f;
    const int id = script->touchParamID;
    EXPECT_EQ(engine::Shader::GetGlobalFloat(id), 0.0f);
    engine::Input::PointerDown(0, {100, 100});
    world.Step();  // the touch frame already decays by one step
    EXPECT_NEAR(engine::Shader::GetGlobalFloat(id), 0.96f, 1e-4f);
    engine::Input::PointerUp(0, {100, 100});
    world.Step(12);
    EXPECT_NEAR(engine::Shader::GetGlobalFloat(id), 0.48f, 1e-4f);
    world.Step(11);
    EXPECT_NEAR(engine::Shader::GetGlobalFloat(id), 0.04f, 1e-4f);
    world.Step();
    // This check is exact, unlike those above: a small rounding remainder or a negative value
    // would fail.
    EXPECT_EQ(engine::Shader::GetGlobalFloat(id), 0.0f) << "half a second after the touch";
    EXPECT_EQ(script->touchValue, 0.0f);
}

TEST_F(SmallBackgrounds, TextureSlideAndMeshAnimFollowTheGameClock) {
    engine::SceneObject* o = engine::SceneObject::Create("Slide");
    o->SetActive(false);
    o->AddComponent<engine::MeshFilter>();
    auto* renderer = o->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(
        engine::Assets::Load<engine::Material>("materials/backgrounds/Glitter.mat.json"));
    auto* slide = o->AddComponent<Tamsel::TextureSlide>();
    slide->offset = {0.5f, -0.25f};
    auto* anim = o->AddComponent<Tamsel::MeshAnim>();
    anim->speed = {0.25f, -0.5f};
    anim->angle = 30.0f;
    engine::SceneObject* still = engine::SceneObject::Create("Still");
    still->transform().SetLocalPosition({3.0f, 4.0f, 0.0f});
    auto* turnOnly = still->AddComponent<Tamsel::MeshAnim>();
    turnOnly->angle = -90.0f;
    o->SetActive(true);
    EXPECT_EQ(slide->material, renderer->material()) << "the renderer's own copy";
    world.Step(150);
    const float t = engine::Time::time();
    // The vector holds the tiling in x and y and the offset in z and w. The offset is not wrapped:
    // at t = 3 z is 1.5.
    const engine::Vector4 st = slide->material->GetVector("_MainTex_ST");
    EXPECT_NEAR(st.z, 0.5f * t, 1e-4f);
    EXPECT_NEAR(st.w, -0.25f * t, 1e-4f);
    EXPECT_NEAR(st.x, 3.0f, 1e-4f) << "the tiling stays";
    const engine::Vector3 p = o->transform().localPosition();
    // The position wraps within 0 to 2 and the remainder is not negative even for a negative
    // speed. At t = 3 x is 2 * 0.75 = 1.5 and y is 2 * 0.5 = 1.
    EXPECT_NEAR(p.x, 2.0f * Tamsel::Mathf2::ModAbs(t * 0.25f, 1.0f), 1e-4f);
    EXPECT_NEAR(p.y, 2.0f * Tamsel::Mathf2::ModAbs(t * -0.5f, 1.0f), 1e-4f);
    EXPECT_GE(p.y, 0.0f);
    EXPECT_NEAR(o->transform().eulerAngles().z, std::fmod(30.0f * t, 360.0f), 1e-2f);
    // Without a speed the position is left alone. Writing the wrapped value would move the object
    // to 0, 0.
    EXPECT_EQ(still->transform().localPosition(), engine::Vector3(3.0f, 4.0f, 0.0f));
    // Euler angles are read as 0 to 360, so the negative turn is subtracted from 360: at t = 3 it
    // is 360 - 270 = 90. The outer fmod turns a full 360 into 0.
    EXPECT_NEAR(still->transform().eulerAngles().z, std::fmod(360.0f - std::fmod(90.0f * t, 360.0f), 360.0f),
                1e-2f);
}

TEST_F(SmallBackgrounds, TouchParticlesMoveToTheTouchAndPlay) {
    engine::SceneObject* o = engine::SceneObject::Create("Touch Particles");
    o->SetActive(false);
    auto* particles = o->AddComponent<engine::ParticleSystem>();
    // With this on, the system could emit before the touch and the check below would say nothing
    // about the script.
    particles->playOnAwake = false;
    particles->looping = false;
    auto* script = o->AddComponent<Tamsel::TouchParticleScript>();
    script->particles = particles;
    o->SetActive(true);
    world.Step();
    EXPECT_FALSE(particles->isEmitting());
    // A point off the centre, so an object that never moved would fail.
    const Vector2 at{270, 480};
    Tap(at);
    const Vector2 expected = camera->ScreenToWorld(at);
    EXPECT_NEAR(script->position().x, expected.x, 1e-3f);
    EXPECT_NEAR(script->position().y, expected.y, 1e-3f);
    EXPECT_TRUE(particles->isEmitting());
}

TEST_F(SmallBackgrounds, AVideoBufferPlaysItsClipOnceItIsPreparedAndShowsItInTheImage) {
    auto clip = engine::Assets::Load<engine::VideoClip>("videos/NumberedColours.y4m");
    ASSERT_TRUE(clip);
    for (bool playOnAwake : {true, false}) {
        SCOPED_TRACE(playOnAwake);
        engine::SceneObject* image = engine::SceneObject::Create("Screen");
        auto* raw = image->AddComponent<engine::RawImage>();
        engine::SceneObject* o = engine::SceneObject::Create("Video");
        o->SetActive(false);
        // The buffer is added before the player, so it has to look the player up on activation,
        // not when it is added.
        auto* buffer = o->AddComponent<Tamsel::VideoBufferComponent>();
        auto* player = o->AddComponent<engine::VideoPlayer>();
        player->playOnAwake = playOnAwake;
        buffer->clip = clip;
        buffer->target = raw;
        o->SetActive(true);
        EXPECT_EQ(buffer->player.get(), player);
        EXPECT_EQ(buffer->playOnAwake, playOnAwake);
        // The buffer takes over the player's flag and clears it there, so the player cannot start
        // by itself before the clip is prepared.
        EXPECT_FALSE(player->playOnAwake);
        EXPECT_FALSE(player->isPlaying()) << "nothing plays before the clip is prepared";
        // Preparing takes an unspecified number of frames, so the test waits for the texture to
        // reach the image instead of counting steps.
        ASSERT_TRUE(testing_support::StepUntil(world, [&] { return raw->texture != nullptr; }));
        EXPECT_TRUE(player->isPrepared());
        EXPECT_EQ(player->clip, clip);
        EXPECT_EQ(raw->texture, player->texture());
        // With the flag off the clip is still prepared and shown, but it stays stopped.
        EXPECT_EQ(player->isPlaying(), playOnAwake);
        engine::Object::DestroyImmediate(o);
        engine::Object::DestroyImmediate(image);
    }
    // Without a clip nothing is taken over.
    engine::SceneObject* o = engine::SceneObject::Create("No Clip");
    o->SetActive(false);
    auto* buffer = o->AddComponent<Tamsel::VideoBufferComponent>();
    auto* player = o->AddComponent<engine::VideoPlayer>();
    player->playOnAwake = false;
    o->SetActive(true);
    EXPECT_FALSE(buffer->playOnAwake);
    // The test does not set this value, so it checks that the buffer has not cleared it.
    EXPECT_TRUE(player->waitForFirstFrame);
}

}  // namespace
}  // namespace presentation_test
