/*
 * Builds one small canvas from JSON text for each fixture test and checks layout, hit testing,
 * button, slider and toggle input, draw batching and masks against positions worked out by hand. A
 * test changes a component or feeds the static Input, calls world.Step() so that the change is
 * processed, then reads rectangles, states, hits or draw counts back. Screen, Input and
 * EventSystem are reached through static calls, so the screen size is set again before each canvas
 * is built. The last test needs no world: it fills a vertex buffer from a lone Image and measures
 * its area.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/input/Input.h"
#include "engine/reflect/Registry.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SdfText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace {

using engine::Vector2;

// Counts the calls a button's authored binding makes.
class ClickCounter : public engine::Behaviour {
public:
    int clicks = 0;
    // Stays 0 until CountWith runs. Count leaves it alone, so a value of 7 shows that the binding
    // chose CountWith and passed its argument on.
    int lastArgument = 0;
    void Count() { ++clicks; }
    void CountWith(int n) {
        ++clicks;
        lastArgument = n;
    }
};

// The button's binding in kCanvas refers to this component and its method as text, so
// "ClickCounter" and "CountWith" there must match the names registered here.
ENGINE_REGISTER(ClickCounter, engine::Behaviour) {
    type.Method("Count", &ClickCounter::Count);
    type.Method("CountWith", &ClickCounter::CountWith);
}

// A canvas at the reference size 720 x 1280 (scaled, matching width and height equally)
// with a full-screen panel, a button in the top right corner, a slider and a group.
constexpr const char* kCanvas = R"({ "objects": [
  { "id": 1, "name": "Canvas",
    "components": [
      { "type": "Canvas" },
      { "type": "CanvasScaler", "fields": { "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [720, 1280], "matchWidthOrHeight": 0.5 } },
      { "type": "GraphicRaycaster" }, { "type": "EventSystem" }, { "type": "ClickCounter" } ],
    "children": [
      { "id": 2, "name": "Panel", "components": [
          { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40] } },
          { "type": "Image", "fields": { "color": "#20202080", "raycastTarget": false } } ],
        "children": [
          { "id": 3, "name": "Corner Button", "components": [
              { "type": "RectTransform", "fields": { "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "anchoredPosition": [-24, -22], "sizeDelta": [64, 64] } },
              { "type": "Image" },
              { "type": "Button", "fields": { "onClick": { "calls": [
                  { "target": {"component": [1, "ClickCounter"]}, "method": "CountWith", "argument": "Int", "intArgument": 7 } ] } } } ] },
          { "id": 4, "name": "Group", "components": [
              { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [100, 100], "sizeDelta": [200, 200] } },
              { "type": "CanvasGroup" } ],
            "children": [
              { "id": 5, "name": "Group Button", "components": [
                  { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } },
                  { "type": "Image" }, { "type": "Button" } ] } ] },
          { "id": 6, "name": "Slider", "components": [
              { "type": "RectTransform", "fields": { "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [400, 40] } },
              { "type": "Image" },
              { "type": "Slider", "fields": { "fillRect": {"component": [8, "RectTransform"]}, "maxValue": 10, "value": 5 } } ],
            "children": [
              { "id": 7, "name": "Fill Area", "components": [ { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } } ],
                "children": [
                  { "id": 8, "name": "Fill", "components": [
                      { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } },
                      { "type": "Image", "fields": { "raycastTarget": false } } ] } ] } ] }
        ] }
    ] }
] })";

// The points used in the tests follow from the scene at 720 x 1280, where one canvas unit is one
// pixel and y grows upwards. The panel spans 20 to 700 by 20 to 1260, the corner button 612 to 676
// by 1174 to 1238, the group 120 to 320 both ways, and the slider 160 to 560 by 620 to 660. Moving
// an element in kCanvas can break tests that name a point directly, such as {360, 640}.
class UIToolkit : public ::testing::Test {
protected:
    void SetUp() override {
        // The scaling test leaves the static screen size at 1280 x 720, so it has to be set back
        // before the next canvas is built.
        engine::Screen::SetSize(720, 1280);
        auto roots = world.BuildFromText(kCanvas);
        ASSERT_EQ(roots.size(), 1u);
        root = roots[0];
        canvas = root->GetComponent<engine::Canvas>();
        // One frame runs before the test body, so that layout, scale factor and control states are
        // settled when they are first read.
        world.Step();
    }
    // Paths start below the canvas object, as in "Panel/Group", and must name an existing object,
    // because the result is dereferenced at once. The hit test also relies on an inactive object
    // being found, to switch it on again.
    engine::SceneObject* Find(const char* path) { return &root->transform().Find(path)->gameObject(); }
    template <class T>
    T* Get(const char* path) {
        return Find(path)->GetComponent<T>();
    }
    // The element's rectangle on the screen, in pixels.
    engine::Rect ScreenRect(const char* path) {
        // Only two opposite corners are mapped, which gives the true rectangle while the element
        // is not rotated. For a square turned by 45 degrees these corners lie one above the other
        // and the width would come out as zero.
        engine::SceneObject* o = Find(path);
        const engine::Rect r = o->GetComponent<engine::RectTransform>()->rect();
        const engine::Matrix4x4 m = canvas->LocalToScreen(o->transform());
        const engine::Vector3 a = m.MultiplyPoint({r.xMin(), r.yMin(), 0.0f});
        const engine::Vector3 b = m.MultiplyPoint({r.xMax(), r.yMax(), 0.0f});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    // Runs a frame after each event, so that press, move and release are handled one at a time.
    // With equal points no move is sent: a tap in place takes two frames, a drag three.
    void Tap(Vector2 down, Vector2 up) {
        engine::Input::PointerDown(0, down);
        world.Step();
        if (up != down) {
            engine::Input::PointerMove(0, up);
            world.Step();
        }
        engine::Input::PointerUp(0, up);
        world.Step();
    }

    testing_support::TestWorld world;
    engine::SceneObject* root = nullptr;
    engine::Canvas* canvas = nullptr;
};

TEST_F(UIToolkit, AnchorsAndScalingFollowTheWindowSize) {
    struct Case {
        int w, h;
        float scale;
    };
    // 2 ^ ((log2(w / 720) + log2(h / 1280)) / 2)
    const Case cases[] = {{720, 1280, 1.0f}, {1080, 1920, 1.5f}, {1280, 720, 1.0f}};
    // At 1080 x 1920 both ratios are 1.5, so the scale is 1.5. At 1280 x 720 they are 16/9 and
    // 9/16, whose logarithms cancel out, so the scale is 1 although the shape is quite different.
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.w, c.h);
        world.Step();
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        // The canvas is measured in its own units: 1080 / 1.5 gives 720 again, while the landscape
        // window makes it 1280 wide.
        EXPECT_NEAR(canvas->size().x, c.w / c.scale, 1e-2f);
        // The corner button keeps its distance from the top right corner, in canvas units.
        const engine::Rect b = ScreenRect("Panel/Corner Button");
        // The 20 is the panel's margin, half of the 40 that its sizeDelta takes off, and the 24 is
        // the button's own offset. At 1080 x 1920 the right edge lies at 1080 - 44 * 1.5 = 1014
        // and the top edge at 1920 - 42 * 1.5 = 1857.
        EXPECT_NEAR(b.xMax(), c.w - (20.0f + 24.0f) * c.scale, 0.05f);
        EXPECT_NEAR(b.yMax(), c.h - (20.0f + 22.0f) * c.scale, 0.05f);
        EXPECT_NEAR(b.width, 64.0f * c.scale, 0.05f);
        // The stretched panel keeps its margins.
        const engine::Rect p = ScreenRect("Panel");
        EXPECT_NEAR(p.x, 20.0f * c.scale, 0.05f);
        EXPECT_NEAR(p.width, c.w - 40.0f * c.scale, 0.05f);
    }
}

TEST_F(UIToolkit, HitsGoThroughNestedRectanglesTopMostFirstAndRespectGroups) {
    std::vector<engine::RaycastResult> hits;
    const Vector2 group = {20 + 100 + 50, 20 + 100 + 50};  // inside the group's button
    engine::EventSystem::RaycastAll(group, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().object->name(), "Group Button") << "the panel is no raycast target";

    auto* g = Get<engine::CanvasGroup>("Panel/Group");
    // From here on one switch at a time is turned off and back on, so that an empty result has a
    // single possible cause.
    g->blocksRaycasts = false;
    world.Step();
    // The vector still holds the hits of the first call, so the check below also needs RaycastAll
    // to drop old results.
    engine::EventSystem::RaycastAll(group, hits);
    EXPECT_TRUE(hits.empty()) << "a group that does not block raycasts hides its subtree from hits";
    g->blocksRaycasts = true;

    Find("Panel/Group")->SetActive(false);
    world.Step();
    engine::EventSystem::RaycastAll(group, hits);
    EXPECT_TRUE(hits.empty());
    Find("Panel/Group")->SetActive(true);

    root->GetComponent<engine::GraphicRaycaster>()->SetEnabled(false);
    // This frame also brings the group back, so the disabled raycaster alone accounts for the lack
    // of hits.
    world.Step();
    engine::EventSystem::RaycastAll(group, hits);
    EXPECT_TRUE(hits.empty()) << "a disabled raycaster makes the canvas ignore touches";
    root->GetComponent<engine::GraphicRaycaster>()->SetEnabled(true);

    // A rotated element is hit in its own rectangle.
    Find("Panel/Group")->transform().SetLocalEulerAngles({0, 0, 45});
    world.Step();
    // The group turns about its pivot, its lower left corner at (120, 120). Turned back by 45
    // degrees, the offset (1, 10) becomes about (7.8, 6.4), which is inside the 200 x 200 square.
    engine::EventSystem::RaycastAll({120 + 1, 120 + 10}, hits);
    EXPECT_FALSE(hits.empty()) << "near the pivot, inside the turned square";
    // The offset (190, 10) lies inside the unturned square, but turned back it becomes about (141,
    // -127), below the lower edge. A test against the unrotated rectangle would wrongly report a
    // hit here.
    engine::EventSystem::RaycastAll({120 + 190, 120 + 10}, hits);
    EXPECT_TRUE(hits.empty()) << "the unturned corner is outside it now";
}

TEST_F(UIToolkit, ButtonsClickOnReleaseOverThemselvesAndShowTheirState) {
    auto* counter = root->GetComponent<ClickCounter>();
    auto* button = Get<engine::Button>("Panel/Corner Button");
    auto* image = Get<engine::Image>("Panel/Corner Button");
    const engine::Rect r = ScreenRect("Panel/Corner Button");
    const Vector2 centre = r.center();

    // Press and release are sent by hand instead of through Tap, because the pressed state can
    // only be seen in between.
    engine::Input::PointerDown(0, centre);
    world.Step();
    EXPECT_EQ(button->currentState(), engine::Selectable::State::Pressed);
    EXPECT_EQ(image->tintColor(), button->colors.pressedColor);
    EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject(), &button->gameObject());
    engine::Input::PointerUp(0, centre);
    world.Step();
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(counter->lastArgument, 7) << "the authored argument";
    EXPECT_EQ(button->currentState(), engine::Selectable::State::Normal);

    // The release point is the middle of the slider, so the pointer ends on another element and
    // not just on empty space.
    Tap(centre, {360, 640});
    EXPECT_EQ(counter->clicks, 1) << "released elsewhere: no click";

    int code = 0;
    // A listener added in code runs beside the authored call. Two counters are kept so that the
    // checks below can tell whether both were held back and both ran again.
    button->onClick.AddListener([&] { ++code; });
    button->SetInteractable(false);
    // No frame has run since SetInteractable, so the tint must change within the call itself.
    EXPECT_EQ(image->tintColor(), button->colors.disabledColor);
    Tap(centre, centre);
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(code, 0);
    button->SetInteractable(true);
    Tap(centre, centre);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(counter->clicks, 2);

    // A group that switches interaction off disables what is under it.
    auto* inGroup = Get<engine::Button>("Panel/Group/Group Button");
    // This is a plain field write on the parent group, so the button takes on its disabled state
    // only with the next frame. The button's own interactable setting is still true.
    Get<engine::CanvasGroup>("Panel/Group")->interactable = false;
    world.Step();
    EXPECT_EQ(inGroup->currentState(), engine::Selectable::State::Disabled);
}

TEST_F(UIToolkit, SlidersShowTheirValueAndFollowADrag) {
    auto* slider = Get<engine::Slider>("Panel/Slider");
    auto* fill = Get<engine::RectTransform>("Panel/Slider/Fill Area/Fill");
    // The authored value 5 in a range up to 10 gives 0.5, and the fill shows it by moving its
    // right anchor to that fraction of the fill area.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.5f);
    // Starts at a value outside the slider's range, so a callback that did not run cannot pass for
    // one that did.
    float changed = -1.0f;
    slider->onValueChanged.Add([&](float v) { changed = v; });
    // The value is clamped before the listener is told, so it receives 10 and not 12. The fill
    // follows without a frame in between.
    slider->SetValue(12.0f);
    EXPECT_FLOAT_EQ(slider->value(), 10.0f) << "clamped to the maximum";
    EXPECT_FLOAT_EQ(changed, 10.0f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1.0f);

    // Pressing at a quarter and dragging to three quarters of the bar.
    const engine::Rect r = ScreenRect("Panel/Slider");
    // The bar runs from 160 to 560, so a quarter is x = 260 and gives 2.5. The press alone already
    // sets the value, before any move.
    engine::Input::PointerDown(0, {r.x + r.width * 0.25f, r.center().y});
    world.Step();
    EXPECT_NEAR(slider->value(), 2.5f, 1e-3f);
    // The pointer is now 30 above the middle of a bar that reaches only 20 up, so it has left the
    // slider. The drag must go on regardless, using x = 460 for 7.5.
    engine::Input::PointerMove(0, {r.x + r.width * 0.75f, r.center().y + 30});
    world.Step();
    EXPECT_NEAR(slider->value(), 7.5f, 1e-3f);
    engine::Input::PointerUp(0, {r.x + r.width * 0.75f, r.center().y + 30});
    world.Step();

    // An empty range shows empty instead of dividing by zero.
    slider->minValue = 0.0f;
    slider->maxValue = 0.0f;
    // With both limits at 0 the value is clamped to 0, and the fraction would be 0 / 0. That NaN
    // would otherwise end up in the fill's anchor and spoil its layout.
    slider->SetValue(3.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.0f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.0f);
    EXPECT_FALSE(std::isnan(fill->anchorMax.x));
}

TEST_F(UIToolkit, TogglesFlipOnClick) {
    engine::SceneObject* o = engine::SceneObject::Create("Toggle", Find("Panel"));
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->anchoredPosition = {0, -300};
    rt->sizeDelta = {80, 80};
    o->AddComponent<engine::Image>();
    engine::SceneObject* check = engine::SceneObject::Create("Check", o);
    check->AddComponent<engine::RectTransform>();
    auto* mark = check->AddComponent<engine::Image>();
    // The mark lies in the middle of the toggle, where the taps land. It takes no hits, so they
    // reach the toggle's own image.
    mark->raycastTarget = false;
    auto* toggle = o->AddComponent<engine::Toggle>();
    toggle->graphic = mark;
    // Set before the listener is added, so the listener sees only the changes made by tapping.
    toggle->SetIsOn(true);
    world.Step();
    // Starts as true, the opposite of what the first tap should report, so the check fails if the
    // listener is not called.
    bool seen = true;
    toggle->onValueChanged.Add([&](bool on) { seen = on; });
    // The toggle is centred in the panel and moved down by 300, which puts its middle at (360,
    // 340), clear of the group and the slider.
    const Vector2 at{360, 640 - 300};
    Tap(at, at);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(seen);
    EXPECT_FALSE(mark->enabled()) << "the mark shows only while on";
    Tap(at, at);
    EXPECT_TRUE(toggle->isOn());
}

TEST_F(UIToolkit, APressOnTheUIIsNeverAlsoAWorldTouch) {
    const Vector2 button = ScreenRect("Panel/Corner Button").center();
    // The panel covers this point too, but it is no raycast target, so the point counts as free of
    // UI.
    const Vector2 empty{360, 1000};
    engine::Input::PointerDown(0, button);
    world.Step();
    EXPECT_TRUE(engine::Input::IsPointerOverUI(0));
    // Dragged off the button, the touch still belongs to the UI until it ends.
    engine::Input::PointerMove(0, empty);
    world.Step();
    EXPECT_TRUE(engine::Input::IsPointerOverUI(0));
    engine::Input::PointerUp(0, empty);
    world.Step();

    // A second pointer begins where the first one ended. The same position now belongs to the
    // world, which shows that the place of the press decides.
    engine::Input::PointerDown(1, empty);
    world.Step();
    EXPECT_FALSE(engine::Input::IsPointerOverUI(1)) << "a touch on nothing of the UI is the world's";
    engine::Input::PointerUp(1, empty);
    world.Step();
}

TEST_F(UIToolkit, CanvasesDrawAfterTheCamerasInFewBatches) {
    // The cast holds only while the test world runs on the null device, whose list of draws is
    // read below.
    auto& device = static_cast<engine::NullRenderDevice&>(*engine::RenderDevice::current());
    // Drops what the frame in SetUp drew, so that the list covers just the next frame.
    device.draws.clear();
    world.Step();
    const engine::Canvas::DrawStats& s = canvas->lastDrawStats();
    EXPECT_EQ(s.elements, 5) << "panel, corner button, group button, slider, fill";
    // The panel has its own colour and still shares the draw, so a tint must not split a batch.
    EXPECT_EQ(s.batches, 1) << "one material and one texture: one draw";
    ASSERT_FALSE(device.draws.empty());
    // The last draw of the frame uses the canvas material, so nothing from a camera comes after
    // it.
    EXPECT_EQ(device.draws.back().material, engine::Canvas::defaultMaterial().get());
}

TEST_F(UIToolkit, ElementsThatOverlapNothingShareADrawAndOverlapsKeepTheirOrder) {
    auto font = engine::Assets::Load<engine::Font>("fonts/DejaVuSans.asset.json");
    engine::SceneObject* panels = engine::SceneObject::Create("Counters", root);
    panels->AddComponent<engine::RectTransform>()->StretchToParent();
    auto add = [&](engine::SceneObject* parent, Vector2 at, bool text) {
        engine::SceneObject* o = engine::SceneObject::Create(text ? "Text" : "Image", parent);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->anchoredPosition = at;
        rt->sizeDelta = {120, 50};
        if (text) {
            auto* t = o->AddComponent<engine::SdfText>();
            t->font = font;
            t->fontSize = 30;
            t->text = "42";
        } else {
            o->AddComponent<engine::Image>()->raycastTarget = false;
        }
    };
    // Three counters (image, then its text) far apart from one another and from the rest.
    for (int i = 0; i < 3; ++i) {
        // The centres are 200 apart and the images 120 wide, which leaves gaps of 80. In tree
        // order images and texts alternate, and drawing them strictly in that order would take six
        // draws.
        add(panels, {-200.0f + i * 200.0f, -500.0f}, false);
        add(panels, {-200.0f + i * 200.0f, -500.0f}, true);
    }
    // Takes the panel's five elements out of the counts. The group button would also overlap the
    // first counter, which spans 100 to 220 by 115 to 165.
    Find("Panel")->SetActive(false);
    world.Step();
    EXPECT_EQ(canvas->lastDrawStats().elements, 6);
    EXPECT_EQ(canvas->lastDrawStats().batches, 2) << "the images in one draw, then the texts";

    // An image over the first text must stay above it.
    add(panels, {-200.0f, -500.0f}, false);
    world.Step();
    EXPECT_EQ(canvas->lastDrawStats().batches, 3);
}

TEST_F(UIToolkit, AMaskClipsHitsAndDrawingOfWhatIsUnderIt) {
    engine::SceneObject* window = engine::SceneObject::Create("Window", root);
    auto* wr = window->AddComponent<engine::RectTransform>();
    wr->anchoredPosition = {0, -400};
    wr->sizeDelta = {100, 100};
    window->AddComponent<engine::Mask>();
    engine::SceneObject* strip = engine::SceneObject::Create("Strip", window);
    // The strip spans 210 to 510 in x, while the window that masks it spans only 310 to 410.
    strip->AddComponent<engine::RectTransform>()->sizeDelta = {300, 40};
    strip->AddComponent<engine::Image>();
    world.Step();
    std::vector<engine::RaycastResult> hits;
    const Vector2 centre{360, 640 - 400};
    engine::EventSystem::RaycastAll(centre, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().object, strip);
    // x = 480 is inside the strip but outside the window. The same point is tried again with the
    // mask disabled, to prove that the mask caused the miss.
    engine::EventSystem::RaycastAll({centre.x + 120, centre.y}, hits);
    EXPECT_TRUE(hits.empty()) << "the strip reaches there, but outside its mask";
    window->GetComponent<engine::Mask>()->SetEnabled(false);
    world.Step();
    engine::EventSystem::RaycastAll({centre.x + 120, centre.y}, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().object, strip);
}

TEST(UIImage, FilledImagesCoverTheirFraction) {
    engine::Image image;
    image.type = engine::Image::Type::Filled;
    const engine::Rect r{0, 0, 100, 50};
    // Adds up the triangle areas from cross products. The absolute value makes the winding
    // irrelevant, but overlapping triangles would count twice, so a correct sum also means that
    // the fill does not cover itself.
    auto area = [&](float amount) {
        image.fillAmount = amount;
        engine::UIVertexBuffer vb;
        image.Populate(vb, r, engine::Color::white());
        float a = 0.0f;
        // Written as i + 2 < size because size() - 2 would wrap around for the empty index list
        // that a zero fill may give.
        for (size_t i = 0; i + 2 < vb.indices.size(); i += 3) {
            const auto& p0 = vb.positions[vb.indices[i]];
            const auto& p1 = vb.positions[vb.indices[i + 1]];
            const auto& p2 = vb.positions[vb.indices[i + 2]];
            a += std::fabs((p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y)) * 0.5f;
        }
        return a;
    };
    image.fillMethod = engine::Image::FillMethod::Horizontal;
    // The whole rectangle is 100 * 50 = 5000, and 0.3 of it is 1500.
    EXPECT_NEAR(area(0.3f), 1500.0f, 0.01f);
    image.fillMethod = engine::Image::FillMethod::Radial360;
    EXPECT_NEAR(area(0.5f), 2500.0f, 0.5f) << "half the turn is half the rectangle";
    EXPECT_NEAR(area(0.25f), 1250.0f, 0.5f) << "a quarter from the bottom, clockwise, reaches the left edge";
    EXPECT_NEAR(area(1.0f), 5000.0f, 0.01f);
    EXPECT_FLOAT_EQ(area(0.0f), 0.0f);
    // An amount below zero must act like zero and not produce geometry on the far side of the
    // start edge.
    EXPECT_FLOAT_EQ(area(-1.0f), 0.0f);
}

}  // namespace
