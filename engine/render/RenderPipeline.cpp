/*
 * Turns the scenes' renderers and cameras into device draws. The visibility pass gathers both from
 * the scenes, reports renderers that enter or leave view, and leaves its list for the drawing
 * later in the same frame. Each camera then culls that list, fills a draw list, sorts it and
 * submits it, and submitting merges neighbours with the same material and texture into one stream.
 * The passes share one state object without locks, so they belong on one thread. Image hooks run
 * after a camera's draws and may render other cameras, which is why the current camera is saved
 * and restored.
 */
#include "engine/render/RenderPipeline.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Copies _MainTex onto a quad. With the depth test always passing and depth writes off, the copy
// does not depend on what the depth buffer holds.
constexpr const char* kBlitShaderSource = R"(#shader Hidden/BlitCopy
#queue Overlay
#zwrite off
#ztest always
#pass
#vertex
out vec2 v_uv;
void main() {
    v_uv = a_uv0.xy;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0));
}
#fragment
uniform sampler2D _MainTex;
in vec2 v_uv;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_uv); }
)";

// The six planes of a camera's view volume, for box tests.
struct Frustum {
    // In the order left, right, bottom, top, near, far. A point is on the inner side of a plane
    // when x * p.x + y * p.y + z * p.z + p.w is not negative.
    Vector4 planes[6];

    // A point is in view when its clip x, y and z lie between -w and w, so each plane is the
    // matrix's last row plus or minus another row. With an orthographic view from -1 to 1, r3 + r0
    // is (1, 0, 0, 1), meaning x + 1 >= 0. Matrix entries are indexed column first, hence
    // m[column][r] in the row helper.
    explicit Frustum(const Camera& cam) {
        Matrix4x4 m = cam.projectionMatrix() * cam.worldToCameraMatrix();
        auto row = [&](int r) { return Vector4(m.m[0][r], m.m[1][r], m.m[2][r], m.m[3][r]); };
        Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
    }
    // Rejects a box only when it lies wholly behind one plane, so a box near a corner of the
    // volume can pass without being in view. The planes need no normalising: dist and radius scale
    // alike and only the sign of their sum counts.
    bool Sees(const Bounds& b) const {
        const Vector3& c = b.center;
        const Vector3& e = b.extents;
        for (const Vector4& p : planes) {
            float dist = p.x * c.x + p.y * c.y + p.z * c.z + p.w;
            // The box's reach along the plane's normal. For the plane x + 1 >= 0 and a box centred
            // at x = -1.5, dist is -0.5: a half width of 0.6 still reaches inside, 0.4 does not.
            float radius = std::fabs(p.x) * e.x + std::fabs(p.y) * e.y + std::fabs(p.z) * e.z;
            if (dist + radius < 0.0f) return false;
        }
        return true;
    }
};

struct Gathered {
    std::vector<std::pair<Renderer*, int>> renderers;  // with hierarchy order
    std::vector<Camera*> cameras;                      // enabled, by depth
};

// Walks depth first, a parent before its children, and an inactive object cuts off its whole
// subtree. The order counter is shared across roots and scenes, so its numbers follow the
// hierarchy and can break ties in DrawList::Sort.
void Visit(SceneObject* o, Gathered& g, int& order) {
    if (!o->alive() || !o->activeInHierarchy()) return;
    if (o->componentKinds() & (kKindRenderer | kKindCamera)) {
        for (const auto& c : o->components()) {
            if (!c->alive()) continue;
            // Renderers are taken even when disabled, and the visibility pass and DrawTo filter
            // them later. Cameras are filtered here.
            if (auto* r = ComponentAs<Renderer>(c.get()))
                g.renderers.emplace_back(r, order++);
            else if (auto* cam = ComponentAs<Camera>(c.get()); cam && cam->enabled())
                g.cameras.push_back(cam);
        }
    }
    for (const auto& child : o->children()) Visit(child.get(), g, order);
}

