// The time slice's strips and history ring on a camera feed, the tunnel piece's breathing and
// facing, and the tunnel selector's palette hook and cross-fade.

#include <cmath>
#include <memory>

#include "ShippedRegistry.h"
#include "VideoFiles.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/media/CameraDevices.h"
#include "engine/media/CameraPermission.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "game/LevelGameMode.h"
#include "presentation/InputStream.h"
#include "presentation/PresentationFixture.h"
#include "presentation/TimeSliceBackground.h"
#include "presentation/TunnelBGScript.h"
#include "presentation/TunnelBGSelectorComponent.h"

namespace presentation_test {
namespace {

using Tamsel::TimeSliceBackground;

// Tests two kinds of background in a world stepped by hand, one fed by a camera and one driven by
// the seed palette. The camera test plays a short video file as the device and compares the
// texture ring after a step with a copy taken before it. The tunnel tests build their hierarchies
// in code, raise the stage's palette event directly and read active flags and fade values. The
// slice and the selector are added to inactive objects, filled in and then activated. The camera
// choice, main stage and time scale are statics, so they are put back afterwards.
TEST(TimeSliceMesh, SixtyFourStripsEachMappingTheWholePictureAndItsPlace) {
    auto mesh = TimeSliceBackground::BuildMesh();
    ASSERT_EQ(mesh->subMeshCount(), 64);
    ASSERT_EQ(mesh->vertexCount(), 256);
    // First, middle and last strip. Strip 31 runs from y = -1 + 31/32 = -0.03125 up to exactly 0,
    // so 64 strips of height 1/32 fill the range from -1 to 1.
    for (int i : {0, 31, 63}) {
        SCOPED_TRACE(i);
        const size_t v = static_cast<size_t>(4 * i);
        EXPECT_FLOAT_EQ(mesh->vertices()[v].y, -1.0f + i / 32.0f);
        EXPECT_FLOAT_EQ(mesh->vertices()[v + 3].y, -1.0f + (i + 1) / 32.0f);
        EXPECT_EQ(mesh->uvs(0)[v + 3], engine::Vector4(1, 1, 0, 0));
        EXPECT_FLOAT_EQ(mesh->uvs(1)[v].y, i / 64.0f);
        const auto& idx = mesh->GetIndices(i);
        const uint32_t w = static_cast<uint32_t>(v);
        // Two triangles share the edge w + 1, w + 2. Indices count from the start of the mesh, not
        // of the strip: strip 31 begins at vertex 124.
        EXPECT_EQ((std::vector<uint32_t>(idx.begin(), idx.end())),
                  (std::vector<uint32_t>{w, w + 1, w + 2, w + 2, w + 1, w + 3}));
    }
}

class TimeSlice : public PresentationTest {
protected:
    void SetUp() override {
        world.clock().SetStep(0.02);
        Tamsel::AssetList::main = testing_support::ShippedRegistry();
    }
    void TearDown() override {
        // The device choice and the permission are static and outlive the test, so a later one
        // would otherwise inherit this test's video file.
        engine::CameraDevices::SetChoice("none");
        engine::CameraPermission::Reset();
    }
    // The object stays inactive until the material is set, so the slice wakes with it and with the
    // two mesh components already in place.
    TimeSliceBackground* Make() {
        engine::SceneObject* o = engine::SceneObject::Create("Time Slice");
        o->SetActive(false);
        o->AddComponent<engine::MeshFilter>();
        o->AddComponent<engine::MeshRenderer>();
        auto* slice = o->AddComponent<TimeSliceBackground>();
        slice->material =
            engine::Assets::Load<engine::Material>("materials/backgrounds/TimeSliceStrip.mat.json");
        o->SetActive(true);
        return slice;
    }
};

TEST_F(TimeSlice, TheRingTurnsByReferencesOnEveryNewCameraFrameOnly) {
    auto* slice = Make();
    // One texture more than there are strips: strip i is given slots i and i + 1, so strip 63
    // needs slot 64.
    ASSERT_EQ(slice->renderTextures.size(), 65u);
    auto* renderer = slice->meshRenderer.get();
    ASSERT_EQ(renderer->sharedMaterials().size(), 64u);
    const int tex0 = engine::Shader::PropertyToID("_Tex0"), tex1 = engine::Shader::PropertyToID("_Tex1");
    EXPECT_EQ(renderer->sharedMaterials()[5]->GetTexture(tex1), slice->renderTextures[6]);
    // Without a feed nothing moves.
    const auto before = slice->renderTextures;
    world.Step(10);
    EXPECT_EQ(slice->renderTextures, before);

    const std::string file = world.dataDir() + "/frames.y4m";
    ASSERT_TRUE(testing_support::WriteY4m(file, 40, 40, 10, {{50, 50, 50}, {90, 90, 90}}));
    engine::CameraDevices::SetChoice(file);
    engine::CameraPermission::Reset();
    auto* feed = engine::SceneObject::Create("Feed")->AddComponent<Tamsel::InputStream>();
    // Counting starts only once the feed is valid; start-up steps would otherwise eat into the 0.8
    // s and its 8 frames.
    ASSERT_TRUE(testing_support::StepUntil(world, [feed] { return feed->cameraValid(); }));
    int turns = 0, frames = 0;
    for (int i = 0; i < 40; ++i) {
        const auto ring = slice->renderTextures;
        world.Step();
        if (feed->didUpdateThisFrame()) {
            ++frames;
            // A turn moves the references by one slot: old 64 goes to 0, old 0 to 1 and old 63 to
            // 64. Checking both ends tells a turn from a mere swap.
            ASSERT_EQ(slice->renderTextures[0], ring[64]) << "the oldest slot becomes the newest";
            ASSERT_EQ(slice->renderTextures[1], ring[0]);
            ASSERT_EQ(slice->renderTextures[64], ring[63]);
            ++turns;
        } else {
            ASSERT_EQ(slice->renderTextures, ring);
        }
    }
    EXPECT_EQ(turns, frames);
    EXPECT_EQ(frames, 8) << "10 camera frames a second for 0.8 s";
    // The materials must follow the ring. After 8 turns, a strip that kept its first binding would
    // hold a texture now 8 slots further on.
    for (int i = 0; i < 64; ++i) {
        ASSERT_EQ(renderer->sharedMaterials()[static_cast<size_t>(i)]->GetTexture(tex0),
                  slice->renderTextures[static_cast<size_t>(i)]);
        ASSERT_EQ(renderer->sharedMaterials()[static_cast<size_t>(i)]->GetTexture(tex1),
                  slice->renderTextures[static_cast<size_t>(i + 1)]);
    }
}

TEST(TunnelPiece, ItBreathesBetweenItsBoundsAndFacesAwayFromItsPoint) {
    testing_support::TestWorld world;
    engine::SceneObject* root = engine::SceneObject::Create("Tunnel Root");
    engine::SceneObject* parent = engine::SceneObject::Create("Tunnel");
    parent->transform().SetParent(&root->transform(), false);
    engine::SceneObject* piece = engine::SceneObject::Create("Piece");
    piece->transform().SetParent(&parent->transform(), false);
    // Set before the script is added, because baseX takes the local x at that moment.
    piece->transform().SetLocalPosition({2, 0, 5});
    auto* script = piece->AddComponent<Tamsel::TunnelBGScript>();
    EXPECT_EQ(script->lookatParent, &root->transform()) << "the grandparent";
    EXPECT_FLOAT_EQ(script->baseX, 2.0f);
    // The results fit 0.15 + 0.05 * sin(t): 0 gives the middle, pi/2 the upper bound, and 4.7,
    // close to 3 pi/2, gives about 0.100004, almost the lower bound.
    for (float t : {0.0f, 1.0f, 2.5f, 4.7f}) {
        const float m = script->MapOffset(t);
        EXPECT_GE(m, 0.1f - 1e-6f);
        EXPECT_LE(m, 0.2f + 1e-6f);
    }
    EXPECT_FLOAT_EQ(script->MapOffset(0.0f), 0.15f);
    EXPECT_NEAR(script->MapOffset(static_cast<float>(M_PI) / 2.0f), 0.2f, 1e-6f);
    world.Step();
    // Turned to look at (0, 0, -1.5), then half round: forward points away from it.
    const engine::Vector3 toPoint =
        (engine::Vector3(0, 0, -1.5f) - piece->transform().position()).normalized();
    // Both vectors have length 1, so -1 means exactly opposite; facing the point would give +1.
    EXPECT_NEAR(engine::Vector3::Dot(piece->transform().forward(), toPoint), -1.0f, 1e-4f);
    engine::SceneObject* lone = engine::SceneObject::Create("Lone");
    EXPECT_EQ(lone->AddComponent<Tamsel::TunnelBGScript>()->lookatParent, &lone->transform());
}

class TunnelSelector : public PresentationTest {
protected:
    // The stage becomes main and the list of children is filled before activation, so both are
    // there when the selector wakes. After that only the first child is active.
    Tamsel::TunnelBGSelectorComponent* Make(int children, Tamsel::LevelGameMode* stage) {
        Tamsel::LevelGameMode::main = stage;
        engine::SceneObject* o = engine::SceneObject::Create("Selector");
        o->SetActive(false);
        auto* selector = o->AddComponent<Tamsel::TunnelBGSelectorComponent>();
        for (int i = 0; i < children; ++i) {
            engine::SceneObject* c = engine::SceneObject::Create("Tunnel " + std::to_string(i));
            c->transform().SetParent(&o->transform(), false);
            auto* r = c->AddComponent<engine::MeshRenderer>();
            r->SetSharedMaterial(
                engine::Assets::Load<engine::Material>("materials/backgrounds/TunnelFade.mat.json"));
            selector->tunnelBGChildren.push_back(c);
        }
        o->SetActive(true);
        return selector;
    }
    Tamsel::LevelGameMode* Stage() {
        engine::SceneObject* o = engine::SceneObject::Create("Stage");
        o->SetActive(false);
        return o->AddComponent<Tamsel::LevelGameMode>();
    }
    int Shown(Tamsel::TunnelBGSelectorComponent* s) {
        int n = 0;
        for (auto& c : s->tunnelBGChildren) n += c->activeSelf();
        return n;
    }
    void TearDown() override { Tamsel::LevelGameMode::main.reset(); }
};

TEST_F(TunnelSelector, OneChildIgnoresEveryIndexAndOutOfRangeIndicesChangeNothing) {
    Tamsel::LevelGameMode* stage = Stage();
    auto* one = Make(1, stage);
    EXPECT_TRUE(one->tunnelBGChildren[0]->activeSelf());
    // Covers valid, past the end and negative indices. The target stays -1, its value when no fade
    // is running, so none of them starts a fade.
    for (int i : {0, 1, 5, -1}) stage->onSeedPaletteApplied.Invoke(i);
    world.Step(5);
    EXPECT_TRUE(one->tunnelBGChildren[0]->activeSelf());
    EXPECT_EQ(one->target, -1);
    // Both selectors hook the same stage; removing the first leaves only the second to answer the
    // event.
    engine::Object::DestroyImmediate(&one->gameObject());

    auto* three = Make(3, stage);
    EXPECT_EQ(Shown(three), 1);
    engine::SceneObject* shown = three->tunnelBGChildren[0].get();
    stage->onSeedPaletteApplied.Invoke(3);
    world.Step(5);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_EQ(Shown(three), 1);
    EXPECT_EQ(three->current, 0);
}

TEST_F(TunnelSelector, APaletteChangeCrossFadesInUnscaledTimeAndADestroyedSelectorUnhooks) {
    Tamsel::LevelGameMode* stage = Stage();
    auto* selector = Make(3, stage);
    engine::SceneObject* from = selector->tunnelBGChildren[0].get();
    engine::SceneObject* to = selector->tunnelBGChildren[2].get();
    // Scaled time now stands still, so progress of the fade can come only from unscaled time.
    engine::Time::SetTimeScale(0.0f);
    stage->onSeedPaletteApplied.Invoke(2);
    EXPECT_EQ(selector->target, 2);
    EXPECT_TRUE(to->activeSelf());
    // The fade takes about one second: 0.5 s reaches the middle, and the further 0.6 s below, 1.1
    // s in all, passes the end.
    world.StepSeconds(0.5);
    const int fade = Tamsel::TunnelBGSelectorComponent::fadeID;
    const float mid = to->GetComponent<engine::MeshRenderer>()->material()->GetFloat(fade);
    EXPECT_NEAR(mid, 0.5f, 0.05f) << "the fade runs while the game is paused";
    EXPECT_NEAR(from->GetComponent<engine::MeshRenderer>()->material()->GetFloat(fade), 1.0f - mid, 1e-5f);
    world.StepSeconds(0.6);
    EXPECT_FALSE(from->activeSelf());
    EXPECT_EQ(selector->current, 2);
    EXPECT_EQ(selector->target, -1);
    // The scale is static. The checks above do not end the test when they fail, so this line is
    // still reached.
    engine::Time::SetTimeScale(1.0f);
    engine::Object::DestroyImmediate(&selector->gameObject());
    stage->onSeedPaletteApplied.Invoke(1);  // nobody listens any more
}

}  // namespace
}  // namespace presentation_test
