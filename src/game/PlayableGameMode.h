#pragma once
// The mode of the flying scenes, between the game-mode base and the stage modes: the running
// stage and its save slot, the restore of what earlier attempts opened, the player spawn, the
// explosion effect pools, the pollen tables seeds read, and the stage events the stage world
// reports to (empty here, filled in by the concrete modes).

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "foundation/IntHash.h"
#include "game/GameMode.h"

namespace engine {
class Template;
}

namespace Tamsel {

class Character;
class CheckPointBehaviour;
class LevelState;
class ObjectSavePlayerAttach;
class Palette;
class PoolAnimatorManager;
class SceneTeleporterBehaviour;
class SeedBehaviour;
class SpectraBehaviour;
enum class Direction;

class PlayableGameMode : public GameMode {
public:
    enum class SeedSizeCategory { Small = 0, Middle = 1, Large = 2, Spectra = 3 };
    static constexpr int SeedSizeCount = 4;

    struct SeedPollenReduce {
        float interval = 2.0f;  // seconds
        int count = 1;
        SeedPollenReduce() = default;
        SeedPollenReduce(float interval, int count) : interval(interval), count(count) {}
    };

    // One player spawn request.
    struct PlayerSpawnSettings {
        engine::Vector2 position;
        int direction = 0;  // Direction::Left
        float delay = 0.0f;
        int32_t stasisFlags = 1;  // Blocking
        float stasisDuration = 0.0f;
        engine::Vector2 launchForce;
        SceneTeleporterBehaviour* sceneTeleporter = nullptr;
        // Blocking for 1 s, or released at once.
        void SetDoLaunch(bool launch) {
            stasisFlags = launch ? 1 : 0;
            stasisDuration = launch ? 1.0f : 0.0f;
        }
    };

    static inline engine::Ref<PlayableGameMode> main;

    PlayableGameMode();
    ~PlayableGameMode() override;

    // Authored.
    std::shared_ptr<engine::Template> playerTemplateOverride;
    std::shared_ptr<StageProfile> DEBUG_stageProfile;
    std::vector<int> seedPollenCounts{30, 100, 300, 400};
    std::vector<SeedPollenReduce> seedPollenReduces{{4.0f, 1}, {4.0f, 3}, {4.0f, 5}, {4.0f, 5}};

    // Markers the player attached to in this visit, each once.
    std::vector<IntHash> savedPlayerAttachIds;
    // Markers of an earlier visit whose attach events run again at stage start.
    std::vector<IntHash> restoredPlayerAttachIds;

    const std::shared_ptr<StageProfile>& stageProfile() const { return stageProfileValue; }
    bool isEditScene() const { return isEditSceneValue; }
    int sceneIndexInLevel() const { return sceneIndexInLevelValue; }
    // Never null once the mode is set up: a fresh slot that is not stored when none was chosen.
    LevelState* levelState() const { return levelStateValue; }
    bool levelStateStored() const { return !freshLevelState; }
    int seedUnlockedFromStart() const { return seedUnlockedFromStartValue; }
    // The characters that may still show up as guide creatures in this scene: every character
    // of the tuning in order, without the selected one and those with no speech tips. The
    // guide spawners take their picks out of it, so two creatures never share a character.
    std::vector<std::shared_ptr<Character>>& candidateGuideCharacters() { return candidateGuides; }
    const std::vector<std::unique_ptr<PoolAnimatorManager>>& poolPodExplosions() const { return podPools; }
    PoolAnimatorManager* poolSeedExplosion() const { return seedPool.get(); }
    const std::shared_ptr<engine::Template>& playerTemplate() const { return playerTemplateValue; }
    bool isSpawningPlayer() const { return spawning; }

    // Starts the spawn routine; ignored (with a warning) while one is running.
    void SpawnPlayer(const PlayerSpawnSettings& settings);
    // Null when there are no pools.
    PoolAnimatorManager* GetPodExplosionPoolWithCombo(int combo = 0);
    void RestartStage();

    // Stage events.
    virtual void CullingCollectedSeedsAll(std::map<int32_t, SeedBehaviour*>& table) { (void)table; }
    virtual void OnCreatePlayer() {}
    virtual void OnActivateSeed(SeedBehaviour* seed) { (void)seed; }
    virtual void OnSavePlayerAttachObject(ObjectSavePlayerAttach* marker);
    virtual void OnCollectSpectra(SpectraBehaviour* spectra) { (void)spectra; }
    virtual void OnCollectCheckPoint(CheckPointBehaviour* checkpoint) { (void)checkpoint; }
    // The stage palette in force; none in a mode that has no palettes of its own.
    virtual std::shared_ptr<Palette> GetPalette() const { return {}; }
    virtual void OnExitGame() {}

    void Awake() override;
    void PreStageInit() override;
    void PostStageInit() override;
    void PostInitializeObjects() override;
    void OnStageFinish(const LoadSceneSettings& settings) override;

protected:
    // Opens the listed seeds of the table without their effects; returns how many.
    int CullingCollectedSeeds(std::map<int32_t, SeedBehaviour*>& table, const std::vector<IntHash>& ids);

private:
    void ValidatePollenTables();
    void ResolveStage();
    void CollectCandidateGuideCharacters();
    engine::Routine SpawnPlayerDelayed(PlayerSpawnSettings settings);

    std::shared_ptr<engine::Template> playerTemplateValue;
    std::vector<std::unique_ptr<PoolAnimatorManager>> podPools;
    std::unique_ptr<PoolAnimatorManager> seedPool;
    std::shared_ptr<StageProfile> stageProfileValue;
    bool isEditSceneValue = false;
    int sceneIndexInLevelValue = 0;
    LevelState* levelStateValue = nullptr;
    std::unique_ptr<LevelState> freshLevelState;
    std::vector<engine::Ref<SeedBehaviour>> fireSeedEvents;
    int seedUnlockedFromStartValue = 0;
    std::vector<std::shared_ptr<Character>> candidateGuides;
    bool spawning = false;
    bool warnedNoPodPool = false;
};

}  // namespace Tamsel