void Gather(Gathered& g) {
    g.renderers.clear();
    g.cameras.clear();
    int order = 0;
    for (Scene* s : World::Get().loadedScenes())
        for (SceneObject* root : s->GetRootGameObjects()) Visit(root, g, order);
    // The sort is stable, so cameras of equal depth keep their hierarchy order.
    std::stable_sort(g.cameras.begin(), g.cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
}

struct PipelineState {
    Camera* current = nullptr;
    // The reduced-size target for the scene; null while the render scale is about 1 and cameras
    // draw to the real screen.
    std::shared_ptr<RenderTexture> screen;
    // The renderers seen by the last visibility pass. They are held as Ref because one may be gone
    // by the next pass, when get() gives null.
    std::vector<Ref<Renderer>> visible;
    // Counts visibility passes, not game frames. Renderers seen in a pass are stamped with it.
    uint64_t visibilityFrame = 0;
    Gathered frame;
    // The frame number that the gathered list belongs to; -1 means there is no list to reuse.
    int frameGathered = -1;
    // One list per nesting level: a hook may render another camera.
    std::vector<std::unique_ptr<DrawList>> lists;
    // Index of the list the next DrawTo takes. It is raised only while a list is being submitted.
    int depth = 0;
    // Scratch arrays for the batch Submit is building, kept here so their memory is reused. They
    // run in parallel: entry k of each describes the same vertex.
    std::vector<Vector3> positions;
    std::vector<Vector4> uv0, uv1;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;
    bool warnedNoDevice = false;
};

PipelineState& State() {
    static PipelineState s;
    return s;
}

// Callers update visible_ first, so a callback that asks the renderer already gets the new state.
void Notify(Renderer* r, bool visible) {
    for (Behaviour* b : r->gameObject().GetComponents<Behaviour>()) {
        if (visible)
            World::Call(b, "OnBecameVisible", [b] { b->OnBecameVisible(); });
        else
            World::Call(b, "OnBecameInvisible", [b] { b->OnBecameInvisible(); });
    }
}

// Draws one camera into target, or the screen when target is null. The target has to be bound
// first, because the viewport and the clear apply to the bound one.
void DrawTo(Camera& cam, const std::vector<std::pair<Renderer*, int>>& renderers, RenderTexture* target,
            RenderDevice& device) {
    device.SetRenderTarget(target);
    float w = static_cast<float>(target ? target->width() : device.screenWidth());
    float h = static_cast<float>(target ? target->height() : device.screenHeight());
    const Rect& r = cam.rect();
    // Both edges are clamped, not the size, so a rect hanging over the border keeps just its inner
    // part: x = -0.5 with width 1 gives 0 to 0.5, and on a target 800 pixels wide a viewport of
    // 400. The size is kept at one pixel or more even for an empty rect.
    float x0 = Mathf::Clamp01(r.x), y0 = Mathf::Clamp01(r.y);
    float x1 = Mathf::Clamp01(r.x + r.width), y1 = Mathf::Clamp01(r.y + r.height);
    device.SetViewport(static_cast<int>(std::round(x0 * w)), static_cast<int>(std::round(y0 * h)),
                       std::max(1, static_cast<int>(std::round((x1 - x0) * w))),
                       std::max(1, static_cast<int>(std::round((y1 - y0) * h))));
    switch (cam.clearFlags()) {
        // No sky is drawn; Skybox clears to the background colour just as SolidColor does.
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
            device.Clear(true, true, cam.backgroundColor());
            break;
        case CameraClearFlags::Depth:
            // Keeps the colours earlier cameras drew and clears only depth, so this camera's
            // content is not hidden behind theirs.
            device.Clear(false, true, Color::clear());
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    device.SetViewProjection(cam.worldToCameraMatrix(), cam.projectionMatrix());

    PipelineState& s = State();
    // The lists are held by pointer, so the reference taken below stays valid if a deeper level
    // makes this vector grow.
    if (static_cast<int>(s.lists.size()) <= s.depth) s.lists.push_back(std::make_unique<DrawList>());
    DrawList& list = *s.lists[s.depth];
    list.Clear();
    Frustum frustum(cam);
    for (const auto& [renderer, order] : renderers) {
        // The list may have been gathered earlier in the frame and scripts may have run since, so
        // state and bounds are asked for again instead of using the visibility pass's results.
        if (!renderer->alive() || !renderer->isActiveAndEnabled() || !renderer->hasContent()) continue;
        if (!cam.SeesLayer(renderer->layer())) continue;
        if (!frustum.Sees(renderer->bounds())) continue;
        renderer->CollectDraws(list, order);
    }
    list.Sort();
    ++s.depth;
    RenderPipeline::Submit(list, device);
    --s.depth;
}

// Without image hooks the camera draws straight into its final target. With them it draws into a
// temporary one, which the hooks then pass along in component order.
void RenderCameraWith(Camera& cam, const std::vector<std::pair<Renderer*, int>>& renderers,
                      RenderTexture* targetOverride) {
    RenderDevice* device = RenderDevice::current();
    PipelineState& s = State();
    if (!device) {
        if (!s.warnedNoDevice) Log::Warning("No render device: camera '{}' draws nothing", cam.name());
        // Reset leaves this flag set, so the warning is logged once, not every frame.
        s.warnedNoDevice = true;
        return;
    }
    // The target is chosen in this order: the override, the camera's own texture, the reduced-size
    // screen, and last null, which means the real screen.
    RenderTexture* finalTarget = targetOverride ? targetOverride : cam.targetTexture().get();
    if (!finalTarget) finalTarget = s.screen.get();

    std::vector<Behaviour*> imageHooks;
    std::vector<Behaviour*> postHooks;
    for (Behaviour* b : cam.gameObject().GetComponents<Behaviour>()) {
        // The camera is itself among its object's behaviours and must not be called as its own
        // hook.
        if (!b->enabled() || b == &cam) continue;
        postHooks.push_back(b);
        if (b->hasRenderImageHook()) imageHooks.push_back(b);
    }
    int tw = finalTarget ? finalTarget->width() : device->screenWidth();
    int th = finalTarget ? finalTarget->height() : device->screenHeight();

    // Saved rather than cleared at the end, because this call may come from another camera's hook,
    // and that camera must be current again afterwards.
    Camera* previous = s.current;
    s.current = &cam;
    std::shared_ptr<RenderTexture> source;
    if (!imageHooks.empty()) {
        source = RenderTexture::GetTemporary(tw, th, 16);
        DrawTo(cam, renderers, source.get(), *device);
        for (size_t i = 0; i < imageHooks.size(); ++i) {
            bool last = i + 1 == imageHooks.size();
            // With two hooks, the first reads the scene and writes a temporary target, and the
            // second reads that and writes the final target. The last hook may therefore get a
            // null destination, meaning the screen.
            std::shared_ptr<RenderTexture> dest = last ? nullptr : RenderTexture::GetTemporary(tw, th, 0);
            RenderTexture* destRaw = last ? finalTarget : dest.get();
            Behaviour* hook = imageHooks[i];
            RenderTexture* srcRaw = source.get();
            World::Call(hook, "OnRenderImage",
                        [hook, srcRaw, destRaw] { hook->OnRenderImage(srcRaw, destRaw); });
            // Released only after the hook has read from it. This way a chain of any length holds
            // two temporaries at most, and after the last hook source is null.
            RenderTexture::ReleaseTemporary(source);
            source = dest;
        }
    } else {
        DrawTo(cam, renderers, finalTarget, *device);
    }
    for (Behaviour* b : postHooks) World::Call(b, "OnPostRender", [b, &cam] { b->OnPostRender(cam); });
    s.current = previous;
}

}  // namespace

// Gives the axis-aligned box around the transformed one. Each new half size adds up the old ones
// weighted by absolute matrix entries; with signs kept, a rotation could make them cancel. A
// quarter turn about z takes extents (2, 1, 0) to (1, 2, 0), while a turn of 45 degrees gives a
// box larger than the shape.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& m) {
    Vector3 c = m.MultiplyPoint(local.center);
    const Vector3& e = local.extents;
    Vector3 ext(std::fabs(m.m[0][0]) * e.x + std::fabs(m.m[1][0]) * e.y + std::fabs(m.m[2][0]) * e.z,
                std::fabs(m.m[0][1]) * e.x + std::fabs(m.m[1][1]) * e.y + std::fabs(m.m[2][1]) * e.z,
                std::fabs(m.m[0][2]) * e.x + std::fabs(m.m[1][2]) * e.y + std::fabs(m.m[2][2]) * e.z);
    Bounds b;
    b.center = c;
    b.extents = ext;
    return b;
}

