#pragma once
// What kind of build this is.

namespace Tamsel {

class ProjectConfiguration {
public:
    ProjectConfiguration() = delete;

#ifdef NDEBUG
    static constexpr bool isDebug = false;
#else
    static constexpr bool isDebug = true;
#endif
};

}  // namespace Tamsel
