/*
 * Checks a watcher that calls OnDeactivate on registered objects once they have gone from active
 * to inactive. The watcher works by polling, so a change shows up at the next Update, which the
 * tests call by hand. Probe components append their object's name to one shared list, and the
 * assertions compare that list for both the number and the order of calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/SceneObject.h"
#include "game/ObjectDeactivateWatcher.h"

using engine::SceneObject;
using Tamsel::ObjectDeactivateWatcher;

namespace {

// A function-local static gives the probes a list they can reach without being handed one. It
// lives for the whole run, so SetUp has to empty it before each test.
std::vector<std::string>& Fired() {
    static std::vector<std::string> fired;
    return fired;
}

class DeactivateProbe : public engine::Behaviour, public Tamsel::IDeactivateEvent {
public:
    std::function<void()> onDeactivate;
    // The name is recorded before the hook runs, so whatever the hook changes comes after this
    // entry. An empty hook is skipped.
    void OnDeactivate() override {
        Fired().push_back(gameObject().name());
        if (onDeactivate) onDeactivate();
    }
};

class DeactivateWatcherTest : public ::testing::Test {
protected:
    void SetUp() override { Fired().clear(); }
    SceneObject* Watched(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->AddComponent<DeactivateProbe>();
        return o;
    }
    testing_support::TestWorld world;
    ObjectDeactivateWatcher watcher;
};

TEST_F(DeactivateWatcherTest, FiresOnceWhenAWatchedObjectGoesInactive) {
    SceneObject* a = Watched("a");
    watcher.RegisterObject(a);
    watcher.Update();
    EXPECT_TRUE(Fired().empty());
    a->SetActive(false);
    watcher.Update();
    // The object is still inactive here. The call belongs to the change, not to the state, so
    // polling again adds nothing.
    watcher.Update();
    EXPECT_EQ(Fired(), std::vector<std::string>{"a"});
    // Active again, then inactive again: a second call.
    a->SetActive(true);
    // This poll sees the active phase, which makes the next inactive one count as a new change.
    watcher.Update();
    a->SetActive(false);
    watcher.Update();
    EXPECT_EQ(Fired(), (std::vector<std::string>{"a", "a"}));
}

TEST_F(DeactivateWatcherTest, ParentDeactivationCountsAsInactive) {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = Watched("child", parent);
    watcher.RegisterObject(child);
    // The child's own active flag is untouched. The watcher goes by whether the object is active
    // within its hierarchy.
    parent->SetActive(false);
    watcher.Update();
    EXPECT_EQ(Fired(), std::vector<std::string>{"child"});
}

TEST_F(DeactivateWatcherTest, RegistrationRules) {
    SceneObject* twice = Watched("twice");
    watcher.RegisterObject(twice);
    // Registering twice keeps one entry, so the count stays at 1 and the later deactivation gives
    // one call, not two.
    watcher.RegisterObject(twice);
    EXPECT_EQ(watcher.count(), 1u);

    SceneObject* plain = SceneObject::Create("plain");
    // An object with no component that takes the event is not accepted, so it never occupies an
    // entry.
    watcher.RegisterObject(plain);
    EXPECT_FALSE(watcher.IsRegistered(plain));

    watcher.RegisterObject(nullptr);
    EXPECT_EQ(watcher.count(), 1u);

    twice->SetActive(false);
    watcher.Update();
    EXPECT_EQ(Fired(), std::vector<std::string>{"twice"});
}

TEST_F(DeactivateWatcherTest, AlreadyInactiveObjectWaitsForAnActivePhase) {
    SceneObject* a = Watched("a");
    a->SetActive(false);
    // The object is inactive from the start, and registration alone must not be taken for a
    // deactivation.
    watcher.RegisterObject(a);
    watcher.Update();
    EXPECT_TRUE(Fired().empty());
    a->SetActive(true);
    // From this poll on the object has been seen active, so its next deactivation fires.
    watcher.Update();
    EXPECT_TRUE(Fired().empty());
    a->SetActive(false);
    watcher.Update();
    EXPECT_EQ(Fired(), std::vector<std::string>{"a"});
}

TEST_F(DeactivateWatcherTest, UnregisteredAndDestroyedObjectsAreDropped) {
    SceneObject* a = Watched("a");
    SceneObject* b = Watched("b");
    SceneObject* c = Watched("c");
    watcher.RegisterObject(a);
    watcher.RegisterObject(b);
    watcher.RegisterObject(c);
    watcher.UnregisterObject(a);
    engine::Object::Destroy(b);
    world.Step();  // the destruction happens at the end of the frame
    watcher.Update();
    // Of three entries, one was unregistered and one destroyed, which leaves c. The count is read
    // after Update, when the destroyed object has been dropped.
    EXPECT_EQ(watcher.count(), 1u);
    EXPECT_TRUE(watcher.IsRegistered(c));
    a->SetActive(false);
    c->SetActive(false);
    watcher.Update();
    EXPECT_EQ(Fired(), std::vector<std::string>{"c"});
}

TEST_F(DeactivateWatcherTest, ChangesMadeByHandlersTakeEffectNextStep) {
    SceneObject* first = Watched("first");
    SceneObject* second = Watched("second");
    SceneObject* late = Watched("late");
    watcher.RegisterObject(first);
    watcher.RegisterObject(second);
    // The first handler unregisters the second and registers a new object while the walk runs.
    first->GetComponent<DeactivateProbe>()->onDeactivate = [&] {
        watcher.UnregisterObject(second);
        watcher.RegisterObject(late);
    };
    // Both are inactive before the poll, so the second's call is already due when the first's
    // handler unregisters it.
    first->SetActive(false);
    second->SetActive(false);
    watcher.Update();
    // The walk used the snapshot: the second still fired this time.
    EXPECT_EQ(Fired(), (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(watcher.IsRegistered(second));
    EXPECT_TRUE(watcher.IsRegistered(late));
    // Registered during the previous poll while active, it fires from this one on. The second is
    // inactive too but no longer registered, so its name does not appear again.
    late->SetActive(false);
    watcher.Update();
    EXPECT_EQ(Fired(), (std::vector<std::string>{"first", "second", "late"}));
}

}  // namespace
