#pragma once
// Plays an AnimatorController on its object: parameters drive transitions between states,
// each state samples its clip's curves onto the object and its descendants and fires the
// clip's events. The engine steps every enabled animator once per frame, after Update and the
// routines (AnimationModule), in scaled or unscaled time.
//
//   animator->SetTrigger("Close");
//   if (animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.exit")) ...

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AnimatorController;
class AnimationClip;
template <class T>
class TypeBuilder;
struct AnimatorStateTransition;
struct AnimationBinding;

enum class AnimatorUpdateMode {
    Normal = 0,        // scaled time: holds while the time scale is 0
    UnscaledTime = 2,  // real frame time: menus keep moving while the game is paused
};

struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;
    // Time in the state over its length: counts passes, so 2.5 is half-way through a third loop.
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds of one pass
    float speed = 0.0f;   // the state's speed
    bool loop = false;

    // True for the state's short name ("exit") or its full path ("Base Layer.exit").
    bool IsName(std::string_view name) const;
};

// Code that follows a state: the UI framework hooks its closing states this way. The state
// info is that of the state entered, playing (with its normalized time) or left.
struct AnimatorStateListener {
    std::function<void(const AnimatorStateInfo&)> enter;
    std::function<void(const AnimatorStateInfo&)> update;
    std::function<void(const AnimatorStateInfo&)> exit;
};

class Animator : public Behaviour {
public:
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator();
    ~Animator() override;

    // Unity's name hash: CRC-32 of the UTF-8 text.
    static int StringToHash(std::string_view name);

    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }
    // Starts over in the default states with default parameters.
    void SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller);

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    // When false (the default), an animator enabled again after being disabled or deactivated
    // starts over in its default states with default parameters.
    bool keepAnimatorStateOnDisable = false;

    // Parameters, by name or by StringToHash id; a missing name or one of another kind is
    // logged once per animator and name. Triggers stay set until a transition that tests
    // them is taken, or until ResetTrigger.
    void SetTrigger(std::string_view name) { SetParam(StringToHash(name), name, kTrigger, 1.0f); }
    void SetTrigger(int id) { SetParam(id, {}, kTrigger, 1.0f); }
    void ResetTrigger(std::string_view name) { SetParam(StringToHash(name), name, kTrigger, 0.0f); }
    void ResetTrigger(int id) { SetParam(id, {}, kTrigger, 0.0f); }
    void SetBool(std::string_view name, bool value) {
        SetParam(StringToHash(name), name, kBool, value ? 1.0f : 0.0f);
    }
    void SetBool(int id, bool value) { SetParam(id, {}, kBool, value ? 1.0f : 0.0f); }
    void SetInteger(std::string_view name, int value) { SetIntParam(StringToHash(name), name, value); }
    void SetInteger(int id, int value) { SetIntParam(id, {}, value); }
    void SetFloat(std::string_view name, float value) { SetParam(StringToHash(name), name, kFloat, value); }
    void SetFloat(int id, float value) { SetParam(id, {}, kFloat, value); }
    bool GetBool(std::string_view name) const {
        return GetParam(StringToHash(name), name, kBool | kTrigger) != 0.0;
    }
    bool GetBool(int id) const { return GetParam(id, {}, kBool | kTrigger) != 0.0; }
    int GetInteger(std::string_view name) const {
        return static_cast<int>(GetParam(StringToHash(name), name, kInt));
    }
    int GetInteger(int id) const { return static_cast<int>(GetParam(id, {}, kInt)); }
    float GetFloat(std::string_view name) const {
        return static_cast<float>(GetParam(StringToHash(name), name, kFloat));
    }
    float GetFloat(int id) const { return static_cast<float>(GetParam(id, {}, kFloat)); }
    bool HasParameter(std::string_view name) const { return HasParameter(StringToHash(name)); }
    bool HasParameter(int id) const;

    // Switches `layer` (-1: the first layer that has the state) to a state by short name or
    // full path, at `normalizedTime`; kKeepTime leaves a state that is already playing alone
    // and starts any other from 0. The pose is sampled at once.
    void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime) {
        Play(StringToHash(state), layer, normalizedTime, state);
    }
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime) {
        Play(stateHash, layer, normalizedTime, {});
    }
    bool HasState(int layer, int stateHash) const;

    int layerCount() const;
    std::string GetLayerName(int layer) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    // `state` is a short name or a full path, matched in every layer. Returns an id for
    // RemoveStateListener.
    int AddStateListener(std::string_view state, AnimatorStateListener listener);
    void RemoveStateListener(int id);

    // Advances by `deltaTime` seconds (before the speeds): time, pose, events, listeners,
    // transitions. The engine calls it once per frame; tests and tools may call it directly.
    void Step(float deltaTime);
    // Forgets the resolved curve targets (after the hierarchy below changed).
    void Rebind();
    // A warning naming this animator's object, logged once per key.
    void WarnOnce(int key, const std::string& message) const;

    // Steps every enabled animator of the loaded scenes with the frame's scaled or unscaled time.
    static void StepAll();
    static int liveCount();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Layer {
        int state = -1;
        double time = 0.0;  // seconds into the state, after the speeds; grows across loops
        bool fresh = true;  // the next step's event window includes the start time
        uint32_t generation = 0;
    };
    enum ParamKindBits { kFloat = 1, kInt = 2, kBool = 4, kTrigger = 8 };
    // One parameter's value: floats as they are, ints exactly, bools and triggers as 0 or 1.
    struct Param {
        double value = 0.0;
    };
    struct Listener {
        int id;
        int hash;
        AnimatorStateListener listener;
    };

    void Initialize();
    void ResetToDefaults();
    void Play(int stateHash, int layer, float normalizedTime, std::string_view nameForLog);
    void Enter(int layer, int state, double time);
    void Sample(int layer);
    void FireEvents(int layer, double from, double to, bool includeFrom);
    bool TryTransitions(int layer, double fromNorm, double toNorm);
    bool TransitionReady(int layer, const AnimatorStateTransition& t, double fromNorm, double toNorm) const;
    void Notify(int which, const AnimatorStateInfo& info);
    AnimationBinding& BindingFor(int clipIndex);
    int ParamIndex(int id, std::string_view name, int kinds) const;
    void SetParam(int id, std::string_view name, int kinds, float value);
    void SetIntParam(int id, std::string_view name, int value);
    double GetParam(int id, std::string_view name, int kinds) const;
    AnimatorStateInfo StateInfo(int layer) const;
    bool stillRunning(uint32_t generation, int layer) const;

    std::shared_ptr<AnimatorController> controller_;
    float speed_ = 1.0f;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    std::vector<Layer> layers_;
    std::vector<Param> params_;
    std::vector<std::unique_ptr<AnimationBinding>> bindings_;  // by the controller's clip index
    std::vector<Listener> listeners_;
    int nextListenerId_ = 1;
    mutable std::vector<int> warned_;
    bool initialized_ = false;
    bool disabledSinceEnable_ = false;
    int liveIndex_ = -1;

public:
    static void Describe(TypeBuilder<Animator>& type);
};

}  // namespace engine
