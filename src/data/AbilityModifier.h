#pragma once
// What an ability (or a character) does: assign, add to or multiply a registered field of a
// game class, or call one of its registered methods, on the player or on every live object
// of that class. Only registered members can be reached.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/VariableField.h"

namespace Tamsel {

enum class AbilityModifierType { VariableAssign = 0, VariableAdd = 1, VariableMult = 2, FunctionCall = 3 };
const char* AbilityModifierTypeName(AbilityModifierType type);

enum class AbilityModifierApplyTiming {
    ApplyOnLevelStart = -1,
    ApplyOnPlayerStart = 0,
    ApplyOnUpdate = 1,
    ApplyOnFixedUpdate = 2,
};

class AbilityModifier {
public:
    AbilityModifierType type = AbilityModifierType::VariableAssign;
    VariableField variable;  // the class and the field or method it names
    float value = 0.0f;
    float value2 = 0.0f;
    float value3 = 0.0f;
    float value4 = 0.0f;
    std::string value_s;
    AbilityModifierApplyTiming timing = AbilityModifierApplyTiming::ApplyOnPlayerStart;

    // The scene's player creature; the player sets it when it becomes the scene's player.
    // A modifier whose class is exactly the player's applies to it alone.
    static inline engine::Ref<engine::Component> player;

    // Applies the modifier to the player or to the cached live objects of its class. An
    // unknown class does nothing; a missing member throws engine::InvalidDataException.
    void DispatchModifier() const;
    // Applies the modifier to one object of its class.
    void Apply(engine::Component& target) const;
    // Forgets the live objects found so far (a new stage fetches its abilities).
    static void AbilitiesReset();

    // Load-time check of authored data: false (with an error naming `owner`) for a method
    // the modifier could never call; warnings for names that cannot resolve.
    bool Validate(std::string_view owner) const;

    // Most numeric arguments a called method may take.
    static constexpr int kMaxNumberArguments = 4;

private:
    struct Resolved;
    Resolved& Resolve() const;

    // Filled on first use: the class and its members, so modifiers that run every frame or
    // physics step look nothing up by name again. Copies share it.
    mutable std::shared_ptr<Resolved> resolved_;
};

// Checks a list of authored modifiers and drops those Validate rejects.
void ValidateModifiers(std::vector<AbilityModifier>& modifiers, std::string_view owner);

}  // namespace Tamsel
