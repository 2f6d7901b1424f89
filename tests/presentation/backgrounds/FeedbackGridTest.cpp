// The painted backgrounds: the reveal brush's strokes and colours, the feedback pair's
// temporaries, the grid mesh and its brush, the warp's drags and blend weight, the smudge's
// relaxation.

#include <cmath>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "presentation/BackgroundGrid.h"
#include "presentation/PresentationFixture.h"
#include "presentation/RevealBackground.h"
#include "presentation/SmudgeBackground.h"
#include "presentation/WarpBackground.h"

namespace presentation_test {
namespace {

using engine::Color;
using engine::Vector2;

// Drives the painted backgrounds with simulated fingers and fixed 0.02 s steps, then reads the
// components' fields, meshes and materials to see what a touch did. The fixture builds a camera,
// quad and brush rig for the reveal tests, while the warp and smudge tests build their own object.
// The two mesh tests call static grid functions directly and need no world. Input is queued first
// and takes effect in a later step, so a check on a touch has to follow a step.
class FeedbackGrid : public PresentationTest {
protected:
    FeedbackGrid() { world.clock().SetStep(0.02); }

    // A rig as the background scenes have it: camera, quad and brush on one object.
    Tamsel::RevealBackground* Reveal(bool usePlayer) {
        engine::SceneObject* o = engine::SceneObject::Create("Reveal");
        // The object stays inactive until the brush and the flags are set, so whatever runs on
        // activation finds the complete rig.
        o->SetActive(false);
        o->AddComponent<engine::Camera>();
        o->AddComponent<engine::MeshFilter>()->SetSharedMesh(
            engine::Assets::Load<engine::Mesh>("meshes/Quad.mesh.json"));
        o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
            engine::Assets::Load<engine::Material>("materials/backgrounds/RevealQuad.mat.json"));
        engine::SceneObject* brush = engine::SceneObject::Create("Brush");
        brush->transform().SetParent(&o->transform(), false);
        brush->AddComponent<engine::MeshFilter>();
        brush->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
            engine::Assets::Load<engine::Material>("materials/backgrounds/PaintBrush.mat.json"));
        auto* reveal = o->AddComponent<Tamsel::RevealBackground>();
        reveal->paintBrushTransform = brush;
        reveal->usePlayerPosition = usePlayer;
        reveal->distanceStep = 4.0f;
        o->SetActive(true);
        return reveal;
    }
    Color BrushColor(Tamsel::RevealBackground* r) { return r->paintBrushRenderer->material()->color(); }
};

// The finger is held for 30 steps, 0.6 s, to show that a touch does not stand in for the missing
// player.
TEST_F(FeedbackGrid, WithoutAPlayerTheBrushOfAPlayerRevealStaysParked) {
    auto* reveal = Reveal(true);
    engine::Input::PointerDown(0, {300, 600});
    world.Step(30);
    EXPECT_FALSE(reveal->isPressed);
    EXPECT_EQ(reveal->currentPos, Tamsel::RevealBackground::Parked);
    const engine::Vector3 at = reveal->paintBrushTransform->transform().localPosition();
    EXPECT_FLOAT_EQ(at.y, -2.0f);
    engine::Input::PointerUp(0, {300, 600});
}

TEST_F(FeedbackGrid, StrokesPaintRedGreenBlueThenRedAgainAndTheBrushFollowsTheFinger) {
    auto* reveal = Reveal(false);
    // Three colours and four strokes: the fourth entry is red again, which proves the wrap.
    const Color expected[] = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1), Color(1, 0, 0, 1)};
    for (const Color& c : expected) {
        engine::Input::PointerDown(0, {360, 640});
        world.Step();
        EXPECT_TRUE(reveal->isPressed);
        EXPECT_EQ(BrushColor(reveal), c);
        EXPECT_NEAR(reveal->currentPos.x, 0.0f, 1e-4f) << "the stroke starts at the finger (the centre)";
        // The finger goes to the right edge: 360 pixels from the centre over half the height, 640,
        // is the 0.5625 below. Five steps of 0.08 give 0.4, still short of it, so the brush is
        // caught on its way.
        engine::Input::PointerMove(0, {720, 640});
        world.Step(5);
        // 4 quad units a second: 0.08 a frame towards the finger at quad x 0.5625.
        EXPECT_NEAR(reveal->currentPos.x, 0.4f, 0.09f);
        // Lifting ends the stroke. Without it the next pass would not begin a new stroke and the
        // colour would not advance.
        engine::Input::PointerUp(0, {720, 640});
        world.Step();
        EXPECT_FALSE(reveal->isPressed);
        EXPECT_EQ(reveal->currentPos, Tamsel::RevealBackground::Parked);
    }
}

