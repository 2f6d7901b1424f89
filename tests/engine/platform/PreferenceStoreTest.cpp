/*
 * Drives PreferenceStore through ordinary saves and through locked, damaged, unwritable and full
 * databases. Values that are set stay pending and readable until Flush commits them to an SQLite
 * file, with a copy of the last save kept beside it for recovery. The fixture's tests open stores
 * directly on a file of their own, while the PreferenceStoreMain tests use the shared store from
 * PreferenceStore::Get(), which follows the application's data path and tells the player of
 * trouble through Dialog. A second store opened on the same path shows what is on disk, as opposed
 * to what the first holds in memory.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "TestWorld.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Dialog.h"
#include "engine/platform/PreferenceStore.h"

using engine::PreferenceStore;

namespace {

// Gives each test a folder with a random number in its name. Removing the whole folder at the end
// also takes the files that a store leaves beside its database, such as the copy, the write-ahead
// log and databases moved aside.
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
        // The length is given because the text holds a null character: 30 characters, the null and
        // "tail" make 35. Without it the string would end at the null. The quote and the SQL words
        // must come back as plain text.
        store.SetString("name", std::string("a'; DROP TABLE preferences; --\0tail", 35));
        store.SetInt("count", -7);
        store.SetString("gone", "x");
        EXPECT_EQ(store.GetInt("count"), -7);  // pending values are read back at once
        EXPECT_TRUE(store.hasPendingChanges());
        ASSERT_TRUE(store.Flush());
        EXPECT_FALSE(store.hasPendingChanges());
        // Both keys are already on disk from the flush above, so the checks after reopening show
        // that a pending deletion and a pending overwrite are committed just like new values.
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
    // The rows are on disk by now, so DeleteAll has to reach the file as well as memory. The value
    // set after it must survive, which means that the deletion may not swallow later changes.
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
    // This second connection holds the write lock until its ROLLBACK, so the flush in between
    // cannot commit.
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

    // Nothing is set again before this call. The value that the failed flush left pending is what
    // gets written once the lock is gone.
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
        PreferenceStore& store = PreferenceStore::Get();
        // The path is copied out because the first world ends with this block. The second world
        // has a data folder of its own, and Get() must then yield a store there without the first
        // one's values.
        first = store.path();
        EXPECT_EQ(std::filesystem::path(first).parent_path(), std::filesystem::path(world.dataDir()));
        store.SetString("where", "first");
        EXPECT_TRUE(store.Flush());
    }
    testing_support::TestWorld world;
    PreferenceStore& store = PreferenceStore::Get();
    EXPECT_NE(store.path(), first);
    EXPECT_FALSE(store.HasKey("where"));
}

TEST(PreferenceStoreMain, PendingChangesAreCommittedWhenTheApplicationQuits) {
    testing_support::TestWorld world;
    PreferenceStore& store = PreferenceStore::Get();
    store.SetInt("late", 3);
    ASSERT_TRUE(store.hasPendingChanges());
    // The test itself never calls Flush, so the commit has to come from what listens to this
    // event.
    engine::Application::quitting.Invoke();
    EXPECT_FALSE(store.hasPendingChanges());
    PreferenceStore reopened(store.path());
    EXPECT_EQ(reopened.GetInt("late"), 3);
}

namespace {

// Writes `count` values k000.. through a store, so the file is a real one of ours.
void Fill(const std::string& file, int count) {
    PreferenceStore store(file);
    for (int i = 0; i < count; ++i) {
        char key[16];  // room for any int: the compiler cannot always see count's range
        std::snprintf(key, sizeof key, "k%03d", i);
        // The letter follows the index: k000 holds 200 times 'a', k001 'b', and k299 'n', as 299 %
        // 26 is 13. At 300 values the texts alone take 60000 bytes, more than fourteen pages of
        // 4096, so the damage cases have pages in the middle to hit.
        store.SetString(key, std::string(200, static_cast<char>('a' + i % 26)));
    }
    // A failed ASSERT returns from this helper only; the test that called it goes on.
    ASSERT_TRUE(store.Flush());
}

}  // namespace

TEST_F(PreferenceStoreTest, ADamagedDatabaseIsMovedAsideAndWhatStillReadsIsCarriedOver) {
    // The damage function gets the path of a filled, closed database. somethingReads tells whether
    // k000 can still be read from what it leaves behind.
    struct Case {
        const char* what;
        std::function<void(const std::string&)> damage;
        bool somethingReads;
    };
    const Case cases[] = {
        {"not a database",
         [](const std::string& f) { std::ofstream(f, std::ios::trunc) << std::string(9000, 'x'); }, false},
        {"a page in the middle overwritten",
         [](const std::string& f) {
             // Opened for reading and writing without truncation, so the rest of the file stays as
             // it is. The write starts at byte 40960 and covers 4096 bytes, which leaves the rows
             // on other pages readable.
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             io.seekp(4096 * 10);
             io << std::string(4096, '\xff');
         },
         true},
        {"a table of that name that is not ours",
         [](const std::string& f) {
             // Puts a sound SQLite database in place of ours. It opens without trouble, but its
             // table has other columns, so its row must not be taken for a preference.
             std::filesystem::remove(f);
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE preferences (a, b); INSERT INTO preferences VALUES (1, 2)",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder; otherwise the copy, the logs and the moved
        // database of the case before would still lie there.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Fill(File(), 300);
        c.damage(File());
        // Without the copy of the last save only the database's own rows can come back.
        std::filesystem::remove(File() + PreferenceStore::CopySuffix);
        engine::LogCapture log;
        std::string moved;
        {
            PreferenceStore store(File());
            EXPECT_EQ(store.access(), PreferenceStore::Access::ReadWrite);
            moved = store.movedAside();
            ASSERT_FALSE(moved.empty());
            EXPECT_TRUE(std::filesystem::exists(moved));
            EXPECT_NE(std::filesystem::path(moved).filename().string().find(".damaged-20"), std::string::npos)
                << "named by date: " << moved;
            EXPECT_TRUE(log.Contains("is damaged", engine::LogLevel::Error));
            EXPECT_EQ(store.HasKey("k000"), c.somethingReads);
            if (c.somethingReads) {
                EXPECT_EQ(store.GetString("k000"), std::string(200, 'a'));
            }
            store.SetInt("after", 1);
            ASSERT_TRUE(store.Flush());
        }
        PreferenceStore again(File());
        EXPECT_EQ(again.access(), PreferenceStore::Access::ReadWrite);
        EXPECT_TRUE(again.movedAside().empty()) << "the new store is sound";
        EXPECT_EQ(again.GetInt("after"), 1);
        EXPECT_EQ(again.HasKey("k000"), c.somethingReads) << "what was carried over was written";
    }
}

// Here the copy of the last save stays in place, so all 300 values must come back, even where not
// one byte of the database is left.
TEST_F(PreferenceStoreTest, ADamagedDatabaseGetsEveryValueBackFromTheCopyOfTheLastSave) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> damage;
    };
    const Case cases[] = {
        {"random bytes",
         [](const std::string& f) {
             // The fixed seed gives the same bytes on every run, so a failure can be repeated.
             std::mt19937 random(7);
             std::ofstream out(f, std::ios::trunc | std::ios::binary);
             for (int i = 0; i < 64 * 1024; ++i) out.put(static_cast<char>(random()));
         }},
        {"pages partly overwritten",
         [](const std::string& f) {
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             // The writes start at bytes 12288 and 40960 and leave the pages around them alone, so
             // the file is still partly a database.
             for (int page : {3, 10}) {
                 io.seekp(4096 * page);
                 io << std::string(4096, '\x5a');
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Fill(File(), 300);
        {
            PreferenceStore store(File());
            // Overwrites a text with a number in a second save. Reading 41 after the damage shows
            // that the copy holds the latest save, not the one from Fill, and that it keeps the
            // kind of a value.
            store.SetInt("k000", 41);  // the last save: the copy follows it
            ASSERT_TRUE(store.Flush());
        }
        c.damage(File());
        engine::LogCapture log;
        {
            PreferenceStore store(File());
            EXPECT_EQ(store.access(), PreferenceStore::Access::ReadWrite);
            EXPECT_FALSE(store.movedAside().empty());
            EXPECT_GT(store.restoredFromCopy(), 0);
            // k000 was replaced and not added, so the total stays at 300. How many of these came
            // from the copy is left open; the check above only asks for more than none.
            EXPECT_EQ(store.carriedOver(), 300);
            EXPECT_EQ(store.GetInt("k000"), 41);
            EXPECT_EQ(store.GetString("k299"), std::string(200, static_cast<char>('a' + 299 % 26)));
        }
        PreferenceStore again(File());
        EXPECT_TRUE(again.movedAside().empty()) << "the new store is sound";
        EXPECT_EQ(again.KeysWithPrefix("k").size(), 300u) << "what came back was written";
    }
}

TEST_F(PreferenceStoreTest, ACutOrDamagedCopyIsRefusedWhole) {
    Fill(File(), 20);
    const std::string copy = File() + PreferenceStore::CopySuffix;
    std::string text;
    {
        std::ifstream in(copy, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(text.size(), 100u);
    // Among these are the first half, all but the last byte, and the full length with one
    // character changed a third of the way in. Even a copy that lacks a single byte must give back
    // nothing, rather than the values that come before the break.
    const std::string variants[] = {text.substr(0, text.size() / 2), text.substr(0, text.size() - 1),
                                    std::string(text).replace(text.size() / 3, 1, "#"), ""};
    for (const std::string& broken : variants) {
        std::ofstream(copy, std::ios::trunc | std::ios::binary) << broken;
        // The database is ruined as well, so the copy is the only place left from which values
        // could come.
        std::ofstream(File(), std::ios::trunc) << std::string(9000, 'x');
        {
            engine::LogCapture log;
            PreferenceStore store(File());
            EXPECT_EQ(store.restoredFromCopy(), 0) << broken.size();
            EXPECT_FALSE(store.HasKey("k000"));
            EXPECT_TRUE(log.Contains("is not whole", engine::LogLevel::Error)) << broken.size();
        }
        // Clears the new database together with its write-ahead log and shared-memory file, so the
        // next variant does not meet logs that belong to an earlier database. Removing a file that
        // is not there is no error.
        for (const char* side : {"", "-wal", "-shm"}) std::filesystem::remove(File() + side);
    }
}

TEST_F(PreferenceStoreTest, AStoreThatCannotOpenReadsTheCopyOfTheLastSave) {
    Fill(File(), 3);
    // A store looks for the copy at its own path plus the suffix. The store below is opened on the
    // folder itself, so the copy has to carry the folder's name.
    std::filesystem::rename(File() + PreferenceStore::CopySuffix,
                            dir_.string() + PreferenceStore::CopySuffix);
    engine::LogCapture log;
    PreferenceStore store(dir_.string());  // a folder, not a database file
    EXPECT_EQ(store.access(), PreferenceStore::Access::MemoryOnly);
    EXPECT_EQ(store.GetString("k001"), std::string(200, 'b'));
}

TEST_F(PreferenceStoreTest, AStoreThatCannotWriteIsReadReadOnly) {
    Fill(File(), 3);
    // No file can be made next to the database (as in a read-only folder), so it cannot
    // take its write-ahead log.
    std::filesystem::create_directories(File() + "-wal");
    engine::LogCapture log;
    PreferenceStore store(File());
    EXPECT_EQ(store.access(), PreferenceStore::Access::ReadOnly);
    EXPECT_FALSE(store.problem().empty());
    EXPECT_TRUE(store.movedAside().empty()) << "an unwritable store is not a damaged one";
    EXPECT_EQ(store.GetString("k001"), std::string(200, 'b')) << "the saved values still read";
    EXPECT_TRUE(log.Contains("read-only", engine::LogLevel::Error));
    store.SetString("k001", "changed");
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.GetString("k001"), "changed") << "kept for this run";
}

TEST(PreferenceStoreMain, ASecondGameOnTheFolderReadsButDoesNotWriteAndThePlayerIsTold) {
    testing_support::TestWorld world;
    const std::string folder = world.dataDir() + "/shared";
    std::filesystem::create_directories(folder);
    {
        // This store closes at the end of the block, so the progress is on disk and the file is
        // free before the lock is taken below.
        PreferenceStore first((std::filesystem::path(folder) / PreferenceStore::FileName).string());
        first.SetString("progress", "level 9");
        ASSERT_TRUE(first.Flush());
    }
    auto dialog = std::make_shared<engine::ScriptedDialog>();
    engine::Dialog::SetResponder(dialog);
    engine::DataFolderLock other(folder);  // another running game
    ASSERT_EQ(other.state(), engine::DataFolderLock::State::Held);
    // The order matters: the responder is set and the lock is held before the data path moves
    // here, so the shared store finds the folder taken when Get() opens it and has someone to
    // tell.
    engine::Application::SetDataPath(folder);
    PreferenceStore& store = PreferenceStore::Get();
    EXPECT_EQ(store.access(), PreferenceStore::Access::ReadOnly);
    EXPECT_EQ(store.GetString("progress"), "level 9");
    EXPECT_NE(store.problem().find("another running game"), std::string::npos) << store.problem();
    store.SetString("progress", "level 10");
    EXPECT_FALSE(store.Flush());
    // Both the read-only opening and the failed flush lie behind us, yet the player was asked only
    // once.
    ASSERT_EQ(dialog->requests().size(), 1u);
    EXPECT_EQ(dialog->requests()[0].title, "Progress cannot be saved");
    EXPECT_NE(dialog->requests()[0].message.find("another running game"), std::string::npos);
    // Nothing was queued, so the dialog has been waiting until now. Decline asks the application
    // to quit, with an exit code other than zero.
    ASSERT_TRUE(dialog->Answer(engine::DialogResult::Decline));
    EXPECT_TRUE(world.app().quitRequested()) << "declining quits";
    EXPECT_NE(world.app().exitCode(), 0);

    // The folder's own game holds the lock: the next one is refused it.
    engine::Application::SetDataPath(world.dataDir());
    EXPECT_EQ(PreferenceStore::Get().access(), PreferenceStore::Access::ReadWrite);
    engine::DataFolderLock third(world.dataDir());
    EXPECT_EQ(third.state(), engine::DataFolderLock::State::HeldByOther);
    // The reason names the process that holds the lock. Here that is the test process itself,
    // since its own shared store took the lock.
    EXPECT_NE(third.reason().find(std::to_string(getpid())), std::string::npos) << third.reason();
    engine::Dialog::SetResponder(nullptr);
}

TEST(PreferenceStoreMain, AFullDiskKeepsTheChangesTellsOnceAndWritesThemWhenRoomComesBack) {
    testing_support::TestWorld world;
    auto dialog = std::make_shared<engine::ScriptedDialog>();
    // Accept means playing on. One answer is enough, because the whole test may show one dialog
    // only.
    dialog->Queue(engine::DialogResult::Accept);
    engine::Dialog::SetResponder(dialog);
    PreferenceStore& store = PreferenceStore::Get();
    store.SetString("record", "first win");
    ASSERT_TRUE(store.Flush());
    store.LimitPages(1);  // no page more than it has: a full disk
    // Both texts are far larger than a page: 50000 bytes need 13 pages of 4096. They cannot fit
    // into space the database already has.
    const std::string second(50000, '2'), third(60000, '3');
    {
        engine::LogCapture log;
        store.SetString("record", second);
        EXPECT_FALSE(store.Flush());
        // A newer value replaces the pending one while the disk is still full. This second failure
        // must not bring up a second dialog.
        store.SetString("record", third);
        EXPECT_FALSE(store.Flush());
        EXPECT_TRUE(log.Contains("kept to be written later", engine::LogLevel::Error));
    }
    ASSERT_EQ(dialog->requests().size(), 1u) << "told once";
    EXPECT_EQ(dialog->requests()[0].title, "Progress cannot be saved");
    EXPECT_NE(dialog->requests()[0].message.find(store.path()), std::string::npos);
    EXPECT_NE(dialog->requests()[0].message.find("no room"), std::string::npos)
        << dialog->requests()[0].message;
    EXPECT_FALSE(world.app().quitRequested()) << "playing on was chosen";
    EXPECT_EQ(store.GetString("record"), third);
    EXPECT_FALSE(store.writeProblem().empty());
    {
        // Reads the file through another store. The disk still has the first record while the
        // store above already answers with the third, so a failed write neither harms the old
        // record nor loses the new one.
        PreferenceStore reader(store.path());
        EXPECT_EQ(reader.GetString("record"), "first win") << "the last written record stays whole";
    }

    // Still full when the game goes to the background: kept, not told again.
    engine::Application::SendApplicationPause(true);
    EXPECT_TRUE(store.hasPendingChanges());
    // Zero lifts the limit. The next pause then writes what is pending, with no new value set and
    // no call to Flush. Only the latest text reaches the disk; the second one is never written.
    store.LimitPages(0);
    engine::Application::SendApplicationPause(true);
    EXPECT_FALSE(store.hasPendingChanges()) << "written when the game went to the background";
    EXPECT_TRUE(store.writeProblem().empty());
    {
        PreferenceStore reader(store.path());
        EXPECT_EQ(reader.GetString("record"), third);
    }
    store.SetString("record", "fourth");
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(dialog->requests().size(), 1u) << "a later save says nothing";
    engine::Dialog::SetResponder(nullptr);
}

TEST(PreferenceStoreMain, ADamagedStoreTellsThePlayerWhatCameBackAndKeepsTheInstallId) {
    testing_support::TestWorld world;
    const std::string folder = world.dataDir() + "/damaged";
    const std::string file = (std::filesystem::path(folder) / PreferenceStore::FileName).string();
    // keepCopy decides whether the copy of the last save is still there when the damaged store is
    // opened, and told is the part of the message that the player must see in that case.
    struct Case {
        const char* what;
        bool keepCopy;
        const char* told;
    };
    const Case cases[] = {
        {"copy kept", true, "recovered from the copy"},
        {"no copy", false, "Nothing could be recovered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder);
        engine::Application::SetDataPath(folder);
        const std::string id = engine::DeviceInfo::deviceUniqueIdentifier();
        PreferenceStore::Get().SetString("record", "level 9");
        ASSERT_TRUE(PreferenceStore::Get().Flush());
        // Moving the data path away and asking for the store again closes the one in the folder.
        // The file can then be overwritten with no connection open on it, and the later Get() has
        // to open it afresh.
        engine::Application::SetDataPath(world.dataDir());
        PreferenceStore::Get();  // lets go of the folder
        {
            std::mt19937 random(11);
            std::ofstream out(file, std::ios::trunc | std::ios::binary);
            for (int i = 0; i < 20000; ++i) out.put(static_cast<char>(random()));
        }
        if (!c.keepCopy) std::filesystem::remove(file + PreferenceStore::CopySuffix);

        auto dialog = std::make_shared<engine::ScriptedDialog>();
        dialog->Queue(engine::DialogResult::Accept);
        // The responder must be in place before the Get() below, because opening the damaged store
        // is what shows the dialog.
        engine::Dialog::SetResponder(dialog);
        engine::Application::SetDataPath(folder);
        PreferenceStore& store = PreferenceStore::Get();
        ASSERT_EQ(dialog->requests().size(), 1u);
        const engine::DialogRequest& told = dialog->requests()[0];
        EXPECT_EQ(told.title, "Saved progress was damaged");
        EXPECT_NE(told.message.find(c.told), std::string::npos) << told.message;
        EXPECT_NE(told.message.find(store.movedAside()), std::string::npos) << told.message;
        EXPECT_TRUE(std::filesystem::exists(store.movedAside())) << "the damaged file is kept";
        EXPECT_EQ(store.GetString("record"), c.keepCopy ? "level 9" : "");
        // The install id is itself a stored preference, so it comes back only with the copy.
        // Without the copy there is no old id to compare with.
        if (c.keepCopy) {
            EXPECT_EQ(engine::DeviceInfo::deviceUniqueIdentifier(), id) << "the same install";
        }
        engine::Dialog::SetResponder(nullptr);
    }
    // Returns to the world's own folder, so the shared store does not stay bound to the damaged
    // one after the test.
    engine::Application::SetDataPath(world.dataDir());
}
