/*
 * Shows a history of camera pictures through one mesh. Awake builds the strips, a ring of black
 * pictures and one material per strip; Update then calls RecordFrame whenever the feed reports a
 * new picture. Sub-mesh i, material i and pictures i and i + 1 belong together, so the ring needs
 * one picture more than there are strips.
 */
#include "presentation/TimeSliceBackground.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "presentation/InputStream.h"

namespace Tamsel {

ENGINE_REGISTER(TimeSliceBackground, Behaviour2D) {
    type.Field("meshRenderer", &TimeSliceBackground::meshRenderer);
    type.Field("material", &TimeSliceBackground::material);
}

std::shared_ptr<engine::Mesh> TimeSliceBackground::BuildMesh() {
    std::vector<engine::Vector3> positions;
    std::vector<engine::Vector2> uv0, uv1;
    positions.reserve(4 * TextureCount);
    for (int i = 0; i < TextureCount; ++i) {
        // The strips fill the height from -1 to 1, so each is 2 / 64 = 1 / 32 high: strip 0 runs
        // from -1 to -0.96875 and strip 63 ends at 1. The 32 is half of TextureCount and must
        // change with it.
        const float bottom = -1.0f + static_cast<float>(i) / 32.0f;
        const float top = -1.0f + static_cast<float>(i + 1) / 32.0f;
        const float v0 = static_cast<float>(i) / TextureCount, v1 = static_cast<float>(i + 1) / TextureCount;
        positions.insert(positions.end(), {{-1, bottom, 0}, {1, bottom, 0}, {-1, top, 0}, {1, top, 0}});
        // The first UV set spans 0 to 1 within every strip, while the second gives the strip's
        // place in the whole: strip 16 covers v from 0.25 to 0.265625.
        uv0.insert(uv0.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        uv1.insert(uv1.end(), {{0, v0}, {1, v0}, {0, v1}, {1, v1}});
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetName("Time Slices");
    mesh->SetVertices(positions);
    mesh->SetUVs(0, uv0);
    mesh->SetUVs(1, uv1);
    mesh->SetSubMeshCount(TextureCount);
    for (int i = 0; i < TextureCount; ++i) {
        const int v = 4 * i;
        // Both triangles share the edge v + 1 to v + 2 and wind the same way. Strip 1 uses 4, 5, 6
        // and 6, 5, 7.
        const int triangles[6] = {v, v + 1, v + 2, v + 2, v + 1, v + 3};
        mesh->SetTriangles(triangles, i);
    }
    return mesh;
}

void TimeSliceBackground::Awake() {
    if (!meshRenderer) meshRenderer = GetComponent<engine::MeshRenderer>();
    if (auto* filter = GetComponent<engine::MeshFilter>()) filter->SetSharedMesh(BuildMesh());
    renderTextures.resize(TextureCount + 1);
    for (auto& t : renderTextures) {
        t = std::make_shared<engine::RenderTexture>(TextureSize, TextureSize, 0);
        // Gives the slots defined contents until the camera has filled them: the last one holds a
        // camera picture after 65 recorded frames.
        engine::Graphics::Blit(engine::Texture2D::blackTexture().get(), t.get());
    }
    if (!material) engine::Log::Error("TimeSliceBackground on '{}': no strip material", gameObject().name());
    strips_.clear();
    for (int i = 0; i < TextureCount; ++i) {
        // Even without a base material each strip gets one, so the strip count and the indices
        // still match the sub-meshes.
        auto m =
            material ? std::make_shared<engine::Material>(*material) : std::make_shared<engine::Material>();
        m->SetTexture(tex0ID, renderTextures[static_cast<size_t>(i)]);
        m->SetTexture(tex1ID, renderTextures[static_cast<size_t>(i + 1)]);
        strips_.push_back(std::move(m));
    }
    if (engine::MeshRenderer* r = meshRenderer.get()) r->SetSharedMaterials(strips_);
}

void TimeSliceBackground::RecordFrame() {
    // The ring turns by references: the oldest picture becomes the newest slot.
    std::shared_ptr<engine::RenderTexture> oldest = std::move(renderTextures.back());
    // Runs from the back so that no reference is overwritten before it has moved on; the last slot
    // was emptied just above. Three pictures A, B, C become C, A, B.
    for (size_t k = renderTextures.size() - 1; k > 0; --k)
        renderTextures[k] = std::move(renderTextures[k - 1]);
    renderTextures[0] = std::move(oldest);
    const InputStream* feed = InputStream::main.get();
    if (feed && feed->blitTexture) {
        // The copy replaces the recycled picture, so its old contents need not be kept.
        renderTextures[0]->DiscardContents();
        engine::Graphics::Blit(feed->blitTexture.get(), renderTextures[0].get());
    }
    // The materials refer to pictures, not to slots, so each turn of the ring must bind them
    // again.
    for (size_t i = 0; i < strips_.size(); ++i) {
        strips_[i]->SetTexture(tex0ID, renderTextures[i]);
        strips_[i]->SetTexture(tex1ID, renderTextures[i + 1]);
    }
}

void TimeSliceBackground::Update() {
    const InputStream* feed = InputStream::main.get();
    // Game frames without a new camera picture leave the ring as it is, so the strips' age counts
    // camera frames.
    if (feed && feed->didUpdateThisFrame()) RecordFrame();
}

}  // namespace Tamsel