TEST_F(FeedbackGrid, TheFeedbackPairHoldsTwoTemporariesUntilTheBackgroundGoesAndPulsesItsFade) {
    auto* reveal = Reveal(false);
    ASSERT_TRUE(reveal->textures[0] && reveal->textures[1]);
    EXPECT_EQ(reveal->textures[0]->width(), 256);
    // The two textures have different roles at this moment: the camera draws into one while the
    // quad shows the other.
    EXPECT_EQ(reveal->cameraComponent->targetTexture(), reveal->textures[1]);
    EXPECT_EQ(reveal->meshRenderer->material()->mainTexture(), reveal->textures[0]);
    // The pulse is off again by the end of every frame it was on in.
    world.Step(10);
    EXPECT_EQ(reveal->meshRenderer->material()->GetFloat("_PerFrameSubstract"), 0.0f);
    // A weak pointer does not keep the texture alive, so a successful lock after the destruction
    // proves that another owner still holds it.
    std::weak_ptr<engine::RenderTexture> a = reveal->textures[0];
    const int pooled = engine::RenderTexture::temporaryPoolSize();
    engine::Object::DestroyImmediate(&reveal->gameObject());
    EXPECT_TRUE(a.lock()) << "given back to the pool, not freed";
    // The count is the same before and after the return, so it includes textures that are out on
    // loan.
    EXPECT_EQ(engine::RenderTexture::temporaryPoolSize(), pooled);
}

TEST(BackgroundGridMesh, VerticesUvsBorderAndTriangles) {
    auto mesh = Tamsel::BackgroundGrid::BuildMesh(20);
    ASSERT_EQ(mesh->vertexCount(), 400);
    // A side of 20 vertices has 19 cells, and a cell is two triangles of three indices.
    EXPECT_EQ(mesh->GetIndices().size(), 19u * 19u * 6u);
    EXPECT_EQ(mesh->vertices()[0], engine::Vector3(-1, -1, 0));
    EXPECT_EQ(mesh->vertices()[399], engine::Vector3(1, 1, 0));
    EXPECT_FLOAT_EQ(mesh->uvs(0)[21].x, 1.0f / 19.0f);
    struct Row {
        int i, j;
        float blue;
    };
    // Blue is 0 on the border and 1 inside. Rows 1 and 18 are the innermost neighbours of the
    // border, so an edge one vertex too wide would fail here.
    for (const Row r :
         {Row{0, 5, 0}, Row{19, 5, 0}, Row{5, 0, 0}, Row{5, 19, 0}, Row{1, 1, 1}, Row{18, 18, 1}})
        EXPECT_EQ(mesh->colors()[static_cast<size_t>(r.j * 20 + r.i)].b, r.blue) << r.i << "," << r.j;
    const auto& idx = mesh->GetIndices();
    // The first cell has corners 0, 1, 20 and 21. Its triangles share the edge from 1 to 20 and
    // wind the same way.
    EXPECT_EQ((std::vector<uint32_t>(idx.begin(), idx.begin() + 6)),
              (std::vector<uint32_t>{0, 20, 1, 1, 20, 21}));
    // The square of the longer side, centred, covers the grid.
    const Vector2 centre = Tamsel::BackgroundGrid::GridPoint({360, 640}, {720, 1280}, 20);
    EXPECT_NEAR(centre.x, 9.5f, 1e-4f);
    EXPECT_NEAR(centre.y, 9.5f, 1e-4f);
    // The left edge of a portrait screen is not grid 0: 0.5 - 720 / 2560 is 0.21875, and times 19
    // that is about 4.16.
    EXPECT_NEAR(Tamsel::BackgroundGrid::GridPoint({0, 0}, {720, 1280}, 20).x,
                19.0f * (0.5f - 720.0f / 2560.0f), 1e-4f);
}

TEST(BackgroundGridMesh, TheBrushFadesWithDistanceAndStaysInTheGrid) {
    std::vector<Color> colors;
    // A reset leaves red and green at 0.5, which means no offset. A push adds half its value times
    // a weight falling linearly from 1 at the centre to 0 at the radius.
    Tamsel::BackgroundGrid::Reset(colors, 20);
    Tamsel::BackgroundGrid::Push(colors, 20, {10, 10}, {0.4f, -0.2f}, 3.0f);
    EXPECT_NEAR(colors[10 * 20 + 10].r, 0.5f + 0.4f * 0.5f, 1e-5f) << "full push at the centre";
    EXPECT_NEAR(colors[10 * 20 + 10].g, 0.5f - 0.2f * 0.5f, 1e-5f);
    EXPECT_NEAR(colors[10 * 20 + 13].r, 0.5f, 1e-5f) << "nothing at the radius";
    // One vertex away with a radius of 3 the weight is 2/3, so red becomes about 0.633.
    EXPECT_NEAR(colors[10 * 20 + 11].r, 0.5f + 0.4f * (2.0f / 3.0f) * 0.5f, 1e-5f);
    EXPECT_EQ(colors[10 * 20 + 10].b, 1.0f) << "blue kept";
    // At a corner and far outside: clamped rows, nothing written outside the array.
    Tamsel::BackgroundGrid::Push(colors, 20, {-1, -1}, {10, 10}, 3.0f);
    // Vertex 0 lies 1.41 from the centre, weight 0.53, so the unclamped red would be about 3.1.
    EXPECT_EQ(colors[0].r, 1.0f) << "clamped to 0..1";
    // There is no expectation here: the call passes by returning. NaN compares false with every
    // number, so range checks must cope with it.
    Tamsel::BackgroundGrid::Push(colors, 20, {1e9f, NAN}, {1, 1}, 3.0f);
}

