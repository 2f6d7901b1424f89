// The vision disk on real GL, reading a real camera feed (a video file the test writes): the
// dots taken from the picture under the circle, their flight to the timer with the time they
// add, the cases that give nothing, and two disks alive at once.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Requires.h"
#include "VideoFiles.h"
#include "engine/core/Screen.h"
#include "engine/media/CameraDevices.h"
#include "engine/media/CameraPermission.h"
#include "engine/platform/Window.h"
#include "engine/render/GlesRenderDevice.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Text.h"
#include "game/LevelGameMode.h"
#include "player/PlayerFixture.h"
#include "player/SilkTriggerVisionDiskBehaviour.h"
#include "presentation/InputStream.h"
#include "ui/LevelTimerBar.h"

namespace player_test {
namespace {

using Disk = Tamsel::SilkTriggerVisionDiskBehaviour;

class VisionDisk : public PlayerWorld {
protected:
    void SetUp() override {
        window = std::make_unique<engine::Window>("vision disk test", 72, 128, true);
        window->Startup();
        TAMSEL_REQUIRE_MACHINE(window->hasContext(), "no GL context from the offscreen driver");
        engine::RenderModule::main()->SetDevice(std::make_unique<engine::GlesRenderDevice>());
        world.clock().SetStep(0.02);
        StartMode(Tamsel::GameMode::BoundaryMode::None);
        ASSERT_NE(camera, nullptr);
        diskTemplate = engine::Assets::Load<engine::Template>("templates/VisionDisk.template.json");
    }
    void TearDown() override {
        if (feedObject) engine::Object::DestroyImmediate(feedObject.get());
        Tamsel::LevelGameMode::main.reset();
        Tamsel::LevelTimerBar::main.reset();
        engine::CameraDevices::SetChoice("none");
        engine::CameraPermission::Reset();
        if (engine::RenderModule::main())
            engine::RenderModule::main()->SetDevice(std::make_unique<engine::NullRenderDevice>());
        window.reset();
    }

    // A camera feed showing a still picture (a one-frame file, looped) once it is valid.
    void UsePicture(const testing_support::PixelFunction& pixel) {
        if (feedObject) engine::Object::DestroyImmediate(feedObject.get());
        Tamsel::InputStream::main.reset();
        const std::string path = world.dataDir() + "/feed" + std::to_string(++pictures) + ".y4m";
        ASSERT_TRUE(testing_support::WriteY4m(path, 64, 64, 1, 10, pixel));
        engine::CameraDevices::SetChoice(path);
        engine::CameraPermission::Reset();
        feedObject = engine::SceneObject::Create("Feed");
        feed = feedObject->AddComponent<Tamsel::InputStream>();
        ASSERT_TRUE(testing_support::StepUntil(world, [&] { return feed->cameraValid(); }))
            << "the feed never showed the picture";
        world.Step(2);
    }
    void UseFlatPicture(engine::Color c) {
        UsePicture([c](int, int, int) { return engine::Color32(c); });
    }
    // Bright on the left half of the picture, dark on the right.
    void UseHalfPicture() {
        UsePicture([](int, int x, int) {
            return x < 32 ? engine::Color32(engine::Color(0.9f, 0.2f, 0.1f, 1))
                          : engine::Color32(engine::Color(0.1f, 0.1f, 0.1f, 1));
        });
    }

    Disk* Launch(Vector2 at, float radius) {
        engine::SceneObject* o = engine::Instantiate(*diskTemplate, engine::Vector3{at.x, at.y, 0.0f},
                                                     engine::Quaternion::identity());
        Disk* d = o ? o->GetComponent<Disk>() : nullptr;
        EXPECT_NE(d, nullptr);
        if (d) d->Setup(radius);
        return d;
    }
    // A timed stage (never started) whose timer the disk can fill.
    Tamsel::LevelGameMode* Stage(float timer) {
        engine::SceneObject* o = engine::SceneObject::Create("Stage");
        o->SetActive(false);
        auto* stage = o->AddComponent<Tamsel::LevelGameMode>();
        stage->SetLevelTimer(timer);
        Tamsel::LevelGameMode::main = stage;
        return stage;
    }

