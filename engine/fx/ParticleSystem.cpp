/*
 * Emits, moves and draws particles as camera-independent quads in the XY plane. Update passes the
 * frame time to Simulate, which ages and moves the live particles, then fires bursts and rate
 * emission through EmitOne. CollectDraws rebuilds one shared mesh when something has marked it
 * dirty and adds it to the draw list. Start values and over-lifetime changes come from MinMaxCurve
 * and MinMaxGradient, whose JSON forms are defined here too. Play must come before timed emission,
 * since it sorts the bursts and resets the clock, the rate remainder and the burst index that
 * Simulate advances.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/reflect/JsonConvert.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderPipeline.h"

namespace engine {

namespace {

// Multiplied by gravityModifier in Simulate, so a modifier of 0 turns gravity off and a negative
// one makes particles rise.
constexpr float kGravity = 9.81f;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// Indices are kept for a whole number of these quads, so they are re-sent only when the
// count crosses a step; the unused quads of the step are degenerate.
constexpr int kQuadStep = 256;

// Limits a value to [0, 1]; a NaN fails both comparisons and passes through unchanged.
float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

}  // namespace

// ---------------------------------------------------------------- values

float MinMaxCurve::Evaluate(float t, float r) const {
    // t is the position along a curve and r picks a point between two bounds: constants 2 and 6
    // with r = 0.25 give 2 + 4 * 0.25 = 3. The multiplier scales the curve modes only, not the
    // constants.
    switch (mode) {
        case MinMaxMode::Constant:
            return constantMin;
        case MinMaxMode::TwoConstants:
            return constantMin + (constantMax - constantMin) * r;
        case MinMaxMode::Curve:
            return curveMin.Evaluate(t) * multiplier;
        case MinMaxMode::TwoCurves: {
            float a = curveMin.Evaluate(t), b = curveMax.Evaluate(t);
            return (a + (b - a) * r) * multiplier;
        }
    }
    // Reached only when mode holds a number that matches no enumerator.
    return constantMin;
}

// Uses t and r as MinMaxCurve::Evaluate does, but blends whole colours with one r, so the channels
// move together between the two bounds.
Color MinMaxGradient::Evaluate(float t, float r) const {
    switch (mode) {
        case MinMaxGradientMode::Color:
            return colorMin;
        case MinMaxGradientMode::TwoColors:
            return Color::Lerp(colorMin, colorMax, r);
        case MinMaxGradientMode::Gradient:
            return gradientMin.Evaluate(t);
        case MinMaxGradientMode::TwoGradients:
            return Color::Lerp(gradientMin.Evaluate(t), gradientMax.Evaluate(t), r);
    }
    return colorMin;
}

// Ties the shape of the JSON value to the mode: a number is Constant, a pair of numbers
// TwoConstants, an object one or two curves. toJson writes the same shapes that fromJson accepts,
// so a change to one needs the matching change in the other.
void ValueTraits<MinMaxCurve>::Describe(ValueType& t) {
    t.name = "MinMaxCurve";
    t.fromJson = [](void* p, const nlohmann::json& j, LoadContext& ctx) {
        MinMaxCurve& c = *static_cast<MinMaxCurve*>(p);
        // Starts from defaults so that nothing of the previous mode or curves survives, including
        // when the JSON has an unusable shape.
        c = MinMaxCurve();
        if (j.is_number()) {
            c = MinMaxCurve(j.get<float>());
        } else if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
            c = MinMaxCurve(j[0].get<float>(), j[1].get<float>());
        } else if (j.is_object() && (j.contains("curve") || (j.contains("min") && j.contains("max")))) {
            // "curve" wins when an object holds both it and the "min"/"max" pair.
            bool two = !j.contains("curve");
            c.mode = two ? MinMaxMode::TwoCurves : MinMaxMode::Curve;
            // A curve that cannot be read resets the whole value, mode included, so it never stays
            // in a curve mode with a half-read curve.
            if (!CurveFromJson(c.curveMin, two ? j["min"] : j["curve"], ctx)) c = MinMaxCurve();
            if (two && !CurveFromJson(c.curveMax, j["max"], ctx)) c = MinMaxCurve();
            if (j.contains("multiplier") && j["multiplier"].is_number())
                c.multiplier = j["multiplier"].get<float>();
        } else {
            ctx.Error("expected a number, [min, max] or {\"curve\": ...}, got " + detail::JsonTypeName(j));
        }
    };
    t.toJson = [](const void* p, nlohmann::json& j, SaveContext&) {
        const MinMaxCurve& c = *static_cast<const MinMaxCurve*>(p);
        switch (c.mode) {
            case MinMaxMode::Constant:
                j = c.constantMin;
                break;
            case MinMaxMode::TwoConstants:
                j = nlohmann::json::array({c.constantMin, c.constantMax});
                break;
            case MinMaxMode::Curve:
                // The value must be an object or null before it is indexed by key; nlohmann::json
                // throws on other kinds.
                j = nlohmann::json::object();
                CurveToJson(c.curveMin, j["curve"]);
                j["multiplier"] = c.multiplier;
                break;
            case MinMaxMode::TwoCurves:
                j = nlohmann::json::object();
                CurveToJson(c.curveMin, j["min"]);
                CurveToJson(c.curveMax, j["max"]);
                j["multiplier"] = c.multiplier;
                break;
        }
    };
}

void ValueTraits<MinMaxGradient>::Describe(ValueType& t) {
    t.name = "MinMaxGradient";
    t.fromJson = [](void* p, const nlohmann::json& j, LoadContext& ctx) {
        MinMaxGradient& g = *static_cast<MinMaxGradient*>(p);
        g = MinMaxGradient();
        // Objects are tested for gradient keys first; any object without them falls through to the
        // last branch and is read as a single colour.
        if (j.is_object() && (j.contains("gradient") || (j.contains("min") && j.contains("max")))) {
            bool two = !j.contains("gradient");
            g.mode = two ? MinMaxGradientMode::TwoGradients : MinMaxGradientMode::Gradient;
            if (!GradientFromJson(g.gradientMin, two ? j["min"] : j["gradient"], ctx)) g = MinMaxGradient();
            if (two && !GradientFromJson(g.gradientMax, j["max"], ctx)) g = MinMaxGradient();
        } else if (j.is_array() && j.size() == 2 && !j[0].is_number()) {
            // Only a pair whose first item is not a number gets here, so a two-item array that
            // starts with a number goes to the colour converter instead of being taken for two
            // colours.
            Color a, b;
            ValueTypeOf<Color>()->fromJson(&a, j[0], ctx);
            ValueTypeOf<Color>()->fromJson(&b, j[1], ctx);
            g = MinMaxGradient(a, b);
        } else {
            // White is what remains if the converter writes nothing.
            Color c = Color::white();
            ValueTypeOf<Color>()->fromJson(&c, j, ctx);
            g = MinMaxGradient(c);
        }
    };
    t.toJson = [](const void* p, nlohmann::json& j, SaveContext& ctx) {
        const MinMaxGradient& g = *static_cast<const MinMaxGradient*>(p);
        switch (g.mode) {
            case MinMaxGradientMode::Color:
                ValueTypeOf<Color>()->toJson(&g.colorMin, j, ctx);
                break;
            case MinMaxGradientMode::TwoColors:
                j = nlohmann::json::array();
                // Indexing a non-const JSON array past its end extends it with null, so the two
                // converters each fill a new slot.
                ValueTypeOf<Color>()->toJson(&g.colorMin, j[0], ctx);
                ValueTypeOf<Color>()->toJson(&g.colorMax, j[1], ctx);
                break;
            case MinMaxGradientMode::Gradient:
                j = nlohmann::json::object();
                GradientToJson(g.gradientMin, j["gradient"]);
                break;
            case MinMaxGradientMode::TwoGradients:
                j = nlohmann::json::object();
                GradientToJson(g.gradientMin, j["min"]);
                GradientToJson(g.gradientMax, j["max"]);
                break;
        }
    };
}

// ---------------------------------------------------------------- system

ParticleSystem::ParticleSystem() : mesh_(std::make_unique<Mesh>()) {
    mesh_->MarkDynamic();
    // 16-bit indices reach only 65536 vertices, which is 16384 quads; 32-bit ones let maxParticles
    // go beyond that.
    mesh_->SetIndexFormat(IndexFormat::UInt32);
}

// Defined here because unique_ptr can delete a Mesh only where Mesh is a complete type.
ParticleSystem::~ParticleSystem() = default;

// Loads the material on first use and keeps it for the life of the program, so all systems that
// fall back to it share one instance. If loading fails, the substitute built from the sprite or
// error shader is cached as well and the load is not tried again.
std::shared_ptr<Material> ParticleSystem::defaultMaterial() {
    static std::shared_ptr<Material> m;
    if (!m) {
        m = Assets::Load<Material>("materials/Particle.mat.json");
        if (!m) {
            std::shared_ptr<Shader> s = Shader::Find("Sprite");
            m = std::make_shared<Material>(s ? s : Shader::errorShader());
        }
    }
    return m;
}

float ParticleSystem::Random01() {
    // xorshift128, per system so that one emitter's draws do not depend on the others.
    uint32_t t = rng_[3];
    uint32_t s = rng_[0];
    rng_[3] = rng_[2];
    rng_[2] = rng_[1];
    rng_[1] = s;
    t ^= t << 11;
    t ^= t >> 8;
    rng_[0] = t ^ s ^ (s >> 19);
    // Dropping the low 8 bits leaves 24, which a float holds exactly. The largest, 16777215, maps
    // to 1, so both 0 and 1 can be returned.
    return static_cast<float>(rng_[0] >> 8) * (1.0f / 16777215.0f);
}

// Sets all four state words from randomSeed, or from the engine's global generator when randomSeed
// is 0.
void ParticleSystem::Seed() {
    uint32_t seed = randomSeed != 0 ? randomSeed : Random::NextUInt();
    // splitmix32 spreads a small seed over the whole state
    for (uint32_t& s : rng_) {
        seed += 0x9E3779B9u;
        uint32_t z = seed;
        z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
        z = (z ^ (z >> 13)) * 0xC2B2AE35u;
        s = z ^ (z >> 16);
        // An xorshift state of all zeros would produce zeros forever, so no word may start at 0.
        if (s == 0) s = 1;
    }
}

void ParticleSystem::Awake() {
    // Seeding comes before Play, which reseeds only for a fixed seed; a system with randomSeed 0
    // keeps this state over later plays.
    Seed();
    if (playOnAwake) Play();
}

// Restarts the system when its object becomes active again. Merely disabling and enabling the
// component leaves deactivated_ false, so the simulation goes on from where it was.
void ParticleSystem::OnEnable() {
    // The first activation follows Awake, which has already started it.
    if (!enabledOnce_) {
        enabledOnce_ = true;
        return;
    }
    if (!playOnAwake || !deactivated_) return;
    // Stop clears emitting_, without which Play would return at once, and removes particles left
    // from before the deactivation.
    Stop(true);
    Play();
}

void ParticleSystem::OnDisable() {
    // Tells the two causes of a disable apart: the object or a parent went inactive, or only this
    // component was switched off.
    deactivated_ = !gameObject().activeInHierarchy();
}

// Starts a new emission cycle; does nothing while one is running. Particles still alive from an
// earlier cycle are kept.
void ParticleSystem::Play() {
    if (emitting_) return;
    // A fixed seed gives the same particles on every play.
    if (randomSeed != 0) Seed();
    // Simulate walks the bursts with a single index and stops at the first one not yet due, so
    // they must be in time order. The stable sort keeps bursts of equal time in their listed
    // order.
    std::stable_sort(bursts.begin(), bursts.end(),
                     [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    emitting_ = true;
    time_ = 0.0f;
    rateCarry_ = 0.0f;
    nextBurst_ = 0;
}

// Without clear, emission ends but the live particles are still simulated until they expire.
void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
    meshDirty_ = true;
}

// Works whether or not the system is playing; a count of zero or less emits nothing.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

// Creates one particle at age 0 from the shape and the start values. The order of the Random01
// calls is part of the result: adding, removing or moving one changes what a fixed seed produces.
void ParticleSystem::EmitOne() {
    // At the limit the new particle is dropped before any random number is drawn; no older
    // particle is replaced.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    float nt = duration > 0.0f ? Clamp01(time_ / duration) : 0.0f;
    Vector3 pos, dir;
    switch (shape) {
        case ParticleShape::Point: {
            float a = Random01() * 360.0f * kDegToRad;
            dir = {std::cos(a), std::sin(a), 0};
            break;
        }
        case ParticleShape::Circle: {
            float a = Random01() * 360.0f * kDegToRad;
            dir = {std::cos(a), std::sin(a), 0};
            // The square root spreads particles evenly over the disc's area. Half the radius
            // encloses a quarter of the area, and a draw of 0.25 gives exactly half the radius.
            float r = emitFromEdge ? radius : radius * std::sqrt(Random01());
            pos = dir * r;
            break;
        }
        case ParticleShape::Edge:
            pos = {(Random01() * 2.0f - 1.0f) * radius, 0, 0};
            dir = {0, 1, 0};
            break;
        case ParticleShape::Cone: {
            // The angle is measured to each side of local up, so 30 gives directions from -30 to
            // +30 degrees, a 60 degree fan.
            float a = (Random01() * 2.0f - 1.0f) * angle * kDegToRad;
            dir = {-std::sin(a), std::cos(a), 0};
            pos = {(Random01() * 2.0f - 1.0f) * radius, 0, 0};
            break;
        }
    }
    Particle p;
    // The lower bound keeps every later age / lifetime division away from zero. Random01 is drawn
    // even for constant modes, so switching a value's mode does not shift the draws that follow.
    p.lifetime = std::max(startLifetime.Evaluate(nt, Random01()), 1e-4f);
    float speed = startSpeed.Evaluate(nt, Random01());
    p.startSize = startSize.Evaluate(nt, Random01());
    p.rotation = startRotation.Evaluate(nt, Random01());
    p.startColor = startColor.Evaluate(nt, Random01());
    // Kept for life so that the particle holds the same place between two curves on every step; a
    // fresh draw per step would make it flicker. All over-lifetime values share this one number.
    p.random = Random01();
    p.position = pos;
    p.velocity = dir * speed;
    // World particles are converted once, at birth, and no longer follow the emitter; local ones
    // stay in its space and are transformed when drawn.
    if (simulationSpace == ParticleSpace::World) {
        p.position = transform().TransformPoint(pos);
        p.velocity = transform().TransformDirection(p.velocity);
    }
    particles_.push_back(p);
    meshDirty_ = true;
}

// Advances the system by dt seconds; a negative step counts as zero.
void ParticleSystem::Simulate(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    // Age and move the live particles first, so the ones emitted this step start at age 0.
    Vector3 gravity = Vector3(0, -kGravity * gravityModifier, 0);
    // Gravity points down in the world, so for local particles it is turned into the emitter's
    // space, anew on each step because the emitter may have rotated.
    if (simulationSpace == ParticleSpace::Local && gravityModifier != 0.0f)
        gravity = transform().InverseTransformDirection(gravity);
    // Survivors are copied down over expired particles in one pass, which keeps their order and so
    // the order of their quads in the mesh.
    size_t out = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity = p.velocity + gravity * dt;
        // The over-lifetime velocity goes into this copy only; added to p.velocity it would build
        // up from step to step.
        Vector3 move = p.velocity;
        if (velocityOverLifetimeEnabled || rotationOverLifetimeEnabled) {
            float t = p.age / p.lifetime;
            if (velocityOverLifetimeEnabled) {
                move.x += velocityOverLifetimeX.Evaluate(t, p.random);
                move.y += velocityOverLifetimeY.Evaluate(t, p.random);
            }
            if (rotationOverLifetimeEnabled) p.rotation += rotationOverLifetime.Evaluate(t, p.random) * dt;
        }
        p.position = p.position + move * dt;
        particles_[out++] = p;
    }
    particles_.resize(out);
    meshDirty_ = true;

    // Live particles have already been moved, so a stopped system lets them finish.
    if (!emitting_) return;
    float start = time_;
    float end = time_ + dt;
    // Bursts due in (start, end], then the rate; a loop that ends inside the step wraps.
    while (true) {
        // Each pass covers at most the rest of the current loop. With duration 5, time 4.9 and dt
        // 0.3, the first pass runs to 5 and the second from 0 to 0.2.
        float stepEnd = std::min(end, duration);
        while (nextBurst_ < bursts.size()) {
            const ParticleBurst& b = bursts[nextBurst_];
            // Since stepEnd never exceeds duration, a burst timed after duration does not fire.
            if (b.time > stepEnd) break;
            Emit(b.count);
            ++nextBurst_;
        }
        float nt = duration > 0.0f ? Clamp01(start / duration) : 0.0f;
        // Carries the fractional particle between steps: at rate 10 and dt 0.016 each step adds
        // 0.16, so the seventh reaches 1.12, emits one and keeps 0.12. The rate is sampled at the
        // start of the pass and negative rates count as zero.
        rateCarry_ += std::max(rateOverTime.Evaluate(nt, Random01()), 0.0f) * (stepEnd - start);
        int n = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(n);
        // Set before Emit because EmitOne reads time_ for its start curves; the bursts above were
        // emitted with the time at the start of the pass.
        time_ = stepEnd;
        Emit(n);
        // The duration test also ends the loop for a zero duration, where subtracting it would
        // never bring end down.
        if (end < duration || duration <= 0.0f) {
            time_ = end;
            break;
        }
        if (!looping) {
            emitting_ = false;
            time_ = duration;
            break;
        }
        // Wrap into the next loop.
        start = 0.0f;
        // What is left of the step goes to the next loop; a step longer than several durations
        // goes round once for each.
        end -= duration;
        time_ = 0.0f;
        nextBurst_ = 0;
        if (end <= 0.0f) {
            // Bursts at time 0 of the new loop fire on the next step.
            break;
        }
    }
}

// Gives the size as UpdateMesh computes it inline; the two must stay in step, as must ColorOf and
// the vertex colours.
float ParticleSystem::SizeOf(const Particle& p) const {
    float s = p.startSize;
    if (sizeOverLifetimeEnabled) s *= sizeOverLifetime.Evaluate(p.age / p.lifetime, p.random);
    return s;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    Color c = p.startColor;
    if (colorOverLifetimeEnabled) c = c * colorOverLifetime.Evaluate(p.age / p.lifetime, p.random);
    return c;
}

Vector3 ParticleSystem::WorldPositionOf(const Particle& p) const {
    return simulationSpace == ParticleSpace::World ? p.position : transform().TransformPoint(p.position);
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

// Rebuilds the vertex data from the live particles, in simulation space. Vertex arrays are sized
// in whole quad steps, and uvs and indices are sent again only when that size changes.
void ParticleSystem::UpdateMesh() {
    meshDirty_ = false;
    int n = static_cast<int>(particles_.size());
    // Rounds up to a whole step: 0 stays 0, 1 gives 256 and 300 gives 512.
    int quads = (n + kQuadStep - 1) / kQuadStep * kQuadStep;
    size_t verts = static_cast<size_t>(quads) * 4;
    positions_.resize(verts);
    colors_.resize(verts);
    // Must be read before uvs_ is resized, since its old size is the record of the last build.
    const bool resized = uvs_.size() != verts;
    if (resized) {
        uvs_.resize(verts);
        for (size_t q = 0; q < static_cast<size_t>(quads); ++q) {
            uvs_[q * 4 + 0] = {0, 0, 0, 0};
            uvs_[q * 4 + 1] = {1, 0, 0, 0};
            uvs_[q * 4 + 2] = {1, 1, 0, 0};
            uvs_[q * 4 + 3] = {0, 1, 0, 0};
        }
    }
    Vector3 mn(1e30f, 1e30f, 1e30f), mx(-1e30f, -1e30f, -1e30f);
    bool sizeCurve = sizeOverLifetimeEnabled, colorCurve = colorOverLifetimeEnabled;
    for (int i = 0; i < n; ++i) {
        const Particle& p = particles_[i];
        float t = p.age / p.lifetime;
        float h = p.startSize * 0.5f;
        if (sizeCurve) h *= sizeOverLifetime.Evaluate(t, p.random);
        Color c = p.startColor;
        if (colorCurve) c = c * colorOverLifetime.Evaluate(t, p.random);
        // Corners of a square of half-size h turned by the particle's rotation.
        float ax = h, ay = 0.0f;
        if (p.rotation != 0.0f) {
            // At rotation 90, ax is about 0 and ay is -h, so the right half-axis points down.
            float r = -p.rotation * kDegToRad;  // clockwise, as sprites turn for positive values
            ax = h * std::cos(r);
            ay = h * std::sin(r);
        }
        // (ax, ay) is the right half-axis; (-ay, ax) the up one.
        const Vector3& o = p.position;
        Vector3* v = &positions_[static_cast<size_t>(i) * 4];
        // The corners run bottom left, bottom right, top right, top left, matching the uvs above
        // and the index pattern below.
        v[0] = {o.x - ax + ay, o.y - ay - ax, o.z};
        v[1] = {o.x + ax + ay, o.y + ay - ax, o.z};
        v[2] = {o.x + ax - ay, o.y + ay + ax, o.z};
        v[3] = {o.x - ax - ay, o.y - ay + ax, o.z};
        Color* col = &colors_[static_cast<size_t>(i) * 4];
        col[0] = col[1] = col[2] = col[3] = c;
        // Half the diagonal, with the square root of 2 rounded up, covers the square at any
        // rotation. fabs is needed because a size curve may go negative.
        float e = std::fabs(h) * 1.4143f;
        mn = {std::min(mn.x, o.x - e), std::min(mn.y, o.y - e), std::min(mn.z, o.z)};
        mx = {std::max(mx.x, o.x + e), std::max(mx.y, o.y + e), std::max(mx.z, o.z)};
    }
    // Unused quads of the step collapse to a point.
    for (size_t v = static_cast<size_t>(n) * 4; v < verts; ++v) {
        positions_[v] = n > 0 ? particles_[0].position : Vector3();
        colors_[v] = Color(0, 0, 0, 0);
    }
    // With no particles the extremes are still inverted at +/-1e30, so they are replaced by an
    // empty box at the origin.
    if (n == 0) mn = mx = Vector3();
    localBounds_.SetMinMax(mn, mx);
    mesh_->SetVertices(positions_, localBounds_);
    // The corners' uvs never change, so they are sent only with a new size.
    if (resized) mesh_->SetUVs(0, std::span<const Vector4>(uvs_));
    mesh_->SetColors(std::span<const Color>(colors_));
    if (quads != indexedQuads_) {
        std::vector<uint32_t> idx(static_cast<size_t>(quads) * 6);
        for (uint32_t q = 0; q < static_cast<uint32_t>(quads); ++q) {
            uint32_t b = q * 4;
            uint32_t* d = &idx[q * 6];
            // Two triangles per quad, sharing the diagonal from corner 0 to corner 2.
            d[0] = b;
            d[1] = b + 1;
            d[2] = b + 2;
            d[3] = b;
            d[4] = b + 2;
            d[5] = b + 3;
        }
        mesh_->SetIndices(idx, 0);
        indexedQuads_ = quads;
    }
}

Bounds ParticleSystem::bounds() const {
    // World-space particles already have world positions in the mesh, so applying the emitter's
    // matrix would move the box twice.
    if (simulationSpace == ParticleSpace::World) return localBounds_;
    return TransformBounds(localBounds_, transform().localToWorldMatrix());
}

void ParticleSystem::CollectDraws(DrawList& list, int hierarchyOrder) {
    if (particles_.empty()) return;
    if (meshDirty_) UpdateMesh();
    // The default is assigned on the first draw that finds no material in slot 0, not in the
    // constructor.
    if (materials_.empty() || !materials_[0]) SetSharedMaterial(defaultMaterial());
    Material* m = MaterialFor(0);
    if (!m) m = RenderPipeline::errorMaterial().get();
    static const Matrix4x4 kIdentity = Matrix4x4::identity();
    // Must agree with bounds(): world positions are drawn with the identity matrix, local ones
    // with the emitter's.
    const Matrix4x4& w =
        simulationSpace == ParticleSpace::World ? kIdentity : transform().localToWorldMatrix();
    list.AddMesh(*mesh_, 0, w, *m, sortingOrder(), hierarchyOrder);
}

void ParticleBurst::Describe(TypeBuilder<ParticleBurst>& type) {
    type.Field("time", &ParticleBurst::time);
    type.Field("count", &ParticleBurst::count);
}

ENGINE_REGISTER(ParticleBurst, void) {
    ParticleBurst::Describe(type);
}

// Registers the settings only; running state such as the clock, the live particles and the
// generator is not described here.
void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& type) {
    type.Field("duration", &ParticleSystem::duration);
    type.Field("looping", &ParticleSystem::looping);
    type.Field("playOnAwake", &ParticleSystem::playOnAwake);
    type.Field("startLifetime", &ParticleSystem::startLifetime);
    type.Field("startSpeed", &ParticleSystem::startSpeed);
    type.Field("startSize", &ParticleSystem::startSize);
    type.Field("startRotation", &ParticleSystem::startRotation);
    type.Field("startColor", &ParticleSystem::startColor);
    type.Field("gravityModifier", &ParticleSystem::gravityModifier);
    type.Field("simulationSpace", &ParticleSystem::simulationSpace);
    type.Field("maxParticles", &ParticleSystem::maxParticles);
    type.Field("randomSeed", &ParticleSystem::randomSeed);
    type.Field("rateOverTime", &ParticleSystem::rateOverTime);
    type.Field("bursts", &ParticleSystem::bursts);
    type.Field("shape", &ParticleSystem::shape);
    type.Field("radius", &ParticleSystem::radius);
    type.Field("angle", &ParticleSystem::angle);
    type.Field("emitFromEdge", &ParticleSystem::emitFromEdge);
    type.Field("colorOverLifetimeEnabled", &ParticleSystem::colorOverLifetimeEnabled);
    type.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
    type.Field("sizeOverLifetimeEnabled", &ParticleSystem::sizeOverLifetimeEnabled);
    type.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
    type.Field("velocityOverLifetimeEnabled", &ParticleSystem::velocityOverLifetimeEnabled);
    type.Field("velocityOverLifetimeX", &ParticleSystem::velocityOverLifetimeX);
    type.Field("velocityOverLifetimeY", &ParticleSystem::velocityOverLifetimeY);
    type.Field("rotationOverLifetimeEnabled", &ParticleSystem::rotationOverLifetimeEnabled);
    type.Field("rotationOverLifetime", &ParticleSystem::rotationOverLifetime);
}

// These numbers pair each name with an enumerator's value, so reordering the enum means changing
// the table too.
ENGINE_REGISTER_ENUM(ParticleShape, {{"Point", 0}, {"Circle", 1}, {"Edge", 2}, {"Cone", 3}});
ENGINE_REGISTER_ENUM(ParticleSpace, {{"Local", 0}, {"World", 1}});

ENGINE_REGISTER(ParticleSystem, Renderer) {
    ParticleSystem::Describe(type);
}

}  // namespace engine
