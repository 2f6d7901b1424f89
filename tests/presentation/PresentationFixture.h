#pragma once
// A test world with a tuning asset of known camera heights, the shipped camera template and a
// scripted stand-in for the player's body (its pose is set by the test, no physics runs it).

#include <gtest/gtest.h>

#include <memory>

#include "TestWorld.h"
#include "data/AssetList.h"
#include "data/GameSettings.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/render/Material.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderModule.h"
#include "game/GameMode.h"
#include "player/PlayerBehaviour.h"
#include "presentation/CameraBehaviour.h"

namespace presentation_test {

class PresentationTest : public ::testing::Test {
protected:
    PresentationTest() {
        previousSettings = Tamsel::GameSettings::main;
        previousRegistry = Tamsel::AssetList::main;
        settings = std::make_shared<Tamsel::GameSettings>();
        settings->cameraViewHeight = 40.0f;
        settings->cameraZoomHeight = 10.0f;
        settings->cameraZoomHeightWithSwing = 20.0f;
        Tamsel::GameSettings::main = settings;
        // Only the two pause-frame materials of the registry are read here.
        auto registry = std::make_shared<Tamsel::AssetList>();
        registry->frameLinearBlurMaterial =
            engine::Assets::Load<engine::Material>("materials/FrameLinearBlur.mat.json");
        registry->frameFadeShader = engine::Assets::Load<engine::Material>("materials/FrameFade.mat.json");
        Tamsel::AssetList::main = registry;
    }
    ~PresentationTest() override {
        Tamsel::GameSettings::main = previousSettings;
        Tamsel::AssetList::main = previousRegistry;
        engine::Screen::SetSize(720, 1280);
    }

    engine::NullRenderDevice& device() {
        return *static_cast<engine::NullRenderDevice*>(engine::RenderModule::main()->device());
    }

    // The shipped camera template, as the game mode makes it.
    Tamsel::CameraBehaviour* MakeCamera() {
        auto tmpl = engine::Assets::Load<engine::Template>("templates/Camera.template.json");
        EXPECT_TRUE(tmpl);
        engine::SceneObject* o = tmpl ? engine::Instantiate(*tmpl) : nullptr;
        return o ? o->GetComponent<Tamsel::CameraBehaviour>() : nullptr;
    }

    Tamsel::PlayerBehaviour* MakePlayer() {
        // Posed by the tests: its own steps stay off.
        auto* player = engine::SceneObject::Create("Player")->AddComponent<Tamsel::PlayerBehaviour>();
        player->rigidbody()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        player->SetEnabled(false);
        return player;
    }

    // A mode that only carries the boundary (its set-up never runs).
    Tamsel::GameMode* MakeBoundary(Tamsel::GameMode::BoundaryMode boundary) {
        engine::SceneObject* o = engine::SceneObject::Create("Boundary");
        o->SetActive(false);
        auto* mode = o->AddComponent<Tamsel::GameMode>();
        mode->boundaryMode = boundary;
        Tamsel::GameMode::main = engine::Ref<Tamsel::GameMode>(mode);
        return mode;
    }

    testing_support::TestWorld world;
    std::shared_ptr<Tamsel::GameSettings> settings;
    std::shared_ptr<Tamsel::GameSettings> previousSettings;
    std::shared_ptr<Tamsel::AssetList> previousRegistry;
};

}  // namespace presentation_test
