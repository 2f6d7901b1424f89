/*
 * Starts routines on one shared host object, created by the first call and reused by later ones.
 */
#include "foundation/RoutineRunner.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"

namespace Tamsel {

ENGINE_REGISTER(RoutineRunner, engine::Behaviour) {}

engine::RoutineHandle RoutineRunner::StaticRoutine(engine::Routine routine) {
    if (!main) {
        engine::SceneObject* host = engine::SceneObject::Create("RoutineRunner");
        host->SetHidden(true);
        // Without this a scene load would take the host away, along with the routines on it.
        engine::DontDestroyOnLoad(host);
        main = host->AddComponent<RoutineRunner>();
    }
    return main->StartRoutine(std::move(routine));
}

}  // namespace Tamsel
