#pragma once
// A replaceable stand-in for the native library: a table of entry points handed to the bindings
// through their resolver, counting every lookup. Entries can be the real library's functions (this
// test program links it) or fakes of a test's own.

#include <map>
#include <string>

#include "foundation/native/NativeLibrary.h"
#include "native_impl.h"

namespace native_test {

class FakeNativeLibrary {
public:
    FakeNativeLibrary() {
        TamselNative::NativeLibrary::SetResolver([this](std::string_view module, const char* name) -> void* {
            ++lookups[name];
            if (module != "NativeImpl") return nullptr;
            const auto it = entries.find(name);
            return it == entries.end() ? nullptr : it->second;
        });
    }
    ~FakeNativeLibrary() { TamselNative::NativeLibrary::SetResolver({}); }
    FakeNativeLibrary(const FakeNativeLibrary&) = delete;
    FakeNativeLibrary& operator=(const FakeNativeLibrary&) = delete;

    template <class F>
    void Set(const std::string& name, F* function) {
        entries[name] = reinterpret_cast<void*>(function);
    }
    void Remove(const std::string& name) { entries.erase(name); }

    // Every entry point of the real library.
    void UseRealLibrary() {
        Set("native_abort", &::native_abort);
        Set("physics_init", &::physics_init);
        Set("physics_update", &::physics_update);
        Set("physics_create_capsule", &::physics_create_capsule);
        Set("physics_create_circle", &::physics_create_circle);
        Set("physics_sweep", &::physics_sweep);
        Set("physics_announce_writes", &::physics_announce_writes);
        Set("physics_collider_written", &::physics_collider_written);
        Set("pollen_init", &::pollen_init);
        Set("pollen_update", &::pollen_update);
        Set("pollen_spawn", &::pollen_spawn);
        Set("force_find_target", &::force_find_target);
        Set("triangulate_points", &::triangulate_points);
        Set("weed_init", &::weed_init);
        Set("allocate_weed", &::allocate_weed);
        Set("update_weed_physics", &::update_weed_physics);
        Set("update_weed_bones", &::update_weed_bones);
        Set("update_environment", &::update_environment);
    }

    std::map<std::string, void*> entries;
    std::map<std::string, int> lookups;
};

}  // namespace native_test
