#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "debug/DebugClientExecute.h"
#include "debug/DebugSettings.h"
#include "debug/Script.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"

namespace {

// A small inspected class: a base field that the member set leaves out, an array, two
// vectors for the filter, a private field, a static and a method.
class ProbeBase : public engine::Behaviour {
public:
    int inherited = 7;
};

class ScriptProbe : public ProbeBase {
public:
    std::vector<int> numbers{1, 2, 3};
    std::vector<int> none;
    engine::Vector2 position{1, 2};
    engine::Vector2 scale{3, 4};
    float hidden = 0.5f;
    static inline int counter = 4;
    static inline engine::Ref<ScriptProbe> main;

    int Add(int a, int b) { return a + b; }
    static std::string Echo(std::string s) { return s + "!"; }
};

}  // namespace

ENGINE_REGISTER(ProbeBase, engine::Behaviour) {
    type.Field("inherited", &ProbeBase::inherited);
}

ENGINE_REGISTER(ScriptProbe, ProbeBase) {
    type.Field("numbers", &ScriptProbe::numbers);
    type.Field("none", &ScriptProbe::none);
    type.Field("position", &ScriptProbe::position);
    type.Field("scale", &ScriptProbe::scale);
    type.Field("hidden", &ScriptProbe::hidden).Private();
    type.StaticField("counter", &ScriptProbe::counter);
    type.StaticField("main", &ScriptProbe::main);
    type.Method("Add", &ScriptProbe::Add);
    type.StaticMethod("Echo", &ScriptProbe::Echo);
}

namespace {

using Tamsel::Script;

class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneObject* o = engine::SceneObject::Create("Probe");
        probe = o->AddComponent<ScriptProbe>();
        ScriptProbe::main = probe;
        ScriptProbe::counter = 4;
        target = {engine::Registry::Of<ScriptProbe>(), probe};
    }
    void TearDown() override { ScriptProbe::main = nullptr; }

    testing_support::TestWorld world;
    ScriptProbe* probe = nullptr;
    Script::Target target;
};

TEST_F(ScriptTest, StringifyShowsArraysInBracesAndFiltersByName) {
    const std::string all = Script::Stringify(target);
    EXPECT_EQ(all.substr(0, all.find('\n')), "(anonymous namespace)::ScriptProbe");
    EXPECT_NE(all.find("public Array numbers = { 1, 2, 3 }\n"), std::string::npos) << all;
    EXPECT_NE(all.find("none = { }\n"), std::string::npos) << all;
    EXPECT_NE(all.find("public static int counter = 4\n"), std::string::npos) << all;
    EXPECT_NE(all.find("main = ScriptProbe on 'Probe'\n"), std::string::npos) << all;
    EXPECT_EQ(all.find("hidden"), std::string::npos) << "private without being asked";
    EXPECT_EQ(all.find("inherited"), std::string::npos) << "a base class's field";

    const std::string pos = Script::Stringify(target, "POS");
    EXPECT_NE(pos.find("position = "), std::string::npos) << pos;
    EXPECT_EQ(pos.find("scale"), std::string::npos) << pos;
    EXPECT_NE(Script::Stringify(target, {}, true).find("private float hidden = 0.5"), std::string::npos);
}

TEST_F(ScriptTest, GetSetAndInvokeOnObjectsAndClasses) {
    EXPECT_EQ(Script::Get(target, "scale"), "[3,4]");
    EXPECT_EQ(Script::Get(target, "hidden"), "0.5");
    probe->hidden = 0.1f;
    EXPECT_EQ(Script::Get(target, "hidden"), "0.1");
    Script::Set(target, "scale", "[5, 6]");
    EXPECT_EQ(probe->scale, engine::Vector2(5, 6));
    const Script::Target statics{target.type, nullptr};
    Script::Set(statics, "counter", "9");
    EXPECT_EQ(ScriptProbe::counter, 9);
    EXPECT_EQ(Script::Invoke(target, "Add", {"2", "3"}), "5");
    EXPECT_EQ(Script::Invoke(statics, "Echo", {"hi"}), "hi!");

    struct Failure {
        std::string what;
        std::string message;
    };
    auto message = [](auto call) {
        try {
            call();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    const Failure failures[] = {
        {message([&] { Script::Get(target, "missing"); }), "Object has no field 'missing'"},
        {message([&] { Script::Set(target, "missing", "1"); }), "Object has no field 'missing'"},
        {message([&] { Script::Get(target, "inherited"); }), "Object has no field 'inherited'"},
        {message([&] { Script::Get(statics, "scale"); }), "Object has no field 'scale'"},
        {message([&] { Script::Invoke(target, "Missing", {}); }), "Object has no method 'Missing'"},
        {message([&] {
             Script::Invoke(statics, "Add", {"1", "2"});
         }),
         "Object has no method 'Add'"},
        {message([&] { Script::Set(target, "scale", "[5,"); }), "Not a JSON value: [5,"},
    };
    for (const Failure& f : failures) EXPECT_EQ(f.what, f.message);
    EXPECT_EQ(probe->scale, engine::Vector2(5, 6)) << "a failed write changed the field";
}

TEST_F(ScriptTest, ListingsOfAClassAreItsStaticsSortedByName) {
    const engine::TypeInfo& type = *target.type;
    EXPECT_EQ(Script::ListVariables(type), "public static counter\npublic static main\n");
    EXPECT_EQ(Script::ListVariables(type, "COUNT"), "public static counter\n");
    EXPECT_EQ(Script::ListFunctions(type), "public static string Echo(string arg0)\n");
    EXPECT_EQ(Script::ListFunctions(type, "nothing"), "");
}

TEST_F(ScriptTest, TheEvaluatorResolvesTargetsAndAnswersCommands) {
    Tamsel::DebugClientExecute host;
    EXPECT_EQ(host.Execute("get ScriptProbe.main numbers"), "{ 1, 2, 3 }");
    EXPECT_EQ(host.Execute("get /Probe:ScriptProbe scale"), "[3,4]");
    EXPECT_EQ(host.Execute("set ScriptProbe counter 12"), "12");
    EXPECT_EQ(host.Execute("call ScriptProbe.main Add 40 2"), "42");
    EXPECT_EQ(host.Execute("call ScriptProbe Echo x"), "x!");
    EXPECT_NE(host.Execute("str ScriptProbe.main POS").find("position"), std::string::npos);
    EXPECT_NE(host.Execute("dump ScriptProbe.main").find("private float hidden"), std::string::npos);
    EXPECT_NE(host.Execute("help ScriptProbe").find("Echo(string arg0)"), std::string::npos);
    EXPECT_EQ(host.Execute("   "), "");

    const char* refused[] = {"get NoSuchClass x", "get /Nowhere:ScriptProbe scale", "get ScriptProbe.main",
                             "frobnicate", "get DebugSettings.main localAddress"};
    for (const char* command : refused) EXPECT_THROW(host.Execute(command), std::runtime_error) << command;
}

TEST_F(ScriptTest, TheFlagsAreReachableAsStatics) {
    Tamsel::DebugClientExecute host;
    EXPECT_EQ(host.Execute("set DebugSettings timeLimitEnabled false"), "false");
    EXPECT_FALSE(Tamsel::DebugSettings::timeLimitEnabled);
    EXPECT_EQ(host.Execute("set DebugSettings timeLimitEnabled true"), "true");
    EXPECT_TRUE(Tamsel::DebugSettings::timeLimitEnabled);
}

}  // namespace
