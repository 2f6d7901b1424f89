#pragma once
// Engine settings from "project.json": the physics step, gravity, layers and their
// collision matrix, the scene build list, the window.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ProjectSettings {
    std::string productName = "Tamsel";
    float fixedDeltaTime = 0.02f;
    int maximumPhysicsStepsPerFrame = 8;
    Vector2 gravity{0.0f, -9.81f};
    int windowWidth = 720;
    int windowHeight = 1280;
    std::array<std::string, 32> layerNames{};
    // Bit j of layerCollisionMask[i]: layers i and j collide. Symmetric.
    std::array<uint32_t, 32> layerCollisionMask{};
    std::vector<std::string> scenes;

    ProjectSettings();
    bool LayersCollide(int a, int b) const { return (layerCollisionMask[a & 31] >> (b & 31)) & 1u; }
    void SetLayersCollide(int a, int b, bool collide);
    int NameToLayer(const std::string& name) const;

    // Reads the file under the assets folder; unreadable parts keep their defaults, with a log line.
    static ProjectSettings Load(const std::string& path = "project.json");
    static ProjectSettings& Get();
    // Applies the values to the engine (time step, build list).
    void Apply() const;
};

}  // namespace engine
