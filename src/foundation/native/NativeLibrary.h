#pragma once
// How the game reaches the native simulation library: each entry point is looked up by the module
// name "NativeImpl" and its own name on first use, and the pointer is cached. A failed lookup raises
// the not-supported error naming the entry point and caches nothing, so the next call looks again.
//
// The library is loaded from the executable's own folder by absolute path, never through the
// library search path, where a planted library could be picked up. Tests replace the resolver.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Errors.h"
#include "native_impl.h"

namespace TamselNative {

class NativeLibrary {
public:
    static constexpr std::string_view kModuleName = "NativeImpl";

    // Answers the address of `entryPoint` in `module`, or null when it cannot be found.
    using Resolver = std::function<void*(std::string_view module, const char* entryPoint)>;

    static void* Lookup(const char* entryPoint);
    // Replaces the resolver and forgets every cached entry point; an empty one restores the default.
    static void SetResolver(Resolver resolver);
    // Changes whenever cached entry points must be looked up again.
    static uint32_t generation() { return generation_; }

    // "<folder of the running executable>/libNativeImpl.so"; empty when the folder is unknown.
    static std::string LibraryPath();

private:
    static void* DefaultLookup(std::string_view module, const char* entryPoint);

    static inline Resolver resolver_;
    static inline uint32_t generation_ = 1;
};

// One entry point with its cached address. Declared once per entry point in NativeEntryPoints.h.
template <class Signature>
class NativeEntry;

template <class R, class... Args>
class NativeEntry<R(Args...)> {
public:
    explicit constexpr NativeEntry(const char* name) : name_(name) {}

    R operator()(Args... args) { return Resolve()(args...); }
    const char* name() const { return name_; }

private:
    using Pointer = R (*)(Args...);

    Pointer Resolve() {
        if (pointer_ && generation_ == NativeLibrary::generation()) return pointer_;
        void* address = NativeLibrary::Lookup(name_);
        if (!address) {
            pointer_ = nullptr;
            throw engine::NotSupportedException(std::string("Native entry point ") + name_ +
                                                " is not available in " +
                                                std::string(NativeLibrary::kModuleName));
        }
        pointer_ = reinterpret_cast<Pointer>(address);
        generation_ = NativeLibrary::generation();
        return pointer_;
    }

    const char* name_;
    Pointer pointer_ = nullptr;
    uint32_t generation_ = 0;
};

}  // namespace TamselNative
