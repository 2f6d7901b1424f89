// The camera request menu against a camera that refuses, then comes right, and one already
// granted; the update notice that quits once, in real time.

#include <gtest/gtest.h>

#include <fstream>

#include "ShippedRegistry.h"
#include "TestWorld.h"
#include "VideoFiles.h"
#include "data/AssetList.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/media/CameraDevices.h"
#include "engine/media/CameraPermission.h"
#include "engine/media/MediaWorker.h"
#include "engine/ui/SdfText.h"
#include "presentation/InputStream.h"
#include "ui/CameraRequestMenu.h"
#include "ui/UpdateWarningMenu.h"

namespace {

using Tamsel::CameraRequestMenu;
using Tamsel::InputStream;

// Runs the menus in a stepped world with the shipped registry installed. The registry, request
// state, camera choice, permission and time scale are global, so whatever a test changes there has
// to be put back in TearDown.
class CameraMenus : public ::testing::Test {
protected:
    void SetUp() override {
        previousRegistry = Tamsel::AssetList::main;
        Tamsel::AssetList::main = testing_support::ShippedRegistry();
        InputStream::requestProcess = InputStream::RequestProcess::None;
    }
    void TearDown() override {
        // Drained first, so no late answer from the worker arrives while the state it could touch
        // is being reset.
        engine::MediaWorker::Drain();
        InputStream::main.reset();
        engine::Time::SetTimeScale(1.0f);
        engine::CameraDevices::SetChoice("none");
        engine::CameraPermission::Reset();
        Tamsel::AssetList::main = previousRegistry;
    }

    // A feed that waits for the menu, as the title's does.
    InputStream* Feed() {
        engine::SceneObject* o = engine::SceneObject::Create("Feed");
        // Inactive during setup, so playOnAwake is already false when activation wakes the
        // component.
        o->SetActive(false);
        auto* feed = o->AddComponent<InputStream>();
        feed->playOnAwake = false;
        o->SetActive(true);
        return feed;
    }
    // Builds the menu with a minimal board: a child object carrying the reason text. The parent
    // stays inactive until both fields are set, because the menu gets to work as soon as it is
    // activated, stopping time and hiding the board.
    CameraRequestMenu* Menu() {
        engine::SceneObject* o = engine::SceneObject::Create("Request");
        o->SetActive(false);
        auto* menu = o->AddComponent<CameraRequestMenu>();
        board = engine::SceneObject::Create("Board");
        board->transform().SetParent(&o->transform());
        menu->boardObject = board;
        menu->reasonText = board->AddComponent<engine::SdfText>();
        o->SetActive(true);
        return menu;
    }

