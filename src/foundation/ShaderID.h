#pragma once
// A shader property name whose engine handle is looked up on first use, not at
// construction, and then kept for the rest of the run.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Tamsel {

class ShaderID {
public:
    static constexpr int32_t Unresolved = std::numeric_limits<int32_t>::min();

    std::string name;

    ShaderID() = default;
    explicit ShaderID(std::string name) : name(std::move(name)) {}

    // The handle, asking the engine only the first time.
    operator int32_t() const;
    // The stored handle without resolving (Unresolved until the first conversion).
    int32_t id() const { return idx_; }

    // `count` handles named prefix + "0" .. prefix + (count - 1); empty for count <= 0.
    static std::vector<ShaderID> MakeArray(const std::string& prefix, int count);

private:
    mutable int32_t idx_ = Unresolved;
};

}  // namespace Tamsel
