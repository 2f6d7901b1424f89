/*
 * Registers two recording behaviours and their fields, so the registry can find them by name.
 */
#include "Recorder.h"

#include "engine/reflect/Registry.h"

namespace coretest {

ENGINE_REGISTER(HookRecorder, engine::Behaviour) {
    type.Field("tag", &HookRecorder::tag);
    type.Field("value", &HookRecorder::value);
}

ENGINE_REGISTER(Quiet, engine::Behaviour) {
    type.Field("touched", &Quiet::touched);
}

}  // namespace coretest