namespace {

// An item keyed for sorting that is not yet a quad, a mesh or loose triangles.
DrawList::Item NewItem(Material& material, int sortingOrder, int order) {
    DrawList::Item it{};
    it.queue = material.renderQueue();
    it.sortingOrder = sortingOrder;
    it.order = order;
    it.material = &material;
    // Zero is a valid index, so -1 marks what the item is not. Submit treats an item with both at
    // -1 as a mesh, so whoever adds one must set its mesh.
    it.quad = -1;
    it.loose = -1;
    return it;
}

}  // namespace

// Corners must already be in world space, since Submit copies them unchanged and draws with an
// identity matrix. Material and texture are kept as pointers and must live until the list has been
// submitted.
void DrawList::AddQuad(const SpriteQuad& q, Material& material, Texture* texture, int sortingOrder,
                       int order) {
    Item it = NewItem(material, sortingOrder, order);
    it.mainTexture = texture;
    it.quad = static_cast<int>(quads_.size());
    quads_.push_back(q);
    items_.push_back(it);
}

// The matrix is copied, but the mesh is kept as a pointer and must outlive the submit. The submesh
// number is also the last sort key, which keeps one renderer's submeshes in sequence.
void DrawList::AddMesh(Mesh& mesh, int subMesh, const Matrix4x4& m, Material& material, int sortingOrder,
                       int order) {
    Item it = NewItem(material, sortingOrder, order);
    it.sub = subMesh;
    it.mesh = &mesh;
    it.subMesh = subMesh;
    it.matrix = static_cast<int>(matrices_.size());
    matrices_.push_back(m);
    items_.push_back(it);
}

