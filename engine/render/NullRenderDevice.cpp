/*
 * Stands in for a graphics device by keeping counters, draw records and the last clear colour of
 * each target. Both draw calls end in Count, and DrawMesh first runs PrepareMesh. The Prepare
 * methods compare a resource's uploadedVersion with the version of its owner and replace the
 * resource when they differ, so an unchanged mesh or texture is counted as uploaded once.
 */
#include "engine/render/NullRenderDevice.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {
// Marks a resource as uploaded; the null device keeps nothing else.
class NullResource : public DeviceResource {};
// Remembers what the last upload held, so PrepareMesh can tell whether the indices would have to
// be sent again.
class NullMeshResource : public DeviceResource {
public:
    uint64_t uploadedIndexVersion = 0;
    int vertexCount = 0;
};
class NullTexture : public TextureResource {};
}  // namespace

void NullRenderDevice::BeginFrame() {
    RenderDevice::BeginFrame();
    draws.clear();
}

void NullRenderDevice::SetRenderTarget(RenderTexture* target) {
    if (target) PrepareRenderTexture(*target);
    // Setting the same target twice in a row counts as one change.
    if (target != target_) ++stats_.targetChanges;
    target_ = target;
}

void NullRenderDevice::SetViewport(int, int, int, int) {}

void NullRenderDevice::Clear(bool color, bool depth, const Color& c) {
    if (!color && !depth) return;
    ++stats_.clears;
    // A depth-only clear is counted but leaves the remembered colour alone. The null target is a
    // key like the others.
    if (color) clearColors_[target_] = c;
}

void NullRenderDevice::Count(const DrawParams& params, int vertices, int indices) {
    ShaderVariant* variant = params.material ? params.material->GetVariant(params.pass) : nullptr;
    // A pass change is a switch of variant or material against the previous draw, so three draws
    // in a row with one pair add at most one.
    if (variant != lastVariant_ || params.material != lastMaterial_) ++stats_.passChanges;
    lastVariant_ = variant;
    lastMaterial_ = params.material;
    // The attached resource marks the variant as built, so later draws with it do not count
    // another program.
    if (variant && !variant->deviceResource()) {
        variant->SetDeviceResource(std::make_unique<NullResource>());
        ++stats_.programsBuilt;
    }
    ++stats_.drawCalls;
    stats_.vertices += vertices;
    stats_.triangles += indices / 3;
    if (recordDraws)
        draws.push_back(
            {params.material, params.pass, params.mainTexture, target_, vertices, indices, variant});
}

void NullRenderDevice::DrawMesh(Mesh& mesh, int subMesh, const DrawParams& params) {
    PrepareMesh(mesh);
    Count(params, mesh.vertexCount(),
          static_cast<int>(mesh.indexRange(subMesh) > 0 ? mesh.GetIndices(subMesh).size() : 0));
}

void NullRenderDevice::DrawStream(const VertexStream& stream, const DrawParams& params) {
    Count(params, static_cast<int>(stream.positions.size()), static_cast<int>(stream.indices.size()));
}

bool NullRenderDevice::ReadPixels(int, int, int width, int height, std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0) return false;
    ++stats_.readBacks;
    // A target never cleared in colour reads as transparent black. The position is ignored, since
    // the whole target has one colour; a 2 by 3 read fills 24 bytes.
    Color32 c(0, 0, 0, 0);
    auto it = clearColors_.find(target_);
    if (it != clearColors_.end()) c = Color32(it->second);
    rgba.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = c.r;
        rgba[i + 1] = c.g;
        rgba[i + 2] = c.b;
        rgba[i + 3] = c.a;
    }
    return true;
}

bool NullRenderDevice::PrepareRenderTexture(const RenderTexture& rt) {
    DeviceResource* r = rt.deviceResource();
    if (!r || r->uploadedVersion != rt.version()) {
        auto res = std::make_unique<NullTexture>();
        res->uploadedVersion = rt.version();
        rt.SetDeviceResource(std::move(res));
    }
    return true;
}

bool NullRenderDevice::PrepareMesh(Mesh& mesh) {
    DeviceResource* r = mesh.deviceResource();
    if (r && r->uploadedVersion == mesh.version()) return true;
    auto* known = dynamic_cast<NullMeshResource*>(r);
    // Must be worked out before SetDeviceResource replaces the resource that known points to. New
    // colours alone raise meshUploads but not meshIndexUploads; a first upload raises both.
    const bool indices = !known || known->uploadedIndexVersion != mesh.indexVersion() ||
                         known->vertexCount != mesh.vertexCount();
    auto res = std::make_unique<NullMeshResource>();
    res->uploadedVersion = mesh.version();
    res->uploadedIndexVersion = mesh.indexVersion();
    res->vertexCount = mesh.vertexCount();
    mesh.SetDeviceResource(std::move(res));
    ++stats_.meshUploads;
    if (indices) ++stats_.meshIndexUploads;
    // Comes last, because it may empty the CPU arrays.
    mesh.OnUploaded();
    return true;
}

bool NullRenderDevice::PrepareTexture(Texture2D& texture) {
    DeviceResource* r = texture.deviceResource();
    if (r && r->uploadedVersion == texture.version()) return true;
    auto res = std::make_unique<NullTexture>();
    res->uploadedVersion = texture.version();
    texture.SetDeviceResource(std::move(res));
    ++stats_.textureUploads;
    texture.OnUploaded();
    return true;
}

}  // namespace engine
