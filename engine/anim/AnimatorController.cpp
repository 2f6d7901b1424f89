/*
 * Describes controller assets to the reflection system and turns their authored names into hashes
 * and indices once they are loaded. `OnAfterLoad` runs `Prepare`, which hashes the parameters
 * first, then takes the layers one by one: states and clips, the default state, and last the
 * transitions, since each step looks up hashes set by an earlier one. Mistakes in the data are
 * logged and given a fallback or disabled, and loading still succeeds. The stored indices are
 * positions in the vectors, so adding, removing or reordering parameters, layers or states calls
 * for another `Prepare`.
 */
#include "engine/anim/AnimatorController.h"

#include <unordered_map>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"

namespace engine {

ENGINE_REGISTER_ENUM(AnimatorControllerParameterType,
                     {{"Float", 1}, {"Int", 3}, {"Bool", 4}, {"Trigger", 9}});
ENGINE_REGISTER_ENUM(AnimatorConditionMode,
                     {{"If", 1}, {"IfNot", 2}, {"Greater", 3}, {"Less", 4}, {"Equals", 6}, {"NotEqual", 7}});

ENGINE_REGISTER(AnimatorControllerParameter, void) {
    type.Field("name", &AnimatorControllerParameter::name);
    type.Field("type", &AnimatorControllerParameter::type);
    type.Field("defaultFloat", &AnimatorControllerParameter::defaultFloat);
    type.Field("defaultInt", &AnimatorControllerParameter::defaultInt);
    type.Field("defaultBool", &AnimatorControllerParameter::defaultBool);
}

ENGINE_REGISTER(AnimatorCondition, void) {
    type.Field("mode", &AnimatorCondition::mode);
    type.Field("parameter", &AnimatorCondition::parameter);
    type.Field("threshold", &AnimatorCondition::threshold);
}

// Only authored fields are registered. `destination` and each condition's `parameterIndex` are
// worked out by `Prepare`.
ENGINE_REGISTER(AnimatorStateTransition, void) {
    type.Field("to", &AnimatorStateTransition::to);
    type.Field("conditions", &AnimatorStateTransition::conditions);
    type.Field("hasExitTime", &AnimatorStateTransition::hasExitTime);
    type.Field("exitTime", &AnimatorStateTransition::exitTime);
    type.Field("offset", &AnimatorStateTransition::offset);
    type.Field("canTransitionToSelf", &AnimatorStateTransition::canTransitionToSelf);
}

// `fullPath`, the hashes, `clipIndex`, `loops` and `length` are left out because `Prepare` derives
// them from these fields.
ENGINE_REGISTER(AnimatorState, void) {
    type.Field("name", &AnimatorState::name);
    type.Field("clip", &AnimatorState::clip);
    type.Field("speed", &AnimatorState::speed);
    type.Field("loop", &AnimatorState::loop);
    type.Field("transitions", &AnimatorState::transitions);
}

ENGINE_REGISTER(AnimatorControllerLayer, void) {
    type.Field("name", &AnimatorControllerLayer::name);
    type.Field("defaultState", &AnimatorControllerLayer::defaultState);
    type.Field("states", &AnimatorControllerLayer::states);
    type.Field("anyStateTransitions", &AnimatorControllerLayer::anyStateTransitions);
}

ENGINE_REGISTER(AnimatorController, Asset) {
    type.Field("parameters", &AnimatorController::parameters);
    type.Field("layers", &AnimatorController::layers);
}

namespace {

// Tells whether a condition mode makes sense for a parameter kind. A trigger can only be tested
// for being set, and a float has no equality tests.
bool ConditionFits(AnimatorConditionMode mode, AnimatorControllerParameterType type) {
    using P = AnimatorControllerParameterType;
    using M = AnimatorConditionMode;
    switch (type) {
        case P::Trigger:
            return mode == M::If;
        case P::Bool:
            return mode == M::If || mode == M::IfNot;
        case P::Int:
            return mode == M::Greater || mode == M::Less || mode == M::Equals || mode == M::NotEqual;
        case P::Float:
            return mode == M::Greater || mode == M::Less;
    }
    // Reached only by a type value outside the four kinds; no mode fits it, so its transition is
    // disabled.
    return false;
}

// One report per name used more than once, in the order the names first appear: a hash map
// of counts, so thousands of copies cost one pass and one line.
template <class T, class Hash, class Report>
void ReportDuplicates(const std::vector<T>& items, Hash hash, Report report) {
    // Keyed by hash, as the lookups are: two different names with equal hashes count as duplicates
    // and are reported under the first one's name.
    std::unordered_map<int, size_t> counts;
    counts.reserve(items.size());
    for (const T& item : items) ++counts[hash(item)];
    // Walks the items, not the map, whose order is unspecified. For a, b, a the counts are a=2 and
    // b=1: the first a reports 2 and is zeroed, b is skipped, and the last a now falls under the
    // limit of 2.
    for (const T& item : items) {
        auto it = counts.find(hash(item));
        if (it == counts.end() || it->second < 2) continue;
        report(item, it->second);
        it->second = 0;  // reported
    }
}

}  // namespace

bool AnimatorController::OnAfterLoad() {
    Prepare();
    return true;
}

void AnimatorController::Prepare() {
    const std::string& me = assetPath().empty() ? name() : assetPath();
    // Must come before the transitions are prepared, because `FindParameter` compares these
    // hashes.
    for (AnimatorControllerParameter& p : parameters) p.nameHash = Animator::StringToHash(p.name);
    ReportDuplicates(
        parameters, [](const AnimatorControllerParameter& p) { return p.nameHash; },
        [&](const AnimatorControllerParameter& p, size_t count) {
            Log::Error("Animator controller {}: {} parameters are named '{}'; the first one counts", me,
                       count, p.name);
        });
    if (layers.empty()) Log::Warning("Animator controller {}: no layers", me);
    // Rebuilt from nothing, so a repeated `Prepare` leaves no old clip pointers or indices behind.
    clips_.clear();
    for (size_t li = 0; li < layers.size(); ++li) {
        AnimatorControllerLayer& layer = layers[li];
        // The generated name is stored in the layer and has to be set before the full paths below
        // are built. Unnamed layers at indices 0 and 1 become "Base Layer" and "Layer 1".
        if (layer.name.empty()) layer.name = li == 0 ? "Base Layer" : "Layer " + std::to_string(li);
        for (AnimatorState& s : layer.states) {
            s.fullPath = layer.name + "." + s.name;
            s.shortNameHash = Animator::StringToHash(s.name);
            s.fullPathHash = Animator::StringToHash(s.fullPath);
            s.clipIndex = -1;
            if (s.clip) {
                // States that share a clip share one index: clips A, B, A give 0, 1, 0. The search
                // is linear and spans all layers, since `clips_` belongs to the whole controller.
                for (size_t c = 0; c < clips_.size(); ++c)
                    if (clips_[c] == s.clip.get()) s.clipIndex = static_cast<int>(c);
                if (s.clipIndex < 0) {
                    s.clipIndex = static_cast<int>(clips_.size());
                    clips_.push_back(s.clip.get());
                }
            }
            // A loop setting on the state wins, even when it is false; otherwise the clip decides,
            // and a state without a clip does not loop.
            s.loops = s.loop ? *s.loop : (s.clip && s.clip->loop);
            // A state with no clip, or one of zero length, lasts one second, so the length is
            // always above zero and can be divided by.
            s.length = s.clip && s.clip->length > 0.0f ? s.clip->length : 1.0f;
        }
        ReportDuplicates(
            layer.states, [](const AnimatorState& st) { return st.shortNameHash; },
            [&](const AnimatorState& st, size_t count) {
                Log::Error(
                    "Animator controller {}: layer '{}' has {} states named '{}'; the first one "
                    "counts",
                    me, layer.name, count, st.name);
            });
        // The first state is the fallback; -1 marks a layer with no states.
        layer.defaultStateIndex = layer.states.empty() ? -1 : 0;
        if (!layer.defaultState.empty()) {
            // Works only after the loop above has hashed this layer's states. The name may be
            // short or a full path.
            int d = FindState(static_cast<int>(li), Animator::StringToHash(layer.defaultState));
            if (d < 0)
                Log::Error(
                    "Animator controller {}: layer '{}' starts in '{}', which it does not have; it starts "
                    "in its first state",
                    me, layer.name, layer.defaultState);
            else
                layer.defaultStateIndex = d;
        }
        // Resolves one transition within its own layer, so it cannot lead to a state of another
        // layer. `destination` starts at -1 and is set only after every condition has passed: if
        // the second of two conditions names an unknown parameter, the first keeps its index but
        // the transition stays disabled.
        auto prepare = [&](AnimatorStateTransition& t, const std::string& from) {
            t.destination = -1;
            int d = FindState(static_cast<int>(li), Animator::StringToHash(t.to));
            if (d < 0) {
                Log::Error(
                    "Animator controller {}: the transition from '{}' goes to '{}', which layer '{}' does "
                    "not "
                    "have; it is never taken",
                    me, from, t.to, layer.name);
                return;
            }
            for (AnimatorCondition& c : t.conditions) {
                c.parameterIndex = FindParameter(Animator::StringToHash(c.parameter));
                if (c.parameterIndex < 0) {
                    Log::Error(
                        "Animator controller {}: the transition from '{}' to '{}' tests '{}', which is not a "
                        "parameter; it is never taken",
                        me, from, t.to, c.parameter);
                    return;
                }
                // The index was checked for -1 just above, so the cast to an unsigned type cannot
                // wrap.
                if (!ConditionFits(c.mode, parameters[static_cast<size_t>(c.parameterIndex)].type)) {
                    Log::Error(
                        "Animator controller {}: the transition from '{}' to '{}' tests '{}' in a way its "
                        "kind "
                        "does not allow; it is never taken",
                        me, from, t.to, c.parameter);
                    return;
                }
            }
            t.destination = d;
        };
        for (AnimatorState& s : layer.states)
            for (AnimatorStateTransition& t : s.transitions) prepare(t, s.name);
        // These have no source state; "any state" serves only as the name in the log.
        for (AnimatorStateTransition& t : layer.anyStateTransitions) prepare(t, "any state");
    }
}

// Returns the first match, which is why the first of several parameters with one name counts, or
// -1 if there is none.
int AnimatorController::FindParameter(int nameHash) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

// Matches a short name or full path hash in a single pass, so the earliest state that fits either
// one wins. A layer out of range gives -1, the same as a state not found.
int AnimatorController::FindState(int layer, int hash) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& states = layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].shortNameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
