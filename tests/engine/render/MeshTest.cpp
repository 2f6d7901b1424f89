/*
 * Checks the rules a mesh keeps on the CPU side, with no render device involved. Setting vertices
 * recomputes the bounds and may widen the index format, setting triangles is checked against the
 * vertices already present, and changes raise a version number. Vertices therefore have to be set
 * before the triangles that refer to them. Most tests start from the same small quad.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

using namespace engine;

namespace {

// One corner has z = 1, so the bounds have depth and a z that is ignored would show. The six
// indices all lie within the four vertices.
void MakeQuad(Mesh& m) {
    std::vector<Vector3> v{{-1, -2, 0}, {3, -2, 0}, {3, 4, 1}, {-1, 4, 0}};
    m.SetVertices(v);
    std::vector<int> tris{0, 1, 2, 0, 2, 3};
    EXPECT_TRUE(m.SetTriangles(tris));
}

}  // namespace

TEST(Mesh, BoundsFollowPositionsUntilSetByHand) {
    Mesh m;
    MakeQuad(m);
    EXPECT_EQ(m.bounds().min(), Vector3(-1, -2, 0));
    EXPECT_EQ(m.bounds().max(), Vector3(3, 4, 1));

    m.SetBounds(Bounds({0, 0, 0}, {100, 100, 0}));
    EXPECT_EQ(m.bounds().size(), Vector3(100, 100, 0));

    // New vertices replace the hand-set bounds: the middle of 10 and 12 is 11, and of 10 and 11 is
    // 10.5.
    std::vector<Vector3> moved{{10, 10, 0}, {12, 11, 0}};
    m.SetVertices(moved);
    EXPECT_EQ(m.bounds().center, Vector3(11, 10.5f, 0));
}

TEST(Mesh, RejectsBadIndicesAndKeepsThePreviousOnes) {
    Mesh m;
    MakeQuad(m);
    LogCapture log;
    struct Case {
        std::vector<int> tris;
        const char* why;
    };
    std::vector<Case> cases{
        {{0, 1, 4}, "past the last vertex"}, {{0, 1, -1}, "negative"}, {{0, 1}, "not whole"}};
    for (const Case& c : cases) {
        EXPECT_FALSE(m.SetTriangles(c.tris)) << c.why;
        // A refused call must leave the quad's six indices in place, not an empty or half-written
        // list.
        EXPECT_EQ(m.GetIndices().size(), 6u) << c.why;
    }
    EXPECT_EQ(log.lines().size(), cases.size());
    // The indices are fine here; the call fails because the mesh has one sub-mesh and index 3 is
    // not among them.
    EXPECT_FALSE(m.SetTriangles(std::vector<int>{0, 1, 2}, 3)) << "sub-mesh out of range";
}

TEST(Mesh, SubMeshesHoldTheirOwnIndices) {
    Mesh m;
    MakeQuad(m);
    m.SetSubMeshCount(2);
    ASSERT_TRUE(m.SetTriangles(std::vector<int>{2, 3, 0}, 1));
    EXPECT_EQ(m.GetIndices(0).size(), 6u);
    EXPECT_EQ(m.GetIndices(1), (std::vector<uint32_t>{2, 3, 0}));
    // Both lists reach up to vertex 3, so each range is 4, although the second list has only three
    // indices.
    EXPECT_EQ(m.indexRange(0), 4u);
    EXPECT_EQ(m.indexRange(1), 4u);
    // A mesh keeps at least one sub-mesh, so zero is raised to one.
    m.SetSubMeshCount(0);
    EXPECT_EQ(m.subMeshCount(), 1);
}

TEST(Mesh, LargeMeshSwitchesToThirtyTwoBitIndices) {
    Mesh m;
    EXPECT_EQ(m.indexFormat(), IndexFormat::UInt16);
    // 16-bit indices can tell apart at most 65,536 vertices, so 70,000 force the wider format, and
    // asking for the narrow one again has no effect.
    std::vector<Vector3> many(70000);
    LogCapture log;
    m.SetVertices(many);
    EXPECT_EQ(m.indexFormat(), IndexFormat::UInt32);
    m.SetIndexFormat(IndexFormat::UInt16);
    EXPECT_EQ(m.indexFormat(), IndexFormat::UInt32);
}

TEST(Mesh, ChangesBumpTheVersionAndDroppingKeepsCountsAndBounds) {
    Mesh m;
    MakeQuad(m);
    uint64_t v = m.version();
    std::vector<Color32> colors(4, Color32(255, 0, 0, 255));
    m.SetColors(colors);
    EXPECT_GT(m.version(), v);
    EXPECT_EQ(m.colors()[2], Color(1, 0, 0, 1));
    std::vector<Vector2> uv{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m.SetUVs(1, uv);
    // UV channels are stored four wide, with zeros in the parts a Vector2 lacks.
    EXPECT_EQ(m.uvs(1)[2], Vector4(1, 1, 0, 0));
    EXPECT_TRUE(m.uvs(0).empty());

    m.MarkDynamic();
    EXPECT_TRUE(m.isDynamic());
    m.UploadMeshData(true);  // no device: the drop waits for the upload
    EXPECT_TRUE(m.isReadable());
    // Called by hand in place of a device. Only now do the vertices go, while the count and bounds
    // stay usable.
    m.OnUploaded();
    EXPECT_FALSE(m.isReadable());
    EXPECT_TRUE(m.vertices().empty());
    EXPECT_EQ(m.vertexCount(), 4);
    EXPECT_EQ(m.bounds().max(), Vector3(3, 4, 1));

    m.Clear();
    EXPECT_EQ(m.vertexCount(), 0);
    EXPECT_TRUE(m.isReadable());
}
