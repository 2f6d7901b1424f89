// CPU cost of laying out and drawing a HUD of 200 elements on the null device: 150 sliced
// images in nested rectangles and 50 texts, in one canvas. Target: at most 0.5 ms a frame.
// "changing": every text shows a new number each frame (layout of the changed texts included).

#include <benchmark/benchmark.h>

#include <string>

#include "TestWorld.h"
#include "engine/core/Screen.h"
#include "engine/data/Assets.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SdfText.h"

using namespace engine;

static void BM_HudOf200Elements(benchmark::State& state) {
    testing_support::TestWorld world;
    Screen::SetSize(720, 1280);
    SceneObject* root = SceneObject::Create("Canvas");
    Canvas* canvas = root->AddComponent<Canvas>();
    auto tex = std::make_shared<Texture2D>(32, 32);
    auto sprite = Sprite::Create(tex, Rect(0, 0, 32, 32));
    sprite->border = {12, 12, 12, 12};
    auto font = Assets::Load<Font>("fonts/DejaVuSans.asset.json");
    std::vector<SdfText*> texts;
    for (int p = 0; p < 50; ++p) {
        // A panel with two images and a text, as a counter is made.
        SceneObject* panel = SceneObject::Create("Panel", root);
        auto* rt = panel->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0.0f, 1.0f};
        rt->pivot = {0.0f, 1.0f};
        rt->anchoredPosition = {static_cast<float>(p % 5) * 140.0f, -static_cast<float>(p / 5) * 120.0f};
        rt->sizeDelta = {130.0f, 56.0f};
        auto* img = panel->AddComponent<Image>();
        img->sprite = sprite;
        img->type = Image::Type::Sliced;
        for (int k = 0; k < 2; ++k) {
            SceneObject* icon = SceneObject::Create("Icon", panel);
            auto* irt = icon->AddComponent<RectTransform>();
            irt->anchorMin = irt->anchorMax = {0.0f, 0.5f};
            irt->anchoredPosition = {20.0f + k * 20.0f, 0.0f};
            irt->sizeDelta = {30.0f, 30.0f};
            icon->AddComponent<Image>()->sprite = sprite;
        }
        SceneObject* label = SceneObject::Create("Number", panel);
        label->AddComponent<RectTransform>()->StretchToParent();
        auto* text = label->AddComponent<SdfText>();
        text->font = font;
        text->fontSize = 28.0f;
        text->text = std::to_string(p * 7);
        texts.push_back(text);
    }
    auto* device = static_cast<NullRenderDevice*>(RenderModule::main()->device());
    device->recordDraws = false;
    world.Step(1);
    const bool changing = state.range(0) != 0;
    int frame = 0;
    for (auto _ : state) {
        if (changing) {
            ++frame;
            for (size_t i = 0; i < texts.size(); ++i)
                texts[i]->text = std::to_string(frame + static_cast<int>(i));
        }
        canvas->Rebuild();
        canvas->Draw();
    }
    state.counters["elements"] = canvas->lastDrawStats().elements;
    state.counters["batches"] = canvas->lastDrawStats().batches;
}
BENCHMARK(BM_HudOf200Elements)->Arg(0)->Arg(1)->ArgName("changing")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
