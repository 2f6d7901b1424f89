/*
 * Hook overrides append strings to one process-wide list, which tests then query by exact count or
 * first position. The list outlives a single test, so a fixture has to clear it before relying on
 * counts.
 */
#pragma once
// Test behaviours that record their hooks into one shared log.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace coretest {

inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}
inline void Record(const std::string& e) {
    Events().push_back(e);
}
// Matches whole strings: "r.Start" does not count an entry "r.Start(0)".
inline int CountOf(const std::string& e) {
    int n = 0;
    for (const auto& x : Events()) n += x == e;
    return n;
}
inline int IndexOf(const std::string& e) {
    for (size_t i = 0; i < Events().size(); ++i)
        if (Events()[i] == e) return static_cast<int>(i);
    // A missing event gives -1, which compares as earlier than any recorded one.
    return -1;
}

// Records every lifecycle hook as "<tag>.<Hook>".
class HookRecorder : public engine::Behaviour {
public:
    std::string tag = "r";
    int value = 0;
    void Awake() override { Record(tag + ".Awake"); }
    void OnEnable() override { Record(tag + ".OnEnable"); }
    // Adds the field's value at the moment of the call, so a change made between Awake and Start
    // shows up here.
    void Start() override { Record(tag + ".Start(" + std::to_string(value) + ")"); }
    void Update() override { Record(tag + ".Update"); }
    void LateUpdate() override { Record(tag + ".LateUpdate"); }
    void FixedUpdate() override { Record(tag + ".FixedUpdate"); }
    void OnDisable() override { Record(tag + ".OnDisable"); }
    void OnDestroy() override { Record(tag + ".OnDestroy"); }
};

// Overrides no per-frame hook.
class Quiet : public engine::Behaviour {
public:
    int touched = 0;
};

}  // namespace coretest