// Copies all data, so the spans need to live only during the call. The indices stay relative to
// this call's own first vertex; Submit shifts them to their place in the batch.
void DrawList::AddTriangles(std::span<const Vector3> positions, std::span<const Vector4> uv0,
                            std::span<const Color> colors, std::span<const uint32_t> indices,
                            Material& material, Texture* texture, int sortingOrder, int order) {
    const size_t n = positions.size();
    if (n == 0 || indices.empty()) return;
    // Checked before anything is stored, so a refused call leaves the list as it was.
    for (uint32_t k : indices)
        if (k >= n) return;  // a caller's fault; drawing it would read past its vertices
    Item it = NewItem(material, sortingOrder, order);
    it.mainTexture = texture;
    it.loose = static_cast<int>(looseRanges_.size());
    // The starts are the array sizes before this call appends. A triangle added after a shape of 4
    // vertices and 6 indices gets first vertex 4, 3 vertices, first index 6 and 3 indices.
    looseRanges_.push_back({static_cast<int>(loosePositions_.size()), static_cast<int>(n),
                            static_cast<int>(looseIndices_.size()), static_cast<int>(indices.size())});
    for (size_t k = 0; k < n; ++k) {
        loosePositions_.push_back(positions[k]);
        // A stream whose length does not match the positions is ignored as a whole and filled with
        // defaults, which keeps the arrays equally long.
        looseUVs_.push_back(uv0.size() == n ? uv0[k] : Vector4());
        looseColors_.push_back(colors.size() == n ? colors[k] : Color::white());
    }
    looseIndices_.insert(looseIndices_.end(), indices.begin(), indices.end());
    items_.push_back(it);
}

