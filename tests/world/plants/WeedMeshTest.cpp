// The weed mesh as the shader places it: drawn through the null device, its vertices follow the
// bones the native world writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PlantFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderDevice.h"
#include "world/WeedMesh.h"

using plant_test::PlantTest;
using Tamsel::WeedBehaviour;
using Tamsel::WeedMesh;

namespace {

class WeedMeshTest : public PlantTest {
protected:
    // With a real camera in the scene, world steps decide visibility and draw the weed, so the
    // drawing test never calls OnBecameVisible() itself.
    WeedMeshTest() {
        auto* cam = engine::SceneObject::Create("Camera");
        cam->transform().SetPosition({0, 0, -10});
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(8.0f);
    }
    // Gives null when the current device is of another type, so callers check the result first.
    static engine::NullRenderDevice* Device() {
        return dynamic_cast<engine::NullRenderDevice*>(engine::RenderDevice::current());
    }
};

}  // namespace

// Reads back the bones and weights sent to the material and places vertices from them with
// WeedMesh::PlaceVertex(), then compares those with the bones, first upright and then bent.
TEST_F(WeedMeshTest, DrawnWeedVerticesFollowTheBones) {
    engine::NullRenderDevice* device = Device();
    ASSERT_NE(device, nullptr);
    // The blade is at local x = 1 and the weed at y = -4, so local and world positions differ: the
    // tip bone must read y = 4, not 0.
    WeedBehaviour* weed = MakeWeed(Shape({Upright(4, 1.0f, 1.0f)}, 2.0f), {0, -4}, 0.0f);
    weed->widthScale = 1.0f;
    Build();
    world.Step(2);
    ASSERT_TRUE(weed->isVisible());

    // Drawn on its own with its own material, never merged into a batch.
    engine::Material* material = weed->meshRenderer->material().get();
    bool drawn = false;
    for (const auto& d : device->draws)
        if (d.material == material) {
            drawn = true;
            EXPECT_EQ(d.vertices, weed->uniqueMesh->vertexCount());
        }
    EXPECT_TRUE(drawn);

    const std::vector<engine::Vector4> bones = material->GetVectorArray(WeedBehaviour::boneID);
    const std::vector<float> weights = material->GetFloatArray(WeedBehaviour::weightID);
    // 4 segments have 5 control points, one bone for each.
    ASSERT_EQ(bones.size(), 5u);
    EXPECT_NEAR(bones[0].x, 1.0f, 1e-5f) << "the root, in the weed's local space";
    EXPECT_NEAR(bones[4].y, 4.0f, 1e-5f) << "the tip";

    const Tamsel::WeedMeshData data = WeedMesh::Build(weed->blades);
    const float rootWidth = weed->blades[0].segmentWidths[0];
    // This width is applied to each side of the centre line: 0.4 puts the root's two vertices at x
    // = 0.6 and 1.4.
    EXPECT_NEAR(rootWidth, 2.0f * 0.2f, 1e-5f);
    const engine::Vector2 left = WeedMesh::PlaceVertex(bones, weights, data.positions[0], data.colors[0]);
    const engine::Vector2 right = WeedMesh::PlaceVertex(bones, weights, data.positions[1], data.colors[1]);
    EXPECT_NEAR(left.x, 1.0f - rootWidth, 1e-5f);
    EXPECT_NEAR(right.x, 1.0f + rootWidth, 1e-5f);

    // Bent by a push: the tip row moves with the tip bone once the mesh data is refreshed.
    weed->blades[0].segments[3]->AddForce({80.0f, 0.0f});
    world.StepSeconds(0.2);
    const std::vector<engine::Vector4> bent = material->GetVectorArray(WeedBehaviour::boneID);
    ASSERT_EQ(bent.size(), 5u);
    EXPECT_GT(bent[4].x, 1.2f) << "the tip bone moved with the push";
    // Each row has 2 vertices, so the row after the last sub-segment starts at twice the
    // sub-segment count.
    const size_t tip = static_cast<size_t>(2 * weed->blades[0].subSegmentCount);
    const engine::Vector2 tipLeft =
        WeedMesh::PlaceVertex(bent, weights, data.positions[tip], data.colors[tip]);
    const engine::Vector2 tipRight =
        WeedMesh::PlaceVertex(bent, weights, data.positions[tip + 1], data.colors[tip + 1]);
    const engine::Vector2 middle = (tipLeft + tipRight) * 0.5f;
    EXPECT_NEAR(middle.x, bent[4].x, 1e-4f);
    EXPECT_NEAR(middle.y, bent[4].y, 1e-4f);
    // Every vertex stays within a blade width of the bones' centre line.
    for (size_t i = 0; i < data.positions.size(); ++i) {
        const engine::Vector2 p = WeedMesh::PlaceVertex(bent, weights, data.positions[i], data.colors[i]);
        // The red channel holds the index of the bone where the vertex's segment starts; adding
        // 0.5 rounds it to the nearest integer. position.z is the fraction of the way to the next
        // bone. The tip row has r = 3 and z = 1, which lands on bone 4, so c + 1 stays within the
        // 5 bones.
        const int c = static_cast<int>(data.colors[i].r + 0.5f);
        const engine::Vector2 a(bent[static_cast<size_t>(c)].x, bent[static_cast<size_t>(c)].y);
        const engine::Vector2 b(bent[static_cast<size_t>(c + 1)].x, bent[static_cast<size_t>(c + 1)].y);
        const engine::Vector2 centre = engine::Vector2::Lerp(a, b, data.positions[i].z);
        EXPECT_LE(engine::Vector2::Distance(p, centre), rootWidth + 1e-4f) << "vertex " << i;
    }
    // The mesh bounds come from the native side, widened by the blade.
    const engine::Bounds& bounds = weed->uniqueMesh->bounds();
    float top = bent[0].y;
    for (const auto& b : bent) top = std::max(top, b.y);
    // The highest bone plus the blade's width on one side gives the upper edge.
    EXPECT_NEAR(bounds.max().y, top + rootWidth, 1e-4f);
}

