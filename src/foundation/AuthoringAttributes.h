#pragma once
// Marks for the authoring tools; the game attaches them to registered fields or classes by
// name (FieldInfo::Attribute, TypeBuilder::Attribute) and nothing at run time reads them.

namespace Tamsel {

// The field is shown read-only while authoring.
struct ReadonlyAttribute {
    static constexpr const char* name = "Readonly";
};
// The component's object must not be moved, turned or scaled while authoring.
struct UntransformableAttribute {
    static constexpr const char* name = "Untransformable";
};
struct UnrotatableAttribute {
    static constexpr const char* name = "Unrotatable";
};
struct UnscalableAttribute {
    static constexpr const char* name = "Unscalable";
};

}  // namespace Tamsel
