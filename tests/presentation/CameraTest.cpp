// The main camera: following, hover freeze, zoom against speed, scroll limits, the floor, pause,
// the coordinate conversions and the view published to the shaders.

#include <cmath>
#include <optional>
#include <vector>

#include "PresentationFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/Palette.h"
#include "world/TriggerBehaviour.h"

using Tamsel::CameraBehaviour;
using Tamsel::GameMode;
using Tamsel::PlayerState;

namespace {

constexpr float kTol = 1e-4f;

class MainCamera : public presentation_test::PresentationTest {
protected:
    // A camera whose only moves are the steps the test takes.
    CameraBehaviour* StillCamera(engine::Vector2 at, float halfHeight) {
        CameraBehaviour* camera = MakeCamera();
        camera->SetEnabled(false);
        camera->SetCamera(at.x, at.y, halfHeight);
        return camera;
    }
    // A sprite in view on the background layer (the background camera's only one).
    engine::SpriteRenderer* AddBackgroundSprite() {
        engine::SceneObject* o = engine::SceneObject::Create("Background Sprite");
        o->SetLayer(kBackgroundLayer);
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(engine::Sprite::Create(std::make_shared<engine::Texture2D>(8, 8),
                                            engine::Rect(0, 0, 8, 8), {0.5f, 0.5f}, 8));
        return r;
    }
    // What the last frame did with the background: drew into its picture, showed it on the quad.
    struct BackgroundUse {
        bool drawn = false, shown = false;
    };
    BackgroundUse Background(const CameraBehaviour& camera) {
        const engine::Material* quad =
            camera.backgroundTarget->GetComponent<engine::Renderer>()->sharedMaterial().get();
        BackgroundUse use;
        for (const auto& d : device().draws) {
            use.drawn = use.drawn || d.target == camera.backgroundTexture.get();
            use.shown = use.shown || d.material == quad;
        }
        EXPECT_FALSE(use.drawn && !use.shown) << "a background drawn but not shown";
        return use;
    }
    // Shown, with a picture drawn in this very frame.
    bool DrewBackground(const CameraBehaviour& camera) {
        const BackgroundUse use = Background(camera);
        return use.drawn && use.shown;
    }
    bool ShowsBackground(const CameraBehaviour& camera) { return Background(camera).shown; }
    static constexpr int kBackgroundLayer = 31;

