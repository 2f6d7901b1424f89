/*
 * Drives the library's pollen simulation and turns its output into quads. Init comes first:
 * stepping, spawning and the target search do nothing while input_ is null. Step copies the
 * settings into the shared input record, polls the seeds when the timer is due, runs the library
 * update and then walks the output buffer to fill the renderer. Input and seed records are written
 * in place, so whatever an update should see must be stored before pollen_update is called.
 */
#include "foundation/native/PollenSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "foundation/Trigonometrics.h"
#include "foundation/native/NativeEntryPoints.h"

namespace TamselNative {

namespace {

// Cells of the 2x2 pollen atlas: (umin, vmin, umax, vmax) per appearance.
constexpr engine::Vector4 kAtlas[4] = {
    {0.0f, 0.0f, 0.5f, 0.5f}, {0.5f, 0.0f, 1.0f, 0.5f}, {0.0f, 0.5f, 0.5f, 1.0f}, {0.5f, 0.5f, 1.0f, 1.0f}};

// The 2D physics gravity.
engine::Vector2 CurrentGravity() {
    return engine::Physics2D::gravity();
}

}  // namespace

// The result can hold fewer handles than seedInfo, or none when the library's world did not start,
// so callers must not assume matching sizes. The renderer is set up in either case.
std::vector<SeedHandle> PollenSystem::Init(const std::vector<SeedInfo>& seedInfo, int renderLayer) {
    pollTimer_ = 0.0f;
    seeds_.clear();
    input_ = Native::pollen_init(static_cast<int32_t>(seedInfo.size()));
    if (!input_) {
        engine::Log::Error("The native pollen world could not start; pollen stays off for this scene");
    } else {
        // Never more handles than the library holds records.
        const size_t count = std::min(seedInfo.size(), static_cast<size_t>(std::max(input_->seed_count, 0)));
        seeds_.reserve(count);
        for (size_t i = 0; i < count && input_->seed_ptr; ++i) {
            SeedHandle handle(input_->seed_ptr + i);
            const SeedInfo& info = seedInfo[i];
            handle.SetPosition(info.position);
            handle.SetRadius(info.radius);
            handle.SetCapacity(info.capacity);
            handle.SetCollected(info.collected);  // after the capacity, which bounds it
            handle.SetState(info.state);
            seeds_.push_back(handle);
        }
    }
    // renderLayer counts only when the renderer is first made. A later Init keeps that renderer
    // and just makes sure its scene object exists.
    if (!renderer_)
        renderer_.reset(new PollenMeshRenderer(material_, renderLayer));
    else
        renderer_->EnsureObject();
    return seeds_;
}

void PollenSystem::SetMaterial(std::shared_ptr<engine::Material> material) {
    // Null keeps the current material. Before the first Init the material is only stored, and the
    // renderer receives it when it is made.
    if (!material) return;
    material_ = material;
    if (renderer_) renderer_->material = std::move(material);
}

// One pass picks the nearest open seed, lists the open seeds in view and marks those within the
// trigger radius. More than one seed can be marked in range, while at most one becomes active.
void PollenSystem::PollNearestSeed() {
    if (!input_) return;
    // Cleared first, so that no seed stays active when none qualifies below.
    input_->active_seed_index = -1;
    if (seeds_.empty()) return;
    if (viewSeedIndices) {
        viewSeedIndices->clear();
    } else {
        viewSeedIndices.emplace();
    }
    float best = std::numeric_limits<float>::max();
    const float triggerSquared = settings.seedTriggerRadius * settings.seedTriggerRadius;
    for (SeedHandle& seed : seeds_) {
        seed.SetInRange(false);
        // Full seeds, such as 10 collected of 10, and seeds in a state other than 1 are skipped.
        // Their in-range mark was already cleared above, so an old one cannot linger.
        if (!(seed.collected() < seed.capacity() && seed.state() == 1)) continue;
        const engine::Vector2 position = seed.position();
        if (settings.viewRect.Contains(position)) viewSeedIndices->push_back(seed.index());
        const float d = (position - settings.playerPosition).sqrMagnitude();
        // Squared distances order the same way as real ones and need no root. The strict
        // comparison gives a tie to the seed that comes first in the list.
        if (d < best) {
            input_->active_seed_index = seed.index();
            best = d;
        }
        // The edge counts as inside. With a radius of 3 the limit is 9, so a seed offset by (2, 2)
        // has 8 and is in range.
        seed.SetInRange(d <= triggerSquared);
    }
}

void PollenSystem::Step() {
    if (!input_ || !renderer_) return;

    InputState& in = *input_;
    in.delta_time = engine::Time::fixedDeltaTime();
    const engine::Vector2 gravity = CurrentGravity();
    in.gravity = {gravity.x, gravity.y};
    in.vision_coord = {settings.visionCoord.x, settings.visionCoord.y};
    in.vision_radius = settings.visionRadius;
    in.state = static_cast<int32_t>(settings.state);
    in.player_position = {settings.playerPosition.x, settings.playerPosition.y};
    in.sweep_end = {settings.sweepEnd.x, settings.sweepEnd.y};
    in.collision_radius = settings.collisionRadius;
    in.attract_radius = settings.attractRadius;
    in.attract_speed = settings.attractSpeed;
    in.color_fade_speed = settings.colorFadeSpeed;
    in.alpha_fade_speed = settings.alphaFadeSpeed;
    in.gravity_accel = settings.moveTowardsGravityAccel;
    in.seed_accel = settings.moveTowardsSeedAccel;
    in.fade_accel = settings.moveTowardsFadeAccel;

    // The poll runs before the library moves the pollen.
    updatedNearestSeedThisFrame = false;
    pollTimer_ += in.delta_time;
    if (pollTimer_ >= kPollInterval) {
        // Subtracting instead of zeroing carries the excess over, so polls do not drift later:
        // 0.01 past the interval leaves 0.01 on the timer. At most one poll runs in a step.
        pollTimer_ -= kPollInterval;
        PollNearestSeed();
        updatedNearestSeedThisFrame = true;
    }

    const OutputState* out = Native::pollen_update();
    // Without a result, all counts fall to zero and Apply switches the renderer off.
    hitCount = out ? out->hit_count : 0;
    consumedCount = out ? out->consumed_count : 0;

    PollenMeshRenderer& renderer = *renderer_;
    renderer.activePollen = 0;
    // Must run before the room is read and before any quad is written, because growing replaces
    // the arrays and changes bufferSize.
    renderer.EnsureRoom(out ? out->pollen_count : 0);
    bufferSize = out ? out->pollen_buffer_size : 0;

    // Every quad turns at one radian per second; its corners lie 0.6 from its centre.
    const float t = engine::Time::unscaledTime();
    // The first corner is offset by (s, c) and the others by (c, -s), (-c, s) and (-s, -c). With
    // sine 0 and cosine 1 they lie 0.6 above, right, left and below the centre.
    const float s = 0.6f * Tamsel::Trigonometrics::Sin(t);
    const float c = 0.6f * Tamsel::Trigonometrics::Cos(t);

    activeCount = 0;
    // The room, not the library's counts, bounds what is written.
    const int room = std::min(PollenMeshRenderer::kMaxQuads, renderer.bufferSize);
    if (out && out->pollen_buffer && out->pollen_stride > 0) {
        const char* base = reinterpret_cast<const char*>(out->pollen_buffer);
        // Walks every slot, since free ones with state 0 may lie between live ones. The address
        // advances by the library's stride rather than the size of Pollen, so padded records are
        // still found at their start.
        for (int i = 0; i < out->pollen_buffer_size; ++i) {
            const Pollen& p =
                *reinterpret_cast<const Pollen*>(base + static_cast<ptrdiff_t>(i) * out->pollen_stride);
            if (p.state == 0) continue;
            ++activeCount;
            // Live pollen beyond the room is counted but not drawn: 9000 grains with room for 8192
            // give an activeCount of 9000 and 8192 quads.
            if (renderer.activePollen >= room) continue;
            // The mask keeps the two low bits, so any value lands on one of the four cells; 6
            // picks cell 2.
            const engine::Vector4& uv = kAtlas[p.appearance & 3];
            const engine::Vector2 centre = {p.position.x, p.position.y};
            const engine::Vector3 corners[4] = {
                {centre.x + s, centre.y + c, 0.0f},
                {centre.x + c, centre.y - s, 0.0f},
                {centre.x - c, centre.y + s, 0.0f},
                {centre.x - s, centre.y - c, 0.0f},
            };
            // The atlas cell travels in green and blue; the mesh has no texture coordinates of its own.
            const engine::Color colors[4] = {
                {p.color, uv.z, uv.w, p.alpha},
                {p.color, uv.z, uv.y, p.alpha},
                {p.color, uv.x, uv.w, p.alpha},
                {p.color, uv.x, uv.y, p.alpha},
            };
            // Corners and colours pair up by position: corner 0 carries (umax, vmax) and corner 3,
            // opposite it, (umin, vmin). Reordering one array alone would twist the image.
            renderer.SetQuad(renderer.activePollen++, corners, colors);
        }
    }
    renderer.Apply(settings.visionCoord);
}

void PollenSystem::SpawnRandom(engine::Vector2 location, int count, float velocityMin, float velocityMax,
                               float activationTimer, bool activateOnSpawn) {
    if (count <= 0 || !input_) return;
    // The buffer is a member, so later bursts reuse its memory. Every field set below is
    // overwritten, so old entries do not leak into a new burst.
    spawnBuffer_.resize(static_cast<size_t>(count));
    for (PollenSpawn& spawn : spawnBuffer_) {
        const float a = engine::Random::Range(-engine::Mathf::PI, engine::Mathf::PI);
        const engine::Vector2 direction = {Tamsel::Trigonometrics::Sin(a), Tamsel::Trigonometrics::Cos(a)};
        // Speeds spread evenly between the limits: with 2 and 6, a random value of 0.25 gives 3.
        const float speed = velocityMin + (velocityMax - velocityMin) * engine::Random::value();
        // Each grain starts one unit from the location and moves straight away from it. Angle 0
        // points along +Y, because sine supplies x and cosine y.
        spawn.position = {location.x + direction.x, location.y + direction.y};
        spawn.velocity = {direction.x * speed, direction.y * speed};
        spawn.gravityScale = 0.2f;
        spawn.activationTimer = activationTimer;
    }
    Native::pollen_spawn(spawnBuffer_.data(), count, activateOnSpawn ? POLLEN_SPAWN_TOUCHED : 0);
}

// Polls at once without waiting for the interval, so the input record holds a fresh active seed
// when the library is called. The poll timer is left as it is.
void PollenSystem::ForceFindTarget() {
    if (!input_) return;
    PollNearestSeed();
    Native::force_find_target();
}

void PollenSystem::RendererDeleter::operator()(PollenMeshRenderer* renderer) const {
    // The object is kept across scene loads, so it has to be destroyed explicitly. It goes first,
    // while the renderer its presenter points to still exists.
    if (renderer->object) engine::Object::DestroyImmediate(renderer->object.get());
    delete renderer;
}

}  // namespace TamselNative
