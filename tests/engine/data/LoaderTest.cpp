/*
 * Tests the path from JSON text to live objects: scenes, assets, templates and project settings
 * are written to a temporary assets folder or passed as text, then loaded through the registry's
 * types and fields. Seedling, which has a field of nearly every supported kind, is the main probe,
 * and its hooks write to a shared event list that shows the order of Awake, Start and OnDestroy.
 * Bad input is judged by the messages a LogCapture collects and by what still got built. The
 * fixture points the global asset root at its own folder and puts the old one back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Assets.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::Ref;
using engine::SceneObject;
using testing_support::TestWorld;

namespace loadertest {

std::vector<std::string> events;

// The values have a gap, so a name must map to its registered number and not to its position in
// the list.
enum class Mood { Calm = 0, Angry = 3 };
ENGINE_REGISTER_ENUM(Mood, {{"Calm", 0}, {"Angry", 3}});

struct Spot {
    engine::Vector2 at;
    int weight = 1;
};
// Registered with no base class: a plain value that is read in place as a list element or a field.
ENGINE_REGISTER(Spot, void) {
    type.Field("at", &Spot::at);
    type.Field("weight", &Spot::weight);
}

class Tuning : public engine::Asset {
public:
    float speed = 1.5f;
    std::vector<int> steps;
};
ENGINE_REGISTER(Tuning, engine::Asset) {
    type.Field("speed", &Tuning::speed);
    type.Field("steps", &Tuning::steps);
}

// An asset that names another of its kind.
class Chain : public engine::Asset {
public:
    // Tells the links apart when a test walks the chain.
    int value = 0;
    std::shared_ptr<Chain> next;
};
ENGINE_REGISTER(Chain, engine::Asset) {
    type.Field("value", &Chain::value);
    type.Field("next", &Chain::next);
}

// Covers numbers, text, an enum, a colour, a list of structs, an optional, references to objects
// and components, and a shared asset. The initial values matter: a field left out of the JSON
// keeps them.
class Seedling : public engine::Behaviour {
public:
    float growSpeed = 1.0f;
    int count = 3;
    bool flag = false;
    std::string label = "none";
    Mood mood = Mood::Calm;
    engine::Color tint = engine::Color::white();
    std::vector<Spot> spots;
    std::optional<int> maybe;
    Ref<SceneObject> burst;
    Ref<Seedling> partner;
    std::shared_ptr<Tuning> tuning;
    // Filled in by Awake and left unregistered, so scene data cannot set it; -1 means there was no
    // partner.
    int awakeCount = -1;
    float speedAtAwake = 0;

    void Awake() override {
        // Every object of the file exists with its fields set before the first Awake.
        awakeCount = partner ? partner->count : -1;
        speedAtAwake = growSpeed;
        events.push_back("Awake " + gameObject().name());
    }
    // Includes count, which shows whether a value assigned after Awake arrived before Start.
    void Start() override { events.push_back("Start " + gameObject().name() + " " + std::to_string(count)); }
    void OnDestroy() override { events.push_back("OnDestroy " + gameObject().name()); }
    // The cast cuts off the fraction: from count 3, Grow(2, 1.5) makes count 5 and returns 7, not
    // 7.5.
    int Grow(int by, float scale) {
        count += by;
        return static_cast<int>(count * scale);
    }
    void Rename(const std::string& s) { label = s; }
};
ENGINE_REGISTER(Seedling, engine::Behaviour) {
    type.Field("growSpeed", &Seedling::growSpeed);
    type.Field("count", &Seedling::count);
    type.Field("flag", &Seedling::flag);
    type.Field("label", &Seedling::label);
    type.Field("mood", &Seedling::mood);
    type.Field("tint", &Seedling::tint);
    type.Field("spots", &Seedling::spots);
    type.Field("maybe", &Seedling::maybe);
    type.Field("burst", &Seedling::burst);
    type.Field("partner", &Seedling::partner);
    type.Field("tuning", &Seedling::tuning);
    type.Method("Grow", &Seedling::Grow);
    type.Method("Rename", &Seedling::Rename);
}

}  // namespace loadertest

using namespace loadertest;

class Loader : public ::testing::Test {
protected:
    void SetUp() override {
        events.clear();
        // The folder lies under the world's own data directory, so the world has to be constructed
        // first; as a member it is, before SetUp runs.
        dir = std::filesystem::path(world.dataDir()) / "assets";
        std::filesystem::create_directories(dir / "scenes");
        // The root is global to the process; without restoring it, later tests would look for
        // assets in this test's folder.
        oldRoot = engine::Assets::root();
        engine::Assets::SetRoot(dir.string());
    }
    void TearDown() override { engine::Assets::SetRoot(oldRoot); }
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((dir / path).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test loads it.
        std::ofstream(dir / path) << text;
    }
    TestWorld world;
    std::filesystem::path dir;
    std::string oldRoot;
};

TEST_F(Loader, SceneObjectsFieldsAndReferences) {
    Write("data/tuning.json", R"({"type": "Tuning", "fields": {"speed": 4.5, "steps": [1, 2, 3]}})");
    // References come in three forms: an object by id, a component by id and type name, and an
    // asset by path. Object 1 names object 3 before the text has reached it, so references can be
    // resolved only once the objects exist.
    auto roots = world.BuildFromText(R"({"objects": [
      {"id": 1, "name": "A", "layer": 12, "position": [4, 2], "rotation": 90, "scale": 2,
       "components": [{"type": "Seedling", "fields": {
          "growSpeed": 2, "count": 5, "flag": true, "label": "hi", "mood": "Angry", "tint": "#FF000080",
          "spots": [{"at": [1, 2], "weight": 3}, {"at": {"x": 5}}], "maybe": 9,
          "burst": {"object": 2}, "partner": {"component": [3, "Seedling"]}, "tuning": {"asset": "data/tuning.json"}}}],
       "children": [{"id": 2, "name": "Burst", "active": false}]},
      {"id": 3, "name": "B", "components": [{"type": "Seedling", "enabled": false, "fields": {"count": 8}}]}
    ]})");
    ASSERT_EQ(roots.size(), 2u);
    auto* a = roots[0]->GetComponent<Seedling>();
    auto* b = roots[1]->GetComponent<Seedling>();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(roots[0]->layer(), 12);
    // Two numbers give x and y, and z becomes 0.
    EXPECT_EQ(roots[0]->transform().position(), engine::Vector3(4, 2, 0));
    EXPECT_NEAR(roots[0]->transform().localEulerAngles().z, 90.0f, 1e-3);
    // A single number scales all three axes.
    EXPECT_EQ(roots[0]->transform().localScale(), engine::Vector3(2, 2, 2));
    EXPECT_FLOAT_EQ(a->growSpeed, 2.0f);
    EXPECT_EQ(a->count, 5);
    EXPECT_TRUE(a->flag);
    EXPECT_EQ(a->label, "hi");
    EXPECT_EQ(a->mood, Mood::Angry);
    // The last two hex digits are alpha: 80 is 128 of 255.
    EXPECT_NEAR(a->tint.a, 128 / 255.0f, 1e-4);
    ASSERT_EQ(a->spots.size(), 2u);
    EXPECT_EQ(a->spots[0].weight, 3);
    // The object form may leave out a coordinate; the missing y stays 0.
    EXPECT_EQ(a->spots[1].at, engine::Vector2(5, 0));
    EXPECT_EQ(a->spots[1].weight, 1);  // missing: constructor value
    EXPECT_EQ(a->maybe, 9);
    ASSERT_TRUE(a->burst);
    EXPECT_EQ(a->burst->name(), "Burst");
    // An inactive object can still be the target of a reference.
    EXPECT_FALSE(a->burst->activeSelf());
    EXPECT_EQ(a->partner.get(), b);
    // 8 is the count of B, a later object in the file, read during the Awake of A.
    EXPECT_EQ(a->awakeCount, 8);
    EXPECT_FLOAT_EQ(a->speedAtAwake, 2.0f);
    ASSERT_TRUE(a->tuning);
    EXPECT_FLOAT_EQ(a->tuning->speed, 4.5f);
    EXPECT_EQ(a->tuning->steps, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(b->enabled());
    // Compares pointers: a second load returns the same instance, so a change to it would be seen
    // by both holders.
    EXPECT_EQ(engine::Assets::Load<Tuning>("data/tuning.json"), a->tuning);  // cached
}

TEST_F(Loader, RegisteredMethodsAreCalledByName) {
    auto* s = SceneObject::Create("s")->AddComponent<Seedling>();
    const engine::TypeInfo* t = engine::Registry::TypeOf(*s);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name, "Seedling");
    // Arguments travel as int64_t and double and are converted to the method's int and float; the
    // int result comes back as int64_t.
    engine::Variant r = t->Invoke(s, "Grow", {int64_t(2), 1.5});
    EXPECT_EQ(std::get<int64_t>(r), 7);
    t->Invoke(s, "Rename", {std::string("x")});
    EXPECT_EQ(s->label, "x");
    EXPECT_THROW(t->Invoke(s, "Missing", {}), engine::ArgumentException);
    // Grow takes two arguments, and a call with one is refused, not filled up with a default.
    EXPECT_THROW(t->Invoke(s, "Grow", {int64_t(1)}), engine::ArgumentException);
    // Base-class members are found through the subclass.
    EXPECT_NE(t->FindField("growSpeed"), nullptr);
    EXPECT_EQ(t->FindField("awakeCount"), nullptr);  // not registered: unreachable
}

// One malformed text and a part of the message it must cause; the match is a substring, so the
// wording around it may change.
struct BadCase {
    const char* name;
    const char* json;
    const char* message;
};

TEST_F(Loader, MalformedInputGivesAClearMessageAndNoCrash) {
    const BadCase cases[] = {
        {"not json", R"({"objects": [ {"name": )", "not valid JSON"},
        {"number beyond a double", R"({"objects": [{"name": "N", "position": [1e400, 0, 0]}]})",
         "number overflow"},
        {"top is a list", R"([1, 2])", "expected an object or {\"objects\""},
        {"objects not a list", R"({"objects": 5})", "'objects' must be a list"},
        {"object not an object", R"({"objects": [7]})", "an object must be a JSON object"},
        {"bad layer", R"({"objects": [{"name": "L", "layer": 40}]})",
         "object 'L', field 'layer': expected a layer number"},
        {"bad position", R"({"objects": [{"name": "P", "position": "here"}]})",
         "object 'P', field 'position'"},
        {"duplicate id", R"({"objects": [{"id": 1, "name": "X"}, {"id": 1, "name": "Y"}]})",
         "id 1 is used twice"},
        {"unknown component", R"({"objects": [{"name": "U", "components": [{"type": "Nope"}]}]})",
         "object 'U', field 'components[0]': unknown component type 'Nope'"},
        {"component without type", R"({"objects": [{"name": "T", "components": [{}]}]})", "needs a \"type\""},
        {"wrong field kind",
         R"({"objects": [{"name": "W", "components": [{"type": "Seedling", "fields": {"count": "many"}}]}]})",
         "object 'W', field 'count': expected an integer, found a string"},
        {"float for int",
         R"({"objects": [{"name": "F", "components": [{"type": "Seedling", "fields": {"count": 2.5}}]}]})",
         "expected an integer"},
        // Whole numbers written as floats beyond the integer's range must not reach the cast.
        {"huge float for int",
         R"({"objects": [{"name": "F", "components": [{"type": "Seedling", "fields": {"count": 1.11111e111}}]}]})",
         "expected an integer"},
        {"whole float just past int",
         R"({"objects": [{"name": "F", "components": [{"type": "Seedling", "fields": {"count": 2147483648.0}}]}]})",
         "expected an integer"},
        {"bad enum name",
         R"({"objects": [{"name": "E", "components": [{"type": "Seedling", "fields": {"mood": "Sleepy"}}]}]})",
         "'Sleepy' is not a value of Mood"},
        {"missing object ref",
         R"({"objects": [{"name": "R", "components": [{"type": "Seedling", "fields": {"burst": {"object": 99}}}]}]})",
         "no object with id 99"},
        {"bad component ref",
         R"({"objects": [{"id": 1, "name": "C", "components": [{"type": "Seedling", "fields": {"partner": {"component": [1, "Quiet2"]}}}]}]})",
         "no component Quiet2 on object 1"},
        {"missing asset",
         R"({"objects": [{"name": "M", "components": [{"type": "Seedling", "fields": {"tuning": {"asset": "no/such.json"}}}]}]})",
         "no/such.json: asset not found"},
        {"asset path escapes",
         R"({"objects": [{"name": "M", "components": [{"type": "Seedling", "fields": {"tuning": {"asset": "../../etc/passwd"}}}]}]})",
         "not a path under the assets folder"},
        {"list expected",
         R"({"objects": [{"name": "S", "components": [{"type": "Seedling", "fields": {"spots": 3}}]}]})",
         "field 'spots': expected a list"},
        {"colour text",
         R"({"objects": [{"name": "K", "components": [{"type": "Seedling", "fields": {"tint": "red"}}]}]})",
         "expected a colour"},
        {"children not a list", R"({"objects": [{"name": "H", "children": {}}]})",
         "expected a list of child objects"},
    };
    // The cases share one world, so whatever an earlier case managed to build is still there for
    // the later ones.
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so that an earlier case's message cannot satisfy this
        // check.
        LogCapture captured;
        world.BuildFromText(c.json, "bad.scene.json");
        EXPECT_TRUE(captured.Contains(c.message))
            << "events was: " << (captured.lines().empty() ? "" : captured.lines()[0].text);
        // The message must also name its source: the scene, or the asset path when the fault lies
        // in the asset.
        EXPECT_TRUE(captured.Contains("bad.scene.json") || captured.Contains("no/such.json") ||
                    captured.Contains("passwd"));
    }
    world.Step(2);  // what was built still runs
}

TEST_F(Loader, DeeplyNestedObjectsAreRefusedBeforeBuilding) {
    // Opens `depth` objects, each inside the children list of the one before, then closes them.
    // Each adds two JSON levels, the object and its list, so a depth of 50000 nests 100000 levels
    // and more.
    auto nested = [](int depth) {
        std::string text = R"({"objects": [)";
        for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
        for (int i = 0; i < depth; ++i) text += "]}";
        return text + "]}";
    };
    LogCapture captured;
    // The refusal comes while the text is parsed, so not even the outermost object is created.
    EXPECT_TRUE(world.BuildFromText(nested(50000), "deep.scene.json").empty());
    EXPECT_TRUE(captured.Contains("deep.scene.json: not valid JSON: nested deeper than", LogLevel::Error));
    // A hierarchy well inside the limit builds whole.
    auto roots = world.BuildFromText(nested(100), "fine.scene.json");
    ASSERT_EQ(roots.size(), 1u);
    int depth = 1;
    // Counting starts at 1 for the root and adds one per link down to the object without children,
    // so a whole build gives exactly 100.
    for (SceneObject* o = roots[0]; !o->children().empty(); o = o->children()[0].get()) ++depth;
    EXPECT_EQ(depth, 100);
}

TEST_F(Loader, ProjectSettingsOutOfRangeAreReportedAndDefaultsKept) {
    const engine::ProjectSettings defaults;
    struct Case {
        const char* text;
        const char* message;
    };
    // These fail at different stages. 1e400 is beyond a double, so the text itself is rejected;
    // 1e300 is a valid double and 99999999999 a valid JSON number, and those are turned down by
    // the checks on their fields.
    const Case cases[] = {
        {R"({"fixedDeltaTime": 1e400})", "project.json: not valid JSON"},
        {R"({"fixedDeltaTime": 1e300})", "'fixedDeltaTime' must be a positive number"},
        {R"({"maximumPhysicsStepsPerFrame": 99999999999})",
         "'maximumPhysicsStepsPerFrame' must be a positive integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Write("project.json", c.text);
        LogCapture captured;
        const engine::ProjectSettings s = engine::ProjectSettings::Load("project.json");
        EXPECT_TRUE(captured.Contains(c.message, LogLevel::Error));
        // A rejected value leaves the default in place, and the caller still gets usable settings.
        EXPECT_EQ(s.fixedDeltaTime, defaults.fixedDeltaTime);
        EXPECT_EQ(s.maximumPhysicsStepsPerFrame, defaults.maximumPhysicsStepsPerFrame);
    }
}

TEST_F(Loader, ARefusedPathIsOneLine) {
    LogCapture captured;
    EXPECT_EQ(engine::SceneLoader::ReadFile("../outside.scene.json"), nullptr);
    // Exactly one line: the refusal must not be followed by a second message that the file was not
    // found.
    ASSERT_EQ(captured.lines().size(), 1u);
    EXPECT_TRUE(captured.Contains("not a path under the assets folder", LogLevel::Error));
    // Without this the capture would still hold the first refusal when the second path is tried.
    captured.Clear();
    EXPECT_EQ(engine::SceneLoader::ReadFile("scenes/none.scene.json"), nullptr);
    EXPECT_TRUE(captured.Contains("scenes/none.scene.json: file not found", LogLevel::Error));
}

TEST_F(Loader, AnAssetThatRefersToItselfIsReportedWithItsChain) {
    // Builds an asset whose `next` names another by path, so the files can form a loop before any
    // of them is loaded.
    auto chain = [](int value, const char* next) {
        return std::string(R"({"type": "Chain", "fields": {"value": )") + std::to_string(value) +
               R"(, "next": {"asset": ")" + next + R"("}}})";
    };
    Write("loop/self.json", chain(1, "loop/self.json"));
    Write("loop/b.json", chain(2, "loop/c.json"));
    Write("loop/c.json", chain(3, "loop/d.json"));
    Write("loop/d.json", chain(4, "loop/b.json"));
    {
        LogCapture captured;
        auto self = engine::Assets::Load<Chain>("loop/self.json");
        // The asset still loads with its other fields; just the link back to itself stays null.
        // Filling it would make a shared_ptr cycle, which keeps itself alive.
        ASSERT_TRUE(self);
        EXPECT_EQ(self->value, 1);
        EXPECT_EQ(self->next, nullptr);
        EXPECT_TRUE(captured.Contains("refers to itself: loop/self.json -> loop/self.json", LogLevel::Error));
    }
    LogCapture captured;
    auto b = engine::Assets::Load<Chain>("loop/b.json");
    // Loading b pulls in c and d, with values 3 and 4. The link from d back to b meets an asset
    // still being loaded, and that is where the chain is cut.
    ASSERT_TRUE(b && b->next && b->next->next);
    EXPECT_EQ(b->next->next->value, 4);
    EXPECT_EQ(b->next->next->next, nullptr) << "the link that closes the loop is left empty";
    EXPECT_TRUE(
        captured.Contains("loop/b.json -> loop/c.json -> loop/d.json -> loop/b.json", LogLevel::Error));
    // Once loaded, the chain's members come from the cache.
    EXPECT_EQ(engine::Assets::Load<Chain>("loop/c.json"), b->next);
}

TEST_F(Loader, UnknownFieldIsReportedOnceAndOtherFieldsStillApply) {
    LogCapture captured;
    auto roots = world.BuildFromText(R"({"objects": [
      {"name": "A", "components": [{"type": "Seedling", "fields": {"bogus": 1, "count": 4}}]},
      {"name": "B", "components": [{"type": "Seedling", "fields": {"bogus": 2}}]}]})");
    EXPECT_EQ(roots[0]->GetComponent<Seedling>()->count, 4);
    // Both objects carry the unknown field, yet there is one warning: the report is made per type
    // and field, not per object.
    EXPECT_EQ(captured.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(captured.Contains("Seedling has no field 'bogus'"));
}

TEST_F(Loader, TemplateInstancesGetFieldsBetweenAwakeAndStartAndOwnReferences) {
    Write("templates/seed.template.json", R"({"objects": [{"id": 1, "name": "Seed",
        "components": [{"type": "Seedling", "fields": {"count": 2, "burst": {"object": 2}}}],
        "children": [{"id": 2, "name": "Petal"}]}]})");
    auto t = engine::Assets::Load<engine::Template>("templates/seed.template.json");
    ASSERT_TRUE(t);
    // The position passed in goes to the root of the copy.
    auto* first = engine::Instantiate<Seedling>(t, engine::Vector3(3, 1, 0), engine::Quaternion::identity());
    auto* second = engine::Instantiate<Seedling>(t);
    ASSERT_TRUE(first && second);
    // Awake has run for both copies by the time Instantiate returns, and Start for neither.
    EXPECT_EQ(events, (std::vector<std::string>{"Awake Seed", "Awake Seed"}));
    // This is the window in which a caller can set up a new copy: Start sees 10 and not the
    // template's 2.
    first->count = 10;
    world.Step();
    EXPECT_EQ(events[2], "Start Seed 10");
    EXPECT_EQ(first->transform().position(), engine::Vector3(3, 1, 0));
    // Each copy's reference points into its own hierarchy.
    EXPECT_NE(first->burst.get(), second->burst.get());
    // The id in the template resolves afresh for each copy, to the Petal created along with it.
    EXPECT_EQ(first->burst->parent(), &first->gameObject());
}

TEST_F(Loader, CopyOfALiveObjectKeepsValuesAndOutsideReferences) {
    SceneObject* outside = SceneObject::Create("Outside");
    SceneObject* o = SceneObject::Create("Orig");
    SceneObject* child = SceneObject::Create("Child", o);
    auto* s = o->AddComponent<Seedling>();
    s->count = 12;
    s->spots = {{{1, 1}, 4}};
    // This reference stays inside the copied hierarchy and must be redirected to the new child;
    // the one from the child to Outside leaves it and must be kept.
    s->burst = child;
    auto* s2 = child->AddComponent<Seedling>();
    s2->burst = outside;
    SceneObject* copy = engine::Instantiate(o);
    ASSERT_NE(copy, nullptr);
    auto* c = copy->GetComponent<Seedling>();
    EXPECT_EQ(c->count, 12);
    EXPECT_EQ(c->spots[0].weight, 4);
    EXPECT_EQ(c->burst->parent(), copy);
    EXPECT_EQ(c->burst->GetComponent<Seedling>()->burst.get(), outside);
    // The suffix tells the copy from its source, which keeps its name.
    EXPECT_EQ(copy->name(), "Orig(Clone)");
}

TEST_F(Loader, SceneActivationOrderAndHeldActivation) {
    Write("scenes/One.scene.json", R"({"objects": [
        {"name": "Keep", "components": [{"type": "Seedling"}]},
        {"name": "Old", "components": [{"type": "Seedling"}]}]})");
    Write("scenes/Two.scene.json", R"({"objects": [{"name": "New", "components": [{"type": "Seedling"}]}]})");
    // The position in this list is the build index, so Two gets 1.
    engine::SceneManager::SetBuildList({"scenes/One.scene.json", "scenes/Two.scene.json"});
    ASSERT_TRUE(world.LoadScene("scenes/One.scene.json"));
    SceneObject* keep = engine::SceneManager::GetActiveScene().GetRootGameObjects()[0];
    // Takes Keep out of the scene's fate: the change of scene below destroys Old and leaves Keep
    // alive.
    engine::DontDestroyOnLoad(keep);
    world.Step();
    // Drops the Awake and Start entries of the first scene, so the list below holds just what the
    // change of scene causes.
    events.clear();

    // The short name is enough; it is matched to the path in the build list.
    auto op = engine::SceneManager::LoadSceneAsync("Two");
    op->allowSceneActivation = false;
    world.Step(3);
    // While activation is held, progress stops at 0.9 and the operation is not done. The old scene
    // goes on running and no object of the new one has woken.
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(events.empty());
    op->allowSceneActivation = true;
    world.Step();
    EXPECT_TRUE(op->isDone());
    // Once released, a single step does the change: the old scene's objects are destroyed before
    // the new ones wake.
    EXPECT_EQ(events, (std::vector<std::string>{"OnDestroy Old", "Awake New"}));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Two");
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), 1);
    EXPECT_TRUE(keep->alive());
    world.Step();
    // Start comes one step after Awake; 3 is the constructor's count, as the scene gives no
    // fields.
    EXPECT_EQ(events.back(), "Start New 3");
}

TEST_F(Loader, MissingSceneFailsCleanly) {
    LogCapture captured;
    auto op = engine::SceneManager::LoadScene("scenes/Nowhere.scene.json");
    world.Step();
    // A failed load also counts as done, so code waiting on isDone does not hang and has to ask
    // failed() to tell the two apart.
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_TRUE(captured.Contains("Nowhere.scene.json"));
}
