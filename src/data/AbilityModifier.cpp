/*
 * Changes live game objects through reflection: a modifier names a class and a member by string,
 * and either writes that field or calls that method. DispatchModifier picks the objects, Apply
 * acts on one of them, and Resolve keeps the outcome of the name lookup inside the modifier. The
 * lists of live objects are shared by all modifiers and last until AbilitiesReset.
 * ValidateModifiers runs the same lookups ahead of time, to log mistakes and drop modifiers that
 * cannot work.
 */
#include "data/AbilityModifier.h"

#include <cmath>
#include <limits>
#include <unordered_map>

#include "data/ModifierTarget.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {
namespace {

// Live objects of each class, found at the first dispatch after a reset.
std::unordered_map<const engine::TypeInfo*, std::vector<engine::Ref<engine::Component>>>& TargetCache() {
    static std::unordered_map<const engine::TypeInfo*, std::vector<engine::Ref<engine::Component>>> cache;
    return cache;
}

// Rounds down into the 32-bit range; not-a-number gives 0 rather than an undefined cast.
int32_t FloorToInt32(float v) {
    if (std::isnan(v)) return 0;
    // The limits are compared as double, which holds both exactly; as a float the upper one would
    // round up to 2147483648. So -2.5 gives -3, and 3e9 gives the maximum.
    const double f = std::floor(static_cast<double>(v));
    if (f >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (f <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(f);
}

// Counts the parameters that draw on the four number values. Bools count, strings do not, as they
// take value_s: (int, string, bool) gives 2.
int NumberParameters(const engine::MethodInfo& m) {
    int n = 0;
    for (engine::ParamKind p : m.params)
        if (p != engine::ParamKind::String) ++n;
    return n;
}

}  // namespace

// Lookup state of one modifier. It keeps the names it was built from, so that Resolve can tell
// when they have changed.
struct AbilityModifier::Resolved {
    std::string className;
    std::string member;
    bool isMethod = false;
    const engine::TypeInfo* named = nullptr;
    // Per run-time class of the objects met: members are looked up on the object's own class.
    std::vector<std::pair<const engine::TypeInfo*, ModifierTarget>> targets;

    // A failed lookup is stored as well, so callers must check found(). The reference points into
    // the vector and holds only until another class is added.
    const ModifierTarget& For(const engine::TypeInfo& runtime) {
        for (const auto& [t, target] : targets)
            if (t == &runtime) return target;
        targets.emplace_back(&runtime, isMethod ? ModifierTarget::Method(runtime, member)
                                                : ModifierTarget::Field(runtime, member));
        return targets.back().second;
    }
};

const char* AbilityModifierTypeName(AbilityModifierType type) {
    switch (type) {
        case AbilityModifierType::VariableAssign:
            return "VariableAssign";
        case AbilityModifierType::VariableAdd:
            return "VariableAdd";
        case AbilityModifierType::VariableMult:
            return "VariableMult";
        case AbilityModifierType::FunctionCall:
            return "FunctionCall";
    }
    return "Unknown";
}

// Rebuilds the state when the class name, the member name or the choice between field and method
// differs from last time. Going from VariableAdd to VariableMult keeps it, since both look up the
// same field. An unknown class is remembered too, as a null named.
AbilityModifier::Resolved& AbilityModifier::Resolve() const {
    const bool isMethod = type == AbilityModifierType::FunctionCall;
    if (!resolved_ || resolved_->className != variable.className || resolved_->member != variable.variable ||
        resolved_->isMethod != isMethod) {
        auto r = std::make_shared<Resolved>();
        r->className = variable.className;
        r->member = variable.variable;
        r->isMethod = isMethod;
        r->named = ModifierTarget::FindClass(variable.className);
        resolved_ = std::move(r);
    }
    return *resolved_;
}

// Must run when the set of live objects changes, for instance after a new level is built: objects
// created after a class's first dispatch are not in its list until then.
void AbilityModifier::AbilitiesReset() {
    TargetCache().clear();
}

void AbilityModifier::DispatchModifier() const {
    const engine::TypeInfo* named = Resolve().named;
    if (!named) return;
    // A player of exactly the named class is the sole target, even if other objects of that class
    // are alive. The shared cache is then not touched.
    if (engine::Component* p = player.get(); p && ModifierTarget::IsExactly(*p, *named)) {
        Apply(*p);
        return;
    }
    auto& cache = TargetCache();
    auto it = cache.find(named);
    // An empty result is cached too, so a class with no live objects is not searched for again
    // before the next reset.
    if (it == cache.end()) it = cache.emplace(named, ModifierTarget::FindLiveObjects(*named)).first;
    // A copy: applying may create or destroy objects, never the list being walked.
    const std::vector<engine::Ref<engine::Component>> targets = it->second;
    for (const auto& ref : targets)
        if (engine::Component* c = ref.get()) Apply(*c);
}

void AbilityModifier::Apply(engine::Component& target) const {
    Resolved& r = Resolve();
    const engine::TypeInfo* runtime = engine::Registry::TypeOf(target);
    // An object whose own class is not known to the registry is treated as the class the modifier
    // names.
    if (!runtime) runtime = r.named;
    const bool isMethod = type == AbilityModifierType::FunctionCall;
    const ModifierTarget* member = runtime ? &r.For(*runtime) : nullptr;
    // The exception also leaves DispatchModifier, so targets later in the list are not reached.
    if (!member || !member->found()) {
        throw engine::InvalidDataException(
            std::string("Ability modifier ") + AbilityModifierTypeName(type) +
            (isMethod ? ": unable to retrieve method '" : ": unable to retrieve variable '") +
            variable.variable + "' from class '" + variable.className + "'.");
    }

    if (isMethod) {
        const float values[kMaxNumberArguments] = {value, value2, value3, value4};
        // Number parameters take these in order, while a string takes value_s and uses none up.
        // With value 2.7, value2 0 and value_s "x", a method (int, string, bool) receives 2, "x"
        // and false.
        std::vector<engine::Variant> args;
        args.reserve(member->method()->params.size());
        int next = 0;
        for (engine::ParamKind p : member->method()->params) {
            if (p == engine::ParamKind::String) {
                args.emplace_back(value_s);
                continue;
            }
            // Keeps the index inside values. Validate counts the parameters on the named class,
            // but this method comes from the object's own class and may differ.
            if (next >= kMaxNumberArguments)
                throw engine::InvalidDataException("Ability modifier FunctionCall: method '" +
                                                   variable.variable + "' of class '" + variable.className +
                                                   "' takes more than four number arguments.");
            const float v = values[next++];
            if (p == engine::ParamKind::Bool)
                args.emplace_back(v != 0.0f);
            else if (p == engine::ParamKind::Int)
                args.emplace_back(static_cast<int64_t>(FloorToInt32(v)));
            else
                args.emplace_back(static_cast<double>(v));
        }
        member->Call(target, args);
        return;
    }

    void* address = member->FieldAddress(target);
    if (!address) return;
    switch (member->fieldKind()) {
        // Bool and string fields ignore the operation: add and multiply assign just as
        // VariableAssign does.
        case ModifierFieldKind::Bool:
            *static_cast<bool*>(address) = value != 0.0f;
            break;
        case ModifierFieldKind::String:
            *static_cast<std::string*>(address) = value_s;
            break;
        case ModifierFieldKind::Int: {
            int32_t& field = *static_cast<int32_t*>(address);
            // The sum or product is taken in float and then floored: 10 times 1.25 stores 12, and
            // -3 times 0.5 stores -2. Above 16777216 a float cannot hold every integer, so adding
            // 0 to 16777217 stores 16777216.
            const float current = static_cast<float>(field);
            if (type == AbilityModifierType::VariableAssign)
                field = FloorToInt32(value);
            else if (type == AbilityModifierType::VariableAdd)
                field = FloorToInt32(current + value);
            else if (type == AbilityModifierType::VariableMult)
                field = FloorToInt32(current * value);
            break;
        }
        // Works on the current value, with no base value kept, so repeated dispatches compound: 2
        // multiplied by 1.5 becomes 3, then 4.5.
        case ModifierFieldKind::Float: {
            float& field = *static_cast<float*>(address);
            if (type == AbilityModifierType::VariableAssign)
                field = value;
            else if (type == AbilityModifierType::VariableAdd)
                field = field + value;
            else if (type == AbilityModifierType::VariableMult)
                field = field * value;
            break;
        }
        case ModifierFieldKind::Other:
            break;  // fields of other kinds are left alone
    }
}

// Returns false only for a modifier that must be dropped: one with an unknown type, or a method
// with too many number parameters. Other problems are logged and the modifier stays.
bool AbilityModifier::Validate(std::string_view owner) const {
    const int t = static_cast<int>(type);
    if (t < 0 || t > 3) {
        engine::Log::Error("{}: a modifier has the unknown type {}", owner, t);
        return false;
    }
    const int timingValue = static_cast<int>(timing);
    if (timingValue < -1 || timingValue > 2)
        engine::Log::Warning("{}: a modifier of '{}.{}' has the unknown timing {}; the player ignores it",
                             owner, variable.className, variable.variable, timingValue);
    const engine::TypeInfo* named = ModifierTarget::FindClass(variable.className);
    if (!named) {
        engine::Log::Warning(
            "{}: a modifier names the class '{}', which the game does not register; it does nothing", owner,
            variable.className);
        // Harmless to keep, as DispatchModifier returns early when the class is not found.
        return true;
    }
    if (type == AbilityModifierType::FunctionCall) {
        ModifierTarget m = ModifierTarget::Method(*named, variable.variable);
        if (!m.found()) {
            engine::Log::Warning("{}: class '{}' has no registered method '{}'", owner, variable.className,
                                 variable.variable);
            // Kept with a warning: Apply looks the method up again on the object's own class, and
            // throws if it is missing there too.
            return true;
        }
        if (NumberParameters(*m.method()) > kMaxNumberArguments) {
            engine::Log::Error(
                "{}: method '{}.{}' takes more than four number arguments; the modifier is dropped", owner,
                variable.className, variable.variable);
            return false;
        }
        return true;
    }
    ModifierTarget f = ModifierTarget::Field(*named, variable.variable);
    if (!f.found())
        engine::Log::Warning("{}: class '{}' has no registered field '{}'", owner, variable.className,
                             variable.variable);
    else if (f.fieldKind() == ModifierFieldKind::Other)
        engine::Log::Warning(
            "{}: field '{}.{}' is not an int, float, bool or string; the modifier leaves it alone", owner,
            variable.className, variable.variable);
    return true;
}

// Survivors keep their order. Each one is moved only after its check, because Validate still reads
// its names for the log.
void ValidateModifiers(std::vector<AbilityModifier>& modifiers, std::string_view owner) {
    std::vector<AbilityModifier> kept;
    kept.reserve(modifiers.size());
    for (auto& m : modifiers)
        if (m.Validate(owner)) kept.push_back(std::move(m));
    modifiers = std::move(kept);
}

}  // namespace Tamsel

using Tamsel::AbilityModifier;

// Validate tests for the range 0 to 3 by number, so a new type needs a change there as well as
// here.
ENGINE_REGISTER_ENUM(Tamsel::AbilityModifierType,
                     {{"VariableAssign", 0}, {"VariableAdd", 1}, {"VariableMult", 2}, {"FunctionCall", 3}});
ENGINE_REGISTER_ENUM(Tamsel::AbilityModifierApplyTiming, {{"ApplyOnLevelStart", -1},
                                                          {"ApplyOnPlayerStart", 0},
                                                          {"ApplyOnUpdate", 1},
                                                          {"ApplyOnFixedUpdate", 2}});

// The player reference and resolved_ are not registered, being run-time state; Resolve rebuilds
// the latter on demand.
ENGINE_REGISTER(AbilityModifier, void) {
    type.Field("type", &AbilityModifier::type);
    type.Field("variable", &AbilityModifier::variable);
    type.Field("value", &AbilityModifier::value);
    type.Field("value2", &AbilityModifier::value2);
    type.Field("value3", &AbilityModifier::value3);
    type.Field("value4", &AbilityModifier::value4);
    type.Field("value_s", &AbilityModifier::value_s);
    type.Field("timing", &AbilityModifier::timing);
}