    std::unique_ptr<engine::Window> window;
    engine::Ref<engine::SceneObject> feedObject;
    Tamsel::InputStream* feed = nullptr;
    int pictures = 0;
    std::shared_ptr<engine::Template> diskTemplate;
};

TEST_F(VisionDisk, EveryBrightCellInsideTheCircleBecomesADotOfItsColour) {
    UseFlatPicture(engine::Color(0.2f, 0.8f, 0.4f, 1));
    const Vector2 at(3, 4);
    const float r = 6.4f;  // a cell is 0.2 units
    Disk* d = Launch(at, r);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->activeCount, 736);
    ASSERT_EQ(d->dots.size(), 736u);
    const float cell = r / 32.0f;
    // Rows 0 and 31 are empty; row 15 offers columns 1 to 30.
    float rowMinX = 1e9f, rowMaxX = -1e9f;
    float minY = 1e9f, maxY = -1e9f;
    for (const Disk::Dot& dot : d->dots) {
        minY = std::min(minY, dot.position.y);
        maxY = std::max(maxY, dot.position.y);
        if (std::fabs(dot.position.y - (at.y - r + cell * 31.0f)) < 1e-3f) {
            rowMinX = std::min(rowMinX, dot.position.x);
            rowMaxX = std::max(rowMaxX, dot.position.x);
        }
    }
    EXPECT_NEAR(minY, at.y - r + cell * 3.0f, 1e-3f) << "the lowest dots are in row 1";
    EXPECT_NEAR(maxY, at.y - r + cell * 61.0f, 1e-3f) << "the highest in row 30";
    EXPECT_NEAR(rowMinX, at.x - r + cell * 3.0f, 1e-3f) << "row 15 starts at column 1";
    EXPECT_NEAR(rowMaxX, at.x - r + cell * 61.0f, 1e-3f) << "and ends at column 30";

    const Disk::Dot& dot = d->dots[0];
    EXPECT_NEAR(dot.color.g, 0.8f, 0.02f);
    EXPECT_NEAR(dot.radius, ((0.2f + 0.8f + 0.4f) / 6.0f + 0.5f) * 0.75f, 0.02f);
    // The quads are world positions around each dot; the disk stands at the origin.
    ASSERT_NE(d->spriteMesh, nullptr);
    EXPECT_EQ(d->spriteMesh->vertexCount(), 4 * 736);
    EXPECT_EQ(d->spriteMesh->GetIndices().size(), 6u * 736u);
    const engine::Vector3 v0 = d->spriteMesh->vertices()[0];
    const float h = cell * dot.radius;
    EXPECT_NEAR(v0.x, dot.position.x - h, 1e-4f);
    EXPECT_NEAR(v0.y, dot.position.y - h, 1e-4f);
    EXPECT_EQ(d->transform().position(), engine::Vector3::zero());
}

TEST_F(VisionDisk, OnlyTheBrightPartOfThePictureGivesDots) {
    UseHalfPicture();
    // Centred on the camera (at the origin, 20 units half height): the left half of the circle.
    Disk* d = Launch({0, 0}, 5.0f);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->activeCount, 736 / 2);
    for (const Disk::Dot& dot : d->dots) EXPECT_LT(dot.position.x, 0.0f);
}

TEST_F(VisionDisk, NoPictureNoCameraOrADarkCircleGiveNothing) {
    struct Row {
        const char* what;
        bool feed;
        bool camera;
        engine::Color color;
    };
    const Row rows[] = {{"a dark circle", true, true, engine::Color(0.48f, 0.4f, 0.1f, 1)},
                        {"no feed", false, true, engine::Color::white()},
                        {"no camera", true, false, engine::Color::white()}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Tamsel::LevelGameMode* stage = Stage(60.0f);
        UseFlatPicture(r.color);
        Tamsel::InputStream::main = r.feed ? feed : nullptr;
        auto cameraRef = Tamsel::CameraBehaviour::main;
        if (!r.camera) Tamsel::CameraBehaviour::main.reset();
        engine::Ref<Disk> d(Launch({0, 0}, 4.0f));
        Tamsel::CameraBehaviour::main = cameraRef;
        Tamsel::InputStream::main = feed;
        world.Step();
        EXPECT_FALSE(d) << "gone at once";
        world.StepSeconds(5.0);
        EXPECT_FLOAT_EQ(stage->levelTimer(), 60.0f);
    }
}

