// CPU cost of a frame of the spice-bag menu with 200 fragments in flight, on the null
// device: the flights' routines, the layout and the drawing of the whole menu from its
// shipped template. Target: at most 0.5 ms a frame.

#include <benchmark/benchmark.h>

#include <memory>

#include "TestWorld.h"
#include "data/Ability.h"
#include "data/ShopItem.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderModule.h"
#include "ui/SpiceBagMenu.h"

static void BM_SpiceBagMenuWith200Flights(benchmark::State& state) {
    testing_support::TestWorld world;
    auto t = engine::Assets::Load<engine::Template>("templates/ui/SpiceBagMenu.template.json");
    auto* menu = engine::Instantiate(*t)->GetComponent<Tamsel::SpiceBagMenu>();
    // Every fragment leaves at once and stays in the air.
    menu->flyingSpawnInterval = 0.0f;
    menu->flyTime = 1.0e6f;
    Tamsel::ShopItem::SpiceBagReward reward;
    reward.spiceFragments = 200;
    reward.spice = std::make_shared<Tamsel::Ability>();
    reward.spice->requirement = 10;
    menu->SetRewardList({reward});
    auto* device = static_cast<engine::NullRenderDevice*>(engine::RenderModule::main()->device());
    device->recordDraws = false;
    for (int i = 0; i < 600 && menu->flyingCount() < 200; ++i) world.Step();
    if (menu->flyingCount() < 200) {
        state.SkipWithError("the fragments did not take off");
        return;
    }
    for (auto _ : state) world.Step();
    state.counters["flying"] = menu->flyingCount();
}
BENCHMARK(BM_SpiceBagMenuWith200Flights)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