TEST_F(FeedbackGrid, AWarpDragThatPausesStartsAgainWithoutAPushAndTheBlendWeightReturns) {
    engine::SceneObject* o = engine::SceneObject::Create("Warp");
    o->AddComponent<engine::MeshFilter>();
    o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
        engine::Assets::Load<engine::Material>("materials/backgrounds/WarpGrid.mat.json"));
    auto* warp = o->AddComponent<Tamsel::WarpBackground>();
    ASSERT_EQ(o->GetComponent<engine::MeshFilter>()->sharedMesh(), warp->mesh);
    // True when some vertex has left the neutral 0.5 in red or green.
    auto moved = [&] {
        for (const Color& c : warp->mesh->colors())
            if (std::fabs(c.r - 0.5f) > 1e-6f || std::fabs(c.g - 0.5f) > 1e-6f) return true;
        return false;
    };
    engine::Input::PointerDown(0, {200, 600});
    world.StepSeconds(0.1);
    EXPECT_TRUE(warp->isDragging);
    engine::Input::PointerMove(0, {300, 600});
    bool pushed = false;
    // The push may come a few steps after the move, and it shows for a short time, so the loop
    // stops at the first step that has it.
    for (int i = 0; i < 4 && !pushed; ++i) {
        world.Step();
        pushed = moved();
    }
    EXPECT_TRUE(pushed) << "a moving drag pushes";
    engine::Input::PointerUp(0, {300, 600});
    world.StepSeconds(0.1);
    EXPECT_FALSE(warp->isDragging);
    EXPECT_FALSE(moved()) << "the offsets show only the latest motion";
    // Down again far away: the first working step of the new drag pushes nothing.
    engine::Input::PointerDown(0, {600, 900});
    int steps = 0;
    while (!warp->isDragging && steps++ < 10) world.Step();
    // The jump from the old finger place to the new one must not count as motion.
    EXPECT_FALSE(moved());

    struct Row {
        float seconds, weight;
    };
    // The weight is 0 up to 3 s, rises linearly for 2 s and then stays at 1: at 4 s it is (4 - 3)
    // / 2 = 0.5.
    for (const Row r :
         {Row{2.9f, 0.0f}, Row{3.0f, 0.0f}, Row{4.0f, 0.5f}, Row{5.0f, 1.0f}, Row{9.0f, 1.0f}}) {
        warp->resetTimer = r.seconds;
        EXPECT_NEAR(warp->BlendWeight(), r.weight, 1e-5f) << r.seconds;
    }
    engine::Input::PointerUp(0, {600, 900});
}

TEST_F(FeedbackGrid, ASmudgedVertexReturnsHalfwayInFourteenWorkingSteps) {
    engine::SceneObject* o = engine::SceneObject::Create("Smudge");
    o->AddComponent<engine::MeshFilter>();
    auto* smudge = o->AddComponent<Tamsel::SmudgeBackground>();
    ASSERT_EQ(smudge->colors.size(), 100u);
    smudge->colors[55].r = 1.0f;
    // Each call keeps 0.95 of the distance to 0.5, and 0.95 to the 14th is about 0.49.
    for (int i = 0; i < 14; ++i) smudge->Relax();
    EXPECT_NEAR(smudge->colors[55].r - 0.5f, 0.5f * std::pow(0.95f, 14.0f), 1e-5f);
    EXPECT_NEAR(smudge->colors[55].r - 0.5f, 0.245f, 0.01f) << "about halfway back";
    // Without a player it still relaxes every second physics step and gives the colours.
    smudge->colors[55].r = 1.0f;
    world.StepSeconds(0.2);  // ten physics steps, five working ones
    // Five working steps leave about 0.387. One step more or less changes that by 0.02, so the
    // tolerance admits a shift of one working step but not two.
    EXPECT_NEAR(smudge->mesh->colors()[55].r - 0.5f, 0.5f * std::pow(0.95f, 5.0f), 0.03f);
}

}  // namespace
}  // namespace presentation_test
