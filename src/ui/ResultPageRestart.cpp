/*
 * Gives the page an empty MainRoutine, which the base requires, and reflects toRestart.
 */
#include "ui/ResultPageRestart.h"

#include "engine/reflect/Registry.h"

namespace Tamsel {

engine::Routine ResultPageRestart::MainRoutine() {
    co_return;
}

ENGINE_REGISTER(ResultPageRestart, ResultPage) {
    type.Field("toRestart", &ResultPageRestart::toRestart);
}

}  // namespace Tamsel
