// The scene side of rendering on the null device: order, batching, visibility, hooks.

#include <gtest/gtest.h>

#include <functional>

#include "TestWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Counts the visibility callbacks, so a test can tell one call per change from one call per frame.
class VisibilityCounter : public Behaviour {
public:
    int visible = 0, invisible = 0;
    void OnBecameVisible() override { ++visible; }
    void OnBecameInvisible() override { ++invisible; }
};

// Gives each test a fresh world and helpers for a camera and sprites. The tests build a scene,
// call world.Step to run frames, then read what the null device recorded about the last one.
class RenderFixture : public ::testing::Test {
protected:
    // The cast is unchecked and relies on the test world running the main render module on a null
    // device.
    NullRenderDevice& device() { return *static_cast<NullRenderDevice*>(RenderModule::main()->device()); }

    // The orthographic size is half the height of the view, so the default shows 20 units from top
    // to bottom. The near plane lies behind the camera, which keeps sprites at z = 0 in range of a
    // camera that also stands at z = 0.
    static Camera* AddCamera(float size = 10.0f) {
        auto* cam = SceneObject::Create("Camera")->AddComponent<Camera>();
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(size);
        cam->SetNearClipPlane(-10);
        cam->SetFarClipPlane(10);
        return cam;
    }

    // Eight pixels at 8 pixels per unit make a sprite one unit wide and high, centred on its
    // pivot. Each call without a texture makes a new one, so sprites from separate calls cannot
    // batch, while renderers given the same sprite can.
    static std::shared_ptr<Sprite> MakeSprite(std::shared_ptr<Texture2D> tex = nullptr) {
        if (!tex) tex = std::make_shared<Texture2D>(8, 8);
        return Sprite::Create(tex, Rect(0, 0, 8, 8), {0.5f, 0.5f}, 8);
    }

    static SpriteRenderer* AddSprite(const char* name, Vector3 pos, std::shared_ptr<Sprite> sprite,
                                     SceneObject* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->transform().SetPosition(pos);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(std::move(sprite));
        return r;
    }

    testing_support::TestWorld world;
};

}  // namespace

// Sorting compares the render queue first, then the sorting order, and falls back on the hierarchy
// for ties. Background wins by queue 1000 against 3000; among the rest, second has -1, first and
// child both have 0 and follow each other as parent and child, and front comes last with 5.
TEST_F(RenderFixture, DrawOrderIsQueueThenSortingOrderThenHierarchy) {
    AddCamera();
    auto sprite = MakeSprite();
    auto shader = Shader::Find("Sprite");
    auto mat = [&](int queue) {
        auto m = std::make_shared<Material>(shader);
        m->SetRenderQueue(queue);
        return m;
    };
    // Made in this hierarchy order; each has its own material so nothing batches.
    SpriteRenderer* first = AddSprite("first", {}, sprite);
    SpriteRenderer* child = AddSprite("child", {}, sprite, &first->gameObject());
    SpriteRenderer* second = AddSprite("second", {}, sprite);
    SpriteRenderer* background = AddSprite("background", {}, sprite);
    SpriteRenderer* front = AddSprite("front", {}, sprite);
    // The lambda makes a new material per call, which keeps each sprite a separate draw whose
    // material identifies it in the recorded list.
    for (SpriteRenderer* r : {first, child, second, background, front}) r->SetSharedMaterial(mat(3000));
    background->SetSharedMaterial(mat(1000));
    front->SetSortingOrder(5);
    second->SetSortingOrder(-1);

    world.Step(1);
    std::vector<const Material*> order;
    for (const auto& d : device().draws) order.push_back(d.material);
    std::vector<const Material*> expected{background->sharedMaterial().get(), second->sharedMaterial().get(),
                                          first->sharedMaterial().get(), child->sharedMaterial().get(),
                                          front->sharedMaterial().get()};
    EXPECT_EQ(order, expected);
}

// The draw count is given as a range, because only the amount of merging matters, but the vertices
// and triangles must be exact: four and two for each sprite, so that nothing is lost on the way
// into a batch.
TEST_F(RenderFixture, FiveThousandSpritesSharingMaterialAndTextureBatch) {
    Screen::SetSize(1000, 1000);
    // The screen is square, so the camera sees 60 units each way. Sprites run from -50 to 49
    // across and from -25 to 24 up, so none is culled.
    AddCamera(60.0f);
    auto sprite = MakeSprite();
    for (int i = 0; i < 5000; ++i)
        AddSprite("s", {static_cast<float>(i % 100) - 50.0f, static_cast<float>(i / 100) - 25.0f, 0}, sprite);
    world.Step(1);
    const DeviceStats& s = device().lastFrameStats();
    EXPECT_LE(s.drawCalls, 10);
    EXPECT_GE(s.drawCalls, 1);
    EXPECT_EQ(s.vertices, 5000 * 4);
    EXPECT_EQ(s.triangles, 5000 * 2);
}

