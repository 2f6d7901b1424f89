/*
 * Draws the fan swept by a swinging rope and, depending on its mode, points at the nearest spectra
 * or watches for steady circling. Each physics step Generate stores a position whenever the rope
 * has turned far enough, old positions expire, and RebuildMesh lays the fan out from the anchor
 * through the stored positions to the player. In trigger mode the same positions feed
 * CheckTriggerLoop, which launches the vision disk and uses up the anchor's trigger. When the
 * swing ends the trail stops growing, fades and destroys itself. FirstActive must come before all
 * of this, as it makes the mesh and sets the starting positions.
 */
#include "player/TrailBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/Layers.h"
#include "foundation/Mathf2.h"
#include "game/LevelGameMode.h"
#include "player/PlayerBehaviour.h"
#include "player/SilkBehaviour.h"
#include "player/SilkModeTriggerBehaviour.h"
#include "player/SilkTriggerVisionDiskBehaviour.h"
#include "world/SpectraBehaviour.h"

namespace Tamsel {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

ENGINE_REGISTER_ENUM(TrailBehaviour::Mode, {{"Default", 0}, {"Radar", 1}, {"Trigger", 2}});

ENGINE_REGISTER(TrailBehaviour, Behaviour2D) {
    using T = TrailBehaviour;
    type.Field("meshRenderer", &T::meshRenderer);
    type.Field("meshFilter", &T::meshFilter);
    type.Field("radarMaterial", &T::radarMaterial);
    type.Field("silkModeMaterial", &T::silkModeMaterial);
    type.Field("silkTriggerVisionDiskTemplate", &T::silkTriggerVisionDiskTemplate);
    type.Field("silkTriggerSwingDuration", &T::silkTriggerSwingDuration);
    type.Field("radarShowRange", &T::radarShowRange);
    type.Field("radarShowMin", &T::radarShowMin);
    type.Field("rope", &T::rope);
}

void TrailBehaviour::SetRadarEnabled() {
    // The first mode chosen stays: a radar trail cannot become a trigger trail, nor the other way
    // round. The mode is set even when there is no renderer or material to change.
    if (mode != Mode::Default) return;
    if (engine::MeshRenderer* r = meshRenderer.get(); r && radarMaterial) r->SetSharedMaterial(radarMaterial);
    mode = Mode::Radar;
}

void TrailBehaviour::SetTriggerEnabled() {
    if (mode != Mode::Default) return;
    if (engine::MeshRenderer* r = meshRenderer.get(); r && silkModeMaterial)
        r->SetSharedMaterial(silkModeMaterial);
    mode = Mode::Trigger;
}

void TrailBehaviour::Awake() {
    if (!meshRenderer) meshRenderer = GetComponent<engine::MeshRenderer>();
    if (!meshFilter) meshFilter = GetComponent<engine::MeshFilter>();
    // Must be found while the trail still hangs under the rope, since FirstActive takes it off its
    // parent.
    if (!rope) rope = gameObject().GetComponentInParent<SilkBehaviour>();
}

void TrailBehaviour::Start() {
    FirstActive();
}

void TrailBehaviour::FirstActive() {
    if (started_) return;
    started_ = true;
    mesh = std::make_shared<engine::Mesh>();
    mesh->SetName("Swing Trail");
    mesh->MarkDynamic();
    if (engine::MeshFilter* f = meshFilter.get()) f->SetSharedMesh(mesh);
    gameObject().SetLayer(Layers::Renderables);
    // Taken before the transform is reset below, after which position() is the world origin.
    originPos = targetPos = lastTrailPos = position();
    // The vertices are world positions: leave the rope and stand at the origin.
    engine::Transform& t = gameObject().transform();
    t.SetParent(nullptr, true);
    t.SetPosition(Vector3::zero());
    t.SetRotation(engine::Quaternion::identity());
    t.SetLocalScale(Vector3::one());
    if (engine::Material* m = CurrentMaterial()) m->SetFloat(param0ID, 0.0f);
}

// Null when there is no renderer or it has no material; callers have to check.
engine::Material* TrailBehaviour::CurrentMaterial() {
    engine::MeshRenderer* r = meshRenderer.get();
    if (!r) return nullptr;
    std::shared_ptr<engine::Material> m = r->material();
    return m.get();
}

void TrailBehaviour::FixedUpdate() {
    // A physics step can come before the deferred Start of a trail made during the step.
    FirstActive();
    const engine::MeshRenderer* r = meshRenderer.get();
    // Switched off after launching a vision disk: frozen and invisible from then on.
    if (r && !r->enabled()) return;
    const float step = engine::Time::deltaTime();

    const PlayerBehaviour* player = PlayerBehaviour::main.get();
    const SilkBehaviour* own = rope.get();
    // The trail belongs to one rope. It ends when the swing ends or when the player swings on
    // another rope, and nothing here turns it back on.
    if (!player || !player->isSwinging() || !own || player->silk.get() != own) generatingTrail = false;

    if (generatingTrail) {
        Generate(step);
    } else {
        // Fades at three times real speed: a fadeOutTime of 1 lasts a third of a second.
        fadeOutTime -= 3.0f * step;
        if (fadeOutTime <= 0.0f) {
            engine::Object::Destroy(&gameObject());
            return;
        }
    }

    for (TrailPosition& p : trail) p.time -= step;
    // An expired position stays as the tail until the one after it expires too.
    size_t drop = 0;
    while (trail.size() - drop > 1 && trail[drop + 1].time <= 0.0f) ++drop;
    if (drop > 0) trail.erase(trail.begin(), trail.begin() + static_cast<std::ptrdiff_t>(drop));

    // The fan needs two stored positions; with fewer, the mesh keeps what it had.
    if (trail.size() > 1) RebuildMesh();
    if (mode == Mode::Trigger) CheckTriggerLoop(step);
}

void TrailBehaviour::Generate(float step) {
    const PlayerBehaviour* player = PlayerBehaviour::main.get();
    // Where the player will be at the end of this step if the velocity holds.
    targetPos = player->position() + player->velocity() * step;
    originPos = player->anchorPosition();
    const Vector2 from = lastTrailPos - originPos;
    // Measured from the new direction back to the last stored one, so its sign is opposite to the
    // player's own turn. The last stored position only moves when a new one is stored, so slow
    // turning adds up until it passes StoreAngle.
    const float a = Mathf2::AngleBetween(targetPos - originPos, from);
    if (std::fabs(a) > StoreAngle) {
        // The first position is stored from the anchor itself, which has no direction (its
        // angle reads as a right angle either way): it takes the turn of the one after it, so
        // circles in both senses pass the loop check alike.
        if (turnUnknown_ && !trail.empty()) trail.back().angle = a;
        // Set when the last stored position lies within a millionth of a unit of the anchor: the
        // angle just measured then says nothing about the sense of the turn, and the next stored
        // position fills it in.
        turnUnknown_ = !(from.sqrMagnitude() > 1e-12f);
        TrailPosition p;
        p.position = targetPos;
        p.dist = Vector2::Distance(targetPos, originPos);
        p.angle = a;
        // The longer life in trigger mode gives the loop check about two seconds of swing to look
        // at.
        p.time = mode == Mode::Trigger ? 2.0f : 1.0f;
        trail.push_back(p);
        lastTrailPos = targetPos;
    }
    if (mode == Mode::Radar) UpdateRadar();
}

void TrailBehaviour::UpdateRadar() {
    const LevelGameMode* stage = LevelGameMode::main.get();
    const SpectraBehaviour* spectra = stage ? stage->nearestSpectra.get() : nullptr;
    if (!spectra) return;
    const Vector2 v = spectra->position() - originPos;
    const float d = v.magnitude();
    // Avoids dividing by a distance near zero; the material then keeps its last values.
    if (!(d > 0.001f)) return;
    engine::Material* m = CurrentMaterial();
    if (!m) return;
    const float c = engine::Mathf::Clamp01(d / radarShowRange);
    // Runs from 1 right at the anchor down to radarShowMin at radarShowRange and beyond. With a
    // minimum of 0.2, half the range gives 0.2 + 0.5 * 0.8 = 0.6.
    m->SetFloat(param0ID, radarShowMin + (1.0f - c) * (1.0f - radarShowMin));
    m->SetVector(param1ID, engine::Vector4(v.x / d, v.y / d, originPos.x, originPos.y));
}

void TrailBehaviour::RebuildMesh() {
    // At most BufferSize - 2 positions fit between the anchor and the player: the newest.
    const int count = static_cast<int>(trail.size());
    // Vertex 0 is the anchor, 1 to n - 2 are stored positions from old to new, and n - 1 is the
    // player. Three stored positions give n = 5. Over the limit, first skips the oldest ones.
    const int n = std::min(count + 2, BufferSize);
    const int first = count - (n - 2);
    verts[0] = Vector3(originPos.x, originPos.y, 0.0f);
    colors[0] = Color(0.0f, 1.0f, 1.0f, 0.0f);
    for (int k = 0; k < n - 2; ++k) {
        const TrailPosition& p = trail[static_cast<size_t>(first + k)];
        verts[static_cast<size_t>(k + 1)] = Vector3(p.position.x, p.position.y, 0.0f);
        // Trigger-mode positions live 2 s; the colour stays in 0..1, so each fades over its last second.
        colors[static_cast<size_t>(k + 1)] = Color(1.0f, 1.0f, 1.0f, engine::Mathf::Clamp01(p.time));
    }
    verts[static_cast<size_t>(n - 1)] = Vector3(targetPos.x, targetPos.y, 0.0f);
    colors[static_cast<size_t>(n - 1)] = Color(1.0f, 1.0f, 1.0f, engine::Mathf::Clamp01(fadeOutTime));
    // What other trails left past n is never indexed; clear it so the bounds are ours alone.
    for (int k = n; k < BufferSize; ++k) {
        verts[static_cast<size_t>(k)] = verts[0];
        colors[static_cast<size_t>(k)] = Color::clear();
    }

    const bool changed = n != vertCount;
    if (changed) {
        if (n > vertCount) {
            // Only new triangles are written, as those below vertCount are there from earlier
            // calls. Triangle j is (0, j - 1, j), so five vertices give (0, 1, 2), (0, 2, 3) and
            // (0, 3, 4); j = 1 gives (0, 0, 1), which has no area.
            for (int j = std::max(vertCount, 1); j < n; ++j) {
                indices[static_cast<size_t>(3 * j)] = 0;
                indices[static_cast<size_t>(3 * j + 1)] = j - 1;
                indices[static_cast<size_t>(3 * j + 2)] = j;
            }
        } else {
            // Triangles no longer used collapse onto vertex 0 and draw nothing.
            std::fill(indices.begin() + 3 * n, indices.begin() + 3 * vertCount, 0);
        }
        vertCount = n;
    }
    if (!mesh) return;
    // Clearing and SetTriangles below hang on the same flag: a cleared mesh needs its triangles
    // again, and an unchanged one keeps them.
    if (changed) mesh->Clear();
    engine::Bounds bounds(verts[0], Vector3::zero());
    for (int k = 1; k < n; ++k) bounds.Encapsulate(verts[static_cast<size_t>(k)]);
    mesh->SetVertices(verts, bounds);
    mesh->SetColors(colors);
    if (changed) mesh->SetTriangles(indices);
}

bool TrailBehaviour::IsLoop(float& dmin, float& dmax) const {
    const size_t count = trail.size();
    if (count < 9) return false;
    const bool clockwise = trail[0].angle > 0.0f;
    float lo = trail[0].dist, hi = trail[0].dist;
    for (size_t i = 0; i < count; i += 3) {
        const TrailPosition& p = trail[i];
        if ((p.angle > 0.0f) != clockwise) return false;
        lo = std::min(lo, p.dist);
        hi = std::max(hi, p.dist);
    }
    if (!(hi > 0.0f) || !(lo / hi > 0.9f)) return false;
    dmin = lo;
    dmax = hi;
    return true;
}

void TrailBehaviour::CheckTriggerLoop(float step) {
    triggerInterval += step;
    if (triggerInterval < SilkTriggerCheckInterval) return;
    // Subtracting instead of zeroing carries the remainder over, so the checks keep their average
    // rate whatever the step length.
    triggerInterval -= SilkTriggerCheckInterval;
    float dmin = 0.0f, dmax = 0.0f;
    if (!IsLoop(dmin, dmax)) return;
    // Only checks that pass add time, and a failed one does not reset it, so the circling may be
    // interrupted within a swing.
    silkTriggerSwingTimer += SilkTriggerCheckInterval;
    if (silkTriggerSwingTimer < silkTriggerSwingDuration) return;
    // Once per swing: the trail stops with its renderer.
    if (engine::MeshRenderer* r = meshRenderer.get()) r->SetEnabled(false);
    // The disk gets the mean of the nearest and farthest distances: 4.6 and 5.0 give a radius of
    // 4.8.
    LaunchVisionDisk((dmin + dmax) * 0.5f);
    // The anchor may be another kind of object or none at all; the cast then gives null and no
    // trigger is used up.
    if (PlayerBehaviour* player = PlayerBehaviour::main.get())
        if (auto* trigger = dynamic_cast<SilkModeTriggerBehaviour*>(player->anchorObject()))
            trigger->OnPlayerActivate();
}

void TrailBehaviour::LaunchVisionDisk(float radius) {
    if (!silkTriggerVisionDiskTemplate) {
        engine::Log::Warning("Swing trail '{}': no vision disk template", gameObject().name());
        return;
    }
    // Made at the anchor, because Setup samples the picture around the disk's own position.
    engine::SceneObject* o =
        engine::Instantiate(*silkTriggerVisionDiskTemplate, Vector3(originPos.x, originPos.y, 0.0f),
                            engine::Quaternion::identity());
    auto* disk = o ? o->GetComponent<SilkTriggerVisionDiskBehaviour>() : nullptr;
    if (!disk) {
        engine::Log::Warning("The vision disk template makes no SilkTriggerVisionDiskBehaviour");
        // The object made from the template would otherwise stay in the scene with nothing to
        // remove it.
        if (o) engine::Object::Destroy(o);
        return;
    }
    disk->Setup(radius);
}

}  // namespace Tamsel
