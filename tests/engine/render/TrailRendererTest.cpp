// Trail renderers on the null device: points laid and expired, the ribbon's shape, width and
// colour by age, batching with other trails, and the content form.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TestWorld.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Shader.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

class TrailFixture : public ::testing::Test {
protected:
    TrailFixture() {
        // One frame is 0.1 s, so ages are round numbers.
        world.clock().SetStep(0.1);
        auto* cam = SceneObject::Create("Camera")->AddComponent<Camera>();
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(20.0f);
        cam->SetNearClipPlane(-10);
        cam->SetFarClipPlane(10);
        material = std::make_shared<Material>(Shader::Find("Trail"));
    }

    NullRenderDevice& device() { return *static_cast<NullRenderDevice*>(RenderModule::main()->device()); }

    TrailRenderer* AddTrail(Vector3 at) {
        SceneObject* o = SceneObject::Create("Trail");
        o->transform().SetPosition(at);
        auto* t = o->AddComponent<TrailRenderer>();
        t->SetSharedMaterial(material);
        return t;
    }
    static void MoveTo(TrailRenderer* t, Vector3 p) { t->gameObject().transform().SetPosition(p); }

    testing_support::TestWorld world{0.1};
    std::shared_ptr<Material> material;
};

TEST_F(TrailFixture, PointsAreLaidPastTheMinimumDistanceAndGoWhenTheirTimeIsUp) {
    TrailRenderer* t = AddTrail({0, 0, 0});
    t->SetTime(0.35f);
    t->SetMinVertexDistance(0.5f);
    world.Step();
    ASSERT_EQ(t->positionCount(), 1) << "the first point is where the object starts";

    // Each row moves the object to x, steps one frame (0.1 s) and expects the laid points' x.
    struct Row {
        float x;
        std::vector<float> laid;
    };
    const Row rows[] = {
        {0.3f, {0}},        // closer than the minimum: nothing laid
        {0.6f, {0, 0.6f}},  //
        {1.6f, {0, 0.6f, 1.6f}},
        {1.6f, {0.6f, 1.6f}},  // the first point is 0.4 s old: gone
        {1.6f, {0.6f, 1.6f}},  // standing still lays nothing more
        {1.6f, {1.6f}},
        {1.6f, {1.6f}},  // the last one went: a fresh start where it stands
    };
    for (const Row& r : rows) {
        MoveTo(t, {r.x, 0, 0});
        world.Step();
        std::vector<float> laid;
        for (int i = 0; i < t->positionCount(); ++i) laid.push_back(t->GetPosition(i).x);
        ASSERT_EQ(laid.size(), r.laid.size()) << "at x " << r.x << ", time " << Time::time();
        for (size_t i = 0; i < laid.size(); ++i) EXPECT_NEAR(laid[i], r.laid[i], 1e-5f);
    }
    EXPECT_FALSE(t->hasContent()) << "a trail whose object stopped fades away on its own";
    std::vector<TrailRenderer::Vertex> v;
    t->BuildVertices(v);
    EXPECT_TRUE(v.empty());
}

