/*
 * Checks how a player's attach and detach climb a chain of nested objects, and how attaches are
 * saved and replayed. AddLevel wires each object so that its events switch a probe's animation and
 * its trigger writes a line to a log, which makes the order of the two readable. Ids collect in
 * the mode's savedPlayerAttachIds, and the replay reads restoredPlayerAttachIds. Each test sets up
 * its objects and events first, then calls Build(), then reports the attach.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "EventProbe.h"
#include "StageTreeFixture.h"
#include "engine/core/Log.h"
#include "engine/data/Template.h"
#include "game/PlayableGameMode.h"
#include "world/ObjectAttachableTrigger.h"
#include "world/ObjectSavePlayerAttach.h"
#include "world/TriggerPlayerAttach.h"
#include "world/WeedBehaviour.h"

using stage_tree_test::StageTreeTest;
using Tamsel::ObjectBehaviour;
using Tamsel::ObjectEvent;
using EventType = Tamsel::ObjectEvent::EventType;

namespace {

// The log member is the tests' own list of trigger lines. The engine's output is captured
// separately with LogCapture.
class AttachTest : public StageTreeTest {
protected:
    AttachTest() {
        // Never activated: the mode's scene start is not part of these tests.
        engine::SceneObject* o = engine::SceneObject::Create("Mode");
        // The object is switched off before the component is added, so the mode gets no chance to
        // wake.
        o->SetActive(false);
        mode = o->AddComponent<Tamsel::PlayableGameMode>();
        Tamsel::PlayableGameMode::main = mode;
    }
    // Drops the global reference before the base class is torn down, so that it does not reach
    // into another test.
    ~AttachTest() override { Tamsel::PlayableGameMode::main.reset(); }

    // A level of the chain: its attach event starts `probe`'s animation, its detach event
    // stops it, and its trigger notes whether its own and the next level's probe already ran.
    struct Level {
        // These pointers do not own anything. The marker is null for a level put together without
        // AddLevel, as in the plant test.
        ObjectBehaviour* object;
        ObjectBehaviour* probe;
        Tamsel::ObjectSavePlayerAttach* marker;
    };
    Level AddLevel(const std::string& name, engine::SceneObject* parent, Tamsel::IntHash id) {
        ObjectBehaviour* o = Make(name, parent);
        ObjectBehaviour* probe = Make(name + " Probe");
        o->onPlayerAttachEvents = {ObjectEvent(probe, EventType::StartAnimation)};
        o->onPlayerDetachEvents = {ObjectEvent(probe, EventType::StopAnimation)};
        auto* trigger = o->gameObject().AddComponent<Tamsel::TriggerPlayerAttach>();
        auto* attached = o->gameObject().AddComponent<stage_tree_test::EventProbe>();
        // Reads the probe when the trigger runs, which turns call order into text: if it already
        // plays, the object's own attach events came first. The name and probe are captured by
        // value because they are locals of AddLevel, which has returned by then.
        attached->onExecute = [this, name, probe] {
            log.push_back("attach " + name +
                          (probe->animation.isPlaying ? " after events" : " before events"));
        };
        auto* detached = o->gameObject().AddComponent<stage_tree_test::EventProbe>();
        // The wording is the other way round here: the detach events stop the probe, so one that
        // still plays means they have not run yet.
        detached->onExecute = [this, name, probe] {
            log.push_back("detach " + name +
                          (probe->animation.isPlaying ? " before events" : " after events"));
        };
        trigger->m_attachedEvents = {attached};
        trigger->m_detachedEvents = {detached};
        auto* marker = o->gameObject().AddComponent<Tamsel::ObjectSavePlayerAttach>();
        marker->id = id;
        return {o, probe, marker};
    }

    Tamsel::PlayableGameMode* mode = nullptr;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(AttachTest, AttachRunsUpTheChainEventsBeforeTriggersAndDetachTheOtherWay) {
    Level root = AddLevel("Root", nullptr, 11);
    Level mid = AddLevel("Mid", &root.object->gameObject(), 22);
    Level leaf = AddLevel("Leaf", &mid.object->gameObject(), 33);
    Build();
    // The test never sets targetObject; the marker has to find the ObjectBehaviour on its own
    // object.
    EXPECT_EQ(mid.marker->targetObject, mid.object);

    leaf.object->OnPlayerAttached(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"attach Leaf after events", "attach Mid after events",
                                             "attach Root after events"}));
    EXPECT_TRUE(root.probe->animation.isPlaying);
    // The ids are kept in the order of the climb, from the attached object up to the root.
    EXPECT_EQ(mode->savedPlayerAttachIds, (std::vector<Tamsel::IntHash>{33, 22, 11}));

    log.clear();
    leaf.object->OnPlayerDetached(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"detach Leaf before events", "detach Mid before events",
                                             "detach Root before events"}));
    EXPECT_FALSE(mid.probe->animation.isPlaying);

    // Detaching removed no ids. This attach climbs from Mid to Root and reports 22 and 11 again,
    // and neither may be added a second time.
    mid.object->OnPlayerAttached(nullptr);  // reported again; kept once
    EXPECT_EQ(mode->savedPlayerAttachIds, (std::vector<Tamsel::IntHash>{33, 22, 11}));
    EXPECT_FALSE(leaf.probe->animation.isPlaying) << "nothing below the attached object fires";

    // With Root's trigger off, just Leaf and Mid write a line, hence 2. The climb itself does not
    // depend on the trigger.
    root.object->gameObject().GetComponent<Tamsel::TriggerPlayerAttach>()->SetEnabled(false);
    log.clear();
    leaf.object->OnPlayerAttached(nullptr);
    EXPECT_EQ(log.size(), 2u) << "a disabled trigger runs nothing";
}

TEST_F(AttachTest, SavedAttachReplaysOnlyTheEventsOfTheMarkedObjects) {
    Level root = AddLevel("Root", nullptr, 11);
    Level mid = AddLevel("Mid", &root.object->gameObject(), 22);
    Level other = AddLevel("Other", nullptr, 33);
    ObjectBehaviour* vine = Make("Vine");
    mid.object->onPlayerAttachEvents.emplace_back(vine, EventType::BeginRecede);
    Build();

    // 22 is the id of Mid's marker. The log writes ids as eight hexadecimal digits, so 22 appears
    // as 00000016 and 99 would appear as 00000063.
    mode->restoredPlayerAttachIds = {22, 99};
    engine::LogCapture lines;
    // The replay stays with Mid's own attach events: it does not climb to Root, run a trigger or
    // save the id again.
    mode->PostInitializeObjects();
    EXPECT_TRUE(lines.Contains("LoadPlayerAttachObject: 00000016"));
    EXPECT_TRUE(lines.Contains("FirePlayerAttachObject: 00000016"));
    EXPECT_FALSE(lines.Contains("00000063")) << "no marker holds 99";
    EXPECT_FALSE(lines.Contains("[TAMSEL]")) << "the engine's own log";
    EXPECT_TRUE(mid.probe->animation.isPlaying);
    EXPECT_FALSE(vine->growEnabled) << "what the attach caused is there again";
    EXPECT_FALSE(vine->overrideParentGrow) << "as an ordinary event";
    EXPECT_FALSE(root.probe->animation.isPlaying) << "no chain";
    EXPECT_FALSE(other.probe->animation.isPlaying);
    EXPECT_TRUE(log.empty()) << "no trigger";
    EXPECT_TRUE(mode->savedPlayerAttachIds.empty()) << "and nothing saved again";
}

TEST_F(AttachTest, FirstAttachSwitchesOffTheTreesAppealParticles) {
    auto sparkle = engine::Template::FromJson(nlohmann::json::parse(R"({"name": "Sparkle"})"));
    ObjectBehaviour* root = Make("Root");
    ObjectBehaviour* child = Make("Child", &root->gameObject());
    for (ObjectBehaviour* o : {root, child}) {
        o->showAppealParticleOnGrowComplete = true;
        o->overrideGimmickParticles = sparkle;
    }
    Build();
    // Build() makes the particles from the template. The assertion ends the test here if there are
    // none, before the pointer is used.
    ASSERT_TRUE(child->appealParticle);
    EXPECT_TRUE(child->appealParticle->activeSelf());
    EXPECT_EQ(child->appealParticle->parent(), &child->gameObject());
    EXPECT_TRUE(root->childrenContainAppealParticles);

    // An attach to the child clears the whole tree: the flag on the root, the root's particles and
    // the child's own.
    child->OnPlayerAttached(nullptr);
    EXPECT_FALSE(root->childrenContainAppealParticles);
    EXPECT_FALSE(root->appealParticle->activeSelf());
    EXPECT_FALSE(child->appealParticle->activeSelf());

    // Growing back sets the root's flag again along with the child's particles, so the two stay in
    // step.
    child->OnObjectFullyGrown();  // regrown: shows again, once
    EXPECT_TRUE(child->appealParticle->activeSelf());
    EXPECT_TRUE(root->childrenContainAppealParticles);
}

TEST_F(AttachTest, PlantSegmentsHandTheAttachToTheirPlant) {
    // A level made by hand, with no trigger and no marker, since just the events matter here.
    Level weed{Make("Weed"), Make("Probe"), nullptr};
    weed.object->onPlayerAttachEvents = {ObjectEvent(weed.probe, EventType::StartAnimation)};
    Tamsel::WeedSegment segment;
    // The segment knows its plant through owner alone, and an attach reported to the segment has
    // to run the plant's events.
    segment.owner = weed.object;
    Build();
    segment.OnPlayerAttached(nullptr);
    EXPECT_TRUE(weed.probe->animation.isPlaying);
    segment.owner.reset();
    segment.OnPlayerDetached(nullptr);  // an orphan segment tells nobody
    EXPECT_TRUE(weed.probe->animation.isPlaying);
}
