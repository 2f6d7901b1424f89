#pragma once
// The game's tagged logger: "[TAMSEL] " and the message's text on the engine log.

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"

namespace Tamsel {

class CLog {
public:
    static constexpr std::string_view Tag = "[TAMSEL] ";

    CLog() = delete;

    template <class M>
    static void Log(const M& msg) {
        Write(engine::LogLevel::Info, TextOf(msg));
    }
    template <class M>
    static void LogWarning(const M& msg) {
        Write(engine::LogLevel::Warning, TextOf(msg));
    }
    template <class M>
    static void LogError(const M& msg) {
        Write(engine::LogLevel::Error, TextOf(msg));
    }
    // Only when the condition holds.
    template <class M>
    static void Log(bool condition, const M& msg) {
        if (condition) Log(msg);
    }
    template <class M>
    static void LogWarning(bool condition, const M& msg) {
        if (condition) LogWarning(msg);
    }
    template <class M>
    static void LogError(bool condition, const M& msg) {
        if (condition) LogError(msg);
    }

    // Text as is; game values by their ToString(); anything else as fmt prints it.
    template <class M>
    static std::string TextOf(const M& msg) {
        if constexpr (std::is_convertible_v<const M&, std::string_view>)
            return std::string(std::string_view(msg));
        else if constexpr (requires { msg.ToString(); })
            return msg.ToString();
        else
            return fmt::format("{}", msg);
    }

private:
    static void Write(engine::LogLevel level, const std::string& text);
};

}  // namespace Tamsel
