/*
 * Checks how progress keys are kept as bits in 64-bit words, and who hears about a newly achieved
 * one. Achieve sets the bit, then calls the listeners registered for that key, then the
 * onTutorialFlag hook. Both kinds of call write into one shared list of lines, so a single
 * comparison covers who was called, how often and in what order. Registrations live in Progress,
 * apart from any ProgressState, and the fixture clears them between tests.
 */
#include <string>
#include <vector>

#include "SaveFixture.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/XmlRecord.h"

using Tamsel::IProgressListener;
using Tamsel::Progress;
using Tamsel::ProgressKey;
using Tamsel::ProgressState;

namespace {

// Listeners are created by the engine without arguments, so they reach the running test's list
// through this pointer. It is null outside a test, and a listener called then writes nothing.
std::vector<std::string>* journal = nullptr;

class Listener : public engine::Behaviour, public IProgressListener {
public:
    std::string tag;
    // Optional extra step, run after the line is written, so a nested notification shows up below
    // the one that caused it.
    std::function<void(ProgressKey)> then;
    void OnProgressTrigger(ProgressKey key) override {
        if (journal) journal->push_back(tag + ":" + Tamsel::ProgressKeyName(key));
        if (then) then(key);
    }
};

Listener* MakeListener(const std::string& tag) {
    auto* l = engine::SceneObject::Create(tag)->AddComponent<Listener>();
    l->tag = tag;
    return l;
}

}  // namespace

class ProgressTest : public SaveFixture {
protected:
    void SetUp() override {
        // Must come first: the base SetUp replaces SaveLinks with an empty one and would wipe out
        // the hook set below.
        SaveFixture::SetUp();
        journal = &lines;
        Tamsel::SaveLinks::main().onTutorialFlag = [this](ProgressKey k) {
            lines.push_back(std::string("analytics:") + Tamsel::ProgressKeyName(k));
        };
    }
    void TearDown() override {
        journal = nullptr;
        // The base TearDown also empties SaveLinks, which drops the hook before the fixture it
        // points to is gone.
        SaveFixture::TearDown();
    }
    std::vector<std::string> lines;
};

// Key k is bit k of the word. The last key has number 63 and gives 0x8000000000000000;
// FIRST_TUTORIAL_COMPLETE has number 1 and adds 2.
TEST_F(ProgressTest, BitLayoutAndStoredWord) {
    ProgressState p;
    for (int k = 0; k < Tamsel::kProgressKeyCount; ++k)
        EXPECT_FALSE(p.IsAchieved(static_cast<ProgressKey>(k)));
    // The words do not exist until a real key is achieved: neither asking nor achieving NONE
    // creates them.
    EXPECT_FALSE(p.unlockedProgress.has_value());
    EXPECT_FALSE(p.IsAchieved(ProgressKey::NONE));
    p.Achieve(ProgressKey::NONE);
    EXPECT_FALSE(p.unlockedProgress.has_value());

    p.Achieve(ProgressKey::TIPS_COMPLETE_SILK_TRIGGER);
    ASSERT_TRUE(p.unlockedProgress.has_value());
    ASSERT_EQ(p.unlockedProgress->size(), 1u);
    EXPECT_EQ((*p.unlockedProgress)[0], 0x8000000000000000ull);
    p.SetAchieved(ProgressKey::FIRST_TUTORIAL_COMPLETE, true);
    EXPECT_EQ((*p.unlockedProgress)[0], 0x8000000000000002ull);
    EXPECT_EQ(p.progressKeyCount, 65);

    // Bit 63 alone is 2^63, one more than the largest signed 64-bit number, so writing and reading
    // must both treat the word as unsigned.
    ProgressState only63;
    only63.SetAchieved(ProgressKey::TIPS_COMPLETE_SILK_TRIGGER, true);
    const std::string text = engine::XmlRecord::Write(only63);
    EXPECT_NE(text.find("<unsignedLong>9223372036854775808</unsignedLong>"), std::string::npos) << text;
    ProgressState back;
    ASSERT_TRUE(engine::XmlRecord::Read(back, text).readable);
    EXPECT_TRUE(back.IsAchieved(ProgressKey::TIPS_COMPLETE_SILK_TRIGGER));
    EXPECT_FALSE(back.IsAchieved(ProgressKey::PATCH_1_INIT));

    p.UndoProgress(ProgressKey::TIPS_COMPLETE_SILK_TRIGGER);
    EXPECT_EQ((*p.unlockedProgress)[0], 2u);
    p.SetAchieved(ProgressKey::FIRST_GAME_START, false);  // not set: nothing changes
    EXPECT_EQ((*p.unlockedProgress)[0], 2u);
    // Clear sets the words to zero but keeps their number, so two words stay two.
    p.unlockedProgress->push_back(5);
    p.Clear();
    EXPECT_EQ(*p.unlockedProgress, (std::vector<uint64_t>{0, 0}));
}

