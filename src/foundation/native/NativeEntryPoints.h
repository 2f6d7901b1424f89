/*
 * Gives each library function a callable object that finds its address on the first call and
 * reuses it afterwards. The declared function supplies the parameter and return types, while the
 * string is what the lookup receives, so both spellings on a line have to agree. As inline
 * variables they are one object per name in the whole program, so every caller shares the cached
 * address. A function the library lacks shows up as the not-supported error when it is called, not
 * at start-up.
 */
#pragma once
// Every entry point of the native simulation library, each with its own cached address. The types
// come from the shared C header, so a signature can never drift from the library's.

#include "foundation/native/NativeLibrary.h"

namespace TamselNative::Native {

inline NativeEntry<decltype(::native_abort)> native_abort{"native_abort"};
inline NativeEntry<decltype(::physics_init)> physics_init{"physics_init"};
inline NativeEntry<decltype(::physics_update)> physics_update{"physics_update"};
inline NativeEntry<decltype(::physics_create_capsule)> physics_create_capsule{"physics_create_capsule"};
inline NativeEntry<decltype(::physics_create_circle)> physics_create_circle{"physics_create_circle"};
inline NativeEntry<decltype(::physics_sweep)> physics_sweep{"physics_sweep"};
// NativePhysics::Init treats this one as optional: it catches the failed lookup, and
// physics_collider_written is then not called for that scene.
inline NativeEntry<decltype(::physics_announce_writes)> physics_announce_writes{"physics_announce_writes"};
inline NativeEntry<decltype(::physics_collider_written)> physics_collider_written{"physics_collider_written"};
inline NativeEntry<decltype(::pollen_init)> pollen_init{"pollen_init"};
inline NativeEntry<decltype(::pollen_update)> pollen_update{"pollen_update"};
inline NativeEntry<decltype(::pollen_spawn)> pollen_spawn{"pollen_spawn"};
inline NativeEntry<decltype(::force_find_target)> force_find_target{"force_find_target"};
inline NativeEntry<decltype(::triangulate_points)> triangulate_points{"triangulate_points"};
inline NativeEntry<decltype(::weed_init)> weed_init{"weed_init"};
inline NativeEntry<decltype(::allocate_weed)> allocate_weed{"allocate_weed"};
inline NativeEntry<decltype(::update_weed_physics)> update_weed_physics{"update_weed_physics"};
inline NativeEntry<decltype(::update_weed_bones)> update_weed_bones{"update_weed_bones"};
inline NativeEntry<decltype(::update_environment)> update_environment{"update_environment"};

}  // namespace TamselNative::Native
