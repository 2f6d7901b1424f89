#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <random>
#include <string>

#include "TestWorld.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

using engine::PreferenceStore;

namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("tamsel-prefs-" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string File() const { return (dir_ / "prefs.sqlite").string(); }

    std::filesystem::path dir_;
};

}  // namespace

TEST_F(PreferenceStoreTest, ValuesSurviveReopeningOnlyAfterFlush) {
    {
        PreferenceStore store(File());
        ASSERT_TRUE(store.isOpen());
        store.SetString("name", std::string("a'; DROP TABLE preferences; --\0tail", 35));
        store.SetInt("count", -7);
        store.SetString("gone", "x");
        EXPECT_EQ(store.GetInt("count"), -7);  // pending values are read back at once
        EXPECT_TRUE(store.hasPendingChanges());
        ASSERT_TRUE(store.Flush());
        EXPECT_FALSE(store.hasPendingChanges());
        store.DeleteKey("gone");
        store.SetInt("count", 12);
        // Dropped without flushing: the destructor commits what is pending.
    }
    PreferenceStore again(File());
    EXPECT_EQ(again.GetString("name"), std::string("a'; DROP TABLE preferences; --\0tail", 35));
    EXPECT_EQ(again.GetInt("count"), 12);
    EXPECT_FALSE(again.HasKey("gone"));
}

TEST_F(PreferenceStoreTest, KindsDefaultsAndDeleteAll) {
    PreferenceStore store(File());
    store.SetString("text", "hello");
    store.SetInt("number", 5);
    EXPECT_EQ(store.GetInt("text", 3), 3);  // a text does not read as a number
    EXPECT_EQ(store.GetString("number", "none"), "none");
    EXPECT_EQ(store.GetString("missing", "dflt"), "dflt");
    EXPECT_EQ(store.GetInt("missing", 9), 9);
    ASSERT_TRUE(store.Flush());
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("text"));
    store.SetInt("after", 1);
    ASSERT_TRUE(store.Flush());
    PreferenceStore again(File());
    EXPECT_FALSE(again.HasKey("text"));
    EXPECT_FALSE(again.HasKey("number"));
    EXPECT_EQ(again.GetInt("after"), 1);
}

TEST_F(PreferenceStoreTest, FlushReportsALockedDatabaseAndKeepsTheChanges) {
    PreferenceStore store(File());
    store.SetString("k", "v1");
    ASSERT_TRUE(store.Flush());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetString("k", "v2");
    {
        engine::LogCapture log;
        EXPECT_FALSE(store.Flush());
        EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
    }
    EXPECT_TRUE(store.hasPendingChanges());
    EXPECT_EQ(store.GetString("k"), "v2");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(store.Flush());
    PreferenceStore again(File());
    EXPECT_EQ(again.GetString("k"), "v2");
}

TEST_F(PreferenceStoreTest, AStoreThatCannotOpenKeepsValuesInMemoryAndFailsToFlush) {
    engine::LogCapture log;
    PreferenceStore store(dir_.string());  // a folder, not a database file
    EXPECT_FALSE(store.isOpen());
    EXPECT_TRUE(log.Contains("cannot be opened", engine::LogLevel::Error));
    store.SetInt("x", 4);
    EXPECT_EQ(store.GetInt("x"), 4);
    EXPECT_FALSE(store.Flush());
}

TEST(PreferenceStoreMain, LivesInTheDataFolderAndFollowsIt) {
    std::string first;
    {
        testing_support::TestWorld world;
        PreferenceStore& store = PreferenceStore::main();
        first = store.path();
        EXPECT_EQ(std::filesystem::path(first).parent_path(), std::filesystem::path(world.dataDir()));
        store.SetString("where", "first");
        EXPECT_TRUE(store.Flush());
    }
    testing_support::TestWorld world;
    PreferenceStore& store = PreferenceStore::main();
    EXPECT_NE(store.path(), first);
    EXPECT_FALSE(store.HasKey("where"));
}

TEST(PreferenceStoreMain, PendingChangesAreCommittedWhenTheApplicationQuits) {
    testing_support::TestWorld world;
    PreferenceStore& store = PreferenceStore::main();
    store.SetInt("late", 3);
    ASSERT_TRUE(store.hasPendingChanges());
    engine::Application::quitting.Invoke();
    EXPECT_FALSE(store.hasPendingChanges());
    PreferenceStore reopened(store.path());
    EXPECT_EQ(reopened.GetInt("late"), 3);
}
