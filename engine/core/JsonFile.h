#pragma once
// Content and scripts come from outside: every JSON read goes through here, so a file that is
// too large, nested too deep or holds a number no double can take is an error line naming
// the file, never a crash.

#include <cstddef>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The largest content or script file read (the shipped scenes are well below a megabyte).
inline constexpr size_t MaxContentFileBytes = size_t{32} << 20;
// Arrays and objects inside one another; a scene object's children count two levels each.
inline constexpr int MaxJsonDepth = 256;

// The bytes of a file, or nothing with an error line naming `name` when the file is missing,
// is not a regular file or holds more than `maxBytes`.
std::optional<std::string> ReadContentFile(const std::string& path, const std::string& name,
                                           size_t maxBytes = MaxContentFileBytes);

// The parsed document, or null with an error line naming `file` (bad syntax, a number out of
// range, nesting deeper than MaxJsonDepth).
std::shared_ptr<const nlohmann::json> ParseJson(std::string_view text, const std::string& file);

}  // namespace engine