TEST_F(RenderFixture, BatchesBreakOnADifferentTextureOrMaterial) {
    AddCamera();
    // Two calls give two textures, although both sprites use the same default material.
    auto a = MakeSprite(), b = MakeSprite();
    AddSprite("a1", {}, a);
    AddSprite("a2", {}, a);
    AddSprite("b1", {}, b);
    // With everything else equal, the drawing order is that of creation. The sprite b1 stands
    // between the two pairs, and a batch may not reach over it even though texture and material
    // match on both sides.
    SpriteRenderer* a3 = AddSprite("a3", {}, a);
    AddSprite("a4", {}, a);
    world.Step(1);
    EXPECT_EQ(device().lastFrameStats().drawCalls, 3) << "a1+a2, b1, a3+a4";

    // Calling material() gives a3 a copy of its own, so it can no longer join a4: the draws are
    // now a1+a2, b1, a3 and a4.
    a3->material()->SetColor(Color::red());
    world.Step(1);
    EXPECT_EQ(device().lastFrameStats().drawCalls, 4) << "a private material draws on its own";
}

TEST_F(RenderFixture, SmallMeshesShareBatchesAndBigOnesDrawAlone) {
    AddCamera();
    auto material = std::make_shared<Material>(Shader::Find("UnlitVertexColor"));
    // The quads all lie on top of each other, as only the number of vertices matters: 8 for the
    // small mesh and 400 for the big one.
    auto makeMesh = [](int quads) {
        auto m = std::make_shared<Mesh>();
        std::vector<Vector3> v;
        std::vector<int> t;
        for (int i = 0; i < quads; ++i) {
            int b = static_cast<int>(v.size());
            v.insert(v.end(), {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
            t.insert(t.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        m->SetVertices(v);
        m->SetTriangles(t);
        return m;
    };
    auto small = makeMesh(2), big = makeMesh(100);
    for (auto mesh : {small, small, big}) {
        SceneObject* o = SceneObject::Create("mesh");
        o->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    }
    world.Step(1);
    // The two small meshes merge into one draw of 16 vertices, and the big one makes the second.
    EXPECT_EQ(device().lastFrameStats().drawCalls, 2);
    EXPECT_EQ(device().lastFrameStats().vertices, 8 + 8 + 400);
    EXPECT_EQ(device().lastFrameStats().meshUploads, 1) << "only the mesh drawn as it is goes to the device";
}

// Vertices and indices are counted as separate uploads. A mesh that moves every frame should send
// its vertices again but not indices that are still the same.
TEST_F(RenderFixture, AMeshWhoseVerticesAloneChangedKeepsItsUploadedIndices) {
    AddCamera();
    auto material = std::make_shared<Material>(Shader::Find("UnlitVertexColor"));
    auto mesh = std::make_shared<Mesh>();
    mesh->MarkDynamic();
    // Large enough to be drawn on its own rather than batched.
    std::vector<Vector3> v;
    std::vector<int> t;
    for (int i = 0; i < 100; ++i) {
        const int b = static_cast<int>(v.size());
        v.insert(v.end(), {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
        t.insert(t.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    mesh->SetVertices(v);
    mesh->SetTriangles(t);
    SceneObject* o = SceneObject::Create("mesh");
    o->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    o->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    world.Step(1);
    // The first frame has nothing on the device yet, so the indices have to go along.
    EXPECT_EQ(device().lastFrameStats().meshIndexUploads, 1);

    // The changes build on one another: each works on the same v and t, captured by reference, so
    // the order of the table is part of the test.
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool indicesSent;
    };
    const Case cases[] = {
        {"moved vertices",
         [&] {
             v[2] = {2, 2, 0};
             mesh->SetVertices(v, Bounds({5, 5, 0}, {2, 2, 1}));
         },
         false},
        {"new colours", [&] { mesh->SetColors(std::vector<Color>(v.size(), Color::white())); }, false},
        {"new triangles",
         [&] {
             // Cuts the six indices of the last quad, from 600 down to 594. This must come before
             // the next case, which removes that quad's four vertices and would otherwise leave
             // triangles pointing past the end.
             t.resize(t.size() - 6);
             mesh->SetTriangles(t);
         },
         true},
        {"fewer vertices",
         [&] {
             // Going from 400 to 396 vertices leaves the triangles untouched, yet the indices are
             // expected to be sent again: they are kept only while the vertex count does not
             // shrink.
             v.resize(v.size() - 4);
             mesh->SetVertices(v);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        // The bounds passed along with the vertices must win over computed ones; the quads
        // themselves lie near the origin, so a centre at x = 5 can only be the given value.
        if (c.change == std::string("moved vertices")) {
            EXPECT_EQ(mesh->bounds().center.x, 5.0f) << "given bounds kept";
        }
        world.Step(1);
        // Every change sends the mesh exactly once; only the index part differs between the cases.
        EXPECT_EQ(device().lastFrameStats().meshUploads, 1);
        EXPECT_EQ(device().lastFrameStats().meshIndexUploads, c.indicesSent ? 1 : 0);
    }
}

// The callbacks come when visibility changes, not on each frame, and they reach a behaviour that
// is itself disabled. Each way of hiding the sprite is undone again, so the next case starts from
// a visible one.
TEST_F(RenderFixture, VisibilityIsEdgeTriggeredAndReachesDisabledBehaviours) {
    Camera* cam = AddCamera(5.0f);
    SpriteRenderer* r = AddSprite("seen", {0, 0, 0}, MakeSprite());
    auto* counter = r->gameObject().AddComponent<VisibilityCounter>();
    counter->SetEnabled(false);

    // Three frames in view still give a single call.
    world.Step(3);
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(counter->visible, 1) << "once per change, disabled or not";
    EXPECT_EQ(counter->invisible, 0);

    struct Change {
        const char* what;
        std::function<void()> hide, show;
    };
    std::vector<Change> changes{
        {"moved out of view",
         [&] {
             r->transform().SetPosition({100, 0, 0});
         },
         [&] {
             r->transform().SetPosition({0, 0, 0});
         }},
        {"renderer disabled", [&] { r->SetEnabled(false); }, [&] { r->SetEnabled(true); }},
        {"object deactivated", [&] { r->gameObject().SetActive(false); },
         [&] { r->gameObject().SetActive(true); }},
        {"layer culled",
         [&] {
             // The mask has every bit but 3 set, and the object then moves to layer 3. Showing it
             // again only resets the mask to -1, all layers, so the object stays on layer 3 for
             // the remaining cases.
             cam->SetCullingMask(~(1 << 3));
             r->gameObject().SetLayer(3);
         },
         [&] { cam->SetCullingMask(-1); }},
        {"camera disabled", [&] { cam->SetEnabled(false); }, [&] { cam->SetEnabled(true); }},
        {"sprite removed", [&] { r->SetSprite(nullptr); }, [&] { r->SetSprite(MakeSprite()); }},
    };
    // The sprite has been seen once and not yet hidden. After the first case both counts should be
    // invisible 1 and visible 2, after the second 2 and 3, and so on.
    int expected = 1;
    for (const Change& c : changes) {
        c.hide();
        // Two frames, so that a callback repeated on the second would push the count too high.
        world.Step(2);
        EXPECT_FALSE(r->isVisible()) << c.what;
        EXPECT_EQ(counter->invisible, expected) << c.what;
        c.show();
        world.Step(2);
        EXPECT_TRUE(r->isVisible()) << c.what;
        EXPECT_EQ(counter->visible, expected + 1) << c.what;
        ++expected;
    }
}

// Culling must use the sprite's extent and not its centre. At x = 5.4 the left edge is at 4.9,
// inside the view's edge at 5; at 5.6 it is at 5.1 and the sprite is gone.
TEST_F(RenderFixture, NothingIsVisibleWithoutACameraAndEdgesOverlapTheView) {
    SpriteRenderer* r = AddSprite("edge", {5.4f, 0, 0}, MakeSprite());  // 1 unit wide, view half width 5
    auto* counter = r->gameObject().AddComponent<VisibilityCounter>();
    world.Step(2);
    EXPECT_EQ(counter->visible, 0);
    Camera* cam = AddCamera(5.0f);
    // A square screen makes the half width equal to the orthographic size of 5.
    Screen::SetSize(100, 100);
    world.Step(1);
    EXPECT_TRUE(r->isVisible()) << "half inside the right edge";
    r->transform().SetPosition({5.6f, 0, 0});
    world.Step(1);
    EXPECT_FALSE(r->isVisible());
    (void)cam;
}

namespace {
// Records the textures each image callback receives, for comparison after several frames.
class ImageHook : public Behaviour {
public:
    ENGINE_RENDER_IMAGE_HOOK
    std::vector<std::pair<RenderTexture*, RenderTexture*>> calls;
    int postRenders = 0;
    // Source and destination are different textures, so the hook has to copy the picture on for it
    // to reach the destination.
    void OnRenderImage(RenderTexture* src, RenderTexture* dst) override {
        calls.emplace_back(src, dst);
        Graphics::Blit(src, dst);
    }
    void OnPostRender(Camera&) override { ++postRenders; }
};
}  // namespace

// With an image hook present, the camera cannot draw straight into its target: it draws into a
// temporary texture, and the hook carries the result over.
TEST_F(RenderFixture, ImageHookRendersIntoAnIntermediateFromThePool) {
    Camera* cam = AddCamera();
    auto target = std::make_shared<RenderTexture>(64, 32);
    cam->SetTargetTexture(target);
    auto* hook = cam->gameObject().AddComponent<ImageHook>();
    AddSprite("s", {}, MakeSprite());
    world.Step(5);
    ASSERT_EQ(hook->calls.size(), 5u);
    EXPECT_EQ(hook->postRenders, 5);
    EXPECT_EQ(hook->calls[0].second, target.get());
    EXPECT_NE(hook->calls[0].first, target.get());
    // The intermediate takes its size from the camera's target, here 64 wide.
    EXPECT_EQ(hook->calls[0].first->width(), 64);
    EXPECT_EQ(hook->calls[4].first, hook->calls[0].first) << "the pool hands back the same texture";
    // Five frames leave one pooled texture, which shows that each frame gives its intermediate
    // back before the next asks for one.
    EXPECT_EQ(RenderTexture::temporaryPoolSize(), 1);

    hook->SetEnabled(false);
    world.Step(1);
    EXPECT_EQ(hook->calls.size(), 5u) << "a disabled behaviour's hook does not run";
    // With the hook off, the sprite's own draw is the only one left, with no copy after it.
    EXPECT_EQ(device().lastFrameStats().drawCalls, 1);
}

TEST_F(RenderFixture, CameraClearsAndBlitsReadBackThroughTheNullDevice) {
    Camera* cam = AddCamera();
    auto target = std::make_shared<RenderTexture>(16, 16);
    cam->SetTargetTexture(target);
    cam->SetBackgroundColor(Color(1, 0, 0, 1));
    cam->SetEnabled(false);
    cam->Render();  // on demand, also while disabled
    // ReadPixels takes its pixels from the active render texture, so the target must be made
    // active first. It is reset below because the setting is global.
    RenderTexture::SetActive(target);
    Texture2D read(4, 4);
    ASSERT_TRUE(read.ReadPixels(Rect(0, 0, 4, 4), 0, 0));
    // Nothing is in the scene but the camera, so the pixel shows the background colour it cleared
    // to.
    EXPECT_EQ(read.GetPixel32(3, 3), Color32(255, 0, 0, 255));
    RenderTexture::SetActive(nullptr);

    // Started only now, so the single line expected is the one about the pass.
    LogCapture log;
    Graphics::Blit(Texture2D::whiteTexture().get(), target.get(), RenderPipeline::blitMaterial().get(), 4);
    EXPECT_EQ(log.lines().size(), 1u) << "a pass the material lacks is an error, not a draw";
}

// Goes the whole way from scene text to a drawn frame, so it covers the field names, the enum and
// colour forms and the sprite asset together.
TEST_F(RenderFixture, SceneFilesNameCamerasAndSprites) {
    auto roots = world.BuildFromText(R"({"objects": [
        {"id": 1, "name": "Main Camera", "components": [{"type": "Camera", "fields": {
            "orthographic": true, "orthographicSize": 4, "nearClipPlane": -5, "farClipPlane": 5,
            "clearFlags": "SolidColor", "backgroundColor": "#102030", "cullingMask": -1, "depth": 2}}]},
        {"id": 2, "name": "Disc", "position": [1, 2, 0], "components": [{"type": "SpriteRenderer", "fields": {
            "sprite": {"asset": "sprites/Disc.sprite.json"}, "color": [1, 0.5, 0, 1], "sortingOrder": 3}}]}
    ]})");
    // The roots come back in the order the text lists them: the camera first, then the disc.
    ASSERT_EQ(roots.size(), 2u);
    auto* cam = roots[0]->GetComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->orthographic());
    EXPECT_EQ(cam->orthographicSize(), 4.0f);
    EXPECT_EQ(cam->depth(), 2.0f);
    EXPECT_EQ(cam->clearFlags(), CameraClearFlags::SolidColor);
    auto* sr = roots[1]->GetComponent<SpriteRenderer>();
    ASSERT_NE(sr, nullptr);
    ASSERT_NE(sr->sprite(), nullptr);
    ASSERT_NE(sr->sprite()->texture, nullptr);
    EXPECT_EQ(sr->sprite()->texture->width(), 64);
    EXPECT_EQ(sr->sortingOrder(), 3);
    EXPECT_EQ(sr->bounds().size(), Vector3(1, 1, 0));
    world.Step(1);
    // The disc is one unit high at y = 2, well inside the 4 units the camera sees upwards, and z =
    // 0 lies between the planes at -5 and 5.
    EXPECT_TRUE(sr->isVisible());
    EXPECT_EQ(device().lastFrameStats().drawCalls, 1);
}
