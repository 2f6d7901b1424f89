#pragma once
// Interim singleton guard for the scene-wide components of this folder family, until the
// shared utility offers it. The first live instance wins; a later one removes itself.

#include "engine/core/Object.h"

namespace Tamsel::detail {

template <class T>
engine::Ref<T> GuardSingleton(const engine::Ref<T>& current, T* obj) {
    if (!obj || !obj->alive()) return current;
    if (current && current.get() != obj) {
        engine::Object::DestroyImmediate(obj);
        return current;
    }
    return engine::Ref<T>(obj);
}

}  // namespace Tamsel::detail
