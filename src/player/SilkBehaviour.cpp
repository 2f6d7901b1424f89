/*
 * Draws one rope from 20 points, as a straight line until Snap and as two spring chains after it.
 * FixedUpdate moves the ends, drives the fade and integrates the chains; LateUpdate has Draw turn
 * the result into bones and a tint for the material. The segments hold nothing useful until Snap
 * lays them out along the line, and isSnapped never goes back. Each spring points into this
 * object's own segments array, so a rope must not be copied or moved once Awake has linked them.
 */
#include "player/SilkBehaviour.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/Trigonometrics.h"
#include "presentation/SoundEffects.h"

namespace Tamsel {

using engine::Vector2;
using engine::Vector4;

namespace {

constexpr int kRenderablesLayer = 30;
// The bones put the rope anywhere around its object (a fading strand may trail a player far
// away), so the shared mesh claims a wide area and the ropes are never culled near the view.
constexpr float kMeshReach = 1000.0f;

Vector4 Bone(Vector2 p, Vector2 d) {
    return {p.x, p.y, d.x, d.y};
}

}  // namespace

const ShaderID SilkBehaviour::boneShaderID("_SilkBones");

// Built on the first call and kept in a function static, so later ropes get the same mesh.
const std::shared_ptr<engine::Mesh>& SilkBehaviour::generatedSilkMesh() {
    static std::shared_ptr<engine::Mesh> mesh;
    if (mesh) return mesh;
    mesh = std::make_shared<engine::Mesh>();
    mesh->SetName("Silk");
    std::vector<engine::Vector3> vertices;
    std::vector<Vector2> uvs;
    for (int r = 0; r < SegmentCount; ++r) {
        const float index = static_cast<float>(r);
        // Rows 0 to 9 run from 0 to 0.5 and rows 10 to 19 from 0.5 to 1. Rows 9 and 10 share 0.5,
        // so the pattern runs on across the break.
        const float v = r < SegmentHalf ? index / 18.0f : 0.5f + static_cast<float>(r - SegmentHalf) / 18.0f;
        // Not a position: x is the side of the ribbon and y the index of the bone that places this
        // row.
        vertices.push_back({-1.0f, index, 0.0f});
        vertices.push_back({1.0f, index, 0.0f});
        uvs.push_back({0.0f, v});
        uvs.push_back({1.0f, v});
    }
    // Nine quads per strand; none joins point 9 to point 10, so the strands are separate pieces.
    std::vector<int> triangles;
    // Row r owns vertices 2r and 2r + 1. The first strand ends with b = 16, which uses vertices 16
    // to 19 (rows 8 and 9); the second starts at vertex 20, row 10.
    for (int strand = 0; strand < 2; ++strand)
        for (int b = strand * 20; b <= strand * 20 + 16; b += 2)
            for (int k : {b, b + 2, b + 1, b + 1, b + 2, b + 3}) triangles.push_back(k);
    mesh->SetVertices(vertices,
                      engine::Bounds({0.0f, 0.0f, 0.0f}, {2.0f * kMeshReach, 2.0f * kMeshReach, 1.0f}));
    mesh->SetUVs(0, uvs);
    mesh->SetTriangles(triangles);
    // Not readable once uploaded: the batcher would move its vertices, which carry indices.
    mesh->UploadMeshData(true);
    return mesh;
}

void SilkBehaviour::Awake() {
    if (!trail) trail = GetComponent<TrailBehaviour>();
    meshFilter = GetComponent<engine::MeshFilter>();
    meshRenderer = GetComponent<engine::MeshRenderer>();
    if (engine::MeshFilter* filter = meshFilter.get()) filter->SetSharedMesh(generatedSilkMesh());

    // Springs 0 to 8 link points 0-1 up to 8-9.
    for (int i = 0; i < SegmentHalf - 1; ++i)
        springs[static_cast<size_t>(i)] = {&segments[i], &segments[i + 1], true};
    // Springs 9 to 17 link points 10-11 up to 18-19. The shift by one leaves out the link 9-10,
    // which is where the rope breaks.
    for (int i = SegmentHalf - 1; i < SegmentCount - 2; ++i)
        springs[static_cast<size_t>(i)] = {&segments[i + 1], &segments[i + 2], true};

    const PlayerBehaviour* player = PlayerBehaviour::main.get();
    target = player ? player->position() : position();
    SetAlpha(baseAlpha);
    // Two thirds of the full silk length, the same share that Snap takes of the real length, so
    // their ratio in FixedUpdate compares like with like.
    if (player) expectedFullDist = player->silkLength * 0.6666667f;
}

void SilkBehaviour::Start() {
    Draw();
    gameObject().SetLayer(kRenderablesLayer);
}

// Only stores the anchor; the rope moves there in the next FixedUpdate. If the host is gone by
// then, it stays where it was.
void SilkBehaviour::SetParent(TamselNative::ITransformable* parent, Vector2 at) {
    parentHost = AnchorHost(parent);
    offset = at;
}

void SilkBehaviour::FixedUpdate() {
    const PlayerBehaviour* player = PlayerBehaviour::main.get();
    if (!player) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    const float step = engine::Time::fixedDeltaTime();
    // Aims one physics step ahead: at velocity (10, 0) and a step of 0.02 s the end lies 0.2 in
    // front of the player.
    target = player->position() + player->velocity() * step;
    if (const TamselNative::ITransformable* host = parentHost.get()) {
        const Vector2 up = host->up();
        // The offset turns with the host: with up (1, 0), right is (0, -1), and offset (2, 3)
        // becomes (3, -2).
        const Vector2 right(up.y, -up.x);
        SetPosition(host->position() + right * offset.x + up * offset.y);
    }
    if (!isSnapped) {
        // From 0 to full in two thirds of a second.
        fadeAnim = engine::Mathf::Clamp01(fadeAnim + step * 1.5f);
        return;
    }

    // The last point isn't integrated, but the damping of its spring reads its velocity.
    segments[SegmentCount - 1].velocity = player->velocity();
    const float full = expectedFullDist > 0.0f ? snapLength / expectedFullDist : 1.0f;
    const float c = engine::Mathf::Clamp01(full);
    // Short ropes vanish faster. At full length the rate is 0.5 per second, two seconds from a
    // full fade; at half length the factor is 6 and the rate 3 per second.
    fadeAnim -= step * 0.5f * ((1.0f - c) * 10.0f + 1.0f);
    if (fadeAnim <= 0.0f) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    // The end points are skipped by the integration below, so they must be placed here before the
    // springs pull on them.
    segments[0].position = position();
    segments[SegmentCount - 1].position = target;

    // Snap spaces the points at a 19th of the whole length, 1.5 times this rest length, so the
    // springs start stretched and draw each strand together.
    const float rest = snapLength / 19.0f;
    // A massless point would fly off: content that sets no mass leaves the springs out.
    const float inverseMass = mass > 0.0f ? 1.0f / mass : 0.0f;
    // A shift per sub-step, about -0.016 at -9.81, added to the position and not to the velocity,
    // so the sag doesn't speed up.
    const Vector2 fall(0.0f, gravity * PhysicsDelta);
    // Ten sub-steps of 1/600 s advance the chains by 1/60 s per call, whatever fixedDeltaTime is.
    for (int iter = 0; iter < IterCount; ++iter) {
        for (SilkSpring& spring : springs) {
            if (!spring.enabled) continue;
            SilkSegment& a = *spring.obj1;
            SilkSegment& b = *spring.obj2;
            const Vector2 delta = a.position - b.position;
            const Vector2 n = delta.normalized();
            // n points from b to a, so a stretched spring pulls a towards b, and b the opposite
            // way. With distance 1 and rest 0.667 the force is about 233. The damping d works
            // against the speed at which the two points part.
            const Vector2 f = -n * ((delta.magnitude() - rest) * springForce);
            const Vector2 d = n * ((Vector2::Dot(a.velocity, n) + Vector2::Dot(b.velocity, -n)) * springDamp);
            if (!a.isKinematic) a.newVelocity += (f - d) * inverseMass;
            if (!b.isKinematic) b.newVelocity += (-f + d) * inverseMass;
        }
        // Points move only after every spring has been evaluated, so the order of the springs
        // doesn't affect the result. The gathered acceleration is cleared for the next sub-step.
        for (SilkSegment& s : segments) {
            if (s.isKinematic) continue;
            s.velocity += s.newVelocity * PhysicsDelta;
            s.newVelocity = Vector2::zero();
            s.velocity *= 1.0f - velocityDamp;
            s.position += s.velocity * PhysicsDelta + fall;
        }
    }
}

void SilkBehaviour::Snap(Vector2 velocity) {
    if (isSnapped) return;
    // Takes the player's present position in place of the look-ahead one from FixedUpdate; without
    // a player the last target serves.
    if (const PlayerBehaviour* player = PlayerBehaviour::main.get()) target = player->position();
    const Vector2 o = position();
    const float length = Vector2::Distance(target, o);
    // A snap on the origin has no direction: every point lies on the origin.
    const Vector2 u = (target - o).normalized();
    // Only a long enough rope is heard: with a silk length of 15 the limit is 10, so 12 sounds and
    // 8 stays silent.
    if (length >= expectedFullDist) SoundEffects::PlaySound(SoundEffect::SilkSnap, 1.0f);
    isSnapped = true;
    SetAlpha(baseAlpha);
    snapLength = length * 0.666667f;
    for (int i = 0; i < SegmentCount; ++i) {
        const float t = static_cast<float>(i) / 19.0f;
        SilkSegment& s = segments[static_cast<size_t>(i)];
        s.position = o + u * (length / 19.0f * static_cast<float>(i));
        s.velocity = velocity * (1.0f - t);
        s.newVelocity = Vector2::zero();
        s.isKinematic = false;
    }
    // The loop above freed every point; only the two outer ends are pinned again, so the broken
    // ends 9 and 10 swing loose.
    segments[0].isKinematic = true;
    segments[SegmentCount - 1].isKinematic = true;
    for (SilkSpring& spring : springs) spring.enabled = true;
}

void SilkBehaviour::LateUpdate() {
    Draw();
}

void SilkBehaviour::Draw() {
    float alpha = baseAlpha * fadeAnim;
    if (isSnapped) {
        for (int first : {0, SegmentHalf}) {
            // Neighbours are clamped to the strand: point 9 takes its direction from 8 and itself,
            // never from 10 across the break.
            const int last = first + SegmentHalf - 1;
            for (int i = first; i <= last; ++i) {
                const Vector2 next = segments[static_cast<size_t>(std::min(i + 1, last))].position;
                const Vector2 prev = segments[static_cast<size_t>(std::max(i - 1, first))].position;
                silkBones[static_cast<size_t>(i)] =
                    Bone(segments[static_cast<size_t>(i)].position, (next - prev).normalized());
            }
        }
    } else {
        const Vector2 o = position();
        const Vector2 u = (target - o).normalized();
        const Vector2 s = (target - o) / 19.0f;
        // Bone 10 repeats bone 9, so the two pieces of the mesh meet; bone 19 ends at o + 18 s.
        for (int i = 0; i < SegmentCount; ++i) {
            const int k = i < SegmentHalf ? i : i - 1;
            silkBones[static_cast<size_t>(i)] = Bone(o + s * static_cast<float>(k), u);
        }
        if (indicateTimeout) {
            timeoutAnim += engine::Time::deltaTime();
            // The sine is mapped to 0..1, so the blink swings between invisible and the normal
            // faded alpha. It ends with the snap, as only the straight rope comes here.
            alpha = fadeAnim * baseAlpha * (Trigonometrics::Sin(timeoutAnim * 60.0f) + 1.0f) * 0.5f;
        }
    }
    SetAlpha(alpha);
    if (engine::MeshRenderer* r = meshRenderer.get(); r && r->sharedMaterial())
        r->material()->SetVectorArray(boneShaderID, silkBones);
}

// Does nothing until Awake has fetched meshRenderer, which is why Awake sets the alpha after that.
void SilkBehaviour::SetAlpha(float alpha) {
    if (engine::MeshRenderer* r = meshRenderer.get(); r && r->sharedMaterial())
        r->material()->SetColor(engine::Color(1.0f, 1.0f, 1.0f, alpha));
}

}  // namespace Tamsel

using Tamsel::SilkBehaviour;

// Only the trail and the tuning values come from the template; points, springs and fade state are
// built at run time.
ENGINE_REGISTER(SilkBehaviour, Tamsel::Behaviour2D) {
    type.Field("trail", &SilkBehaviour::trail);
    type.Field("gravity", &SilkBehaviour::gravity);
    type.Field("mass", &SilkBehaviour::mass);
    type.Field("springForce", &SilkBehaviour::springForce);
    type.Field("springDamp", &SilkBehaviour::springDamp);
    type.Field("velocityDamp", &SilkBehaviour::velocityDamp);
    type.Field("baseAlpha", &SilkBehaviour::baseAlpha);
}
