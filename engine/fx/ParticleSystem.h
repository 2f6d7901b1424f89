#pragma once
// A particle emitter that draws its particles itself: one dynamic mesh of quads per system,
// drawn with the system's one material (so every particle of a system is one draw call).
// Start values are read at the emitter's normalised time; over-lifetime values at the
// particle's normalised age. Each system has its own seedable random stream, so a seeded
// emitter gives the same particles every run.
//
//   A value ("MinMaxCurve") in content: 2 (constant), [1, 3] (random between), {"curve": C}
//   or {"min": C, "max": C} (curves, random between), with an optional "multiplier".
//   A colour ("MinMaxGradient"): "#FF8800" (constant), ["#FF0000", "#0000FF"] (random
//   between), {"gradient": G} or {"min": G, "max": G}.

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

class Mesh;

enum class MinMaxMode { Constant = 0, TwoConstants = 1, Curve = 2, TwoCurves = 3 };

struct MinMaxCurve {
    MinMaxMode mode = MinMaxMode::Constant;
    float constantMin = 0.0f;  // the constant in Constant mode
    float constantMax = 0.0f;
    AnimationCurve curveMin;  // the curve in Curve mode
    AnimationCurve curveMax;
    float multiplier = 1.0f;

    MinMaxCurve() = default;
    MinMaxCurve(float c) : constantMin(c), constantMax(c) {}
    MinMaxCurve(float lo, float hi) : mode(MinMaxMode::TwoConstants), constantMin(lo), constantMax(hi) {}
    explicit MinMaxCurve(AnimationCurve c, float mul = 1.0f)
        : mode(MinMaxMode::Curve), curveMin(std::move(c)), multiplier(mul) {}
    // `t` in [0, 1] for curves, `r` in [0, 1] picks between the two ends.
    float Evaluate(float t, float r) const;
};

enum class MinMaxGradientMode { Color = 0, TwoColors = 1, Gradient = 2, TwoGradients = 3 };

struct MinMaxGradient {
    MinMaxGradientMode mode = MinMaxGradientMode::Color;
    Color colorMin = Color::white();  // the colour in Color mode
    Color colorMax = Color::white();
    engine::Gradient gradientMin;  // the gradient in Gradient mode
    engine::Gradient gradientMax;

    MinMaxGradient() = default;
    MinMaxGradient(Color c) : colorMin(c), colorMax(c) {}
    MinMaxGradient(Color a, Color b) : mode(MinMaxGradientMode::TwoColors), colorMin(a), colorMax(b) {}
    MinMaxGradient(engine::Gradient g) : mode(MinMaxGradientMode::Gradient), gradientMin(std::move(g)) {}
    Color Evaluate(float t, float r) const;
};

template <>
struct ValueTraits<MinMaxCurve> {
    static constexpr bool custom = true;
    static void Describe(ValueType& t);
};
template <>
struct ValueTraits<MinMaxGradient> {
    static constexpr bool custom = true;
    static void Describe(ValueType& t);
};

enum class ParticleShape { Point = 0, Circle = 1, Edge = 2, Cone = 3 };
enum class ParticleSpace { Local = 0, World = 1 };

struct ParticleBurst {
    float time = 0.0f;
    int count = 0;

    static void Describe(TypeBuilder<ParticleBurst>& type);
};

class ParticleSystem : public Renderer {
public:
    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float startSize = 1.0f;
        float rotation = 0.0f;  // degrees
        Color startColor = Color::white();
        float random = 0.0f;  // picks between the two ends of over-lifetime ranges
    };

    ParticleSystem();
    ~ParticleSystem() override;

    // --- main
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    MinMaxCurve startLifetime = 5.0f;
    MinMaxCurve startSpeed = 5.0f;
    MinMaxCurve startSize = 1.0f;
    MinMaxCurve startRotation = 0.0f;  // degrees
    MinMaxGradient startColor;
    float gravityModifier = 0.0f;  // times 9.81 units/s^2 downwards in world space
    ParticleSpace simulationSpace = ParticleSpace::Local;
    int maxParticles = 1000;
    uint32_t randomSeed = 0;  // 0: a new seed from the engine's generator on each Play

    // --- emission
    MinMaxCurve rateOverTime = 10.0f;  // per second, at the emitter's normalised time
    std::vector<ParticleBurst> bursts;

    // --- shape: Point (all directions), Circle (radial, inside `radius`, or on it with
    // `emitFromEdge`), Edge (along local x over [-radius, radius], moving up), Cone (up,
    // spread over `angle` degrees either side, starting along x within `radius`).
    ParticleShape shape = ParticleShape::Point;
    float radius = 1.0f;
    float angle = 25.0f;
    bool emitFromEdge = false;

    // --- over lifetime (each read at the particle's normalised age)
    bool colorOverLifetimeEnabled = false;
    MinMaxGradient colorOverLifetime;  // times the start colour
    bool sizeOverLifetimeEnabled = false;
    MinMaxCurve sizeOverLifetime = 1.0f;  // times the start size
    bool velocityOverLifetimeEnabled = false;
    MinMaxCurve velocityOverLifetimeX = 0.0f;  // added to the motion, in the simulation space
    MinMaxCurve velocityOverLifetimeY = 0.0f;
    bool rotationOverLifetimeEnabled = false;
    MinMaxCurve rotationOverLifetime = 0.0f;  // degrees per second

    // Starts (or restarts after Stop) emitting from the start of the duration; with a fixed
    // seed the random stream starts over too.
    void Play();
    // Stops emitting; with `clear` the live particles go too, else they live out their time.
    void Stop(bool clear = false);
    // Drops every live particle; emission goes on.
    void Clear();
    // Emits `count` particles now, playing or not (up to the maximum).
    void Emit(int count);
    // Advances by `dt` seconds (what Update does with the frame's delta time).
    void Simulate(float dt);
    // Writes the live particles into the mesh (done before drawing when they changed).
    void UpdateMesh();

    bool isEmitting() const { return emitting_; }
    // Neither emitting nor holding live particles.
    bool isStopped() const { return !emitting_ && particles_.empty(); }
    bool isPlaying() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Emitter time within the current loop.
    float time() const { return time_; }
    // The current size and colour of a live particle.
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;
    // A particle's position in world space.
    Vector3 WorldPositionOf(const Particle& p) const;
    Mesh& mesh() { return *mesh_; }

    void Awake() override;
    // A system that plays on awake starts over, its old particles gone, each time its object
    // is activated again (a pooled effect coming back); switching the component itself off
    // and on only pauses and resumes it.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    Bounds bounds() const override;
    bool hasContent() const override { return !particles_.empty(); }
    void CollectDraws(DrawList& list, int hierarchyOrder) override;

    // Alpha-blended textured quads ("materials/Particle.mat.json" when it loads).
    static std::shared_ptr<Material> defaultMaterial();

    static void Describe(TypeBuilder<ParticleSystem>& type);

private:
    float Random01();
    void EmitOne();
    void Seed();

    std::vector<Particle> particles_;
    std::unique_ptr<Mesh> mesh_;
    std::vector<Vector3> positions_;
    std::vector<Vector4> uvs_;
    std::vector<Color> colors_;
    int indexedQuads_ = 0;
    bool meshDirty_ = true;
    bool emitting_ = false;
    bool enabledOnce_ = false;
    bool deactivated_ = false;  // the last OnDisable came from the object going inactive
    float time_ = 0.0f;
    float rateCarry_ = 0.0f;
    size_t nextBurst_ = 0;
    uint32_t rng_[4] = {1, 2, 3, 4};
    Bounds localBounds_;
};

}  // namespace engine
