/*
 * Tests how an AbilityModifier finds its target and changes it. A modifier names a class and a
 * member as text; Apply works on one given object, while DispatchModifier picks the objects
 * itself, either the player or the live objects of the class. Both depend on the registrations
 * below, since only registered members can be reached by name. The player pointer and the cache of
 * found objects are static, so the fixture clears them around each test. The last test covers the
 * checks made when abilities and characters are loaded from JSON.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "TuningFixtures.h"
#include "data/Ability.h"
#include "data/AbilityModifier.h"
#include "data/Character.h"
#include "data/ModifierTarget.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"

using namespace Tamsel;

namespace {

// A class abilities may target, with one member of each kind a modifier edits.
class ModTarget : public engine::Behaviour {
public:
    // The case table in EachTypeOnEachFieldKind relies on these starting values; changing one
    // means working out its expected results again.
    int32_t count = 3;
    float speed = 2.0f;
    bool flag = true;
    std::string label = "plain";
    double untouchable = 1.0;

    // Records each call with its converted arguments, so a test can compare both the values and
    // the order. It is left unregistered on purpose of one case, which expects a modifier not to
    // find it.
    std::vector<std::string> calls;
    // Numbers and text come from separate places: the numeric parameters take value and value2 in
    // turn, and the string between them takes value_s without using up a number.
    void Configure(float a, std::string s, int b) {
        calls.push_back(fmt::format("Configure {} {} {}", a, s, b));
    }
    // Uses all four numbers of a modifier, with a bool at each end to show how a number turns into
    // true or false.
    void Switches(bool a, int b, float c, bool d) {
        calls.push_back(fmt::format("Switches {} {} {} {}", a, b, c, d));
    }
    void Ping() { calls.push_back("Ping"); }
    // Has five numeric parameters, one more than value to value4 can fill. The asset test expects
    // a modifier that calls it to be dropped at load.
    void TooMany(float, float, float, float, int) {}
};

// Adds one field of its own, so tests can tell inherited members from those declared in the
// subclass.
class ModTargetChild : public ModTarget {
public:
    int32_t extra = 0;
};

// Stands in for the player's class. DispatchModifier treats it specially only while
// AbilityModifier::player points to an object of exactly this class.
class FakePlayer : public engine::Behaviour {
public:
    float pollenAttractRadius = 1.0f;
};

class FakePlayerVariant : public FakePlayer {};

// Sets only value and value_s; a test that needs value2 to value4 sets them on the result.
AbilityModifier Mod(AbilityModifierType type, const char* cls, const char* member, float v = 0.0f,
                    std::string text = "") {
    AbilityModifier m;
    m.type = type;
    m.variable.className = cls;
    m.variable.variable = member;
    m.value = v;
    m.value_s = std::move(text);
    return m;
}

// Puts each component on a new scene object of its own, so destroying one target's object leaves
// the other targets alone.
template <class T>
T* Spawn(const char* name) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    return o->AddComponent<T>();
}

// The static state would otherwise carry over from one test to the next. TearDown runs before the
// world member is destroyed, so player is back to null and the cache is cleared while the objects
// they refer to can still exist.
struct ModifierWorld : ::testing::Test {
    testing_support::TestWorld world;
    void SetUp() override { AbilityModifier::AbilitiesReset(); }
    void TearDown() override {
        AbilityModifier::player = nullptr;
        AbilityModifier::AbilitiesReset();
    }
};

}  // namespace

// These strings are the names a modifier must use. Fields and methods are looked up apart from
// each other, so "Ping" is not found as a variable nor "count" as a method.
ENGINE_REGISTER(ModTarget, engine::Behaviour) {
    type.Field("count", &ModTarget::count);
    type.Field("speed", &ModTarget::speed);
    type.Field("flag", &ModTarget::flag);
    type.Field("label", &ModTarget::label);
    type.Field("untouchable", &ModTarget::untouchable);
    type.Method("Configure", &ModTarget::Configure);
    type.Method("Switches", &ModTarget::Switches);
    type.Method("Ping", &ModTarget::Ping);
    type.Method("TooMany", &ModTarget::TooMany);
}
// Naming ModTarget as the base lets a lookup on ModTargetChild find inherited members such as
// count, and lets a search for ModTarget find child objects.
ENGINE_REGISTER(ModTargetChild, ModTarget) {
    type.Field("extra", &ModTargetChild::extra);
}
ENGINE_REGISTER(FakePlayer, engine::Behaviour) {
    type.Field("pollenAttractRadius", &FakePlayer::pollenAttractRadius);
}
// Needs no members of its own: pollenAttractRadius is reached through the base, and the type
// exists to differ from FakePlayer in an exact class test.
ENGINE_REGISTER(FakePlayerVariant, FakePlayer) {}

TEST_F(ModifierWorld, EachTypeOnEachFieldKind) {
    using T = AbilityModifierType;
    // Each row lists the expected value of all four fields, not just the edited one, so a write to
    // the wrong field shows up.
    struct Case {
        T type;
        const char* field;
        float value;
        const char* text;
        int32_t count;
        float speed;
        bool flag;
        const char* label;
    };
    // Start: count 3, speed 2, flag true, label "plain".
    const Case cases[] = {
        {T::VariableMult, "count", 1.5f, "", 4, 2, true, "plain"},
        {T::VariableAdd, "count", -0.5f, "", 2, 2, true, "plain"},
        {T::VariableAssign, "count", 1.5f, "", 1, 2, true, "plain"},
        {T::VariableAssign, "count", -1.5f, "", -2, 2, true, "plain"},
        {T::VariableAdd, "speed", 0.5f, "", 3, 2.5f, true, "plain"},
        {T::VariableMult, "speed", 1.5f, "", 3, 3.0f, true, "plain"},
        {T::VariableAssign, "speed", 7.25f, "", 3, 7.25f, true, "plain"},
        {T::VariableAdd, "flag", 0.0f, "", 3, 2, false, "plain"},
        {T::VariableMult, "flag", 2.0f, "", 3, 2, true, "plain"},
        {T::VariableAssign, "flag", 0.0f, "", 3, 2, false, "plain"},
        {T::VariableMult, "label", 3.0f, "spiced", 3, 2, true, "spiced"},
        {T::VariableAdd, "label", 0.0f, "", 3, 2, true, ""},
        // A huge product saturates instead of wrapping.
        {T::VariableMult, "count", 1e12f, "", 2147483647, 2, true, "plain"},
    };
    for (const Case& c : cases) {
        // A new target for each row keeps the edits from adding up.
        auto* t = Spawn<ModTarget>("Target");
        // Int results round down: 3 * 1.5 = 4.5 gives 4, 3 - 0.5 = 2.5 gives 2, and assigning -1.5
        // gives -2. A bool takes its state from the value alone, so VariableAdd with 0 turns a
        // true flag off. A string is replaced by the text whatever the type, which is why
        // VariableAdd with empty text clears the label.
        Mod(c.type, "ModTarget", c.field, c.value, c.text).Apply(*t);
        EXPECT_EQ(t->count, c.count) << c.field << " " << AbilityModifierTypeName(c.type);
        EXPECT_FLOAT_EQ(t->speed, c.speed) << c.field << " " << AbilityModifierTypeName(c.type);
        EXPECT_EQ(t->flag, c.flag) << c.field << " " << AbilityModifierTypeName(c.type);
        EXPECT_EQ(t->label, c.label) << c.field << " " << AbilityModifierTypeName(c.type);
    }
    // Fields of other kinds are left alone.
    auto* t = Spawn<ModTarget>("Target");
    // The field is registered and found, but it is a double, whose kind is Other, so Apply returns
    // without a change and without an exception.
    Mod(T::VariableAssign, "ModTarget", "untouchable", 9.0f).Apply(*t);
    EXPECT_EQ(t->untouchable, 1.0);
}

TEST_F(ModifierWorld, FunctionCallArgumentMapping) {
    auto* t = Spawn<ModTarget>("Target");
    AbilityModifier m = Mod(AbilityModifierType::FunctionCall, "ModTarget", "Configure", 1.5f, "text");
    // Reaches the int parameter b as 2, rounded down from 2.9.
    m.value2 = 2.9f;
    m.Apply(*t);
    AbilityModifier s = Mod(AbilityModifierType::FunctionCall, "ModTarget", "Switches", 0.0f);
    // Rounds down to -2 rather than towards zero. In the same call, value 0 becomes false and
    // value4 3 becomes true, as a bool is true for a nonzero number.
    s.value2 = -1.5f;
    s.value3 = 0.25f;
    s.value4 = 3.0f;
    s.Apply(*t);
    Mod(AbilityModifierType::FunctionCall, "ModTarget", "Ping").Apply(*t);
    // Members of a base class are reached through a subclass object too.
    auto* child = Spawn<ModTargetChild>("Child");
    // The same modifier still names ModTarget; the child only has to derive from it.
    m.Apply(*child);
    Mod(AbilityModifierType::VariableAdd, "ModTargetChild", "extra", 2.0f).Apply(*child);
    EXPECT_EQ(t->calls,
              (std::vector<std::string>{"Configure 1.5 text 2", "Switches false -2 0.25 true", "Ping"}));
    EXPECT_EQ(child->calls, (std::vector<std::string>{"Configure 1.5 text 2"}));
    EXPECT_EQ(child->extra, 2);
}

TEST_F(ModifierWorld, UnableToRetrieveMessages) {
    auto* t = Spawn<ModTarget>("Target");
    struct Case {
        AbilityModifierType type;
        const char* member;
        const char* message;
    };
    const Case cases[] = {
        {AbilityModifierType::VariableAdd, "missing",
         "Ability modifier VariableAdd: unable to retrieve variable 'missing' from class 'ModTarget'."},
        {AbilityModifierType::VariableAssign, "Ping",
         "Ability modifier VariableAssign: unable to retrieve variable 'Ping' from class 'ModTarget'."},
        {AbilityModifierType::FunctionCall, "count",
         "Ability modifier FunctionCall: unable to retrieve method 'count' from class 'ModTarget'."},
        // Members that exist in C++ but are not registered do not exist for a modifier.
        {AbilityModifierType::VariableMult, "calls",
         "Ability modifier VariableMult: unable to retrieve variable 'calls' from class 'ModTarget'."},
        {AbilityModifierType::FunctionCall, "",
         "Ability modifier FunctionCall: unable to retrieve method '' from class 'ModTarget'."},
    };
    // The full message is compared, including the type name and whether it says variable or
    // method, so rewording the message means updating the table.
    for (const Case& c : cases) {
        try {
            Mod(c.type, "ModTarget", c.member, 1.0f).Apply(*t);
            // Reached only when Apply returns normally, which would mean the bad member name went
            // unnoticed.
            ADD_FAILURE() << c.member;
        } catch (const engine::InvalidDataException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // Through a dispatch the error stops that modifier.
    EXPECT_THROW(Mod(AbilityModifierType::VariableAdd, "ModTarget", "missing").DispatchModifier(),
                 engine::InvalidDataException);
}

TEST_F(ModifierWorld, UnknownClassDoesNothingSilently) {
    // This live object has a count field, so it would show 9 if either dispatch ignored the class
    // name and went by the field alone.
    auto* t = Spawn<ModTarget>("Target");
    engine::LogCapture log;
    Mod(AbilityModifierType::VariableAssign, "NoSuchClass", "count", 9.0f).DispatchModifier();
    Mod(AbilityModifierType::VariableAssign, "", "count", 9.0f).DispatchModifier();
    EXPECT_EQ(t->count, 3);
    // An unknown class neither throws nor logs at dispatch, unlike an unknown member of a known
    // class, which throws.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ModifierWorld, ExactPlayerClassVersusCachedLiveObjects) {
    auto* a = Spawn<ModTarget>("A");
    auto* b = Spawn<ModTargetChild>("B");
    auto* player = Spawn<FakePlayer>("Player");
    // Set before the first dispatch, because the player is recognised by the class of the object
    // this points to.
    AbilityModifier::player = player;
    auto* bystander = Spawn<FakePlayer>("Other FakePlayer");

    // The player's class is named exactly: only the player changes.
    Mod(AbilityModifierType::VariableAdd, "FakePlayer", "pollenAttractRadius", 1.0f).DispatchModifier();
    EXPECT_FLOAT_EQ(player->pollenAttractRadius, 2.0f);
    EXPECT_FLOAT_EQ(bystander->pollenAttractRadius, 1.0f);

    // Another class: every live object of it (subclasses included), found once and cached.
    AbilityModifier add = Mod(AbilityModifierType::VariableAdd, "ModTarget", "count", 1.0f);
    // The first dispatch searches for live objects and fills the cache with a and b, taking both
    // counts from 3 to 4.
    add.DispatchModifier();
    EXPECT_EQ(a->count, 4);
    EXPECT_EQ(b->count, 4);
    auto* late = Spawn<ModTarget>("Late");
    add.DispatchModifier();
    EXPECT_EQ(a->count, 5);
    EXPECT_EQ(late->count, 3);  // created after the cache was filled

    // A cached object destroyed since is skipped.
    engine::Object::DestroyImmediate(&b->gameObject());
    add.DispatchModifier();
    EXPECT_EQ(a->count, 6);

    // Clearing the cache makes the next dispatch search again: late is now found and goes from 3
    // to 4, while a goes on from 6 to 7.
    AbilityModifier::AbilitiesReset();
    add.DispatchModifier();
    EXPECT_EQ(a->count, 7);
    EXPECT_EQ(late->count, 4);
}

TEST_F(ModifierWorld, EmptyClassIsCachedAndPlayerSubclassIsNotExact) {
    AbilityModifier add = Mod(AbilityModifierType::VariableAdd, "ModTargetChild", "extra", 1.0f);
    add.DispatchModifier();  // no live objects: an empty list is cached
    auto* later = Spawn<ModTargetChild>("Later");
    add.DispatchModifier();
    EXPECT_EQ(later->extra, 0);
    // Without this reset the cached empty list would keep hiding the new object.
    AbilityModifier::AbilitiesReset();
    add.DispatchModifier();
    EXPECT_EQ(later->extra, 1);

    // A player of a subclass of the named class is not the exact class: the named class's
    // live objects are found, the player among them.
    auto* variant = Spawn<FakePlayerVariant>("Variant player");
    auto* plain = Spawn<FakePlayer>("Plain");
    AbilityModifier::player = variant;
    // If the player alone were the target, plain would keep its radius of 1; both reach 5 because
    // the search covers FakePlayer and its subclasses.
    Mod(AbilityModifierType::VariableAssign, "FakePlayer", "pollenAttractRadius", 5.0f).DispatchModifier();
    EXPECT_FLOAT_EQ(variant->pollenAttractRadius, 5.0f);
    EXPECT_FLOAT_EQ(plain->pollenAttractRadius, 5.0f);
}

TEST_F(ModifierWorld, TargetLookups) {
    const engine::TypeInfo* t = ModifierTarget::FindClass("ModTargetChild");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(ModifierTarget::FindClass("Nope"), nullptr);
    EXPECT_EQ(ModifierTarget::FindClass(""), nullptr);
    // count is declared in ModTarget but looked up through the child's type, so this also checks
    // that inherited fields resolve.
    EXPECT_EQ(ModifierTarget::Field(*t, "count").fieldKind(), ModifierFieldKind::Int);
    EXPECT_EQ(ModifierTarget::Field(*t, "speed").fieldKind(), ModifierFieldKind::Float);
    EXPECT_EQ(ModifierTarget::Field(*t, "flag").fieldKind(), ModifierFieldKind::Bool);
    EXPECT_EQ(ModifierTarget::Field(*t, "label").fieldKind(), ModifierFieldKind::String);
    EXPECT_EQ(ModifierTarget::Field(*t, "untouchable").fieldKind(), ModifierFieldKind::Other);
    // A failed lookup still returns a result object; found() must be asked before it is used.
    EXPECT_FALSE(ModifierTarget::Field(*t, "Configure").found());
    EXPECT_TRUE(ModifierTarget::Method(*t, "Configure").found());
    auto* child = Spawn<ModTargetChild>("C");
    auto* base = Spawn<ModTarget>("B");
    EXPECT_TRUE(ModifierTarget::IsExactly(*child, *t));
    // The exact test goes one way only: an object of the base class is not a ModTargetChild.
    EXPECT_FALSE(ModifierTarget::IsExactly(*base, *t));
    // A field address is only given for objects of the resolved class.
    EXPECT_EQ(ModifierTarget::Field(*t, "count").FieldAddress(*base), nullptr);
    EXPECT_EQ(ModifierTarget::Field(*t, "count").FieldAddress(*child), &child->count);
}

TEST(AbilityAssets, LoadTimeChecks) {
    tuning_test::TempAssets assets;
    // Holds three modifiers, the middle one calling TooMany, so dropping it must keep the order of
    // the other two.
    assets.Write("abilities/good.ability.json",
                 R"({"type": "Ability", "fields": {"id": "0000A001", "rarity": "Rare",
        "requirement": 3, "modifiers": [
            {"type": "VariableMult", "variable": {"className": "ModTarget", "variable": "speed"}, "value": 1.5,
             "timing": "ApplyOnUpdate"},
            {"type": "FunctionCall", "variable": {"className": "ModTarget", "variable": "TooMany"}},
            {"type": "FunctionCall", "variable": {"className": "ModTarget", "variable": "Configure"}, "value": 2}]}})");
    // Here the id is a plain number, while good.ability.json writes it as a hexadecimal string;
    // "0000A001" there must load as 0xA001.
    assets.Write("abilities/zero.ability.json",
                 R"({"type": "Ability", "fields": {"id": 5, "requirement": 0}})");
    assets.Write("abilities/unknown.ability.json", R"({"type": "Ability", "fields": {"modifiers": [
            {"type": "VariableAdd", "variable": {"className": "NotAClass", "variable": "x"}},
            {"type": "VariableAdd", "variable": {"className": "ModTarget", "variable": "nothing"}}]}})");
    assets.Write("characters/one.character.json", R"({"type": "Character", "fields": {"modifiers": [
            {"modifier": {"type": "FunctionCall", "variable": {"className": "ModTarget", "variable": "TooMany"}}},
            {"modifier": {"type": "VariableAdd", "variable": {"className": "ModTarget", "variable": "count"}}}]}})");

    // Must exist before the first load, since the messages checked below are logged while the
    // assets load.
    engine::LogCapture log;
    auto good = engine::Assets::Load<Ability>("abilities/good.ability.json");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->id, IntHash(0xA001));
    EXPECT_EQ(good->rarity, AbilityRarity::Rare);
    ASSERT_TRUE(good->modifiers.has_value());
    // The five-number method is dropped at load, with an error naming the asset.
    ASSERT_EQ(good->modifiers->size(), 2u);
    EXPECT_EQ((*good->modifiers)[0].type, AbilityModifierType::VariableMult);
    EXPECT_EQ((*good->modifiers)[0].timing, AbilityModifierApplyTiming::ApplyOnUpdate);
    // Configure was third in the JSON and moves to index 1 once the TooMany entry is gone.
    EXPECT_EQ((*good->modifiers)[1].variable.variable, "Configure");
    EXPECT_TRUE(
        log.Contains("abilities/good.ability.json: method 'ModTarget.TooMany' takes more than four number",
                     engine::LogLevel::Error));

    // A requirement of 0 rejects the whole ability, so the load gives null, whereas a bad method
    // removes only its own modifier.
    EXPECT_EQ(engine::Assets::Load<Ability>("abilities/zero.ability.json"), nullptr);
    EXPECT_TRUE(
        log.Contains("abilities/zero.ability.json: the ability's requirement is 0", engine::LogLevel::Error));

    auto unknown = engine::Assets::Load<Ability>("abilities/unknown.ability.json");
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->modifiers->size(), 2u);  // kept: they fail softly, as the game expects
    EXPECT_TRUE(log.Contains("'NotAClass', which the game does not register", engine::LogLevel::Warning));
    EXPECT_TRUE(
        log.Contains("class 'ModTarget' has no registered field 'nothing'", engine::LogLevel::Warning));

    // The same check runs for a character's modifiers, which sit one level deeper in the JSON:
    // TooMany is dropped and count remains.
    auto character = engine::Assets::Load<Character>("characters/one.character.json");
    ASSERT_NE(character, nullptr);
    ASSERT_EQ(character->modifiers.size(), 1u);
    EXPECT_EQ(character->modifiers[0].modifier.variable.variable, "count");
    // The JSON lists no sprites, yet the list has its full length. GetSprite(0) is null because
    // that slot is empty, and GetSprite(SpriteCount) is null because it is one past the last slot.
    EXPECT_EQ(character->sprites.size(), static_cast<size_t>(Character::SpriteCount));
    EXPECT_EQ(character->GetSprite(0), nullptr);
    EXPECT_EQ(character->GetSprite(Character::SpriteCount), nullptr);
}