// The items hold indices into the other arrays, so they all have to be emptied together.
void DrawList::Clear() {
    items_.clear();
    quads_.clear();
    matrices_.clear();
    looseRanges_.clear();
    loosePositions_.clear();
    looseUVs_.clear();
    looseColors_.clear();
    looseIndices_.clear();
}

// Queue decides first, then sorting order, then hierarchy order, then submesh: queue 2000 with
// sorting order 5 draws before queue 3000 with sorting order 0. std::sort is not stable, so items
// equal in all four keys have no fixed order between them.
void DrawList::Sort() {
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.order != b.order) return a.order < b.order;
        return a.sub < b.sub;
    });
}

// Expects a sorted list and merges only neighbours, so the draw order is kept: materials A, A, B,
// A make three batches, not two. Each pass draws a whole batch before the next pass begins.
void RenderPipeline::Submit(const DrawList& list, RenderDevice& device) {
    PipelineState& s = State();
    const auto& items = list.items();
    const auto& quads = list.quads();
    // The index tests must come first, because quads and loose triangles have no mesh to look at.
    // A mesh qualifies when its vertices can be read on the CPU and are few enough to be worth
    // copying.
    auto batchable = [](const DrawList::Item& it) {
        return it.quad >= 0 || it.loose >= 0 ||
               (it.mesh->isReadable() && it.mesh->vertexCount() <= DrawList::kBatchMeshVertices);
    };
    size_t i = 0;
    while (i < items.size()) {
        const DrawList::Item& first = items[i];
        int passes = first.material->passCount();
        if (!batchable(first)) {
            for (int p = 0; p < passes; ++p)
                device.DrawMesh(*first.mesh, first.subMesh,
                                {first.material, p, list.matrices()[first.matrix], nullptr});
            ++i;
            continue;
        }
        s.positions.clear();
        s.uv0.clear();
        s.uv1.clear();
        s.colors.clear();
        s.indices.clear();
        size_t j = i;
        for (; j < items.size(); ++j) {
            const DrawList::Item& it = items[j];
            // The j > i tests let the first item in whatever its size, so every round takes at
            // least one item and the outer loop moves on.
            if (j > i &&
                (it.material != first.material || it.mainTexture != first.mainTexture || !batchable(it)))
                break;
            int adds = it.quad >= 0    ? 4
                       : it.loose >= 0 ? list.looseRanges()[it.loose].vertexCount
                                       : it.mesh->vertexCount();
            if (j > i && static_cast<int>(s.positions.size()) + adds > DrawList::kMaxBatchVertices) break;
            uint32_t base = static_cast<uint32_t>(s.positions.size());
            if (it.quad >= 0) {
                const SpriteQuad& q = quads[it.quad];
                for (int k = 0; k < 4; ++k) {
                    s.positions.push_back(q.corners[k]);
                    s.uv0.push_back(q.uv[k]);
                    // There is no second UV set for a quad; a default entry keeps the streams in
                    // step.
                    s.uv1.push_back({});
                    s.colors.push_back(q.color);
                }
                // Two triangles sharing the diagonal from corner 0 to corner 2. With base 4 the
                // indices are 4, 5, 6 and 4, 6, 7.
                for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) s.indices.push_back(base + k);
            } else if (it.loose >= 0) {
                const DrawList::LooseRange& r = list.looseRanges()[it.loose];
                for (int k = r.firstVertex; k < r.firstVertex + r.vertexCount; ++k) {
                    s.positions.push_back(list.loosePositions()[k]);
                    s.uv0.push_back(list.looseUVs()[k]);
                    s.uv1.push_back({});
                    s.colors.push_back(list.looseColors()[k]);
                }
                for (int k = r.firstIndex; k < r.firstIndex + r.indexCount; ++k)
                    s.indices.push_back(base + list.looseIndices()[k]);
            } else {
                const Mesh& m = *it.mesh;
                const Matrix4x4& world = list.matrices()[it.matrix];
                size_t n = m.vertices().size();
                const auto& u0 = m.uvs(0);
                const auto& u1 = m.uvs(1);
                const auto& col = m.colors();
                for (size_t k = 0; k < n; ++k) {
                    // A batch is drawn with a single identity matrix, so each mesh's own placement
                    // has to be applied to its vertices here.
                    s.positions.push_back(world.MultiplyPoint(m.vertices()[k]));
                    s.uv0.push_back(u0.size() == n ? u0[k] : Vector4());
                    s.uv1.push_back(u1.size() == n ? u1[k] : Vector4());
                    s.colors.push_back(col.size() == n ? col[k] : Color::white());
                }
                // Indices are added only if their range fits the mesh's vertices; otherwise its
                // vertices stay in the batch without a triangle using them.
                if (m.indexRange(it.subMesh) <= n)
                    for (uint32_t k : m.GetIndices(it.subMesh)) s.indices.push_back(base + k);
            }
        }
        if (!s.indices.empty()) {
            VertexStream stream{s.positions, s.uv0, s.uv1, s.colors, s.indices};
            for (int p = 0; p < passes; ++p)
                device.DrawStream(stream, {first.material, p, Matrix4x4::identity(), first.mainTexture});
        }
        i = j;
    }
}

