// Forbidden component pairings: declared on classes, inherited, checked at creation.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Registry.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/DisallowComponentCombinationAttribute.h"
#include "support/TestWorld.h"

using namespace engine;
using Tamsel::DisallowComponentCombinationAttribute;

namespace {

// Each runs the check first in its creation step and records whether it got past it.
class Checked : public Behaviour {
public:
    // Stays false when the check throws, because the exception leaves Awake before the assignment.
    bool created = false;
    void Awake() override {
        DisallowComponentCombinationAttribute::CheckComponentCombinations(this);
        created = true;
    }
};
class PlantLike : public Checked {};  // declares a renderer and a filter, separately
class StoneLike : public Checked {};  // declares a rigid body
class InkLike : public StoneLike {};  // declares a renderer, and inherits the body
class LeafLike : public Checked {};   // runs the check, declares nothing
class LonerLike : public Checked {};  // must be alone of its kind

struct Case {
    const char* name;
    // Adds the component under test and returns it as its base, so one loop can read created and
    // enabled for every kind.
    std::function<Checked*(SceneObject*)> add;
    // Put on the object before the component under test, because the check looks at what is there
    // during that component's creation.
    std::vector<std::function<void(SceneObject*)>> neighbours;
    const char* error;  // nullptr: accepted
};

// The exception thrown in the creation step does not reach the caller of AddComponent. It shows up
// as a logged error and a disabled component, and that is what the cases look for.
TEST(PairingTest, TheCheckDisablesAndNamesBothTypes) {
    auto renderer = [](SceneObject* o) { o->AddComponent<MeshRenderer>(); };
    auto filter = [](SceneObject* o) { o->AddComponent<MeshFilter>(); };
    auto body = [](SceneObject* o) { o->AddComponent<Rigidbody2D>(); };
    auto loner = [](SceneObject* o) { o->AddComponent<LonerLike>(); };
    // Declarations pass down the class chain but not up: InkLike also refuses the rigid body that
    // StoneLike declares, while StoneLike accepts the renderer that InkLike declares.
    const Case cases[] = {
        {"renderer",
         [](SceneObject* o) { return o->AddComponent<PlantLike>(); },
         {renderer},
         "Component PlantLike cannot be paired with component MeshRenderer"},
        {"second declaration",
         [](SceneObject* o) { return o->AddComponent<PlantLike>(); },
         {filter},
         "Component PlantLike cannot be paired with component MeshFilter"},
        {"alone", [](SceneObject* o) { return o->AddComponent<PlantLike>(); }, {body}, nullptr},
        {"inherited",
         [](SceneObject* o) { return o->AddComponent<InkLike>(); },
         {body},
         "Component InkLike cannot be paired with component Rigidbody2D"},
        {"own",
         [](SceneObject* o) { return o->AddComponent<InkLike>(); },
         {renderer},
         "Component InkLike cannot be paired with component MeshRenderer"},
        {"base is not bound by the subclass",
         [](SceneObject* o) { return o->AddComponent<StoneLike>(); },
         {renderer},
         nullptr},
        {"no declaration",
         [](SceneObject* o) { return o->AddComponent<LeafLike>(); },
         {renderer, filter, body},
         nullptr},
        {"itself is skipped", [](SceneObject* o) { return o->AddComponent<LonerLike>(); }, {}, nullptr},
        {"another of its kind",
         [](SceneObject* o) { return o->AddComponent<LonerLike>(); },
         {loner},
         "Component LonerLike cannot be paired with component LonerLike"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so objects from one case cannot affect the next.
        testing_support::TestWorld world;
        SceneObject* o = SceneObject::Create("Host");
        for (const auto& add : c.neighbours) add(o);
        size_t before = o->components().size();
        // Started after the neighbours are added, so the captured lines come from the component
        // under test.
        LogCapture log;
        Checked* checked = c.add(o);
        if (c.error) {
            EXPECT_FALSE(checked->enabled());
            // Shows that the check stopped the creation step part way and did not just log.
            EXPECT_FALSE(checked->created);
            EXPECT_TRUE(log.Contains(c.error, LogLevel::Error))
                << (log.lines().empty() ? "" : log.lines()[0].text);
        } else {
            EXPECT_TRUE(checked->enabled());
            EXPECT_TRUE(checked->created);
            EXPECT_EQ(log.Count(LogLevel::Error), 0);
        }
        // The object and its other components stay.
        EXPECT_TRUE(o->alive());
        // A refused component stays attached, only disabled, so the count rises by one whether or
        // not the pairing is accepted.
        EXPECT_EQ(o->components().size(), before + 1);
    }
}

// Calls the check directly, so the exception arrives here instead of being handled during
// creation.
TEST(PairingTest, TheCheckThrowsTheExactMessage) {
    testing_support::TestWorld world;
    SceneObject* o = SceneObject::Create("Host");
    o->AddComponent<MeshRenderer>();
    // Added while inactive so that its creation step has not run yet.
    o->SetActive(false);
    auto* plant = o->AddComponent<PlantLike>();
    try {
        DisallowComponentCombinationAttribute::CheckComponentCombinations(plant);
        // Reached only if the check returns without throwing.
        FAIL() << "no error";
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Component PlantLike cannot be paired with component MeshRenderer");
    }
    // The creation step has not run, so it is the check itself that disables the component before
    // throwing.
    EXPECT_FALSE(plant->enabled());
    // The lookup works by type alone, without an instance, and gives an empty list for a type that
    // declares nothing.
    EXPECT_EQ(DisallowComponentCombinationAttribute::On(typeid(PlantLike)).size(), 2u);
    EXPECT_TRUE(DisallowComponentCombinationAttribute::On(typeid(LeafLike)).empty());
}

}  // namespace

ENGINE_REGISTER(Checked, Behaviour) {}
// Declarations add up: the second one does not replace the first, and either neighbour is enough
// to refuse the pairing.
ENGINE_REGISTER(PlantLike, Checked) {
    DisallowComponentCombinationAttribute::Declare<PlantLike, MeshRenderer>();
    DisallowComponentCombinationAttribute::Declare<PlantLike, MeshFilter>();
}
ENGINE_REGISTER(StoneLike, Checked) {
    DisallowComponentCombinationAttribute::Declare<StoneLike, Rigidbody2D>();
}
// Names just the renderer. The refusal of a rigid body comes from StoneLike, its base.
ENGINE_REGISTER(InkLike, StoneLike) {
    DisallowComponentCombinationAttribute::Declare<InkLike, MeshRenderer>();
}
ENGINE_REGISTER(LeafLike, Checked) {}
// A type may be declared against itself. The check skips the component that is asking, so a single
// one passes and a second one on the same object is refused.
ENGINE_REGISTER(LonerLike, Checked) {
    DisallowComponentCombinationAttribute::Declare<LonerLike, LonerLike>();
}
