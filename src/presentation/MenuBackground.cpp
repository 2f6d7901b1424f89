/*
 * Colours the menu backdrop by camera height and answers presses with a new mesh and a growing
 * ring. Awake prepares the fade quad and reads the length of the ring curve. Update then handles
 * the press, ages the rings and publishes the colours, in that order. CycleMesh and StartRing run
 * from Update on a press, and the ripples list holds the rings this object has to destroy.
 */
#include "presentation/MenuBackground.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "foundation/GameInputBehaviour.h"
#include "foundation/Static.h"
#include "game/GameMode.h"
#include "presentation/CameraBehaviour.h"
#include "presentation/Palette.h"

namespace Tamsel {

ENGINE_REGISTER(MenuBackground::Fade, void) {
    type.Field("foreground", &MenuBackground::Fade::foreground);
    type.Field("background", &MenuBackground::Fade::background);
    type.Field("height", &MenuBackground::Fade::height);
}

ENGINE_REGISTER(MenuBackground, Behaviour2D) {
    type.Field("fadeRenderer", &MenuBackground::fadeRenderer);
    type.Field("rippleRingTemplate", &MenuBackground::rippleRingTemplate);
    type.Field("rippleCurve", &MenuBackground::rippleCurve);
    type.Field("fadeDistance", &MenuBackground::fadeDistance);
    type.Field("backgroundHeight", &MenuBackground::backgroundHeight);
    type.Field("rgbOffset", &MenuBackground::rgbOffset);
    type.Field("meshes", &MenuBackground::meshes);
    type.Field("fade", &MenuBackground::fade);
}

// Walks up the stacked bands, taking each height off y until y lies inside one, then blends into
// the next band over the top fadeDistance of it. With heights 10 and 5 and a distance of 2, y = 9
// is halfway from band 0 to band 1, while y = 12 becomes 2 in band 1 and shows its plain colours.
MenuBackground::Colors MenuBackground::Evaluate(const std::vector<Fade>& bands, float y, float fadeDistance) {
    if (bands.empty()) return {engine::Color::black(), engine::Color::black()};
    size_t i = 0;
    float t = 0.0f;
    for (;; ++i) {
        const float h = bands[i].height;
        if (i + 1 == bands.size() || y <= h) {
            if (fadeDistance > 0.0f)
                t = engine::Mathf::Clamp01((y - (h - fadeDistance)) / fadeDistance);
            else
                t = y >= h ? 1.0f : 0.0f;
            break;
        }
        y -= h;
    }
    const Fade& band = bands[i];
    // Above the last band comes black, so the top of the stack fades out to it.
    const engine::Color nextFg = i + 1 < bands.size() ? bands[i + 1].foreground : engine::Color::black();
    const engine::Color nextBg = i + 1 < bands.size() ? bands[i + 1].background : engine::Color::black();
    return {engine::Color::Lerp(band.foreground, nextFg, t), engine::Color::Lerp(band.background, nextBg, t)};
}

void MenuBackground::Awake() {
    if (engine::Renderer* quad = fadeRenderer.get()) {
        engine::Transform& t = quad->gameObject().transform();
        t.SetLocalScale({1.0f, backgroundHeight, 1.0f});
        // A height of 0.6 gives a y of -0.4, which keeps the lower edge of a mesh spanning -1 to 1
        // at -1.
        t.SetLocalPosition({0.0f, -(1.0f - backgroundHeight), 0.0f});
        if (quad->sharedMaterial())
            quad->material()->SetVector(Static::Param0,
                                        engine::Vector4(1.0f, backgroundHeight, rgbOffset, 0.0f));
        fadeFilter = quad->gameObject().GetComponent<engine::MeshFilter>();
    }
    engine::Shader::SetGlobalFloat(menuFadeHeightID, backgroundHeight);
    // Comes after fadeFilter is found, because the first mesh is assigned through it.
    CycleMesh();
    if (!rippleCurve.keys().empty()) lastKeyTime = rippleCurve.keys().back().time;
}

void MenuBackground::OnDestroy() {
    for (Ripple& r : ripples)
        if (engine::SceneObject* o = r.obj.get()) engine::Object::Destroy(o);
    ripples.clear();
}

void MenuBackground::CycleMesh() {
    if (meshes.empty()) return;
    // Brings any starting index into range, negative ones too: with three meshes, -1 becomes 2.
    meshIndex = ((meshIndex % static_cast<int>(meshes.size())) + static_cast<int>(meshes.size())) %
                static_cast<int>(meshes.size());
    if (engine::MeshFilter* filter = fadeFilter.get())
        filter->SetSharedMesh(meshes[static_cast<size_t>(meshIndex)]);
    meshIndex = (meshIndex + 1) % static_cast<int>(meshes.size());
}

void MenuBackground::StartRing() {
    // The cooldown starts even when no ring can be made. Update checks it first, and also checks
    // the input instance that is used unguarded below.
    ringCD = RingCooldown;
    if (!rippleRingTemplate) return;
    const engine::Vector2 at = GameInputBehaviour::main->downPosition.world();
    const float z = transform().position().z;
    engine::SceneObject* ring =
        engine::Instantiate(*rippleRingTemplate, {at.x, at.y, z}, engine::Quaternion::identity());
    if (!ring) return;
    ring->transform().SetParent(&transform(), true);
    ripples.push_back({ring, 0.0f});
}

void MenuBackground::Update() {
    const float dt = engine::Time::deltaTime();
    const GameInputBehaviour* input = GameInputBehaviour::main.get();
    if (GameMode::main && input && input->inputState() == InputState::Pressed) {
        // The mesh changes on every such frame, while rings are held back by the cooldown.
        CycleMesh();
        if (ringCD <= 0.0f) StartRing();
    }
    ringCD -= dt;

    const engine::Vector3 own = transform().localScale();
    for (size_t i = 0; i < ripples.size();) {
        Ripple& r = ripples[i];
        r.time += dt;
        engine::SceneObject* o = r.obj.get();
        if (!o || r.time >= lastKeyTime) {
            if (o) engine::Object::Destroy(o);
            // The next ring moves into this index, so i stays put. The reference r must not be
            // used after the erase.
            ripples.erase(ripples.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // The ring keeps the curve's size in world units whatever this object's scale.
        const float s = rippleCurve.Evaluate(r.time);
        // A curve value of 3 under a parent scale of 2 gives a local scale of 1.5; a zero scale is
        // not divided by.
        o->transform().SetLocalScale({own.x != 0.0f ? s / own.x : s, own.y != 0.0f ? s / own.y : s, 1.0f});
        ++i;
    }

    const CameraBehaviour* camera = CameraBehaviour::main.get();
    // Without a camera or bands, the shader colours and the palette keep their last values.
    if (!camera || fade.empty()) return;
    const Colors c = Evaluate(fade, camera->position().y, fadeDistance);
    engine::Shader::SetGlobalColor(menuFadeColorForegroundID, c.foreground);
    engine::Shader::SetGlobalColor(menuFadeColorBackgroundID, c.background);
    Palette::backgroundColor = c.background;
}

}  // namespace Tamsel
