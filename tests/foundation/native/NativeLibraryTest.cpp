// Finding the library's entry points: caching, the not-supported error and the retry.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FakeNativeLibrary.h"
#include "engine/core/Errors.h"
#include "foundation/native/NativeLibrary.h"
#include "foundation/native/NativePhysics.h"

namespace {

int g_initCalls = 0;
NativePhysicsInputState g_input;
// Has the signature of physics_init, so it can be registered under that name. It counts calls,
// while the library's lookups map counts searches; the two differ once an address is cached.
NativePhysicsInputState* FakeInit() {
    ++g_initCalls;
    return &g_input;
}

TEST(NativeLibraryTest, MissingEntryPointRaisesNamingItAndTheNextCallLooksAgain) {
    native_test::FakeNativeLibrary library;
    // The counter is shared by this file's tests, so it starts again here.
    g_initCalls = 0;
    try {
        TamselNative::NativePhysics::Init();
        FAIL() << "expected the not-supported error";
    } catch (const engine::NotSupportedException& e) {
        // The message must carry the entry point's name, as that is what tells a user which
        // function was not found.
        EXPECT_NE(std::string(e.what()).find("physics_init"), std::string::npos) << e.what();
    }
    EXPECT_THROW(TamselNative::NativePhysics::Init(), engine::NotSupportedException);
    EXPECT_EQ(library.lookups["physics_init"], 2) << "a failed lookup is not cached";

    // Once the entry point exists the call goes through, and later calls skip the lookup.
    library.Set("physics_init", &FakeInit);
    TamselNative::NativePhysics::Init();
    TamselNative::NativePhysics::Init();
    EXPECT_EQ(g_initCalls, 2);
    // Two failed searches and one that succeeded make 3; the second successful call reached
    // FakeInit without a search.
    EXPECT_EQ(library.lookups["physics_init"], 3);
}

TEST(NativeLibraryTest, ReplacingTheResolverForgetsCachedEntryPoints) {
    {
        // The inner scope matters: the destructor clears the resolver, so it has to run before the
        // second fake installs its own.
        native_test::FakeNativeLibrary first;
        first.Set("physics_init", &FakeInit);
        TamselNative::NativePhysics::Init();
    }
    native_test::FakeNativeLibrary second;
    // The second table is empty, so reaching FakeInit here would mean the address cached under the
    // first was still in use.
    EXPECT_THROW(TamselNative::NativePhysics::Init(), engine::NotSupportedException);
    EXPECT_EQ(second.lookups["physics_init"], 1);
}

TEST(NativeLibraryTest, OnlyTheNativeImplModuleIsAsked) {
    native_test::FakeNativeLibrary library;
    library.UseRealLibrary();
    std::string asked;
    // Replaces the resolver that the fake installed, so the real entries registered above are not
    // consulted.
    TamselNative::NativeLibrary::SetResolver([&](std::string_view module, const char*) -> void* {
        asked = std::string(module);
        return nullptr;
    });
    EXPECT_EQ(TamselNative::NativeLibrary::Lookup("physics_init"), nullptr);
    EXPECT_EQ(asked, "NativeImpl");
}

TEST(NativeLibraryTest, DefaultLookupLoadsTheLibraryBesideTheExecutable) {
    // An empty resolver brings back the default lookup, which opens the library from LibraryPath.
    TamselNative::NativeLibrary::SetResolver({});
    const std::string path = TamselNative::NativeLibrary::LibraryPath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/') << "an absolute path, never a search";
    EXPECT_EQ(std::filesystem::path(path).filename(), "libNativeImpl.so");
    ASSERT_TRUE(std::filesystem::exists(path)) << "the build puts the library beside the tests: " << path;
    EXPECT_NE(TamselNative::NativeLibrary::Lookup("physics_sweep"), nullptr);
    // Lookup itself answers null for an unknown name; the not-supported error comes from the
    // binding's call.
    EXPECT_EQ(TamselNative::NativeLibrary::Lookup("no_such_entry_point"), nullptr);
    EXPECT_NO_THROW(TamselNative::NativePhysics::Init());
}

}  // namespace