// Compares this pass with the previous one through stamps: a renderer seen in pass 7 but not in
// pass 8 still carries 7, so the second loop reports it as invisible.
void RenderPipeline::UpdateVisibility() {
    PipelineState& s = State();
    ++s.visibilityFrame;
    Gather(s.frame);
    // Set before any callback runs, so a RenderCamera call from OnBecameVisible uses this list
    // instead of walking the scenes again.
    s.frameGathered = Time::frameCount();
    std::vector<Frustum> frusta;
    frusta.reserve(s.frame.cameras.size());
    for (Camera* c : s.frame.cameras) frusta.emplace_back(*c);
    std::vector<Ref<Renderer>> nowVisible;
    for (const auto& [r, order] : s.frame.renderers) {
        if (!r->enabled() || !r->hasContent()) continue;
        Bounds b = r->bounds();
        r->cachedBounds_ = b;
        bool seen = false;
        // One camera is enough, so the search stops at the first that shows the renderer's layer
        // and has its box in view.
        for (size_t c = 0; c < frusta.size() && !seen; ++c)
            seen = s.frame.cameras[c]->SeesLayer(r->layer()) && frusta[c].Sees(b);
        if (!seen) continue;
        r->seenFrame_ = s.visibilityFrame;
        nowVisible.emplace_back(r);
        if (!r->visible_) {
            r->visible_ = true;
            Notify(r, true);
        }
    }
    // Whatever was visible and was not seen now (out of view, disabled, deactivated) leaves view.
    for (const Ref<Renderer>& ref : s.visible) {
        Renderer* r = ref.get();
        if (r && r->visible_ && r->seenFrame_ != s.visibilityFrame) {
            r->visible_ = false;
            Notify(r, false);
        }
    }
    // Replaced only now, because the loop above still needed the previous pass's list.
    s.visible = std::move(nowVisible);
}

