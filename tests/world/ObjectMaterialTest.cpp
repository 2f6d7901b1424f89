/*
 * Checks how stage objects obtain their materials and how the static mesh helpers reshape
 * geometry. The material tests give an object a colour, apply a base material to its renderer,
 * then compare pointers, queues and shader values to tell a shared material from one made for a
 * single renderer. Shared materials and the scene-wide material list are static state, so they
 * have to be emptied between tests. The two mesh tests need no scene and call the helpers with
 * literal points.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "StageTreeFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/MaterialList.h"
#include "foundation/SharedMaterialProperty.h"

using stage_tree_test::StageTreeTest;
using Tamsel::GradationMapIndex;
using Tamsel::ObjectBehaviour;

namespace {

constexpr int kDistanceField = static_cast<int>(ObjectBehaviour::RenderLayer::DistanceField);

struct Colour {
    bool override;
    int map;
    int offset0;
    int offset1;
};

class MaterialTest : public StageTreeTest {
protected:
    MaterialTest() { base->SetName("Base"); }
    // The list is static and would outlive the test, so a scene colour left in it could recolour
    // the objects of later tests.
    ~MaterialTest() override { Tamsel::MaterialList::main.reset(); }

    ObjectBehaviour* Coloured(const char* name, Colour c) {
        ObjectBehaviour* o = Make(name);
        o->overrideColorParam = c.override;
        o->mapIndex = static_cast<GradationMapIndex>(c.map);
        o->colorOffset0 = c.offset0;
        o->colorOffset1 = c.offset1;
        return o;
    }
    static engine::SpriteRenderer* RendererOf(ObjectBehaviour* o) {
        auto* r = o->GetComponent<engine::SpriteRenderer>();
        return r ? r : o->gameObject().AddComponent<engine::SpriteRenderer>();
    }

    std::shared_ptr<engine::Material> base = std::make_shared<engine::Material>();
};

}  // namespace

TEST_F(MaterialTest, SharedMaterialsAreKeyedByBaseColourAndMeta) {
    // The base carries colour parameters of its own: objects without an override key on them.
    base->SetVector("_ColorParam0", {5.9f, 0, 3.2f, 0});
    // With the vector above, this gives the base the same key as the first row: 5.9 and 3.2 must
    // be cut to 5 and 3, not rounded, and the map is 2. That is why "KeyFromBase" is expected to
    // share row 0.
    base->SetInt("_MapIndex", 2);
    auto other = std::make_shared<engine::Material>();

    struct Row {
        const char* name;
        Colour colour;
        uint32_t meta;
        bool useOther;
        int sameAs;  // row whose material this one shares, or -1 for a new one
        int queue;
    };
    // Offset 0 weighs 4 and the map index 128, so map 2 with offset 5 gives 3072 + 256 + 20 = 3348
    // plus the layer. The literal 3349 in the first row therefore also pins the layer's value to
    // 1. Offset 1 and the meta value separate materials but leave the queue as it is.
    const int q = kDistanceField + 3072 + 128 * 2 + 4 * 5;
    const Row rows[] = {
        {"First", {true, 2, 5, 3}, 0, false, -1, 3349},
        {"Same", {true, 2, 5, 3}, 0, false, 0, q},
        {"OtherMeta", {true, 2, 5, 3}, 7, false, -1, q},
        {"OtherOffset1", {true, 2, 5, 4}, 0, false, -1, q},
        {"OtherMap", {true, 3, 5, 3}, 0, false, -1, q + 128},
        {"KeyFromBase", {false, 0, 0, 0}, 0, false, 0, q},
        {"OtherBase", {true, 2, 5, 3}, 0, true, -1, q},
    };
    // Row order matters, because sameAs indexes this list. The list also owns the materials, so it
    // must be emptied before the expiry check at the end.
    std::vector<std::shared_ptr<engine::Material>> made;
    for (const Row& row : rows) {
        ObjectBehaviour* o = Coloured(row.name, row.colour);
        if (row.useOther) o->materialOverride = other;
        auto* renderer = RendererOf(o);
        std::shared_ptr<engine::Material> m =
            o->ApplyMaterialShared(renderer, base, kDistanceField, {}, row.meta);
        ASSERT_TRUE(m) << row.name;
        EXPECT_EQ(renderer->sharedMaterial(), m) << row.name;
        if (row.sameAs >= 0)
            EXPECT_EQ(m, made[static_cast<size_t>(row.sameAs)]) << row.name;
        else
            for (const auto& earlier : made) EXPECT_NE(m, earlier) << row.name;
        EXPECT_EQ(m->renderQueue(), row.queue) << row.name;
        made.push_back(m);
    }
    // Seven rows, two of which reuse the material of row 0.
    EXPECT_EQ(ObjectBehaviour::sharedMaterialCount(), 5);
    // The z component carries offset 1, which is 4 in row 3.
    EXPECT_EQ(made[3]->GetVector("_ColorParam0").z, 4.0f);
    EXPECT_EQ(made[4]->GetInt("_MapIndex"), 3);
    EXPECT_EQ(base->renderQueue(), engine::Material().renderQueue()) << "the base is never changed";
    EXPECT_EQ(Coloured("NoMaterial", {true, 0, 0, 0})->ApplyMaterialShared(nullptr, nullptr, 0), nullptr);

    std::weak_ptr<engine::Material> first = made[0];
    made.clear();
    // The renderers are owners too. Unless they let go as well as the list above and the shared
    // table, the weak pointer could not expire.
    for (auto* r : engine::FindObjectsOfType<engine::SpriteRenderer>()) r->SetSharedMaterial(nullptr);
    ObjectBehaviour::Clear();
    EXPECT_EQ(ObjectBehaviour::sharedMaterialCount(), 0);
    EXPECT_TRUE(first.expired()) << "the next scene starts with no shared materials";
}

TEST_F(MaterialTest, ColourKeysPackOffsetsAndMapIndex) {
    struct Row {
        Colour colour;
        uint32_t key;
    };
    // Offset 0 takes bits 0 to 8, offset 1 bits 9 to 17, and the map index starts at bit 18. For
    // map 2 with offsets 5 and 3 that is 5 + 1536 + 524288 = 525829. The last row uses 511, the
    // largest value nine bits hold; 512 would spill into the neighbouring field.
    const Row rows[] = {
        {{true, 0, 0, 0}, 0u},
        {{true, 2, 5, 3}, 5u | (3u << 9) | (2u << 18)},
        {{true, 7, 511, 511}, 511u | (511u << 9) | (7u << 18)},
    };
    for (const Row& row : rows) {
        ObjectBehaviour* o = Coloured("Rock", row.colour);
        EXPECT_EQ(o->colorKey(), row.key);
        engine::Material m;
        m.SetVector("_ColorParam0", o->colorParam());
        m.SetInt("_MapIndex", row.colour.map);
        EXPECT_EQ(ObjectBehaviour::ColorKeyOf(m), row.key) << "read back from a material";
    }
}

TEST_F(MaterialTest, PerRendererMaterialLeavesTheSharedOneAloneAndGoesWithIt) {
    ObjectBehaviour* o = Coloured("Rock", {true, 2, 5, 3});
    auto* renderer = RendererOf(o);
    o->ApplyMaterial(renderer, base);
    // Held weakly so that the renderer stays the sole owner and the expiry check below means
    // something.
    std::weak_ptr<engine::Material> instance = renderer->sharedMaterial();
    ASSERT_FALSE(instance.expired());
    EXPECT_NE(instance.lock(), base);
    // This is 3072 + 276 = 3348, the same weights as for shared materials but with no layer added.
    EXPECT_EQ(instance.lock()->renderQueue(), 3072 + 4 * (5 + 32 * 2));
    EXPECT_EQ(instance.lock()->GetVector("_ColorParam0").x, 5.0f);
    EXPECT_FALSE(base->HasProperty("_ColorParam0")) << "no per-object value reaches the shared material";

    // Grown: back to the shared material, and the instance is gone.
    renderer->SetSharedMaterial(base);
    EXPECT_TRUE(instance.expired());
    for (int i = 0; i < 3; ++i) {
        o->ApplyMaterial(renderer, base, 3000);
        renderer->SetSharedMaterial(base);
    }
    // The repeated applies above would raise this count if a discarded instance still held on to
    // the base.
    EXPECT_EQ(base.use_count(), 2) << "this test and the renderer, nothing left behind";
}

TEST_F(MaterialTest, SceneColourOverrideShowsAndBadOffsetsAreReported) {
    auto list = std::make_shared<Tamsel::MaterialList>();
    list->overrideColorParam = true;
    list->mapIndex = GradationMapIndex::Map4;
    list->colorOffset0 = 9;
    // Has to be in place before Build, which copies the scene colour into objects that have no
    // override of their own.
    Tamsel::MaterialList::main = list;
    ObjectBehaviour* plain = Coloured("Plain", {false, 0, 0, 0});
    ObjectBehaviour* own = Coloured("Own", {true, 1, 2, 3});
    ObjectBehaviour* parent = Make("Ledge");
    // Offset 0 is 600, beyond the 511 that fits the nine-bit key field, so this object should be
    // the one that draws a warning.
    ObjectBehaviour* wide = Coloured("Wide", {true, 0, 600, 0});
    wide->transform().SetParent(&parent->transform());

    // Starts before Build because the warning is logged while the stage is built.
    engine::LogCapture log;
    Build();
    // Without the flag the key would be taken from the base material, as in the "KeyFromBase" row,
    // and the copied values would be ignored.
    EXPECT_TRUE(plain->overrideColorParam) << "the copied colour must reach the shader";
    EXPECT_EQ(plain->mapIndex, GradationMapIndex::Map4);
    EXPECT_EQ(plain->colorOffset0, 9);
    EXPECT_EQ(own->colorOffset0, 2);
    EXPECT_EQ(wide->colorOffset0, 600) << "reported, not clamped";
    EXPECT_TRUE(log.Contains("'Ledge->Wide'", engine::LogLevel::Warning));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST(MeshUtilities, OptimizeMeshColliderThinsCloseNeighbours) {
    using V = engine::Vector2;
    // The second point is 0.5 from the first and the fourth is 0.9 from the third, both under the
    // minimum of 1.0, so those two go.
    EXPECT_EQ(ObjectBehaviour::OptimizeMeshCollider({{0, 0}, {0.5f, 0}, {2, 0}, {2, 0.9f}, {2, 3}}, 1.0f),
              (std::vector<V>{{0, 0}, {2, 0}, {2, 3}}));
    EXPECT_EQ(ObjectBehaviour::OptimizeMeshCollider({{0, 0}, {0.1f, 0}, {0.2f, 0}}, 1.0f),
              (std::vector<V>{{0, 0}, {0.1f, 0}, {0.2f, 0}}))
        << "three points come back unchanged";
    // Scaled by 4 in x, the 0.5 step is 2 long and stays.
    EXPECT_EQ(
        ObjectBehaviour::OptimizeMeshCollider({{0, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0.5f, 3}}, {4, 1}, 1.0f),
        (std::vector<V>{{0, 0}, {0.5f, 0}, {0.5f, 3}}));
}

TEST(MeshUtilities, EnsurePositiveScaleMirrorsMeshAndOutlines) {
    engine::Mesh mesh;
    const std::vector<engine::Vector3> vertices = {{1, 2, 0}, {-3, 4, 0}};
    mesh.SetVertices(vertices);
    std::vector<Tamsel::Vector2Array> lists = {Tamsel::Vector2Array::Of({{1, 1}, {2, 1}, {2, 2}}),
                                               Tamsel::Vector2Array::Of({{1, 1}, {2, 1}})};
    const engine::Vector2 scale = ObjectBehaviour::EnsurePositiveScale({-2, 3}, &mesh, lists);
    EXPECT_EQ(scale, engine::Vector2(2, 3));
    // The x values 1 and -3 become -1 and 3, which swaps the roles of the two vertices in the
    // bounds.
    EXPECT_FLOAT_EQ(mesh.bounds().min().x, -1.0f) << "vertices mirrored in x";
    EXPECT_FLOAT_EQ(mesh.bounds().max().x, 3.0f);
    EXPECT_FLOAT_EQ(mesh.bounds().max().y, 4.0f);
    // Either state is accepted, so the check does not depend on whether the upload has already
    // happened.
    EXPECT_TRUE(mesh.dropAfterUpload() || !mesh.isReadable()) << "marked no longer readable";
    EXPECT_EQ((*lists[0].array)[1], engine::Vector2(-2, 1));
    EXPECT_EQ((*lists[1].array)[1], engine::Vector2(2, 1)) << "two points are left alone";

    std::vector<Tamsel::Vector2Array> none;
    // Zero is not negative, so nothing is mirrored, and a null mesh with no outlines is accepted.
    EXPECT_EQ(ObjectBehaviour::EnsurePositiveScale({0, 1}, nullptr, none), engine::Vector2(0, 1));
}