    static void Pose(Tamsel::PlayerBehaviour* player, PlayerState state, engine::Vector2 at,
                     engine::Vector2 velocity) {
        player->DEBUG_SetState(state);
        player->SetPosition(at);
        player->SetVelocity(velocity);
    }
};

TEST_F(MainCamera, FollowsEasesAndZoomsWithTheCreaturesSpeedAndHoldsStillWhileItHovers) {
    CameraBehaviour* camera = StillCamera({0, 0}, 20.0f);
    Tamsel::PlayerBehaviour* player = MakePlayer();
    auto* anchor = engine::SceneObject::Create("Anchor")->AddComponent<Tamsel::TriggerBehaviour>();

    // dt 0.1 s at follow speed 7: the camera closes 70% of the way; the zoom offset closes 20%.
    struct Row {
        PlayerState state;
        engine::Vector2 body, velocity, anchorOrStasis;
        engine::Vector2 camera;
        float viewHeight, offset;
    };
    const std::vector<Row> rows = {
        {PlayerState::Flying, {10, 0}, {30, 0}, {}, {7.0f, 0.0f}, 21.0f, 0.2f},
        {PlayerState::Flying, {10, 0}, {15, 0}, {}, {9.1f, 0.0f}, 21.3f, 0.26f},
        // Swinging: the focus is the anchor and the zoom reaches further.
        {PlayerState::Swinging, {0, 0}, {0, 0}, {20, 5}, {16.73f, 3.5f}, 22.08f, 0.208f},
        // Hovering: nothing moves, whatever the creature does.
        {PlayerState::Hover, {50, 50}, {30, 0}, {}, {16.73f, 3.5f}, 22.08f, 0.208f},
        // Stasis: the stasis point is the focus.
        {PlayerState::Stasis, {-40, 0}, {0, 0}, {0, 10}, {5.019f, 8.05f}, 20.832f, 0.1664f},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        Pose(player, r.state, r.body, r.velocity);
        anchor->SetPosition(r.anchorOrStasis);
        player->currentAnchor =
            Tamsel::PlayerBehaviour::AnchorInfo(anchor, r.anchorOrStasis, {0.0f, 1.0f}, true);
        player->stasisPosition = r.anchorOrStasis;
        camera->UpdateCamera(0.1f);
        SCOPED_TRACE(testing::Message() << "step " << i + 1);
        EXPECT_NEAR(camera->position().x, r.camera.x, kTol);
        EXPECT_NEAR(camera->position().y, r.camera.y, kTol);
        EXPECT_NEAR(camera->viewHeight, r.viewHeight, kTol);
        EXPECT_NEAR(camera->cameraOffset, r.offset, kTol);
        EXPECT_NEAR(camera->camera()->orthographicSize(), r.viewHeight, kTol);
    }
}

TEST_F(MainCamera, ZoomReachesItsTargetsAndNeverCreepsWhileTimeStandsStill) {
    CameraBehaviour* camera = StillCamera({0, 0}, 20.0f);
    Tamsel::PlayerBehaviour* player = MakePlayer();

    // Fast (30 units per second or more): the full zoom-out, reached exactly.
    Pose(player, PlayerState::Flying, {0, 0}, {0, -45});
    for (int i = 0; i < 200; ++i) camera->UpdateCamera(0.1f);
    EXPECT_FLOAT_EQ(camera->cameraOffset, 1.0f);
    EXPECT_FALSE(camera->cameraZoomInTransit);
    EXPECT_FLOAT_EQ(camera->viewHeight, (40.0f + 10.0f) * 0.5f);
    Pose(player, PlayerState::Swinging, {0, 0}, {0, -45});
    camera->UpdateCamera(0.1f);
    EXPECT_FLOAT_EQ(camera->viewHeight, (40.0f + 20.0f) * 0.5f);

    // At rest the last bit goes by the minimum step, and never past 0.
    Pose(player, PlayerState::Flying, {0, 0}, {0, 0});
    camera->cameraOffset = 0.0015f;
    camera->UpdateCamera(0.1f);
    EXPECT_NEAR(camera->cameraOffset, 0.0005f, 1e-7f);
    EXPECT_TRUE(camera->cameraZoomInTransit);
    camera->UpdateCamera(0.1f);
    EXPECT_FLOAT_EQ(camera->cameraOffset, 0.0f);
    EXPECT_FALSE(camera->cameraZoomInTransit);

    // A step of no time (paused, or the resize frame) leaves the zoom where it is.
    camera->cameraOffset = 0.5f;
    for (int i = 0; i < 10; ++i) camera->UpdateCamera(0.0f);
    EXPECT_FLOAT_EQ(camera->cameraOffset, 0.5f);
}

TEST_F(MainCamera, EventsAndFollowTargetsTakeTheFocus) {
    CameraBehaviour* camera = StillCamera({0, 0}, 20.0f);
    Tamsel::PlayerBehaviour* player = MakePlayer();
    Pose(player, PlayerState::Flying, {100, 100}, {0, 0});

    camera->TriggerCameraEvent({10, 0}, 0.25f, 1.0f);
    camera->UpdateCamera(0.1f);
    EXPECT_NEAR(camera->position().x, 7.0f, kTol);
    EXPECT_NEAR(camera->position().y, 0.0f, kTol);
    EXPECT_NEAR(camera->cameraOffset, 0.2f, kTol) << "the event's zoom is the target";
    camera->UpdateCamera(0.1f);
    EXPECT_TRUE(camera->cameraEventActive);
    camera->UpdateCamera(0.1f);
    EXPECT_FALSE(camera->cameraEventActive) << "run out on the third step";
    EXPECT_FLOAT_EQ(camera->cameraEventDuration, 0.0f);
    EXPECT_NEAR(camera->position().x, 9.73f, kTol) << "that step still went to the event";
    EXPECT_NEAR(camera->position().y, 0.0f, kTol);
    camera->UpdateCamera(0.1f);
    EXPECT_GT(camera->position().y, 60.0f) << "then back to the creature";

    // No duration: it runs until cleared, whatever the steps.
    camera->TriggerCameraEvent({0, 0}, -1.0f, 0.0f);
    for (int i = 0; i < 50; ++i) camera->UpdateCamera(0.1f);
    EXPECT_TRUE(camera->cameraEventActive);
    EXPECT_NEAR(camera->position().x, 0.0f, kTol);
    camera->ClearCameraEvent();

    // A fixed follow target wins over the creature, with no zoom.
    engine::SceneObject* mark = engine::SceneObject::Create("Mark");
    mark->transform().SetPosition({-20.0f, 10.0f, 5.0f});
    camera->followTarget = engine::Ref<engine::SceneObject>(mark);
    Pose(player, PlayerState::Flying, {100, 100}, {60, 0});
    for (int i = 0; i < 60; ++i) camera->UpdateCamera(0.1f);
    EXPECT_NEAR(camera->position().x, -20.0f, 1e-3f);
    EXPECT_NEAR(camera->position().y, 10.0f, 1e-3f);
    EXPECT_FLOAT_EQ(camera->cameraOffset, 0.0f);
}

TEST_F(MainCamera, HoverFreezesPoseZoomAndWarningsButATimedEventStillRunsOut) {
    CameraBehaviour* camera = StillCamera({3, 4}, 20.0f);
    Tamsel::PlayerBehaviour* player = MakePlayer();
    Pose(player, PlayerState::Hover, {50, 50}, {40, 0});
    camera->cameraOffset = 0.4f;
    camera->scrollLimitWarningFlags = CameraBehaviour::WarningLeft | CameraBehaviour::WarningTop;
    camera->SetScrollLimitBounds(0.0f, std::nullopt, std::nullopt, std::nullopt);
    camera->TriggerCameraEvent({-30, 0}, 0.25f, 1.0f);
    for (int i = 0; i < 3; ++i) camera->UpdateCamera(0.1f);
    EXPECT_FALSE(camera->cameraEventActive);
    EXPECT_FLOAT_EQ(camera->position().x, 3.0f);
    EXPECT_FLOAT_EQ(camera->position().y, 4.0f);
    EXPECT_FLOAT_EQ(camera->viewHeight, 20.0f);
    EXPECT_FLOAT_EQ(camera->cameraOffset, 0.4f);
    EXPECT_EQ(camera->scrollLimitWarningFlags, CameraBehaviour::WarningLeft | CameraBehaviour::WarningTop);
}

TEST_F(MainCamera, ScrollLimitsSlowTheCameraAndStopItAtEachSide) {
    // A landscape screen of aspect 2 and a view of half height 10: the half width is 20.
    engine::Screen::SetSize(1000, 500);
    settings->cameraViewHeight = 20.0f;
    using Limit = std::optional<float>;
    struct Row {
        const char* what;
        Limit left, bottom, right, top;
        engine::Vector2 creature, from, to;
        int flags;
    };
    const Limit none;
    // At the stopping line the gain is 0.3 of the full one (0.21 of the way per 0.1 s step),
    // 20 units inside it the full gain (0.7), in between linear.
    const std::vector<Row> rows = {
        {"left, on the line", 0.0f, none, none, none, {20, 0}, {30, 0}, {27.9f, 0}, 8},
        {"left, beyond it", 0.0f, none, none, none, {-50, 0}, {30, 0}, {27.9f, 0}, 8},
        {"left, warning edge", 0.0f, none, none, none, {22, 0}, {30, 0}, {27.928f, 0}, 8},
        {"left, half way in", 0.0f, none, none, none, {30, 0}, {40, 0}, {35.45f, 0}, 0},
        {"left, far inside", 0.0f, none, none, none, {40, 0}, {30, 0}, {37.0f, 0}, 0},
        {"right", none, none, 100.0f, none, {90, 0}, {70, 0}, {72.1f, 0}, 2},
        {"top", none, none, none, 50.0f, {0, 45}, {0, 30}, {0, 32.1f}, 1},
        {"bottom", none, 0.0f, none, none, {0, -5}, {0, 20}, {0, 17.9f}, 4},
        {"two limits multiply", 0.0f, 0.0f, none, none, {30, 20}, {40, 30}, {36.675f, 26.675f}, 0},
        // Closer than two view widths: the right limit's line (10) wins over the left's (20).
        {"left and right too close", 0.0f, none, 30.0f, none, {15, 0}, {40, 0}, {33.7f, 0}, 8 | 2},
    };
    Tamsel::PlayerBehaviour* player = MakePlayer();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        CameraBehaviour* camera = StillCamera(r.from, 10.0f);
        ASSERT_FLOAT_EQ(camera->viewWidth(), 20.0f);
        Pose(player, PlayerState::Flying, r.creature, {0, 0});
        camera->SetScrollLimitBounds(r.left, r.bottom, r.right, r.top);
        camera->UpdateCamera(0.1f);
        EXPECT_NEAR(camera->position().x, r.to.x, kTol);
        EXPECT_NEAR(camera->position().y, r.to.y, kTol);
        EXPECT_EQ(camera->scrollLimitWarningFlags, r.flags);
        engine::Object::DestroyImmediate(&camera->gameObject());
    }