TEST_F(VisionDisk, TheDotsFlyToTheTimerAndAddTheBonusWhenTheyArrive) {
    UseFlatPicture(engine::Color::white());
    Tamsel::LevelGameMode* stage = Stage(60.0f);
    engine::SceneObject* barObject = engine::SceneObject::Create("Timer Bar");
    barObject->SetActive(false);
    auto* bar = barObject->AddComponent<Tamsel::LevelTimerBar>();
    auto* text = barObject->AddComponent<engine::Text>();
    bar->addTimeText = text;
    Tamsel::LevelTimerBar::main = bar;

    engine::Ref<Disk> d(Launch({2, -3}, 4.0f));
    ASSERT_TRUE(d);
    const double start = engine::Time::timeAsDouble();
    const Vector2 first = d->dots[0].position;

    // Paused, the show does not go on.
    engine::Time::SetTimeScale(0.0f);
    world.StepSeconds(2.0);
    engine::Time::SetTimeScale(1.0f);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->dots[0].position, first);
    EXPECT_FLOAT_EQ(stage->levelTimer(), 60.0f);

    // Shown for 1 s, then each dot waits its 0..1 s and flies for 2 s.
    EXPECT_EQ(engine::Time::timeAsDouble(), start);
    world.StepSeconds(2.9);
    ASSERT_TRUE(d) << "no dot can have arrived before 3 s";
    EXPECT_FLOAT_EQ(stage->levelTimer(), 60.0f);
    float timer = stage->levelTimer();
    bool grew = false;
    while (d && engine::Time::timeAsDouble() - start < 4.5) {
        world.Step();
        if (stage->levelTimer() > timer) grew = true;
        timer = stage->levelTimer();
    }
    EXPECT_FALSE(d) << "the last dot arrives at most 4 s after the set-up";
    // Scaled time: the paused seconds do not count. Two steps of slack for the sums of steps.
    EXPECT_LE(engine::Time::timeAsDouble() - start, 4.0 + 0.065);
    EXPECT_TRUE(grew) << "each dot adds its share as it arrives";
    EXPECT_NEAR(stage->levelTimer(), 60.0f + 35.0f, 0.01f);
    EXPECT_EQ(text->text, "+35s") << "the timer shows the whole gain once";
}

TEST_F(VisionDisk, TheTimerKeepsItsMaximumWhileTheDisplayShowsTheWholeGain) {
    UseFlatPicture(engine::Color::white());
    Tamsel::LevelGameMode* stage = Stage(170.0f);  // of the default 180
    engine::SceneObject* barObject = engine::SceneObject::Create("Timer Bar");
    barObject->SetActive(false);
    auto* bar = barObject->AddComponent<Tamsel::LevelTimerBar>();
    auto* text = barObject->AddComponent<engine::Text>();
    bar->addTimeText = text;
    Tamsel::LevelTimerBar::main = bar;
    engine::Ref<Disk> d(Launch({0, 0}, 3.0f));
    world.StepSeconds(4.2);
    EXPECT_FALSE(d);
    EXPECT_FLOAT_EQ(stage->levelTimer(), 180.0f);
    EXPECT_EQ(text->text, "+35s");
}

TEST_F(VisionDisk, TwoDisksAliveAtOnceKeepTheirOwnDots) {
    UseHalfPicture();
    Tamsel::LevelGameMode* stage = Stage(60.0f);
    engine::Ref<Disk> left(Launch({-6, 0}, 3.0f));   // wholly on the bright half
    engine::Ref<Disk> right(Launch({6, 0}, 3.0f));   // wholly on the dark half: gone
    engine::Ref<Disk> third(Launch({-6, 8}, 2.0f));  // bright, smaller, made last
    ASSERT_TRUE(left && third);
    EXPECT_EQ(right->activeCount, 0);
    ASSERT_EQ(left->activeCount, 736);
    ASSERT_EQ(third->activeCount, 736);
    // The first disk's dots and quads are still its own after the others were set up.
    for (int k = 0; k < 736; ++k) {
        const Disk::Dot& dot = left->dots[static_cast<size_t>(k)];
        ASSERT_LT(Vector2::Distance(dot.position, {-6, 0}), 3.0f) << k;
        const engine::Vector3 v = left->spriteMesh->vertices()[static_cast<size_t>(4 * k + 3)];
        ASSERT_NEAR(v.x - dot.position.x, 3.0f / 32.0f * dot.radius, 1e-4f) << k;
    }
    for (const Disk::Dot& dot : third->dots) ASSERT_LT(Vector2::Distance(dot.position, {-6, 8}), 2.0f);
    world.StepSeconds(4.2);
    EXPECT_FALSE(left);
    EXPECT_FALSE(third);
    EXPECT_NEAR(stage->levelTimer(), 60.0f + 2.0f * 35.0f, 0.01f) << "each disk pays its own bonus";
}

}  // namespace
}  // namespace player_test
