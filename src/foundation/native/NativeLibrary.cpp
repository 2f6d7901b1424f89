/*
 * Turns an entry point's name into an address, through the installed resolver or by loading the
 * shared library beside the executable. The library handle is kept and never closed, so addresses
 * already given out stay valid. NativeEntry compares its stored generation with the one
 * SetResolver raises, which is how a new resolver reaches pointers already cached.
 */
#include "foundation/native/NativeLibrary.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "engine/core/Log.h"

namespace TamselNative {

namespace {

void* g_library = nullptr;
std::string g_lastFailure;

}  // namespace

std::string NativeLibrary::LibraryPath() {
    char buffer[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0) return {};
    std::string path(buffer, static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    // slash + 1 keeps the separator: /opt/game/run gives /opt/game/libNativeImpl.so.
    return path.substr(0, slash + 1) + "lib" + std::string(kModuleName) + ".so";
}

void* NativeLibrary::DefaultLookup(std::string_view module, const char* entryPoint) {
    if (module != kModuleName) return nullptr;
    if (!g_library) {
        const std::string path = LibraryPath();
        // An absolute path: dlopen never searches for it.
        if (!path.empty() && path.front() == '/') g_library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!g_library) {
            // Reading dlerror also clears it, so its text is fetched once and kept.
            const char* error = dlerror();
            std::string failure =
                path.empty() ? "the executable's folder is unknown" : (error ? error : path);
            // Once per distinct failure: the game retries on every call.
            if (failure != g_lastFailure) {
                engine::Log::Error("Cannot load the native simulation library: {}", failure);
                g_lastFailure = std::move(failure);
            }
            return nullptr;
        }
        g_lastFailure.clear();
    }
    return dlsym(g_library, entryPoint);
}

void* NativeLibrary::Lookup(const char* entryPoint) {
    return resolver_ ? resolver_(kModuleName, entryPoint) : DefaultLookup(kModuleName, entryPoint);
}

void NativeLibrary::SetResolver(Resolver resolver) {
    resolver_ = std::move(resolver);
    ++generation_;
}

}  // namespace TamselNative
