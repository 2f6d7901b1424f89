/*
 * Loads shipped distance-field assets by name, builds a rock from each and walks a grid over its
 * quad, comparing the texture's red channel with what a physics point query finds. This ties
 * together two parts of an asset that could drift apart, its picture and its outlines.
 */
#include <gtest/gtest.h>

#include <string>

#include "DistanceFieldFixture.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "world/RockBehaviour.h"

using namespace Tamsel;
using engine::Vector2;
using stage_tree_test::DistanceFieldTest;

// The shipped shapes: each collider lies where its texture draws the edge. Points clearly
// inside the drawn shape are inside the collider, points clearly outside are not.
TEST_F(DistanceFieldTest, ShippedShapesHaveTheirCollidersWhereTheyAreDrawn) {
    const char* shapes[] = {"Ground",  "Slope",     "Overhang", "FloatingIsland",
                            "InkBlot", "InkSplash", "Cannon"};
    for (const char* name : shapes) {
        Tamsel::ObjectBehaviour::Clear();
        // Has to exist before the load, so that errors logged while loading are counted.
        engine::LogCapture log;
        const std::string path = std::string("distancefields/") + name + ".asset.json";
        auto asset = engine::Assets::Load<DistanceFieldAsset>(path);
        ASSERT_TRUE(asset) << path;
        ASSERT_TRUE(asset->mesh && asset->texture) << path;
        EXPECT_GT(asset->depth, 0.0f) << path;
        ASSERT_FALSE(asset->points.empty()) << path;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << path;

        // Away from the origin, so a collider that ignored the rock's position would miss.
        const Vector2 at{100.0f, 50.0f};
        auto* rock = MakeShape<RockBehaviour>(name, asset, at);
        Build();
        ShowAll();
        ASSERT_TRUE(rock->polygonCollider->enabled()) << path;

        // Opposite corners of the quad: the code counts on vertex 0 being the lowest and vertex 2
        // the highest.
        const Vector2 lo = asset->vertices[0], hi = asset->vertices[2];
        int inside = 0, outside = 0;
        for (float y = lo.y; y <= hi.y; y += 0.25f)
            for (float x = lo.x; x <= hi.x; x += 0.25f) {
                const float u = (x - lo.x) / (hi.x - lo.x), v = (y - lo.y) / (hi.y - lo.y);
                const float d = asset->texture->GetPixelBilinear(u, v).r;
                const engine::Collider2D* hit = engine::Physics2D::OverlapPoint(at + Vector2(x, y), 1 << 10);
                // Values from 0.25 to 0.75 lie near the drawn edge and are not judged.
                if (d > 0.75f) {
                    ++inside;
                    EXPECT_EQ(hit, rock->polygonCollider.get()) << name << " at " << x << ", " << y;
                } else if (d < 0.25f) {
                    ++outside;
                    EXPECT_EQ(hit, nullptr) << name << " at " << x << ", " << y;
                }
            }
        // Without these counts, a texture with no clear inside or outside would pass with nothing
        // compared.
        EXPECT_GT(inside, 10) << name;
        EXPECT_GT(outside, 10) << name;
        engine::Object::DestroyImmediate(&rock->gameObject());
    }
}