TEST_F(ProgressTest, KeysOutsideTheEnumerationAreIgnored) {
    engine::LogCapture log;
    ProgressState p;
    // 64 is the first number past the last key. If the word list simply grew to fit, key 100000000
    // would need 1562501 words.
    p.SetAchieved(static_cast<ProgressKey>(64), true);
    p.Achieve(static_cast<ProgressKey>(100000000));
    p.Achieve(static_cast<ProgressKey>(-5));
    EXPECT_FALSE(p.unlockedProgress.has_value());
    EXPECT_FALSE(p.IsAchieved(static_cast<ProgressKey>(64)));
    // At least one warning for each of the three writes; further ones from the IsAchieved query
    // are allowed.
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 3);
}

TEST_F(ProgressTest, AchievingNotifiesOnceInRegistrationOrder) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    Progress::AddListener(ProgressKey::FIRST_LEVEL_START, a);
    Progress::AddListener(ProgressKey::FIRST_LEVEL_START, b);
    // A second registration of the same listener is kept, not merged, so a is called twice for one
    // achievement.
    Progress::AddListener(ProgressKey::FIRST_LEVEL_START, a);
    Progress::AddListener(ProgressKey::FIRST_CRYSTAL_TOUCH, b);
    Progress::AddListener(ProgressKey::NONE, a);
    EXPECT_TRUE(Progress::GetListeners(ProgressKey::NONE).empty());
    ProgressState p;
    p.Achieve(ProgressKey::FIRST_LEVEL_START);
    // The bit is already set, so this call adds no lines.
    p.Achieve(ProgressKey::FIRST_LEVEL_START);
    EXPECT_EQ(lines, (std::vector<std::string>{"a:FIRST_LEVEL_START", "b:FIRST_LEVEL_START",
                                               "a:FIRST_LEVEL_START", "analytics:FIRST_LEVEL_START"}));
    lines.clear();
    // Takes away a's first registration and no more. The list a, b, a becomes b, a, as the order
    // of the lines below shows.
    Progress::RemoveListener(ProgressKey::FIRST_LEVEL_START, a);
    EXPECT_EQ(Progress::GetListeners(ProgressKey::FIRST_LEVEL_START).size(), 2u);
    // Without undoing the key first, the next Achieve would find the bit set and notify nobody.
    p.UndoProgress(ProgressKey::FIRST_LEVEL_START);
    p.Achieve(ProgressKey::FIRST_LEVEL_START);
    EXPECT_EQ(lines, (std::vector<std::string>{"b:FIRST_LEVEL_START", "a:FIRST_LEVEL_START",
                                               "analytics:FIRST_LEVEL_START"}));
}

TEST_F(ProgressTest, NestedAchieveCompletesBeforeTheOuterLoopGoesOn) {
    ProgressState p;
    Listener* first = MakeListener("first");
    Listener* second = MakeListener("second");
    Listener* inner = MakeListener("inner");
    // Achieving a key from inside a listener runs that key's whole notification, hook included,
    // before the outer one reaches second.
    first->then = [&](ProgressKey) {
        p.Achieve(ProgressKey::PLAYER_CAN_HOVER);
        // Registering during the notification does not change who hears this one.
        Progress::AddListener(ProgressKey::FIRST_GAME_START, inner);
    };
    Progress::AddListener(ProgressKey::FIRST_GAME_START, first);
    Progress::AddListener(ProgressKey::FIRST_GAME_START, second);
    Progress::AddListener(ProgressKey::PLAYER_CAN_HOVER, inner);
    p.Achieve(ProgressKey::FIRST_GAME_START);
    EXPECT_EQ(lines, (std::vector<std::string>{"first:FIRST_GAME_START", "inner:PLAYER_CAN_HOVER",
                                               "analytics:PLAYER_CAN_HOVER", "second:FIRST_GAME_START",
                                               "analytics:FIRST_GAME_START"}));
    // The registration made during the notification did take effect, just too late to hear it.
    EXPECT_EQ(Progress::GetListeners(ProgressKey::FIRST_GAME_START).size(), 3u);
}