    // Held at a limit long enough, the camera rests on the stopping line.
    CameraBehaviour* camera = StillCamera({30, 0}, 10.0f);
    Pose(player, PlayerState::Flying, {-50, 0}, {0, 0});
    camera->SetScrollLimitBounds(0.0f, std::nullopt, std::nullopt, std::nullopt);
    for (int i = 0; i < 200; ++i) camera->UpdateCamera(0.1f);
    EXPECT_NEAR(camera->position().x, 20.0f, 1e-3f);
    EXPECT_NEAR(camera->screenBottomLeftWorld().x, 0.0f, 1e-3f) << "the view's edge on the limit";
}

TEST_F(MainCamera, TheFloorKeepsTheViewAboveGroundOnlyInFloorMode) {
    struct Row {
        GameMode::BoundaryMode mode;
        float y;
    };
    // From y 25 towards a creature at -30: 70% of the way is -13.5; the floor lifts it to the
    // half height 20, so the view's lower edge is on y = 0.
    for (const Row& r :
         {Row{GameMode::BoundaryMode::Floor, 20.0f}, Row{GameMode::BoundaryMode::Circle, -13.5f},
          Row{GameMode::BoundaryMode::None, -13.5f}}) {
        SCOPED_TRACE(static_cast<int>(r.mode));
        GameMode* mode = MakeBoundary(r.mode);
        CameraBehaviour* camera = StillCamera({0, 25}, 20.0f);
        Tamsel::PlayerBehaviour* player = MakePlayer();
        Pose(player, PlayerState::Flying, {0, -30}, {0, 0});
        camera->UpdateCamera(0.1f);
        EXPECT_NEAR(camera->position().y, r.y, kTol);
        engine::Object::DestroyImmediate(&camera->gameObject());
        engine::Object::DestroyImmediate(&player->gameObject());
        engine::Object::DestroyImmediate(&mode->gameObject());
    }
}