TEST_F(TrailFixture, TheRibbonNarrowsAndFadesWithEachPointsAge) {
    TrailRenderer* t = AddTrail({0, 0, 0});
    t->SetTime(1.0f);
    t->SetStartWidth(2.0f);
    t->SetEndWidth(0.0f);
    t->SetWidthMultiplier(0.5f);
    t->SetStartColor(Color(1, 0, 0, 1));
    t->SetEndColor(Color(0, 0, 1, 0));
    t->SetMinVertexDistance(0.1f);
    world.Step();  // laid at x 0
    MoveTo(t, {1, 0, 0});
    world.Step();  // laid at x 1
    MoveTo(t, {3, 0, 0});
    world.Step();          // laid at x 3
    MoveTo(t, {4, 0, 0});  // the head, not laid yet

    std::vector<TrailRenderer::Vertex> v;
    t->BuildVertices(v);
    // Head first: the head (age 0), then x 3 (laid this frame, age 0), 1 (0.1 s), 0 (0.2 s).
    struct Expect {
        float x, age;
    };
    const Expect points[] = {{4, 0.0f}, {3, 0.0f}, {1, 0.1f}, {0, 0.2f}};
    ASSERT_EQ(v.size(), 8u);
    for (size_t i = 0; i < 4; ++i) {
        const auto& left = v[2 * i];
        const auto& right = v[2 * i + 1];
        const float half = (2.0f * (1.0f - points[i].age)) * 0.5f * 0.5f;
        SCOPED_TRACE(i);
        // Moving along +x, left is +y: the sides stand square to the path.
        EXPECT_NEAR(left.position.x, points[i].x, 1e-5f);
        EXPECT_NEAR(right.position.x, points[i].x, 1e-5f);
        EXPECT_NEAR(left.position.y, half, 1e-4f);
        EXPECT_NEAR(right.position.y, -half, 1e-4f);
        EXPECT_NEAR(left.color.r, 1.0f - points[i].age, 1e-4f);
        EXPECT_NEAR(left.color.b, points[i].age, 1e-4f);
        EXPECT_NEAR(left.color.a, 1.0f - points[i].age, 1e-4f);
        EXPECT_NEAR(left.uv.w, points[i].age, 1e-4f);
        EXPECT_EQ(left.uv.y, 0.0f);
        EXPECT_EQ(right.uv.y, 1.0f);
    }
    // Stretch: u runs 0 at the head to 1 at the tail by length (4 units: 1, 2 and 1).
    EXPECT_NEAR(v[0].uv.x, 0.0f, 1e-5f);
    EXPECT_NEAR(v[2].uv.x, 0.25f, 1e-5f);
    EXPECT_NEAR(v[4].uv.x, 0.75f, 1e-5f);
    EXPECT_NEAR(v[6].uv.x, 1.0f, 1e-5f);
    t->SetTextureMode(TrailTextureMode::Tile);
    t->BuildVertices(v);
    EXPECT_NEAR(v[4].uv.x, 3.0f, 1e-5f) << "Tile: world units from the head";
    EXPECT_NEAR(v[4].uv.z, 0.75f, 1e-5f) << "the length fraction stays in z";

    const Bounds b = t->bounds();
    EXPECT_NEAR(b.min().x, -0.5f, 1e-4f) << "padded by the widest half width";
    EXPECT_NEAR(b.max().x, 4.5f, 1e-4f);
}

TEST_F(TrailFixture, ACornerTurnsTheSidesAndAFoldKeepsThePreviousSide) {
    TrailRenderer* t = AddTrail({0, 0, 0});
    t->SetTime(10.0f);
    t->SetStartWidth(2.0f);
    t->SetEndWidth(2.0f);
    world.Step();
    MoveTo(t, {0, 2, 0});  // up
    world.Step();
    MoveTo(t, {2, 2, 0});  // then right: the head
    std::vector<TrailRenderer::Vertex> v;
    t->BuildVertices(v);
    ASSERT_EQ(v.size(), 6u);
    // The corner's side halves the turn: the path comes in along +y and leaves along +x.
    const float s = 0.70710678f;
    EXPECT_NEAR(v[2].position.x, -s, 1e-4f);
    EXPECT_NEAR(v[2].position.y, 2.0f + s, 1e-4f);

    // Straight back over the same line: the middle point has no direction of its own.
    MoveTo(t, {1, 0, 0});
    world.Step();
    MoveTo(t, {2, 0, 0});
    world.Step();
    MoveTo(t, {1, 0, 0});
    t->BuildVertices(v);
    ASSERT_EQ(v.size(), 10u);
    for (const auto& vertex : v)
        EXPECT_TRUE(std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y));
    // The head runs along -x, so its left is -y; the fold point at x 2 keeps that side.
    EXPECT_NEAR(v[2].position.x, 2.0f, 1e-5f);
    EXPECT_NEAR(v[2].position.y, -1.0f, 1e-5f);
}

