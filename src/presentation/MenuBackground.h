#pragma once
// The menus' backdrop: a band quad whose colours follow the camera's height through a stack
// of colour bands (blending over the top `fadeDistance` of each band), and ripple rings that
// grow where the screen is touched. Every touch also puts the next band mesh on the quad. The
// background colour also becomes the palette's, so the camera clears to it.

#include <memory>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/Behaviour2D.h"
#include "foundation/ShaderID.h"

namespace engine {
class Mesh;
class MeshFilter;
class Renderer;
class SceneObject;
class Template;
}  // namespace engine

namespace Tamsel {

class MenuBackground : public Behaviour2D {
public:
    struct Fade {
        engine::Color foreground = engine::Color::black();
        engine::Color background = engine::Color::black();
        // World units, bottom band first.
        float height = 0.0f;
    };
    struct Ripple {
        engine::Ref<engine::SceneObject> obj;
        float time = 0.0f;
    };
    struct Colors {
        engine::Color foreground;
        engine::Color background;
    };

    // Seconds between two rings.
    static constexpr float RingCooldown = 0.3f;

    engine::Ref<engine::Renderer> fadeRenderer;
    engine::Ref<engine::MeshFilter> fadeFilter;
    std::shared_ptr<engine::Template> rippleRingTemplate;
    // Ring size (world units) by age in seconds; a ring lives until the last key.
    engine::AnimationCurve rippleCurve;
    float lastKeyTime = 0.0f;
    float fadeDistance = 10.0f;
    // The band quad's share of the view height.
    float backgroundHeight = 0.5f;
    float rgbOffset = 0.02f;
    float ringCD = 0.0f;
    std::vector<std::shared_ptr<engine::Mesh>> meshes;
    int meshIndex = 0;
    ShaderID menuFadeColorForegroundID{"_MenuFadeColorForeground"};
    ShaderID menuFadeColorBackgroundID{"_MenuFadeColorBackground"};
    std::vector<Ripple> ripples;
    std::vector<Fade> fade;

    static inline ShaderID menuFadeHeightID{"_MenuFadeHeight"};

    // The colours at camera height y: band i's blended towards band i + 1 (black above the
    // last) over the top `fadeDistance` of band i. A distance of 0 or less switches bands
    // without a blend. Black for no bands.
    static Colors Evaluate(const std::vector<Fade>& bands, float y, float fadeDistance);

    // The next of `meshes` onto the band quad.
    void CycleMesh();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartRing();
};

}  // namespace Tamsel
