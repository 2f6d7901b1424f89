/*
 * Checks the install id, device model and application version that DeviceInfo reports. The id
 * tests run inside a TestWorld, because the id lives in the preference store that
 * PreferenceStore::Get() yields there. The model test needs no world and undoes its own override
 * before it ends.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TestWorld.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/PreferenceStore.h"

using engine::DeviceInfo;
using engine::PreferenceStore;

TEST(DeviceInfo, InstallIdIsRandomMadeOnceAndKept) {
    testing_support::TestWorld world;
    EXPECT_FALSE(PreferenceStore::Get().HasKey(DeviceInfo::InstallIdKey));
    const std::string id = DeviceInfo::deviceUniqueIdentifier();
    EXPECT_TRUE(DeviceInfo::IsInstallId(id)) << id;
    // Index 14 opens the third group (8 digits, a dash, 4 digits, a dash), where a version 4 UUID
    // carries its version digit.
    EXPECT_EQ(id[14], '4');
    EXPECT_EQ(DeviceInfo::deviceUniqueIdentifier(), id);
    // Committed at once, so a fresh connection to the same file sees it.
    EXPECT_FALSE(PreferenceStore::Get().hasPendingChanges());
    PreferenceStore reopened(PreferenceStore::Get().path());
    EXPECT_EQ(reopened.GetString(DeviceInfo::InstallIdKey), id);

    std::set<std::string> ids;
    for (int i = 0; i < 200; ++i) ids.insert(DeviceInfo::NewInstallId());
    // A set drops duplicates, so 200 entries mean that no two ids were equal.
    EXPECT_EQ(ids.size(), 200u);
}

TEST(DeviceInfo, DamagedStoredIdIsReplaced) {
    testing_support::TestWorld world;
    PreferenceStore::Get().SetString(DeviceInfo::InstallIdKey, "<not an id>");
    engine::LogCapture log;
    const std::string id = DeviceInfo::deviceUniqueIdentifier();
    EXPECT_TRUE(DeviceInfo::IsInstallId(id));
    EXPECT_TRUE(log.Contains("install id", engine::LogLevel::Warning));
    // Besides the empty text: 36 characters without dashes, upper-case digits, and a last group of
    // 11 digits instead of 12.
    const char* bad[] = {"", "0123456789abcdef0123456789abcdef0123", "01234567-89ab-4def-8123-456789ABCDEF",
                         "01234567-89ab-4def-8123-456789abcde"};
    for (const char* b : bad) EXPECT_FALSE(DeviceInfo::IsInstallId(b)) << b;
}

TEST(DeviceInfo, ModelAndVersion) {
    const std::string model = DeviceInfo::deviceModel();
    EXPECT_FALSE(model.empty());
    for (char c : model) EXPECT_GE(static_cast<unsigned char>(c), 0x20);
    DeviceInfo::SetModel(std::string("Test\x01 Phone\n 9"));
    EXPECT_EQ(DeviceInfo::deviceModel(), "Test Phone 9");
    // An empty optional ends the override, and the model read at the start comes back.
    DeviceInfo::SetModel(std::nullopt);
    EXPECT_EQ(DeviceInfo::deviceModel(), model);
    EXPECT_EQ(DeviceInfo::applicationVersion(), engine::Application::version());
    EXPECT_FALSE(DeviceInfo::applicationVersion().empty());
}
