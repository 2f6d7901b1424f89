#pragma once
// The swing trail: a fading wedge, a fan of triangles from the anchor over the player's recent
// positions, drawn while the player swings on the rope this trail belongs to. It lives on a
// child of the rope's object and detaches itself when first active (its vertices are world
// positions), so the rope never moves with it. In radar mode the wedge's material also points
// the way to the nearest spectra; in trigger mode positions live twice as long and feed the
// loop detection that launches the vision disk once the player has circled the anchor.
//
// A trail follows only its own rope: once the player lets go of that rope (or swings on a
// new one) the trail stops growing, fades for a third of a second and destroys itself.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/Behaviour2D.h"
#include "foundation/ShaderID.h"

namespace engine {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Template;
}  // namespace engine

namespace Tamsel {

class SilkBehaviour;
class SilkTriggerVisionDiskBehaviour;

class TrailBehaviour : public Behaviour2D {
public:
    enum class Mode { Default = 0, Radar = 1, Trigger = 2 };

    struct TrailPosition {
        engine::Vector2 position;
        float dist = 0.0f;   // from the anchor
        float angle = 0.0f;  // signed turn since the previous stored direction, radians
        float time = 0.0f;   // remaining life, seconds
    };

    static constexpr float SilkTriggerCheckInterval = 0.5f;
    static constexpr int BufferSize = 128;
    // A position is stored once the direction from the anchor turned by more than this.
    static constexpr float StoreAngle = 0.1f;

    // Set in the template.
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::MeshFilter> meshFilter;
    std::shared_ptr<engine::Material> radarMaterial;
    std::shared_ptr<engine::Material> silkModeMaterial;
    std::shared_ptr<engine::Template> silkTriggerVisionDiskTemplate;
    float silkTriggerSwingDuration = 2.0f;
    float radarShowRange = 100.0f;
    float radarShowMin = 0.5f;
    // The rope this trail belongs to: the SilkBehaviour on its own object or above it when
    // the template leaves it out.
    engine::Ref<SilkBehaviour> rope;

    // Run-time state.
    std::shared_ptr<engine::Mesh> mesh;
    float silkTriggerSwingTimer = 0.0f;
    Mode mode = Mode::Default;
    engine::Vector2 originPos;
    engine::Vector2 targetPos;
    engine::Vector2 lastTrailPos;
    bool generatingTrail = true;
    float fadeOutTime = 1.0f;
    std::vector<TrailPosition> trail;  // oldest first
    std::array<int, BufferSize * 3> indices{};
    int vertCount = 0;
    float triggerInterval = 0.0f;

    // Shared by every swing trail, rewritten by each rebuild.
    static inline std::array<engine::Vector3, BufferSize> verts{};
    static inline std::array<engine::Color, BufferSize> colors{};

    // From Default only.
    void SetRadarEnabled();
    void SetTriggerEnabled();

    // One loop check of trigger mode over the stored positions: every third one, oldest
    // first, turning the same way as the oldest, with the nearest at more than 90 % of the
    // farthest distance. `dmin` and `dmax` are set when it passes.
    bool IsLoop(float& dmin, float& dmax) const;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void FirstActive();
    void Generate(float step);
    void UpdateRadar();
    void RebuildMesh();
    void CheckTriggerLoop(float step);
    void LaunchVisionDisk(float radius);
    engine::Material* CurrentMaterial();

    ShaderID param0ID{"_Param0"};
    ShaderID param1ID{"_Param1"};
    bool started_ = false;
    // The newest stored position was stored with no direction to turn from.
    bool turnUnknown_ = false;
};

}  // namespace Tamsel