// Draws the cameras in depth order, then invokes afterCameras, then stretches the reduced-size
// image over the screen if there is one.
void RenderPipeline::RenderFrame() {
    RenderDevice* device = RenderDevice::current();
    if (!device) return;
    PipelineState& s = State();
    device->SetScreenSize(Screen::width(), Screen::height());
    float scale = Screen::renderScale();
    // Scales within a thousandth of 1 skip the extra target and its copy. At 0.5 a 1920 x 1080
    // screen is drawn as 960 x 540, and the texture is made anew only when that size changes.
    if (scale < 0.999f) {
        int w = std::max(1, static_cast<int>(std::round(Screen::width() * scale)));
        int h = std::max(1, static_cast<int>(std::round(Screen::height() * scale)));
        if (!s.screen || s.screen->width() != w || s.screen->height() != h) {
            s.screen = std::make_shared<RenderTexture>(w, h, 16);
            s.screen->SetName("Screen");
        }
    } else {
        s.screen.reset();
    }
    // Start from black, so a frame without cameras (or with "Nothing" clears) is defined.
    device->SetRenderTarget(s.screen.get());
    device->SetViewport(0, 0, s.screen ? s.screen->width() : device->screenWidth(),
                        s.screen ? s.screen->height() : device->screenHeight());
    device->Clear(true, true, Color::black());

    // Covers a frame in which the visibility pass did not run.
    if (s.frameGathered != Time::frameCount()) {
        Gather(s.frame);
        s.frameGathered = Time::frameCount();
    }
    // Iterates over a copy, so hooks that lead to a change of the gathered camera list do not
    // disturb the loop. Each camera is tested again because an earlier one's hook may have
    // disabled or destroyed it.
    std::vector<Camera*> cameras = s.frame.cameras;
    for (Camera* cam : cameras)
        if (cam->alive() && cam->isActiveAndEnabled()) RenderCameraWith(*cam, s.frame.renderers, nullptr);
    afterCameras.Invoke();
    // This comes after afterCameras, so anything its listeners drew into the reduced-size target
    // is part of the copy.
    if (s.screen) {
        RenderTexture* screen = s.screen.get();
        device->SetRenderTarget(nullptr);
        device->SetViewport(0, 0, device->screenWidth(), device->screenHeight());
        device->SetViewProjection(Matrix4x4::identity(), Matrix4x4::Ortho(0, 1, 0, 1, -1, 1));
        Graphics::DrawFullQuad(*device, screen, *blitMaterial(), 0);
    }
    RenderTexture::CollectTemporaries();
}

void RenderPipeline::RenderCamera(Camera& camera, RenderTexture* targetOverride) {
    // The frame's list once the visibility pass made it; a call before that walks the scenes.
    PipelineState& s = State();
    if (s.frameGathered == Time::frameCount()) {
        RenderCameraWith(camera, s.frame.renderers, targetOverride);
        return;
    }
    // A local list, so the shared one and its frame number stay as they are.
    Gathered g;
    Gather(g);
    RenderCameraWith(camera, g.renderers, targetOverride);
}

// Null outside camera rendering; in nested renders it is the innermost camera.
Camera* RenderPipeline::currentCamera() {
    return State().current;
}

// Null means cameras without a texture of their own draw to the real screen.
RenderTexture* RenderPipeline::screenTarget() {
    return State().screen.get();
}

// Built on first use and shared by all callers, so a property changed on it shows everywhere.
// Reset does not drop it.
std::shared_ptr<Material> RenderPipeline::errorMaterial() {
    static std::shared_ptr<Material> m = [] {
        auto mat = std::make_shared<Material>(Shader::errorShader());
        mat->SetName("Error");
        return mat;
    }();
    return m;
}

std::shared_ptr<Material> RenderPipeline::blitMaterial() {
    static std::shared_ptr<Material> m = [] {
        auto mat = std::make_shared<Material>(Shader::Parse(kBlitShaderSource, "built-in blit shader"));
        mat->SetName("Blit");
        return mat;
    }();
    return m;
}

// Drops the targets, lists and pointers tied to the old device or the scenes. It must not run
// while a camera is drawing, since DrawTo holds a reference into the lists. The visibility counter
// keeps counting, so old stamps cannot match a later pass.
void RenderPipeline::Reset() {
    PipelineState& s = State();
    s.current = nullptr;
    s.screen.reset();
    s.visible.clear();
    s.frame = {};
    s.frameGathered = -1;
    s.lists.clear();
    s.depth = 0;
}

}  // namespace engine
