#pragma once
// What kind of build this is: a debug build is one made without NDEBUG (the Debug build type).

namespace Tamsel {

class ProjectConfiguration {
public:
    ProjectConfiguration() = delete;

#ifdef NDEBUG
    static constexpr bool isDebug = false;
#else
    static constexpr bool isDebug = true;
#endif
    static constexpr bool isRelease = !isDebug;
};

}  // namespace Tamsel
