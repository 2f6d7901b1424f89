/*
 * Builds small stages from shapes made in code and follows them from asset to screen and physics.
 * Build packs the textures into one atlas, gives each object its own mesh copy and lays polygon
 * colliders along the outlines; growth and visibility then decide when a collider is on and which
 * material is drawn. The tests therefore share one order: set the fields, call Build, report the
 * objects visible where colliders matter, then step physics to move growth or animation on.
 * Results are read from the behaviours, from point queries and from the captured log.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "DistanceFieldFixture.h"
#include "data/GameSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "world/InkBehaviour.h"
#include "world/ObjectEvent.h"
#include "world/RockBehaviour.h"

using namespace Tamsel;
using engine::Vector2;
using stage_tree_test::DistanceFieldTest;

namespace {

// The atlas rectangle a mesh's colours span (red and green are its texture coordinates).
engine::Rect ColourSpan(const engine::Mesh& m) {
    // The start values lie outside the 0 to 1 range of texture coordinates, so the first colour
    // replaces all four. A mesh without colours would keep them and give a width of -3.
    float x0 = 2, y0 = 2, x1 = -1, y1 = -1;
    for (const engine::Color& c : m.colors()) {
        x0 = std::min(x0, c.r);
        y0 = std::min(y0, c.g);
        x1 = std::max(x1, c.r);
        y1 = std::max(y1, c.g);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Bit masks for layers 10 and 9, the layers that rocks and plants are given.
constexpr int kRockMask = 1 << 10;
constexpr int kPlantMask = 1 << 9;

}  // namespace

TEST_F(DistanceFieldTest, AStageWithoutShapesBuildsNoAtlas) {
    auto* rock = Make<RockBehaviour>("Rock");
    Build();
    EXPECT_FALSE(rock->texture);
    EXPECT_FALSE(rock->mesh);
    EXPECT_FALSE(rock->meshRenderer);
    // The collider component is there even without an asset; it just has no paths.
    EXPECT_EQ(rock->polygonCollider->pathCount(), 0);
}

TEST_F(DistanceFieldTest, AtlasGivesEveryObjectItsRectangleAndDuplicatesShareOne) {
    GameSettings::main = std::make_shared<GameSettings>();
    // A round factor for the blue channel checked below.
    GameSettings::main->antiAliasScale = 10.0f;
    auto box = Box(32, 16);
    // Differs from the box in size, depth and colour, so a mixed-up atlas entry shows in the
    // rectangle, the blue channel or the pixels.
    auto other = Shape({{0, 0}, {3, 0}, {0, 3}}, 16, 48, 2.0f, {0, 0, 200, 255});
    auto* a = MakeShape<RockBehaviour>("A", box);
    // Same asset as A at twice the scale. They can share an atlas entry but not a mesh, because
    // the scale goes into the vertex colours.
    auto* b = MakeShape<RockBehaviour>("B", box, {10, 0}, 0.0f, {2, 2});
    auto* c = MakeShape<InkBehaviour>("C", other, {-10, 0});
    Build();

    ASSERT_TRUE(a->texture);
    EXPECT_EQ(a->texture, b->texture);
    EXPECT_EQ(a->texture, c->texture);
    EXPECT_FALSE(a->asset) << "the asset is dropped once its atlas data is taken";
    ASSERT_TRUE(a->mesh && b->mesh && c->mesh);
    EXPECT_NE(a->mesh, b->mesh) << "each object works on its own mesh copy";
    EXPECT_NE(a->points[0].array, box->points[0].array) << "outlines are copied, not shared";

    const engine::Rect ra = ColourSpan(*a->mesh), rb = ColourSpan(*b->mesh), rc = ColourSpan(*c->mesh);
    EXPECT_EQ(ra, rb) << "one texture, one atlas entry";
    EXPECT_FALSE(ra.Overlaps(rc));
    const engine::Texture2D& atlas = *a->texture;
    for (const engine::Rect& r : {ra, rc}) {
        EXPECT_GE(r.xMin(), 0.0f);
        EXPECT_GE(r.yMin(), 0.0f);
        EXPECT_LE(r.xMax(), 1.0f);
        EXPECT_LE(r.yMax(), 1.0f);
    }
    // Scaled back to pixels, the rectangle is exactly as wide as the 32-pixel texture, so any
    // spacing in the atlas lies outside it.
    EXPECT_FLOAT_EQ(ra.width * atlas.width(), 32.0f);
    EXPECT_FLOAT_EQ(rc.height * atlas.height(), 48.0f);
    // The atlas holds each texture where its rectangle says.
    EXPECT_EQ(atlas.GetPixel32(static_cast<int>(ra.center().x * atlas.width()),
                               static_cast<int>(ra.center().y * atlas.height())),
              engine::Color32(200, 0, 0, 255));
    EXPECT_EQ(atlas.GetPixel32(static_cast<int>(rc.center().x * atlas.width()),
                               static_cast<int>(rc.center().y * atlas.height())),
              engine::Color32(0, 0, 200, 255));

    // b = absoluteScale x depth x antiAliasScale / 200.
    EXPECT_FLOAT_EQ(a->mesh->colors()[0].b, 1.0f * 1.0f * 10.0f / 200.0f);
    // The values are 0.05 for a, 0.1 for b through its scale of 2, and 0.1 for c through its depth
    // of 2.
    EXPECT_FLOAT_EQ(b->mesh->colors()[0].b, 2.0f * 1.0f * 10.0f / 200.0f);
    EXPECT_FLOAT_EQ(c->mesh->colors()[0].b, 1.0f * 2.0f * 10.0f / 200.0f);
    // All three draw with one shared material (same base, colour key and atlas).
    EXPECT_EQ(a->sharedMaterial, b->sharedMaterial);
    // An ink object and a rock still share a material: the kind of behaviour plays no part in it.
    EXPECT_EQ(a->sharedMaterial, c->sharedMaterial);
    EXPECT_EQ(a->sharedMaterial->GetTexture("_MainTex"), a->texture);
    // The settings are global, so they are cleared again and later tests don't pick up this scale.
    GameSettings::main = nullptr;
}

TEST_F(DistanceFieldTest, WithoutAnAtlasEachRockDrawsFromItsOwnTextureAndKeepsItsCollider) {
    // 48 x 48 textures fit a 64 x 64 device one at a time, never two together.
    auto* device = dynamic_cast<engine::NullRenderDevice*>(engine::RenderDevice::current());
    ASSERT_TRUE(device);
    device->SetMaxTextureSize(64);
    engine::LogCapture log;
    auto first = Box(48, 48);
    // A second asset with a texture of its own. Two rocks on one asset would share a single atlas
    // entry, which would fit the device.
    auto second = Box(48, 48);
    auto* a = MakeShape<RockBehaviour>("First Rock", first);
    auto* b = MakeShape<RockBehaviour>("Second Rock", second, {20, 0});
    Build();
    ShowAll();
    // The limit belongs to the shared device, so it goes back up once Build has used it; the next
    // test counts on 4096.
    device->SetMaxTextureSize(4096);

    EXPECT_TRUE(log.Contains("'First Rock'", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("'Second Rock'", engine::LogLevel::Error));
    EXPECT_EQ(a->texture, first->texture);
    EXPECT_EQ(b->texture, second->texture);
    ASSERT_TRUE(a->mesh);
    // With no atlas to map into, the colours keep the 0 to 1 span they had in the asset.
    EXPECT_EQ(ColourSpan(*a->mesh), engine::Rect(0, 0, 1, 1)) << "the whole of its own texture";
    EXPECT_NE(a->sharedMaterial, b->sharedMaterial);
    EXPECT_EQ(a->sharedMaterial->GetTexture("_MainTex"), first->texture);
    // Colliders come from the outlines, so losing the atlas must not cost the stage its ground.
    EXPECT_EQ(engine::Physics2D::OverlapPoint({0.0f, 0.0f}, kRockMask), a->polygonCollider.get());
    EXPECT_EQ(engine::Physics2D::OverlapPoint({20.0f, 0.5f}, kRockMask), b->polygonCollider.get());
}

TEST_F(DistanceFieldTest, ATextureThatCannotGoInTheAtlasCostsOnlyItsOwnRocks) {
    engine::LogCapture log;
    // The width alone rules it out; its height of 8 would fit.
    auto huge = Box(5000, 8);  // wider than the device takes
    auto missing = Box();
    missing->texture = nullptr;
    auto good = Box();
    auto* a = MakeShape<RockBehaviour>("Huge Rock", huge);
    auto* b = MakeShape<RockBehaviour>("Rock Without Texture", missing, {10, 0});
    auto* c = MakeShape<RockBehaviour>("Good Rock", good, {20, 0});
    auto* d = MakeShape<RockBehaviour>("Other Good Rock", good, {30, 0});
    Build();
    ShowAll();
    EXPECT_TRUE(log.Contains("'Huge Rock': its texture is larger than 4096 x 4096", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("'Rock Without Texture': its texture is missing", engine::LogLevel::Error));
    EXPECT_FALSE(log.Contains("'Good Rock'"));
    // The oversized texture is left out of the atlas but stays on its rock, while the rock without
    // a texture ends up with none.
    EXPECT_EQ(a->texture, huge->texture);
    EXPECT_FALSE(b->texture);
    ASSERT_TRUE(c->texture);
    EXPECT_EQ(c->texture, d->texture) << "the good ones share the atlas";
    // Their texture is now the atlas, no longer the one from the asset.
    EXPECT_NE(c->texture, good->texture);
    // All four are checked, the two rejected ones included: a bad texture must not take the
    // collider with it.
    for (const RockBehaviour* r : {a, b, c, d})
        EXPECT_EQ(engine::Physics2D::OverlapPoint(r->position(), kRockMask), r->polygonCollider.get())
            << r->gameObject().name();
}

TEST_F(DistanceFieldTest, CollidersLieWhereTheOutlinesAre) {
    // An L: a 6 x 2 foot with a 2 x 6 post on its left end.
    auto ell = Shape({{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 6}, {0, 6}});
    auto* rock = MakeShape<RockBehaviour>("Ell", ell, {10, 0});
    auto* turned = MakeShape<RockBehaviour>("Turned Ell", ell, {-10, 0}, 90.0f);
    auto* big = MakeShape<RockBehaviour>("Big Ell", ell, {0, 20}, 0.0f, {2, 2});
    // A negative x scale reverses the winding of the outline as well as its direction.
    auto* mirrored = MakeShape<RockBehaviour>("Mirrored Ell", ell, {0, -20}, 0.0f, {-1, 1});
    Build();
    ShowAll();

    struct Case {
        const char* what;
        Vector2 point;
        // Null means that no rock may be found at the point.
        const RockBehaviour* expected;
    };
    // Each point is a spot of the L carried through scale, turn and position. The turned foot
    // starts as (5, 1), becomes (-1, 5) after the quarter turn and (-11, 5) at the rock's place.
    // The scaled post starts as (1, 5.5), doubles to (2, 11) and ends at (2, 31). The inner corner
    // at (13, 3) is (3, 3) in the L, inside its bounds but outside its outline.
    const Case cases[] = {
        {"foot", {15.0f, 1.0f}, rock},
        {"post", {11.0f, 5.0f}, rock},
        {"inner corner", {13.0f, 3.0f}, nullptr},
        {"right of the foot", {16.5f, 1.0f}, nullptr},
        {"below", {12.0f, -0.5f}, nullptr},
        // Turned a quarter counter-clockwise: the foot points up, the post to the left.
        {"turned foot", {-11.0f, 5.0f}, turned},
        {"turned post", {-15.0f, 1.0f}, turned},
        {"turned, outside", {-13.0f, 3.0f}, nullptr},
        {"scaled foot", {11.0f, 21.0f}, big},
        {"scaled post", {2.0f, 31.0f}, big},
        {"scaled, outside", {6.0f, 26.0f}, nullptr},
        // Mirrored: the foot reaches left.
        {"mirrored foot", {-5.0f, -19.0f}, mirrored},
        {"mirrored, right of the origin", {3.0f, -19.0f}, nullptr},
    };
    for (const Case& c : cases) {
        const engine::Collider2D* hit = engine::Physics2D::OverlapPoint(c.point, kRockMask);
        EXPECT_EQ(hit, c.expected ? c.expected->polygonCollider.get() : nullptr) << c.what;
    }
    // The mirrored rock's scene scale is positive, its mesh mirrored instead.
    EXPECT_EQ(mirrored->transform().localScale(), engine::Vector3(1, 1, 1));
    // The L spans x from 0 to 6, so its centre at 3 has to move to the negative side.
    EXPECT_LT(mirrored->mesh->bounds().center.x, 0.0f);
}

TEST_F(DistanceFieldTest, LayersTriggersAndBounce) {
    auto box = Box();
    // The base behaviour is used directly here, since the collider type alone has to select the
    // plant's layer and trigger.
    auto* plant = MakeShape<DistanceFieldBehaviour>("Plant", box, {0, 0});
    plant->colliderType = DistanceFieldBehaviour::ColliderType::Plant;
    auto* solid = MakeShape<RockBehaviour>("Solid", box, {10, 0});
    solid->rockType = DistanceFieldBehaviour::RockType::Solid;
    auto* bouncy = MakeShape<RockBehaviour>("Bouncy", box, {20, 0});
    bouncy->rockType = DistanceFieldBehaviour::RockType::Bouncy;
    bouncy->bounciness = 0.7f;
    auto* noCollider = MakeShape<RockBehaviour>("Decor", box, {30, 0});
    noCollider->generateCollider = false;
    Build();
    ShowAll();

    EXPECT_EQ(plant->gameObject().layer(), 9);
    EXPECT_TRUE(plant->polygonCollider->isTrigger());
    EXPECT_EQ(engine::Physics2D::OverlapPoint({0.0f, 0.0f}, kPlantMask), plant->polygonCollider.get());
    EXPECT_EQ(solid->gameObject().layer(), 10);
    EXPECT_FALSE(solid->polygonCollider->isTrigger());
    // Only the bouncy rock gets a physics material; a solid one goes without.
    EXPECT_FALSE(solid->polygonCollider->sharedMaterial());
    ASSERT_TRUE(bouncy->polygonCollider->sharedMaterial());
    EXPECT_FLOAT_EQ(bouncy->polygonCollider->sharedMaterial()->bounciness, 0.7f);
    // Switching generation off leaves the pointer null, unlike a rock without an asset, whose
    // collider exists but is empty. Code that handles either kind must check for null first.
    EXPECT_FALSE(noCollider->polygonCollider);
    EXPECT_TRUE(noCollider->meshRenderer);
    EXPECT_TRUE(solid->rigidbody());
    EXPECT_EQ(solid->rigidbody()->bodyType(), engine::RigidbodyType2D::Static) << "it never moves";
}

TEST_F(DistanceFieldTest, AStagePairingItsOwnRendererIsRefused) {
    engine::LogCapture log;
    engine::SceneObject* o = Plain("Rock With Renderer");
    // The renderer has to be there first: the rock is refused at the moment it is added, before
    // any Build.
    o->AddComponent<engine::MeshRenderer>();
    auto* rock = o->AddComponent<RockBehaviour>();
    EXPECT_FALSE(rock->enabled());
    EXPECT_TRUE(log.Contains("cannot be paired with component MeshRenderer", engine::LogLevel::Error));
}

TEST_F(DistanceFieldTest, ARockThatDoesNotGrowShowsTheNullMaterialUntilItsGrowthIsSwitchedOn) {
    auto* rock = MakeShape<RockBehaviour>("Hidden", Box());
    rock->growEnabled = false;
    // Full growth takes 0.5 s at this speed, 0.04 per step of 0.02 s.
    rock->growSpeed = 2.0f;
    Build();
    ASSERT_TRUE(rock->meshRenderer);
    // With its growth off the rock can't start grown, so it begins hidden and without a collider.
    EXPECT_FALSE(rock->startFullGrown);
    EXPECT_TRUE(rock->usingNullMaterial);
    EXPECT_EQ(rock->meshRenderer->sharedMaterial(), DistanceFieldBehaviour::nullMaterial());
    EXPECT_EQ(DistanceFieldBehaviour::nullMaterial()->renderQueue(), 3067);
    EXPECT_EQ(DistanceFieldBehaviour::nullMaterial()->GetTexture("_MainTex"),
              engine::Texture2D::blackTexture());
    EXPECT_FALSE(rock->polygonCollider->enabled());

    rock->SetGrowEnabledRecursive(true);
    PhysicsStep();
    EXPECT_FALSE(rock->usingNullMaterial);
    EXPECT_TRUE(rock->meshRenderer->hasMaterialInstance()) << "its own instance while it grows";
    EXPECT_GT(rock->growProgress, 0.0f);
    // Partly grown is not enough: the collider waits for full growth.
    EXPECT_FALSE(rock->polygonCollider->enabled());
    const float dt = engine::Time::fixedDeltaTime();
    // Enough steps for the 0.5 s of growth, and one more because the cast cuts off a fraction.
    PhysicsStep(static_cast<int>(0.5f / dt) + 1);
    EXPECT_TRUE(rock->isFullGrown());
    EXPECT_TRUE(rock->polygonCollider->enabled());
    // Once grown, the rock gives up its own instance and returns to the material it can share with
    // others.
    EXPECT_EQ(rock->meshRenderer->sharedMaterial(), rock->sharedMaterial);
    EXPECT_FALSE(rock->meshRenderer->hasMaterialInstance());
}

TEST_F(DistanceFieldTest, AGrownRockSwitchedOffLosesItsColliderAtOnceAndFadesOut) {
    // Steps of 0.02 s: still fading after `fading` steps, faded by `faded`.
    struct Case {
        float growSpeed;
        // Both counts start at the switch-off. The rock is checked after each step up to the first
        // and must be gone by the second.
        int fading, faded;
    };
    // Speed 1 loses 0.02 a step and needs 50, so 49 and 51 leave a step of rounding room on either
    // side. Speed 12.5 loses a quarter a step and is gone after 4. Zero and negative speeds have
    // no usable rate and must finish within one step instead of never ending or growing.
    for (const Case c : {Case{1.0f, 49, 51}, Case{12.5f, 3, 4}, Case{0.0f, 0, 1}, Case{-1.0f, 0, 1}}) {
        Tamsel::ObjectBehaviour::Clear();
        auto* rock = MakeShape<RockBehaviour>("Rock", Box());
        rock->growSpeed = c.growSpeed;
        Build();
        rock->OnBecameVisible();
        ASSERT_TRUE(rock->polygonCollider->enabled());

        rock->SetGrowEnabledRecursive(false);
        // Shared by both loops, so the second runs just the steps left up to `faded`.
        int steps = 0;
        for (; steps < c.fading; ++steps) {
            PhysicsStep();
            // Off from the first step on, while the rock can still be seen fading.
            EXPECT_FALSE(rock->polygonCollider->enabled()) << c.growSpeed;
            EXPECT_FALSE(rock->isFullGrown()) << c.growSpeed;
            EXPECT_FALSE(rock->usingNullMaterial) << "still fading at speed " << c.growSpeed;
            EXPECT_GT(rock->shaderParam.x, 0.0f);
            EXPECT_LT(rock->shaderParam.x, 1.0f);
        }
        for (; steps < c.faded; ++steps) PhysicsStep();
        EXPECT_FALSE(rock->polygonCollider->enabled()) << c.growSpeed;
        EXPECT_TRUE(rock->usingNullMaterial) << c.growSpeed;
        // Compared exactly: the progress has to stop at zero, not pass it or come to rest near it.
        EXPECT_EQ(rock->growProgress, 0.0f) << c.growSpeed;
        EXPECT_EQ(rock->meshRenderer->sharedMaterial(), DistanceFieldBehaviour::nullMaterial())
            << c.growSpeed;

        // Switched on again, it regrows and its collider comes back.
        rock->SetGrowEnabledRecursive(true);
        // Regrowing takes as many steps as fading did, plus one to spare.
        PhysicsStep(c.faded + 1);
        EXPECT_TRUE(rock->isFullGrown()) << c.growSpeed;
        EXPECT_TRUE(rock->polygonCollider->enabled()) << c.growSpeed;
    }
}

TEST_F(DistanceFieldTest, AGrownRocksColliderFollowsItsVisibility) {
    auto* rock = MakeShape<RockBehaviour>("Rock", Box());
    Build();
    EXPECT_FALSE(rock->polygonCollider->enabled()) << "invisible until a camera sees it";
    // No physics step runs in this test, so the collider has to switch inside the visibility calls
    // themselves.
    rock->OnBecameVisible();
    EXPECT_TRUE(rock->polygonCollider->enabled());
    rock->OnBecameInvisible();
    EXPECT_FALSE(rock->polygonCollider->enabled());
    rock->OnBecameVisible();
    EXPECT_TRUE(rock->polygonCollider->enabled());
}

TEST_F(DistanceFieldTest, AGrowingRockWaitsForItsDelayAndItsParent) {
    // 12.5 a second is a quarter per 0.02 s step.
    auto* parent = MakeShape<RockBehaviour>("Parent", Box());
    // Makes the parent grow from nothing, in four steps at its speed, so the child has something
    // to wait for.
    parent->startFullGrown = false;
    parent->growSpeed = 12.5f;
    auto* child = MakeShape<RockBehaviour>("Child", Box());
    child->gameObject().transform().SetParent(&parent->gameObject().transform(), true);
    // Longer than two steps (0.04 s) and shorter than three (0.06 s).
    child->growDelay = 0.05f;
    child->growSpeed = 12.5f;
    // No object is reported visible here; growth goes on without a camera.
    Build();
    EXPECT_FALSE(child->startFullGrown) << "inherited from the root";
    // Three quarters grown; the fourth step completes it.
    PhysicsStep(3);
    EXPECT_FALSE(parent->isFullGrown());
    PhysicsStep();
    EXPECT_TRUE(parent->isFullGrown());
    EXPECT_EQ(child->growProgress, 0.0f) << "its delay runs only once the parent is grown";
    // Had the step that finished the parent counted towards the delay, the wait would stand at
    // 0.06 s here and growth would have begun.
    PhysicsStep(2);
    EXPECT_EQ(child->growProgress, 0.0f) << "still waiting out its delay";
    PhysicsStep();
    // The step that ends the delay grows by a full quarter. Growing for just the 0.01 s left over
    // would give 0.125.
    EXPECT_FLOAT_EQ(child->growProgress, 0.25f);
    PhysicsStep(3);
    EXPECT_TRUE(child->isFullGrown());
}

TEST_F(DistanceFieldTest, AMovingRockPushesABodyWithAContactVelocity) {
    // A rock sliding right at 5 units a second into a resting ball.
    auto* rock = MakeShape<RockBehaviour>("Slider", Box());
    rock->animation.type = ObjectBehaviour::Animation::Type::OneShot;
    rock->animation.duration = 2.0f;
    rock->animation.playOnAwake = true;
    // 10 units in 2 s is the 5 units a second named above.
    rock->animation.points = {ObjectBehaviour::Animation::Point({10, 0}, 0.0f)};
    engine::SceneObject* ball = Plain("Ball");
    // The ball's near side is at 2.1 and the rock's front at 2.0, a gap the rock crosses in about
    // one step.
    ball->transform().SetPosition({2.6f, 0.0f, 0.0f});
    auto* body = ball->AddComponent<engine::Rigidbody2D>();
    // Without gravity, the rock is the one thing that can set the ball moving.
    body->SetGravityScale(0.0f);
    ball->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    Build();
    rock->OnBecameVisible();
    // An animated rock is kinematic, where one that never moves is static. The solver needs the
    // rock's velocity to push the ball; moving it by position alone would make it jump into the
    // ball.
    ASSERT_EQ(rock->rigidbody()->bodyType(), engine::RigidbodyType2D::Kinematic);

    float fastest = 0.0f;
    // 40 steps are 0.8 s, in which the rock covers about 4 units, beyond the 3 checked at the end.
    for (int i = 0; i < 40; ++i) {
        world.Step();
        // The peak is kept because the ball's speed can change from one contact to the next.
        fastest = std::max(fastest, body->velocity().x);
        // Never overlapped by a jump: the ball stays ahead of the rock's front.
        EXPECT_GE(ball->transform().position().x - 0.5f, rock->position().x + 2.0f - 0.05f) << i;
    }
    EXPECT_GT(fastest, 4.0f) << "pushed along at about the rock's speed";
    EXPECT_GT(rock->position().x, 3.0f);
}
