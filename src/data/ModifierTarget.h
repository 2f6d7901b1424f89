#pragma once
// The registered member of a game class that an ability modifier changes or calls, found
// by name through the engine's registry. Only registered members exist here, so content
// can never reach anything else. A target is resolved once and then used every frame.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

// The field kinds a modifier may edit; anything else is left alone.
enum class ModifierFieldKind { Int, Float, Bool, String, Other };

class ModifierTarget {
public:
    // The registered class of that name, or null.
    static const engine::TypeInfo* FindClass(std::string_view className);
    // True when the component's own class is exactly `type` (not a subclass of it).
    static bool IsExactly(const engine::Component& c, const engine::TypeInfo& type);
    // Every live component of `type` or a subclass in the loaded scenes, in creation order.
    static std::vector<engine::Ref<engine::Component>> FindLiveObjects(const engine::TypeInfo& type);

    // Resolves a field (or a method) named `member` on `type` or its bases; check found().
    static ModifierTarget Field(const engine::TypeInfo& type, std::string_view member);
    static ModifierTarget Method(const engine::TypeInfo& type, std::string_view member);

    bool found() const { return field_ != nullptr || method_ != nullptr; }
    const engine::TypeInfo* type() const { return type_; }
    const engine::FieldInfo* field() const { return field_; }
    const engine::MethodInfo* method() const { return method_; }
    ModifierFieldKind fieldKind() const;

    // Field access on a component of the resolved class; null when it is not one.
    void* FieldAddress(engine::Component& c) const;
    // Calls the method on a component of the resolved class; throws when it is not one.
    engine::Variant Call(engine::Component& c, const std::vector<engine::Variant>& args) const;

private:
    void* Exact(engine::Component& c) const;

    const engine::TypeInfo* type_ = nullptr;
    const engine::FieldInfo* field_ = nullptr;
    const engine::MethodInfo* method_ = nullptr;
    // How many base steps from `type_` to the class that registered the method.
    int methodDepth_ = 0;
};

}  // namespace Tamsel
