#pragma once
// The stage event kinds. Each one overrides Execute; `delay` and `count` come from
// EventBehaviour. A missing entry in any target, template or grow list is skipped with a
// warning naming the event's object, and the rest of the list still runs.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "world/EventBehaviour.h"

namespace engine {
class SceneObject;
class Template;
}  // namespace engine

namespace Tamsel {

class MusicTrack;
class ObjectBehaviour;
class Palette;
class PaletteAsset;
enum class SoundEffect : int32_t;

// Achieves the named progress keys in order; a name that matches no key achieves nothing.
class EventAchieveProgress : public EventBehaviour {
public:
    std::vector<std::string> progress;

protected:
    void Execute() override;
};

// Starts the device-camera feed, when there is one.
class EventActivateCamera : public EventBehaviour {
protected:
    void Execute() override;
};

// Shows every descendant (inactive ones too), or with `recursive` off each direct child.
class EventActivateChildObjects : public EventBehaviour {
public:
    bool recursive = true;

protected:
    void Execute() override;
};

// Hides every descendant active in the hierarchy when it runs (one under an already hidden
// parent keeps its own flag), or with `recursive` off each direct child.
class EventDeactivateChildObjects : public EventBehaviour {
public:
    bool recursive = true;

protected:
    void Execute() override;
};

// Shows each target, except a stage object whose components are not initialised yet.
class EventActivateObjects : public EventBehaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> targets;

protected:
    void Execute() override;
};

class EventDeactivateObjects : public EventBehaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> targets;

protected:
    void Execute() override;
};

// Creates each template in order, under `parent` at the template's local placement when set,
// else at its own placement in the scene root.
class EventInstantiateObjects : public EventBehaviour {
public:
    std::vector<std::shared_ptr<engine::Template>> templates;
    engine::Ref<engine::SceneObject> parent;

protected:
    void Execute() override;
};

// Gives the music player the track, and plays it while music is switched on.
class EventPlayBgm : public EventBehaviour {
public:
    std::shared_ptr<MusicTrack> bgmTrack;

protected:
    void Execute() override;
};

class EventPlaySound : public EventBehaviour {
public:
    std::vector<SoundEffect> sounds;

protected:
    void Execute() override;
};

// Switches growth on for each stage object.
class EventStartGrow : public EventBehaviour {
public:
    std::vector<engine::Ref<ObjectBehaviour>> growObjects;

protected:
    void Execute() override;
};

// Blends the stage palette to its own: through the timed stage's palette blend, or in a
// tutorial from the tutorial's palette.
class EventApplyPalette : public EventBehaviour {
public:
    std::shared_ptr<PaletteAsset> m_palette;
    float m_duration = 0.0f;

    // Built at the object's first activation, so a run early in the scene has it.
    const std::shared_ptr<Palette>& destination() const { return destination_; }

    void Awake() override;

protected:
    void Execute() override;

private:
    std::shared_ptr<Palette> destination_;
};

// Kept with its settings; moving the camera is not part of the game.
class EventCameraMove : public EventBehaviour {
public:
    engine::Vector2 playerViewOffsetRatio;
    float cameraZoom = 1.0f;

protected:
    void Execute() override {}
};

}  // namespace Tamsel