TEST_F(TrailFixture, ALongTrailKeepsItsNewestPointsOnly) {
    TrailRenderer* t = AddTrail({0, 0, 0});
    t->SetTime(1e6f);
    t->SetMinVertexDistance(0.0f);
    const int frames = TrailRenderer::kMaxPoints + 100;
    for (int i = 1; i <= frames; ++i) {
        MoveTo(t, {static_cast<float>(i) * 0.01f, 0, 0});
        world.Step();
    }
    ASSERT_EQ(t->positionCount(), TrailRenderer::kMaxPoints);
    EXPECT_NEAR(t->GetPosition(0).x, 1.01f, 1e-4f) << "the first 100 went";
    EXPECT_NEAR(t->GetPosition(TrailRenderer::kMaxPoints - 1).x, frames * 0.01f, 1e-3f);
}

TEST_F(TrailFixture, TrailsSharingAMaterialDrawInOneBatch) {
    TrailRenderer* a = AddTrail({0, 0, 0});
    TrailRenderer* b = AddTrail({0, 5, 0});
    TrailRenderer* c = AddTrail({0, -5, 0});
    world.Step();
    MoveTo(a, {2, 0, 0});
    MoveTo(b, {2, 5, 0});
    MoveTo(c, {2, -5, 0});
    world.Step();
    MoveTo(a, {4, 0, 0});
    MoveTo(b, {4, 5, 0});
    MoveTo(c, {4, -5, 0});
    world.Step();
    // Three points each (two laid and the head at the same place as the last): 6 vertices.
    DeviceStats s = device().lastFrameStats();
    EXPECT_EQ(s.drawCalls, 1);
    EXPECT_EQ(s.vertices, 3 * 6);
    EXPECT_EQ(s.triangles, 3 * 4);

    c->material()->SetColor(Color::red());
    world.Step();
    s = device().lastFrameStats();
    EXPECT_EQ(s.drawCalls, 2) << "a trail with its own material draws alone";

    a->SetEmitting(false);
    a->Clear();
    world.Step();
    EXPECT_EQ(device().lastFrameStats().vertices, 2 * 6) << "a cleared trail draws nothing";
}

TEST_F(TrailFixture, ContentNamesTheTrailsFields) {
    auto roots = world.BuildFromText(R"({"objects": [
        {"id": 1, "name": "Trail", "components": [{"type": "TrailRenderer", "fields": {
            "materials": [{"asset": "materials/Trail.mat.json"}], "time": 0.75, "startWidth": 0.6,
            "endWidth": 0.1, "widthMultiplier": 2, "startColor": "#FF8000", "endColor": "#FF800000",
            "minVertexDistance": 0.25, "emitting": false, "textureMode": "Tile", "sortingOrder": 2}}]}
    ]})");
    ASSERT_EQ(roots.size(), 1u);
    auto* t = roots[0]->GetComponent<TrailRenderer>();
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->time(), 0.75f);
    EXPECT_FLOAT_EQ(t->startWidth(), 0.6f);
    EXPECT_FLOAT_EQ(t->endWidth(), 0.1f);
    EXPECT_FLOAT_EQ(t->widthMultiplier(), 2.0f);
    EXPECT_EQ(t->startColor(), Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(t->endColor().a, 0.0f);
    EXPECT_FLOAT_EQ(t->minVertexDistance(), 0.25f);
    EXPECT_FALSE(t->emitting());
    EXPECT_EQ(t->textureMode(), TrailTextureMode::Tile);
    EXPECT_EQ(t->sortingOrder(), 2);
    ASSERT_NE(t->sharedMaterial(), nullptr);
    ASSERT_NE(t->sharedMaterial()->shader(), nullptr);
    EXPECT_EQ(t->sharedMaterial()->shader()->name(), "Trail");
}

TEST_F(TrailFixture, ATrailWithoutAMaterialDrawsInTheStandInColour) {
    TrailRenderer* t = AddTrail({0, 0, 0});
    t->SetSharedMaterials({});
    world.Step();
    MoveTo(t, {3, 0, 0});
    world.Step();
    ASSERT_FALSE(device().draws.empty());
    EXPECT_NE(device().draws.back().material, nullptr);
    EXPECT_NE(device().draws.back().material, material.get());
}

}  // namespace