    // At 0.02 seconds a frame, one second is 50 frames.
    testing_support::TestWorld world{0.02};
    std::shared_ptr<Tamsel::AssetList> previousRegistry;
    // A Ref turns false once its object is destroyed, so a test can still ask about the board
    // after the menu is gone.
    engine::Ref<engine::SceneObject> board;
};

TEST_F(CameraMenus, ARefusedCameraShowsTheBoardAndTheGrantClosesTheMenuWithinAFifthOfASecond) {
    const std::string file = world.dataDir() + "/camera.y4m";
    // The file exists but holds no video, so opening it as a camera fails and the request is
    // refused.
    std::ofstream(file) << "busy";
    engine::CameraDevices::SetChoice(file);
    InputStream* feed = Feed();
    engine::Ref<CameraRequestMenu> menu(Menu());
    // Activation alone has stopped game time and sent the request; no frame has run yet.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(board->activeSelf());
    EXPECT_EQ(InputStream::requestProcess, InputStream::RequestProcess::Polling);
    engine::MediaWorker::Drain();  // the probe's answer, before the virtual seconds run

    // Three one-second checks, then the board with the reason.
    world.StepSeconds(2.9);
    EXPECT_FALSE(board->activeSelf());
    // This carries the clock from 2.9 to about 3.1 seconds, past the third check.
    world.StepSeconds(0.2);
    ASSERT_TRUE(board->activeSelf());
    EXPECT_EQ(InputStream::requestProcess, InputStream::RequestProcess::Denied);
    EXPECT_NE(menu->reasonText->text.find(file), std::string::npos) << menu->reasonText->text;

    // The camera comes right; the board's button asks again.
    ASSERT_TRUE(testing_support::WriteY4m(file, 40, 40, 10, {engine::Color32(200, 100, 50)}));
    world.StepSeconds(1.0);
    ASSERT_TRUE(menu) << "nothing asks again by itself";
    menu->OnOpenSettings();
    engine::MediaWorker::Drain();
    ASSERT_TRUE(InputStream::hasPermission());
    // No frame has run since the button was pressed, so the time measured from here is the menu's
    // own delay in closing.
    const double granted = engine::Time::realtimeSinceStartupAsDouble();
    testing_support::StepUntil(
        world, [&] { return !menu; }, 50);
    EXPECT_FALSE(menu);
    // The 0.021 allows one frame of 0.02 beyond the fifth of a second, plus rounding.
    EXPECT_LE(engine::Time::realtimeSinceStartupAsDouble() - granted, 0.2 + 0.021);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(feed->hasStarted) << "the feed plays once the menu closes";
    // Having started is not yet having a picture: that needs the worker's answer, so the test
    // steps until it is there.
    EXPECT_TRUE(testing_support::StepUntil(world, [&] { return feed->cameraValid(); }));
}

TEST_F(CameraMenus, WithThePermissionAlreadyThereTheMenuClosesAtOnceWithoutAsking) {
    engine::CameraDevices::SetChoice("pattern");
    // Asked and drained before the menu exists, so the menu finds the permission in place. This
    // direct request leaves requestProcess at None, which lets the check below tell whether the
    // menu asked.
    engine::CameraPermission::Request({}, {});
    engine::MediaWorker::Drain();
    ASSERT_TRUE(InputStream::hasPermission());
    InputStream* feed = Feed();
    engine::Ref<CameraRequestMenu> menu(Menu());
    EXPECT_EQ(InputStream::requestProcess, InputStream::RequestProcess::None) << "never asked";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(feed->hasStarted);
    // Time and feed were released on activation; the menu object itself is gone after one frame.
    world.Step();
    EXPECT_FALSE(menu);
    EXPECT_FALSE(board) << "the board never showed";
}

TEST_F(CameraMenus, WithNoCameraAtAllThePermissionCountsAsGranted) {
    engine::CameraDevices::SetChoice("none");
    InputStream* feed = Feed();
    engine::Ref<CameraRequestMenu> menu(Menu());
    engine::MediaWorker::Drain();
    // The answer is in after the drain, but the menu acts on it only as frames run. 1.1 seconds
    // cover its first one-second check, and the 20 frames after that (0.4 seconds) leave room for
    // closing.
    world.StepSeconds(1.1);
    testing_support::StepUntil(
        world, [&] { return !menu; }, 20);
    EXPECT_FALSE(menu);
    EXPECT_EQ(InputStream::requestProcess, InputStream::RequestProcess::Granted);
    EXPECT_TRUE(feed->hasStarted);
    EXPECT_FALSE(feed->cameraValid()) << "the feed stays on the error texture";
}

TEST_F(CameraMenus, TheUpdateNoticeQuitsOnceInRealTime) {
    engine::SceneObject* o = engine::SceneObject::Create("Update");
    auto* notice = o->AddComponent<Tamsel::UpdateWarningMenu>();
    // With game time stopped, a countdown in scaled time would never end.
    engine::Time::SetTimeScale(0.0f);
    notice->Close();
    // Pressed again while closing: this must neither cancel the countdown nor start it over.
    notice->Close();
    EXPECT_TRUE(notice->isClosing);
    world.StepSeconds(1.4);
    EXPECT_FALSE(world.app().quitRequested());
    // From 1.4 to 1.6 seconds: the quit has to fall between the two.
    world.StepSeconds(0.2);
    EXPECT_TRUE(world.app().quitRequested());
}

}  // namespace