TEST_F(MainCamera, WhilePausedOnlyUpdateOnPauseMovesIt) {
    CameraBehaviour* camera = MakeCamera();
    camera->SetCamera(0, 0, 20.0f);
    Tamsel::PlayerBehaviour* player = MakePlayer();
    Pose(player, PlayerState::Flying, {10, 0}, {0, 0});
    world.Step();
    const engine::Vector2 before = camera->position();
    ASSERT_GT(before.x, 0.0f) << "a running game follows";

    camera->cameraOffset = 0.5f;
    engine::Time::SetTimeScale(0.0f);
    world.Step(10);
    EXPECT_FLOAT_EQ(camera->position().x, before.x);
    EXPECT_FLOAT_EQ(camera->cameraOffset, 0.5f) << "no zoom creep while paused";

    camera->updateOnPause = true;
    world.Step(10);
    EXPECT_GT(camera->position().x, before.x);
    EXPECT_LT(camera->cameraOffset, 0.5f);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(MainCamera, ConversionsMapTheViewOntoTheScreenAndBack) {
    engine::Screen::SetSize(1000, 500);
    CameraBehaviour* camera = StillCamera({3, 4}, 10.0f);  // sees x -17..23, y -6..14

    struct Row {
        engine::Vector2 world, screen, relative, quad;
    };
    const std::vector<Row> rows = {
        {{3, 4}, {500, 250}, {0.5f, 0.25f}, {0, 0}},
        {{-17, -6}, {0, 0}, {0, 0}, {-1, -0.5f}},  // bottom left is the origin
        {{23, 14}, {1000, 500}, {1, 0.5f}, {1, 0.5f}},
        {{23, 4}, {1000, 250}, {1, 0.25f}, {1, 0}},
        {{-7, 9}, {250, 375}, {0.25f, 0.375f}, {-0.5f, 0.25f}},
    };
    for (int perspective = 0; perspective < 2; ++perspective) {
        if (perspective) {
            camera->camera()->SetOrthographic(false);
            camera->camera()->SetFieldOfView(60.0f);
            camera->camera()->SetNearClipPlane(0.3f);
            camera->SetCamera(3, 4, 10.0f);
            EXPECT_NEAR(camera->transform().position().z, -10.0f / std::tan(30.0f * 0.017453292f), kTol);
        }
        for (const Row& r : rows) {
            SCOPED_TRACE(testing::Message() << (perspective ? "perspective " : "orthographic ") << r.world.x
                                            << "," << r.world.y);
            const engine::Vector2 s = camera->WorldToScreen(r.world);
            EXPECT_NEAR(s.x, r.screen.x, 1e-2f);
            EXPECT_NEAR(s.y, r.screen.y, 1e-2f);
            const engine::Vector2 back = camera->ScreenToWorld(r.screen);
            EXPECT_NEAR(back.x, r.world.x, 1e-3f);
            EXPECT_NEAR(back.y, r.world.y, 1e-3f);
            const engine::Vector2 rel = camera->WorldToRelative(r.world);
            EXPECT_NEAR(rel.x, r.relative.x, 1e-5f);
            EXPECT_NEAR(rel.y, r.relative.y, 1e-5f);
            const engine::Vector2 quad = camera->WorldToQuad(r.world);
            EXPECT_NEAR(quad.x, r.quad.x, 1e-5f);
            EXPECT_NEAR(quad.y, r.quad.y, 1e-5f);
            EXPECT_NEAR(CameraBehaviour::ScreenToQuad(r.screen).x, r.quad.x, 1e-6f);
            EXPECT_NEAR(CameraBehaviour::ScreenToRelative(r.screen).y, r.relative.y, 1e-6f);
            const engine::Vector2 viaMain = CameraBehaviour::StaticScreenToWorld(r.screen);
            EXPECT_NEAR(viaMain.x, r.world.x, 1e-3f);
            EXPECT_NEAR(CameraBehaviour::StaticScreenToRelative(r.screen).x, r.relative.x, 1e-6f);
        }
    }

    // Writing the position keeps the depth the view height needs.
    const float depth = camera->transform().position().z;
    camera->SetPosition({-5, 6});
    EXPECT_FLOAT_EQ(camera->transform().position().z, depth);
    EXPECT_FLOAT_EQ(camera->position().x, -5.0f);

    // The view bounds use the applied half extents.
    const Tamsel::Bounds2D view = camera->GenerateViewBounds();
    EXPECT_FLOAT_EQ(view.min.x, -25.0f);
    EXPECT_FLOAT_EQ(view.max.y, 16.0f);

    // Without a camera the static forms hand the input back.
    engine::Object::DestroyImmediate(&camera->gameObject());
    ASSERT_FALSE(CameraBehaviour::main);
    EXPECT_FLOAT_EQ(CameraBehaviour::StaticScreenToWorld({250, 375}).x, 250.0f);
    EXPECT_FLOAT_EQ(CameraBehaviour::StaticScreenToRelative({250, 375}).y, 375.0f);
}

TEST_F(MainCamera, ASecondControllerIsDestroyedAndTheFirstStays) {
    CameraBehaviour* first = MakeCamera();
    CameraBehaviour* second = MakeCamera();
    engine::Ref<CameraBehaviour> secondRef(second);
    EXPECT_EQ(CameraBehaviour::main.get(), first);
    EXPECT_FALSE(secondRef);
}

TEST_F(MainCamera, TheViewReachesTheShadersAndTheBackgroundQuadFillsIt) {
    CameraBehaviour* camera = MakeCamera();
    // Hovering from the start: no step has chosen a range, so the applied half height is used.
    Tamsel::PlayerBehaviour* player = MakePlayer();
    Pose(player, PlayerState::Hover, {0, 0}, {0, 0});
    camera->SetCamera(2, 5, 12.0f);
    world.Step();
    ASSERT_FLOAT_EQ(camera->effectiveRange, 0.0f);
    const float aspect = 720.0f / 1280.0f;
    const engine::Vector4 view = engine::Shader::GetGlobalVector(camera->screenWorldViewCoordsID);
    EXPECT_FLOAT_EQ(view.x, 2.0f - 12.0f);
    EXPECT_FLOAT_EQ(view.y, 5.0f - 12.0f);
    EXPECT_FLOAT_EQ(view.z, 1.0f / 24.0f);
    EXPECT_FLOAT_EQ(view.w, 1.0f / 24.0f);
    const engine::Vector4 coords = engine::Shader::GetGlobalVector(camera->screenWorldCoordsID);
    EXPECT_FLOAT_EQ(coords.x, 2.0f - 12.0f * aspect);
    EXPECT_FLOAT_EQ(coords.w, 24.0f);
    const engine::Vector3 quadScale = camera->backgroundTarget->transform().localScale();
    EXPECT_FLOAT_EQ(quadScale.x, 12.0f * aspect);
    EXPECT_FLOAT_EQ(quadScale.y, 12.0f);

    // Once the creature flies, the chosen range is published.
    Pose(player, PlayerState::Flying, {2, 5}, {0, 0});
    world.Step();
    EXPECT_FLOAT_EQ(camera->effectiveRange, 20.0f);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalVector(camera->screenWorldCoordsID).w, 40.0f);
    EXPECT_FLOAT_EQ(camera->backgroundTarget->transform().localScale().y, 20.0f);

    const engine::Vector4 screen = engine::Shader::GetGlobalVector(camera->screenParamID);
    EXPECT_FLOAT_EQ(screen.x, 720.0f);
    EXPECT_FLOAT_EQ(screen.w, 1.0f / 1280.0f);
    EXPECT_EQ(engine::Shader::GetGlobalTexture(camera->backgroundTexID).get(),
              camera->backgroundTexture.get());
    EXPECT_EQ(camera->backgroundTexture->width(), 360);
    EXPECT_EQ(camera->backgroundCamera->targetTexture().get(), camera->backgroundTexture.get());
}