// A weight of 1 hides a control point and 0 shows it. Hiding removes the sideways offset but keeps
// the place along the blade.
TEST_F(WeedMeshTest, HiddenControlPointsNarrowTheBladeToItsCentre) {
    const std::vector<engine::Vector4> bones = {{0, 0, 0, 1}, {0, 1, 0, 1}};
    const std::vector<float> hidden = {1.0f, 1.0f};
    const std::vector<float> shown = {0.0f, 0.0f};
    // x is the offset to the side and z the way between the bones: 0.5 puts the vertex at height
    // 0.5 here.
    const engine::Vector3 left(-0.5f, 0.0f, 0.5f);
    const engine::Color row(0.0f, 0.5f, 0.0f, 1.0f);
    EXPECT_NEAR(WeedMesh::PlaceVertex(bones, shown, left, row).x, -0.5f, 1e-6f);
    EXPECT_NEAR(WeedMesh::PlaceVertex(bones, hidden, left, row).x, 0.0f, 1e-6f);
    EXPECT_NEAR(WeedMesh::PlaceVertex(bones, hidden, left, row).y, 0.5f, 1e-6f);
    // Cap rims reach along the blade.
    EXPECT_NEAR(WeedMesh::PlaceVertex(bones, shown, {0.0f, 0.3f, 1.0f}, row).y, 1.3f, 1e-6f);
    // The eight rim points run around a unit half circle from (-1, 0) to (1, 0).
    const auto& cap = WeedMesh::CapCoords();
    EXPECT_NEAR(cap[0].x, -1.0f, 1e-4f);
    EXPECT_NEAR(cap[7].x, 1.0f, 1e-3f);
    EXPECT_NEAR(cap[7].y, 0.0f, 1e-3f);
    for (const auto& c : cap) EXPECT_NEAR(c.magnitude(), 1.0f, 1e-3f);
}
