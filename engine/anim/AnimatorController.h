#pragma once
// The state machine an Animator runs: parameters, layers of states, transitions between them.
// A data asset; the file format is described in docs/animation.md.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

class AnimationClip;

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Trigger;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;

    int nameHash = 0;
};

// If / IfNot test a bool or a trigger (a trigger only with If); Greater and Less test an int
// or a float; Equals and NotEqual test an int.
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;

    int parameterIndex = -1;
};

struct AnimatorStateTransition {
    std::string to;  // a state of the same layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    // Normalized time of the source state. Below 1 on a looping state it is met on every
    // pass over that point of a loop; otherwise once the state's time reaches it.
    float exitTime = 1.0f;
    float offset = 0.0f;               // normalized start time in the destination
    bool canTransitionToSelf = false;  // transitions from any state only

    int destination = -1;  // -1: broken (reported at load), never taken
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1.0f;
    std::optional<bool> loop;  // unset: the clip's own setting
    std::vector<AnimatorStateTransition> transitions;

    std::string fullPath;  // "Base Layer.name"
    int shortNameHash = 0;
    int fullPathHash = 0;
    int clipIndex = -1;  // into AnimatorController::clips()
    bool loops = false;
    float length = 1.0f;  // seconds of one pass: the clip's length, 1 without a clip
};

struct AnimatorControllerLayer {
    std::string name;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;

    int defaultStateIndex = -1;
};

class AnimatorController : public Asset {
public:
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    // Computes names, hashes and indices, and reports broken references (a transition to a
    // missing state, a condition on a missing parameter or of the wrong kind): those
    // transitions are never taken. Run after loading; code that builds one by hand calls it.
    void Prepare();
    bool OnAfterLoad() override;

    int FindParameter(int nameHash) const;
    // A state of `layer` by short name or full path hash; -1 when missing.
    int FindState(int layer, int hash) const;
    // The distinct clips of all states.
    const std::vector<AnimationClip*>& clips() const { return clips_; }

private:
    std::vector<AnimationClip*> clips_;
};

}  // namespace engine
