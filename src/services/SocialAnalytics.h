#pragma once
// Hooks for a social network's analytics. The game ships without one: every hook is empty.

namespace Tamsel {

class SocialAnalytics {
public:
    static constexpr const char* Condition = "TAMSEL_USE_FB";
    static inline bool init = false;

    static void Initialize() {}
    static void OnCompletedTutorial() {}
    static void OnPlayerLevel(int /*level*/) {}
    static void OnSharePicture(int /*numberShared*/) {}
};

}  // namespace Tamsel
