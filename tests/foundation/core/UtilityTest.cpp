/*
 * Pins the Utility helpers and the related ArrayExtensions and ListExtend: the single-instance
 * guard, text and byte conversion, transforms, gradients, random picks, arrays and scene searches.
 * Plain conversions are checked against tables, while tests that need scene objects set up a
 * TestWorld before creating the first one. The random tests reseed the global generator and replay
 * the draws by hand, so a change in how a helper draws shows up as a different result. An empty
 * std::optional stands for a null array, which some helpers treat as empty and others hand back as
 * null.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "TestWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "foundation/ArrayExtensions.h"
#include "foundation/IntHash.h"
#include "foundation/ListExtend.h"
#include "foundation/Utility.h"

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using Tamsel::Utility;

namespace {

// A scene-wide component with the single-instance rule in its creation step.
class SingletonProbe : public engine::Behaviour {
public:
    // A Ref reads as missing once its component is destroyed, which lets the next instance take
    // over. Being static, it outlives a test, so the test resets it at both ends.
    static inline Ref<SingletonProbe> main;
    bool lost = false;
    bool ranAfterGuard = false;
    int marker = 0;

    // Runs within AddComponent, so main is settled by the time that call returns. EnsureInstance
    // gives back whichever instance holds the place. If that is another one, this component has
    // already been destroyed and may only finish and return.
    void Awake() override {
        main = Utility::EnsureInstance(main, this);
        if (main.get() != this) {
            lost = true;
            // This component is gone now; its memory must hold until the hook returns.
            marker = 42;
            ranAfterGuard = true;
            return;
        }
        marker = 1;
    }
};

class Probe : public engine::Behaviour {};
class OtherProbe : public engine::Behaviour {};

}  // namespace

TEST(UtilityEnsureInstance, FirstLiveInstanceWins) {
    testing_support::TestWorld world;
    SingletonProbe::main.reset();

    SceneObject* a = SceneObject::Create("A");
    SingletonProbe* first = a->AddComponent<SingletonProbe>();
    EXPECT_EQ(SingletonProbe::main.get(), first);

    SceneObject* b = SceneObject::Create("B");
    SingletonProbe* second = b->AddComponent<SingletonProbe>();
    // The Ref is made after the component was destroyed in its own Awake, so it must read as
    // missing from the start.
    Ref<SingletonProbe> secondRef(second);
    EXPECT_EQ(SingletonProbe::main.get(), first);
    EXPECT_FALSE(secondRef);  // destroyed at once, not at the end of the frame
    EXPECT_TRUE(b->alive());  // only the component goes, not its object
    EXPECT_EQ(b->GetComponent<SingletonProbe>(), nullptr);
    EXPECT_TRUE(second->lost && second->ranAfterGuard);  // still valid memory inside this frame
    EXPECT_EQ(second->marker, 42);
    // Only the winner is looked at from here on: the memory behind second is relied on just within
    // the frame it was destroyed in.
    world.Step(2);
    EXPECT_EQ(SingletonProbe::main.get(), first);

    // Once the first is gone, the next one takes over.
    engine::Object::DestroyImmediate(a);
    SceneObject* c = SceneObject::Create("C");
    SingletonProbe* third = c->AddComponent<SingletonProbe>();
    EXPECT_EQ(SingletonProbe::main.get(), third);
    SingletonProbe::main.reset();
}

TEST(UtilityEnsureInstance, Cases) {
    testing_support::TestWorld world;
    Probe* a = SceneObject::Create("A")->AddComponent<Probe>();
    Probe* b = SceneObject::Create("B")->AddComponent<Probe>();
    // The Refs show whether a and b are still alive without touching a raw pointer after its
    // component is gone. The empty one stands for having no current instance.
    const Ref<Probe> ra(a), rb(b), none;

    EXPECT_EQ(Utility::EnsureInstance(none, b).get(), b);  // no current: the new one
    EXPECT_TRUE(rb);
    EXPECT_EQ(Utility::EnsureInstance(ra, a).get(), a);  // the same: nothing destroyed
    EXPECT_TRUE(ra);
    EXPECT_EQ(Utility::EnsureInstance(ra, static_cast<Probe*>(nullptr)).get(), a);  // no candidate
    EXPECT_EQ(Utility::EnsureInstance(ra, b).get(), a);  // a live current: the candidate goes
    EXPECT_FALSE(rb);
    EXPECT_EQ(Utility::EnsureInstance(none, rb).get(), nullptr);  // a destroyed candidate is missing

    // A destroyed current does not hold the place.
    Probe* c = SceneObject::Create("C")->AddComponent<Probe>();
    engine::Object::DestroyImmediate(a);
    EXPECT_EQ(Utility::EnsureInstance(ra, c).get(), c);
}

TEST(UtilityFormat, TimeTable) {
    struct Case {
        int seconds;
        const char* text;
    };
    // Hours appear only from 3600 seconds on and are not padded: 3661 is 1 hour, 1 minute and 1
    // second. The hours stop at 999 while minutes and seconds keep their real values: 4000000
    // seconds are 1111 hours, 6 minutes and 40 seconds, shown as 999:06:40.
    const Case cases[] = {
        {0, "00:00"},           {59, "00:59"},          {61, "01:01"},
        {600, "10:00"},         {3599, "59:59"},        {3600, "1:00:00"},
        {3661, "1:01:01"},      {35999, "9:59:59"},     {36000, "10:00:00"},
        {359999, "99:59:59"},   {360000, "100:00:00"},  {3599999, "999:59:59"},
        {3600000, "999:00:00"}, {4000000, "999:06:40"}, {2147483647, "999:14:07"},
        {-5, "00:00"},  // outside the contract: reads as 0
    };
    for (const Case& c : cases) EXPECT_EQ(Utility::FormatTime(c.seconds), c.text) << c.seconds;
    // A longer text then a shorter one: nothing of the first is left behind.
    EXPECT_EQ(Utility::FormatTime(360000), "100:00:00");
    EXPECT_EQ(Utility::FormatTime(5), "00:05");

    // Fractions are cut off, not rounded. A float too large for int reads as the largest int,
    // hence the same text as in the last big row of the table, and NaN reads as 0. A bare cast of
    // either would be undefined behaviour.
    EXPECT_EQ(Utility::FormatTime(59.9f), "00:59");
    EXPECT_EQ(Utility::FormatTime(3600.0f), "1:00:00");
    EXPECT_EQ(Utility::FormatTime(1e20f), "999:14:07");
    EXPECT_EQ(Utility::FormatTime(std::numeric_limits<float>::quiet_NaN()), "00:00");
}

TEST(UtilityFormat, IntTable) {
    struct Case {
        int number, width;
        const char* text;
    };
    // The width is a minimum: longer numbers stay whole, and a width of zero or less adds nothing.
    // Zeros go in front of the sign, so -5 at width 3 becomes 0-5, and the 11 characters of the
    // smallest int get one zero at width 12.
    const Case cases[] = {{7, 3, "007"},
                          {1234, 2, "1234"},
                          {-5, 3, "0-5"},
                          {0, 0, "0"},
                          {0, 4, "0000"},
                          {42, -1, "42"},
                          {-2147483647 - 1, 12, "0-2147483648"}};
    for (const Case& c : cases) EXPECT_EQ(Utility::FormatInt(c.number, c.width), c.text) << c.number;
}

TEST(UtilityText, BytesRoundTrip) {
    EXPECT_TRUE(Utility::StringToBytes("").empty());
    EXPECT_EQ(Utility::StringToBytes("Ab"), (std::vector<uint8_t>{65, 98}));
    EXPECT_EQ(Utility::BytesToString({}), "");
    // Holds each byte value from 0 to 255, so the round trip fails if a conversion stops at a zero
    // byte or re-encodes values above 127.
    const std::vector<uint8_t> all = [] {
        std::vector<uint8_t> v;
        for (int i = 0; i < 256; ++i) v.push_back(static_cast<uint8_t>(i));
        return v;
    }();
    EXPECT_EQ(Utility::StringToBytes(Utility::BytesToString(all)), all);
}

TEST(UtilityTransforms, IdentityAndCopy) {
    testing_support::TestWorld world;
    SceneObject* a = SceneObject::Create("A");
    // The parent sits away from the origin so that local and world values differ and the checks
    // can tell them apart.
    SceneObject* b = SceneObject::Create("B", a);
    a->transform().SetLocalPosition({5, 5, 5});
    b->transform().SetLocalPosition({1, 2, 3});
    b->transform().SetLocalEulerAngles({0, 0, 45});
    b->transform().SetLocalScale({2, 2, 2});

    SceneObject* c = SceneObject::Create("C");
    // Set copies the local values, not the place in the world: c has no parent and lands at (1, 2,
    // 3), while b stands at (6, 7, 8).
    Utility::Set(&c->transform(), &b->transform());
    EXPECT_EQ(c->transform().localPosition(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(c->transform().localRotation(), b->transform().localRotation());
    EXPECT_EQ(c->transform().localScale(), engine::Vector3(2, 2, 2));

    Utility::SetIdentity(&b->transform());
    EXPECT_EQ(b->transform().localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(b->transform().localRotation(), engine::Quaternion::identity());
    EXPECT_EQ(b->transform().localScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(b->transform().position(), engine::Vector3(5, 5, 5));  // local, under its parent

    // A null on either side makes the call do nothing, so c keeps the values copied earlier.
    Utility::SetIdentity(nullptr);
    Utility::Set(nullptr, &c->transform());
    Utility::Set(&c->transform(), nullptr);
    EXPECT_EQ(c->transform().localPosition(), engine::Vector3(1, 2, 3));
}

TEST(UtilityGradient, BlendsFromFirstToLast) {
    // Entry i lies i / (count - 1) of the way, so both end colours are met exactly. Of 3 entries
    // the middle one is at 0.5, and of 16 the entry at index 5 is at 5/15.
    const auto g = Utility::CreateGradient(Color::black(), Color::white(), 3);
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0], Color::black());
    EXPECT_EQ(g[1], Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(g[2], Color::white());

    const auto sixteen = Utility::CreateGradient(Color(1, 0, 0, 0), Color(0, 0, 1, 1), 16);
    ASSERT_EQ(sixteen.size(), 16u);
    EXPECT_EQ(sixteen.front(), Color(1, 0, 0, 0));
    EXPECT_EQ(sixteen.back(), Color(0, 0, 1, 1));
    EXPECT_NEAR(sixteen[5].b, 5.0f / 15.0f, 1e-6f);

    // A gradient needs room for both its first and last colour, so counts below 2 are refused.
    for (int bad : {1, 0, -3})
        EXPECT_THROW(Utility::CreateGradient(Color::black(), Color::white(), bad), engine::ArgumentException)
            << bad;
}

TEST(UtilityRandom, DrawsFromTheGlobalGenerator) {
    // The fixed seed makes the count repeatable. A fair draw gives about 500 of 1000 with a spread
    // near 16, so the limits are wide and only catch a clear bias.
    engine::Random::InitState(21);
    int trues = 0;
    for (int i = 0; i < 1000; ++i) trues += Utility::RandomBool() ? 1 : 0;
    EXPECT_GT(trues, 400);
    EXPECT_LT(trues, 600);

    // With nothing to pick from, the result is the default value of the element type and not an
    // error.
    EXPECT_EQ(Utility::RandomArray(std::vector<int>{}), 0);
    EXPECT_EQ(Utility::RandomArray(std::vector<std::string>{}), "");
    // One element: no draw is consumed.
    engine::Random::InitState(8);
    EXPECT_EQ(Utility::RandomArray(std::vector<int>{9}), 9);
    // This is the first number drawn after the pick. It can match the first number of a freshly
    // seeded generator only if the pick drew nothing.
    const uint32_t next = engine::Random::NextUInt();
    engine::Random::InitState(8);
    EXPECT_EQ(engine::Random::NextUInt(), next);

    engine::Random::InitState(8);
    const std::vector<int> list = {10, 20, 30, 40};
    const int picked = Utility::RandomArray(list);
    // The same seed replays the same draw: the pick must be one Range(0, 4), whose upper bound is
    // left out, so the index is 0 to 3.
    engine::Random::InitState(8);
    EXPECT_EQ(picked, list[static_cast<size_t>(engine::Random::Range(0, 4))]);
}

TEST(UtilityRandom, ShufflesKeepTheElements) {
    const std::vector<int> source = {1, 2, 3, 4, 5, 6, 7, 8};
    engine::Random::InitState(4);
    const auto a = Utility::ShuffleArray(source);
    const auto b = Tamsel::ArrayExtensions::Shuffle(source);
    EXPECT_TRUE(Utility::ArrayEqualUnordered(a, source));
    EXPECT_TRUE(Utility::ArrayEqualUnordered(b, source));
    EXPECT_EQ(source, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));  // input unchanged
    // A null array stays null, while an empty one comes back as an empty array.
    EXPECT_FALSE(Utility::ShuffleArray(std::optional<std::vector<int>>()).has_value());
    EXPECT_TRUE(Utility::ShuffleArray(std::vector<int>{}).empty());

    // The draw sequences: picks among the remaining elements, and the swap method.
    engine::Random::InitState(17);
    const auto picked = Utility::ShuffleArray(std::vector<int>{0, 1, 2});
    engine::Random::InitState(17);
    std::vector<int> rest = {0, 1, 2}, expect;
    // Each draw picks among the elements still left, and the erase closes the gap. Draws 1, 0, 0
    // on {0, 1, 2} take 1, then 0 from {0, 2}, then 2.
    while (!rest.empty()) {
        const int i = engine::Random::Range(0, static_cast<int>(rest.size()));
        expect.push_back(rest[static_cast<size_t>(i)]);
        rest.erase(rest.begin() + i);
    }
    EXPECT_EQ(picked, expect);

    engine::Random::InitState(17);
    const auto swapped = Tamsel::ArrayExtensions::Shuffle(std::vector<int>{0, 1, 2});
    engine::Random::InitState(17);
    std::vector<int> s = {0, 1, 2};
    // The element at the drawn index swaps with the last one not yet settled, and the range
    // shrinks by one. Draws 0, 0 turn {0, 1, 2} into {2, 1, 0} and then {1, 2, 0}. The loop ends
    // at 2 because a single element has nothing to swap with. The two shuffles give different
    // orders for the same draws, so one cannot replace the other unnoticed.
    for (int i = 3; i >= 2; --i)
        std::swap(s[static_cast<size_t>(engine::Random::Range(0, i))], s[static_cast<size_t>(i - 1)]);
    EXPECT_EQ(swapped, s);
}

TEST(UtilityArrays, FetchCopyResizeAppend) {
    using V = std::vector<int>;
    using O = std::optional<V>;
    EXPECT_TRUE(Utility::IsNullOrEmpty(V{}));
    EXPECT_TRUE(Utility::IsNullOrEmpty(O{}));
    EXPECT_FALSE(Utility::IsNullOrEmpty(O{V{1}}));

    EXPECT_EQ(Utility::MakeArray(3, 7), (V{7, 7, 7}));
    EXPECT_TRUE(Utility::MakeArray(0, 7).empty());
    EXPECT_THROW(Utility::MakeArray(-1, 7), engine::IndexOutOfRangeException);

    const V three = {10, 20, 30};
    struct Fetch {
        int idx, value;
    };
    // An index outside the array is moved to the nearest end: -4 gives the first element, 3 and 99
    // the last.
    for (Fetch f : {Fetch{-4, 10}, Fetch{0, 10}, Fetch{1, 20}, Fetch{2, 30}, Fetch{3, 30}, Fetch{99, 30}})
        EXPECT_EQ(Utility::SafeFetch(three, f.idx), f.value) << f.idx;
    // An empty or null array has no end to fall back on, so the element type's default value comes
    // back.
    EXPECT_EQ(Utility::SafeFetch(V{}, 0), 0);
    EXPECT_EQ(Utility::SafeFetch(O{}, 2), 0);

    EXPECT_EQ(Utility::CopyArray(three), three);
    EXPECT_FALSE(Utility::CopyArray(O{}).has_value());

    EXPECT_EQ(Utility::ResizeArray(three, 2), (V{10, 20}));
    EXPECT_EQ(Utility::ResizeArray(three, 5), (V{10, 20, 30, 0, 0}));
    // Null counts as empty here, so both entries are filled with the default value.
    EXPECT_EQ(Utility::ResizeArray(O{}, 2), (V{0, 0}));

    // Appending builds a new array and leaves the source as it was, which the check on three below
    // confirms.
    EXPECT_EQ(Utility::ArrayAppend(three, 40), (V{10, 20, 30, 40}));
    EXPECT_EQ(Utility::ArrayAppend(O{}, 5), (V{5}));
    EXPECT_EQ(three, (V{10, 20, 30}));

    EXPECT_EQ(Utility::ArrayAppendUnique(three, 20), three);
    EXPECT_EQ(Utility::ArrayAppendUnique(three, 25), (V{10, 20, 30, 25}));
    EXPECT_EQ(Utility::ArrayAppendUnique(V{}, 1), (V{1}));
    EXPECT_EQ(Utility::ArrayAppendUnique(O{}, 1), (V{1}));

    // Identifiers compare by their own equality.
    const std::vector<Tamsel::IntHash> ids = {Tamsel::IntHash(1), Tamsel::IntHash(2)};
    EXPECT_TRUE(Utility::Contains(ids, Tamsel::IntHash(2)));
    EXPECT_FALSE(Utility::Contains(ids, Tamsel::IntHash(3)));
    // IntHash(1) is already in the list, so nothing is added and the size stays 2.
    EXPECT_EQ(Utility::ArrayAppendUnique(ids, Tamsel::IntHash(1)).size(), 2u);
    EXPECT_FALSE(Utility::Contains(O{}, 1));
}

TEST(UtilityArrays, UnorderedEqualityCountsMultiplicity) {
    using V = std::vector<std::string>;
    using O = std::optional<std::vector<std::string>>;
    struct Case {
        V a, b;
        bool equal;
    };
    // Equal means the same elements, each the same number of times, in whatever order. The first
    // row has equal sizes and the same distinct values, but differs in how often they occur.
    const Case cases[] = {
        {{"a", "a", "b"}, {"a", "b", "b"}, false},
        {{"a", "b"}, {"b", "a"}, true},
        {{}, {}, true},
        {{"a"}, {"a", "a"}, false},
        {{"a", "b", "a"}, {"a", "a", "b"}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utility::ArrayEqualUnordered(c.a, c.b), c.equal);
        // Checked both ways round because a one-sided search would accept {a} against {a, a},
        // where each element of the first is found in the second.
        EXPECT_EQ(Utility::ArrayEqualUnordered(c.b, c.a), c.equal);
    }
    const O some = V{"x"};
    EXPECT_TRUE(Utility::ArrayEqualUnordered(some, some));
    EXPECT_FALSE(Utility::ArrayEqualUnordered(some, O{}));
    EXPECT_FALSE(Utility::ArrayEqualUnordered(O{}, O{}));  // null is never equal to another null
}

TEST(UtilityArrays, FilterNullKeepsOrder) {
    auto x = std::make_shared<int>(1), y = std::make_shared<int>(2);
    const std::vector<std::shared_ptr<int>> list = {x, nullptr, y, nullptr};
    const auto filtered = Utility::FilterNull(list);
    ASSERT_EQ(filtered.size(), 2u);
    EXPECT_EQ(filtered[0], x);
    EXPECT_EQ(filtered[1], y);
    EXPECT_FALSE(Utility::FilterNull(std::optional<std::vector<std::shared_ptr<int>>>()).has_value());

    // Destroyed components read as null.
    testing_support::TestWorld world;
    Probe* a = SceneObject::Create("A")->AddComponent<Probe>();
    Probe* b = SceneObject::Create("B")->AddComponent<Probe>();
    // These must be Refs: a raw pointer to a destroyed component would still be non-null and would
    // pass the filter.
    const std::vector<Ref<Probe>> refs = {Ref<Probe>(a), Ref<Probe>(b)};
    engine::Object::DestroyImmediate(a);
    const auto live = Utility::FilterNull(refs);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0].get(), b);
}

TEST(ListExtend, ResizeShrinksAndGrows) {
    std::vector<int> list = {1, 2, 3};
    Tamsel::ListExtend::Resize(list, 5, 9);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 9, 9}));
    EXPECT_GE(list.capacity(), 5u);
    Tamsel::ListExtend::Resize(list, 2, 9);
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
    // Without a fill value the new places get the default, here 0.
    Tamsel::ListExtend::Resize(list, 4);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 0, 0}));
    // The list already has 4 elements, so the fill value 7 is not used.
    Tamsel::ListExtend::Resize(list, 4, 7);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 0, 0}));
    Tamsel::ListExtend::Resize(list, 0);
    EXPECT_TRUE(list.empty());
    // A negative size raises ArgumentException here, while MakeArray above raises
    // IndexOutOfRangeException for a negative count.
    EXPECT_THROW(Tamsel::ListExtend::Resize(list, -1), engine::ArgumentException);
}

TEST(UtilityScene, GetAllComponentsWalksActiveRootsAndAllTheirDescendants) {
    testing_support::TestWorld world;
    SceneObject* root1 = SceneObject::Create("Root1");
    Probe* p1 = root1->AddComponent<Probe>();
    SceneObject* hiddenChild = SceneObject::Create("Hidden", root1);
    Probe* p2 = hiddenChild->AddComponent<Probe>();
    // This also makes Grandchild inactive in the scene although its own flag stays on. Both are
    // still expected, because only the root's state decides whether a tree is walked.
    hiddenChild->SetActive(false);
    SceneObject* grandchild = SceneObject::Create("Grandchild", hiddenChild);
    Probe* p3 = grandchild->AddComponent<Probe>();

    SceneObject* inactiveRoot = SceneObject::Create("InactiveRoot");
    inactiveRoot->AddComponent<Probe>();
    inactiveRoot->SetActive(false);

    SceneObject* root2 = SceneObject::Create("Root2");
    Probe* p4 = root2->AddComponent<Probe>();
    root2->AddComponent<OtherProbe>();
    SceneObject* kept = SceneObject::Create("Kept");
    Probe* p5 = kept->AddComponent<Probe>();
    engine::DontDestroyOnLoad(kept);

    // Six Probes exist and five are found. A parent comes before its children, and the whole tree
    // of Root1 comes before Root2.
    const auto all = Utility::GetAllComponents<Probe>();
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0], p1);
    EXPECT_EQ(all[1], p2);  // inactive descendants are included
    EXPECT_EQ(all[2], p3);
    EXPECT_EQ(all[3], p4);  // an inactive root is not visited
    EXPECT_EQ(all[4], p5);  // objects kept across loads are loaded too
    EXPECT_EQ(Utility::GetAllComponents<OtherProbe>().size(), 1u);
}

TEST(UtilityScene, GetFirstComponentInChildrenSkipsTheNodeAndInactiveChildren) {
    testing_support::TestWorld world;
    SceneObject* node = SceneObject::Create("Node");
    // The Probes other than wanted are decoys: one on the node itself, one on an inactive child
    // that comes first, and one on a later sibling. The search goes down through First into Deep
    // before it looks at Second; going level by level would return the Probe on Second.
    node->AddComponent<Probe>();
    SceneObject* off = SceneObject::Create("Off", node);
    off->AddComponent<Probe>();
    off->SetActive(false);
    SceneObject* first = SceneObject::Create("First", node);
    SceneObject* deep = SceneObject::Create("Deep", first);
    Probe* wanted = deep->AddComponent<Probe>();
    SceneObject* second = SceneObject::Create("Second", node);
    second->AddComponent<Probe>();

    // The transform, the object and any component on it are equal starting points and must give
    // the same result.
    EXPECT_EQ(Utility::GetFirstComponentInChildren<Probe>(&node->transform()), wanted);
    EXPECT_EQ(Utility::GetFirstComponentInChildren<Probe>(node), wanted);
    EXPECT_EQ(Utility::GetFirstComponentInChildren<Probe>(node->GetComponent<Probe>()), wanted);
    EXPECT_EQ(Utility::GetFirstComponentInChildren<Probe>(deep), nullptr);  // own components do not count
    // The casts choose the overload, since a bare nullptr would fit several pointer types.
    EXPECT_EQ(Utility::GetFirstComponentInChildren<Probe>(static_cast<SceneObject*>(nullptr)), nullptr);
    EXPECT_EQ(Utility::GetFirstComponentInChildren<Probe>(static_cast<engine::Component*>(nullptr)), nullptr);
    EXPECT_EQ(Utility::GetFirstComponentInChildren<OtherProbe>(node), nullptr);
}

TEST(UtilityAssets, CreateOrReplaceAssetGivesTheAssetBack) {
    auto asset = std::make_shared<int>(5);
    // Comparing the shared pointers checks that the very same object comes back, not a copy that
    // also holds 5.
    EXPECT_EQ(Utility::CreateOrReplaceAsset(asset, "Assets/x.asset"), asset);
}