TEST_F(MainCamera, BackgroundCanBeSwitchedOffAndIsRefreshedEverySecondFrame) {
    CameraBehaviour* camera = MakeCamera();
    AddBackgroundSprite();
    world.Step();
    ASSERT_TRUE(camera->renderBackground());
    bool seenOn = false, seenOff = false;
    for (int i = 0; i < 4; ++i) {
        world.Step();
        (camera->backgroundCamera->enabled() ? seenOn : seenOff) = true;
        EXPECT_EQ(camera->backgroundCamera->enabled(), engine::Time::frameCount() % 2 == 0);
    }
    EXPECT_TRUE(seenOn && seenOff);
    camera->SetRenderBackground(false);
    EXPECT_FALSE(camera->renderBackground());
    EXPECT_FALSE(camera->backgroundTarget->activeSelf());
    world.Step();
    EXPECT_FALSE(ShowsBackground(*camera)) << "off as asked, although its layer has a sprite";
    // Asked for again on a frame of either parity, it shows a picture drawn in that frame.
    for (int parity = 0; parity < 2; ++parity) {
        camera->SetRenderBackground(false);
        world.Step();
        camera->SetRenderBackground(true);
        EXPECT_TRUE(camera->backgroundTarget->activeSelf());
        world.Step();
        EXPECT_TRUE(DrewBackground(*camera)) << "frame " << engine::Time::frameCount();
    }

    // A layer switched off reaches the camera with the next re-applied mask.
    camera->SetLayerEnabled(12 + 32, false);
    EXPECT_EQ(camera->cullingMask & (1 << 12), 0);
    camera->SetRenderBlurBackground(false);
    EXPECT_EQ(camera->camera()->cullingMask() & (1 << 12), 0);
}

