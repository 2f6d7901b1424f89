#pragma once
// A hidden host, kept across scene loads, for routines started from code that has no
// component of its own.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Tamsel {

class RoutineRunner : public engine::Behaviour {
public:
    static inline engine::Ref<RoutineRunner> main;

    // Starts the routine on the host, making the host first when there is none.
    static engine::RoutineHandle StaticRoutine(engine::Routine routine);
};

}  // namespace Tamsel
