#pragma once
// The level select's strip of gardens: one slot per garden of the saved set, each with a
// background scene built far to the side (50 units per slot, never moved, filmed by the two
// background cameras), a gate placed around the strip's position, and its own palette texture
// bound into its background's materials so every garden keeps its colours. Only the slots in
// view are awake: the others' gates sleep under their inactive slot object, so a long strip
// costs about what a short one does.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/LevelState.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "levelselect/LevelSelectGameMode.h"

namespace engine {
class SceneObject;
class Texture2D;
}  // namespace engine

namespace Tamsel {

class Palette;
class SaveState;
class StageGate;
class StageProfile;
struct SpectraLevelInfo;

class LevelSelectGameMode::Stage {
public:
    static constexpr float SlotDistance = 50.0f;

    engine::Ref<engine::SceneObject> backgroundObject;
    engine::Ref<engine::SceneObject> slotObject;  // holds the gate; inactive while out of view
    engine::Ref<StageGate> stageGate;
    std::shared_ptr<Palette> applyPalette;
    std::shared_ptr<engine::Texture2D> paletteTexture;
    std::shared_ptr<StageProfile> stageProfile;
    LevelState* levelState = nullptr;  // in the strip's copy of the slots
    int slotIndex = 0;
    engine::Vector2 bgLocation;
    bool backgroundEnabled = false;
    StageArray* parent = nullptr;

    Stage(StageArray* parent, std::shared_ptr<StageProfile> profile, LevelState* state, int slot,
          const SpectraLevelInfo& levelInfo);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    engine::Color backgroundColor() const;
    bool IsStageGateActive(const SpectraLevelInfo& levelInfo) const;
    explicit operator bool() const { return stageProfile != nullptr; }
};

class LevelSelectGameMode::StageArray {
public:
    // What a strip is built from: the saved slots as they were when it was taken (a copy, so
    // the strip keeps showing the old set while the record already holds the next one).
    class Input {
    public:
        std::vector<std::optional<LevelState>> levelStates;
        int menuLevelCount = 0;
        explicit Input(SaveState& record);
    };

    int menuLevelCount = 0;
    std::vector<std::optional<LevelState>> levelStates;  // the stages' records
    std::vector<std::unique_ptr<Stage>> stages;
    engine::Ref<engine::SceneObject> root;

    StageArray(const std::string& name, const Input& input);
    ~StageArray();
    StageArray(const StageArray&) = delete;
    StageArray& operator=(const StageArray&) = delete;

    bool enabled() const;
    void SetEnabled(bool on);
    // Gates at one screen width per slot around `selection`, in the upper half of the view;
    // the slots out of view sleep (once their gate has started).
    void UpdatePosition(float selection);
    // Only the backgrounds of bg0 and bg1 are active (and only while enabled).
    void EnableBackgrounds(int bg0, int bg1);
    Stage* stage(int slot) const;
};

}  // namespace Tamsel