TEST_F(ProgressTest, DestroyedListenersAreSkipped) {
    Listener* gone = MakeListener("gone");
    Listener* kept = MakeListener("kept");
    Progress::AddListener(ProgressKey::FIRST_ENEMY_CONTACT, gone);
    Progress::AddListener(ProgressKey::FIRST_ENEMY_CONTACT, kept);
    engine::Object::DestroyImmediate(&gone->gameObject());
    world().Step();
    ProgressState p;
    p.Achieve(ProgressKey::FIRST_ENEMY_CONTACT);
    EXPECT_EQ(lines, (std::vector<std::string>{"kept:FIRST_ENEMY_CONTACT", "analytics:FIRST_ENEMY_CONTACT"}));
    EXPECT_EQ(Progress::GetListeners(ProgressKey::FIRST_ENEMY_CONTACT).size(), 1u);
}

TEST_F(ProgressTest, StringToKeyIsExactAndCaseSensitive) {
    struct Case {
        const char* text;
        ProgressKey key;
    };
    const Case cases[] = {
        {"FIRST_GAME_START", ProgressKey::FIRST_GAME_START},
        {"TIPS_COMPLETE_SILK_TRIGGER", ProgressKey::TIPS_COMPLETE_SILK_TRIGGER},
        {"PATCH_1_INIT", ProgressKey::PATCH_1_INIT},
        {"NONE", ProgressKey::NONE},
        {"first_game_start", ProgressKey::NONE},
        {"FIRST_GAME_START ", ProgressKey::NONE},
        {"", ProgressKey::NONE},
    };
    // No trimming and no change of case: one trailing space is enough to get NONE.
    for (const Case& c : cases) EXPECT_EQ(Progress::StringToKey(c.text), c.key) << c.text;
    const auto& names = Progress::keyNames();
    ASSERT_EQ(names.size(), 65u);
    EXPECT_EQ(names[0], "NONE");
    // NONE takes place 0 in the list of names, so the name of key k is at k + 1.
    for (int k = 0; k < Tamsel::kProgressKeyCount; ++k)
        EXPECT_EQ(Progress::StringToKey(names[static_cast<size_t>(k) + 1]), static_cast<ProgressKey>(k));

    Listener* l = MakeListener("l");
    // The unknown name turns into NONE and registers nothing, while the repeated one counts twice.
    // Removing by one name then takes away one of the two.
    Progress::AddListenersWithStringKey({"GAME_START", "nope", "GAME_START"}, l);
    EXPECT_EQ(Progress::GetListeners(ProgressKey::GAME_START).size(), 2u);
    Progress::RemoveListenersWithStringKey({"GAME_START"}, l);
    EXPECT_EQ(Progress::GetListeners(ProgressKey::GAME_START).size(), 1u);
}

TEST_F(ProgressTest, AnalyticsMarksAndAchieveAll) {
    EXPECT_TRUE(Tamsel::IsAnalyticsProgressKey(ProgressKey::FIRST_GAME_START));
    EXPECT_TRUE(Tamsel::IsAnalyticsProgressKey(ProgressKey::TIPS_COMPLETE_DOUBLEJUMP));
    EXPECT_FALSE(Tamsel::IsAnalyticsProgressKey(ProgressKey::FIRST_POLLEN_TOUCH));
    EXPECT_FALSE(Tamsel::IsAnalyticsProgressKey(ProgressKey::NONE));
    int marked = 0;
    for (int k = 0; k < Tamsel::kProgressKeyCount; ++k)
        marked += Tamsel::IsAnalyticsProgressKey(static_cast<ProgressKey>(k));
    EXPECT_EQ(marked, 21);
    ProgressState p;
    p.DEBUG_AchieveAll();
    EXPECT_EQ((*p.unlockedProgress)[0], ~0ull);
    // No listener is registered, so all 64 lines come from the hook. It is called for every key,
    // although just 21 carry the analytics mark: the mark does not filter these calls.
    EXPECT_EQ(lines.size(), 64u);
    EXPECT_EQ(lines.front(), "analytics:FIRST_GAME_START");
    EXPECT_EQ(lines.back(), "analytics:TIPS_COMPLETE_SILK_TRIGGER");
}
