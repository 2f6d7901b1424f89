#pragma once
// A scene held by its path (relative to the assets folder); the registry, stage profiles and
// scene teleporters refer to scenes this way. Content writes it as the path text, or as
// {"path": "..."}.

#include <string>

#include "engine/reflect/ValueTraits.h"

namespace Tamsel {

class SceneReference {
public:
    std::string path;

    SceneReference() = default;
    SceneReference(std::string p) : path(std::move(p)) {}  // NOLINT: converts from a string, as content does
    SceneReference(const char* p) : path(p ? p : "") {}    // NOLINT
    explicit operator const std::string&() const { return path; }
    bool operator==(const SceneReference&) const = default;
};

}  // namespace Tamsel

namespace engine {
template <>
struct ValueTraits<Tamsel::SceneReference> {
    static constexpr bool custom = true;
    static void Describe(ValueType& t);
};
}  // namespace engine