TEST_F(MainCamera, TheBackgroundRunsOnlyWhileItsLayerHasSomethingToDraw) {
    CameraBehaviour* camera = MakeCamera();
    for (int i = 0; i < 3; ++i) {
        world.Step();
        EXPECT_FALSE(ShowsBackground(*camera)) << "nothing on the background layer, frame " << i;
        EXPECT_FALSE(camera->backgroundCamera->gameObject().activeInHierarchy());
    }
    EXPECT_TRUE(camera->renderBackground()) << "still wanted, only idle";

    // Enabled on either kind of frame, it is drawn and shown in that same frame (the picture is
    // otherwise refreshed on even frames only).
    engine::SpriteRenderer* sprite = AddBackgroundSprite();
    sprite->SetEnabled(false);
    for (int parity = 0; parity < 2; ++parity) {
        world.Step();
        EXPECT_FALSE(ShowsBackground(*camera));
        sprite->SetEnabled(true);
        world.Step();
        EXPECT_TRUE(DrewBackground(*camera)) << "enabled before frame " << engine::Time::frameCount();
        sprite->SetEnabled(false);
    }

    // Each way the last drawing renderer can go switches the background off in the next frame
    // (a destroyed one is gone at the end of the frame it was destroyed in), while another one
    // keeps it on.
    struct Case {
        const char* what;
        void (*leave)(engine::SpriteRenderer&);
        int framesUntilGone;
    };
    const Case cases[] = {
        {"disabled", [](engine::SpriteRenderer& r) { r.SetEnabled(false); }, 1},
        {"object deactivated", [](engine::SpriteRenderer& r) { r.gameObject().SetActive(false); }, 1},
        {"moved to another layer", [](engine::SpriteRenderer& r) { r.gameObject().SetLayer(0); }, 1},
        {"sprite taken away", [](engine::SpriteRenderer& r) { r.SetSprite(nullptr); }, 1},
        {"object destroyed", [](engine::SpriteRenderer& r) { engine::Object::Destroy(&r.gameObject()); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SpriteRenderer* first = AddBackgroundSprite();
        engine::SpriteRenderer* second = AddBackgroundSprite();
        world.Step();
        EXPECT_TRUE(DrewBackground(*camera));
        c.leave(*first);
        world.Step();
        world.Step();
        EXPECT_TRUE(ShowsBackground(*camera)) << "one renderer is left";
        c.leave(*second);
        for (int i = 1; i < c.framesUntilGone; ++i) {
            world.Step();
            EXPECT_TRUE(ShowsBackground(*camera)) << "still there in the frame it is destroyed in";
        }
        world.Step();
        EXPECT_FALSE(ShowsBackground(*camera));
        EXPECT_FALSE(camera->backgroundTarget->activeSelf());
    }
}

TEST_F(MainCamera, BothCamerasClearToThePalettesBackgroundTransparent) {
    CameraBehaviour* camera = MakeCamera();
    const engine::Color before = Tamsel::Palette::backgroundColor;
    Tamsel::Palette::backgroundColor = engine::Color{0.2f, 0.4f, 0.6f, 1.0f};
    world.Step();
    for (const engine::Camera* cam : {camera->camera(), camera->backgroundCamera.get()}) {
        ASSERT_NE(cam, nullptr);
        EXPECT_FLOAT_EQ(cam->backgroundColor().r, 0.2f);
        EXPECT_FLOAT_EQ(cam->backgroundColor().g, 0.4f);
        EXPECT_FLOAT_EQ(cam->backgroundColor().b, 0.6f);
        EXPECT_FLOAT_EQ(cam->backgroundColor().a, 0.0f);
    }
    Tamsel::Palette::backgroundColor = before;
}

}  // namespace
