/*
 * Builds a canvas from authored JSON and drives it with simulated pointers, value changes and
 * layout passes, without a real graphics device. ControlProbe is the target of the authored calls
 * and records what reached it. Pointer input takes effect when the world steps, so Drag steps
 * after every event, and SetUp steps once so that tests start from finished layout. The tests
 * check which calls run, the sizes and places the layout groups give, when a drag scrolls instead
 * of clicking, and the order of drawing and hit testing.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/input/Input.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SdfText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace {

using engine::Vector2;

// What authored calls hand over: a component, a slider's value, a toggle's state.
class ControlProbe : public engine::Behaviour {
public:
    engine::Button* lastButton = nullptr;
    int buttonCalls = 0;
    // Starts at a value that no call in these tests passes, so a call that never came can be told
    // apart.
    float lastFloat = -1.0f;
    int boolCalls = 0;
    bool lastBool = false;
    void TakeButton(engine::Button* b) {
        ++buttonCalls;
        lastButton = b;
    }
    void TakeFloat(float f) { lastFloat = f; }
    void TakeBool(bool b) {
        ++boolCalls;
        lastBool = b;
    }
};

// Authored calls find their method by name, so these strings have to match the "method" entries in
// kControls, and a new probe method has to be registered here before the JSON can use it.
ENGINE_REGISTER(ControlProbe, engine::Behaviour) {
    type.Method("TakeButton", &ControlProbe::TakeButton);
    type.Method("TakeFloat", &ControlProbe::TakeFloat);
    type.Method("TakeBool", &ControlProbe::TakeBool);
}

// A 720 x 1280 canvas holding a button that names a second button, a slider and a toggle
// bound to the probe, and a scroll view of ten 100-unit rows (a button in the first) in a
// 300-unit viewport.
constexpr const char* kControls = R"({ "objects": [
  { "id": 1, "name": "Canvas",
    "components": [ { "type": "Canvas" }, { "type": "GraphicRaycaster" }, { "type": "EventSystem" }, { "type": "ControlProbe" } ],
    "children": [
      { "id": 2, "name": "Caller", "components": [
          { "type": "RectTransform", "fields": { "anchoredPosition": [-200, 500], "sizeDelta": [100, 100] } },
          { "type": "Image" },
          { "type": "Button", "fields": { "onClick": { "calls": [
              { "target": {"component": [1, "ControlProbe"]}, "method": "TakeButton", "argument": "Object",
                "objectArgument": {"component": [3, "Button"]} },
              { "target": {"component": [1, "ControlProbe"]}, "method": "TakeButton", "argument": "Object",
                "objectArgument": {"component": [1, "ControlProbe"]} } ] } } } ] },
      { "id": 3, "name": "Named", "components": [
          { "type": "RectTransform", "fields": { "anchoredPosition": [200, 500], "sizeDelta": [100, 100] } },
          { "type": "Image" }, { "type": "Button" } ] },
      { "id": 4, "name": "Slider", "components": [
          { "type": "RectTransform", "fields": { "anchoredPosition": [0, 300], "sizeDelta": [400, 40] } },
          { "type": "Image" },
          { "type": "Slider", "fields": { "maxValue": 10, "value": 5, "onValueChanged": { "calls": [
              { "target": {"component": [1, "ControlProbe"]}, "method": "TakeFloat", "argument": "Dynamic" } ] } } } ] },
      { "id": 5, "name": "Toggle", "components": [
          { "type": "RectTransform", "fields": { "anchoredPosition": [0, 150], "sizeDelta": [80, 80] } },
          { "type": "Image" },
          { "type": "Toggle", "fields": { "isOn": false, "onValueChanged": { "calls": [
              { "target": {"component": [1, "ControlProbe"]}, "method": "TakeBool", "argument": "Dynamic" },
              { "target": {"component": [1, "ControlProbe"]}, "method": "TakeFloat", "argument": "Float", "floatArgument": 2.5 } ] } } } ] },
      { "id": 6, "name": "Scroll", "components": [
          { "type": "RectTransform", "fields": { "anchoredPosition": [0, -300], "sizeDelta": [400, 300] } },
          { "type": "Image" }, { "type": "Mask" },
          { "type": "ScrollRect", "fields": { "content": {"component": [7, "RectTransform"]} } } ],
        "children": [
          { "id": 7, "name": "Content", "components": [
              { "type": "RectTransform", "fields": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0] } },
              { "type": "VerticalLayoutGroup", "fields": { "childForceExpandWidth": true } },
              { "type": "ContentSizeFitter", "fields": { "verticalFit": "PreferredSize" } } ] }
        ] }
    ] }
] })";

// Builds the scene anew for each test. The raw pointers belong to objects owned by the world and
// are borrowed here.
class UIControls : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the canvas is built, because its layout and every screen position in the
        // tests depend on this size.
        engine::Screen::SetSize(720, 1280);
        auto roots = world.BuildFromText(kControls);
        ASSERT_EQ(roots.size(), 1u);
        root = roots[0];
        probe = root->GetComponent<ControlProbe>();
        content = Find("Scroll/Content");
        // Ten rows of 100 make 1000 units of content in a 300-unit viewport, which leaves 700 to
        // scroll.
        for (int i = 0; i < 10; ++i) {
            engine::SceneObject* row = engine::SceneObject::Create("Row", content);
            row->AddComponent<engine::RectTransform>();
            // The row has nothing else that asks for a height, so this is what the vertical group
            // reads.
            row->AddComponent<engine::LayoutElement>()->preferredHeight = 100;
            row->AddComponent<engine::Image>();
            if (i == 0) rowButton = row->AddComponent<engine::Button>();
        }
        rowButton->onClick.AddListener([this] { ++rowClicks; });
        // Runs the first layout; before it the rows have no final place and At would give wrong
        // points.
        world.Step();
    }
    // The path is relative to the canvas and has to name an existing object, as the result is
    // dereferenced.
    engine::SceneObject* Find(const char* path) { return &root->transform().Find(path)->gameObject(); }
    // The screen position of a point of an element given as a fraction of its rectangle.
    Vector2 At(engine::SceneObject* o, Vector2 fraction = {0.5f, 0.5f}) {
        // The rectangle is in the element's own space, so the fraction is applied there and the
        // canvas matrix then takes the point to the screen. For a rectangle from -50 to 50 the
        // default fraction gives 0.
        const engine::Rect r = o->GetComponent<engine::RectTransform>()->rect();
        const engine::Vector3 p =
            root->GetComponent<engine::Canvas>()
                ->LocalToScreen(o->transform())
                .MultiplyPoint({r.x + r.width * fraction.x, r.y + r.height * fraction.y, 0.0f});
        return {p.x, p.y};
    }
    // Presses, moves in equal steps and releases, with a world step after each so the event system
    // sees every event in a frame of its own. The last move lands on the end point, since i /
    // steps is then 1.
    void Drag(Vector2 from, Vector2 to, int steps) {
        engine::Input::PointerDown(0, from);
        world.Step();
        for (int i = 1; i <= steps; ++i) {
            engine::Input::PointerMove(0, from + (to - from) * (static_cast<float>(i) / steps));
            world.Step();
        }
        engine::Input::PointerUp(0, to);
        world.Step();
    }
    // Zero steps skip the move loop and its division, leaving a press and a release at one point.
    void Tap(Vector2 at) { Drag(at, at, 0); }

    testing_support::TestWorld world;
    engine::SceneObject* root = nullptr;
    engine::SceneObject* content = nullptr;
    ControlProbe* probe = nullptr;
    engine::Button* rowButton = nullptr;
    int rowClicks = 0;
};

TEST_F(UIControls, AuthoredCallsPassAComponentAndTheControlsValue) {
    Tap(At(Find("Caller")));
    // The button has two authored calls, and the second passes a ControlProbe to a method that
    // takes a Button. The argument's type is checked before the call, so the method runs once.
    EXPECT_EQ(probe->buttonCalls, 1) << "the call naming a probe where a button is taken is skipped";
    EXPECT_EQ(probe->lastButton, Find("Named")->GetComponent<engine::Button>());

    // Setting the value from code raises onValueChanged just as dragging would; 7.5 is below the
    // authored maximum of 10.
    Find("Slider")->GetComponent<engine::Slider>()->SetValue(7.5f);
    EXPECT_FLOAT_EQ(probe->lastFloat, 7.5f);

    Tap(At(Find("Toggle")));
    EXPECT_EQ(probe->boolCalls, 1);
    EXPECT_TRUE(probe->lastBool);
    // The toggle has two calls: the dynamic one receives the new state, the other its authored
    // 2.5, which replaces the slider's 7.5 in the probe.
    EXPECT_FLOAT_EQ(probe->lastFloat, 2.5f) << "a fixed argument stays fixed on a value event";
    Tap(At(Find("Toggle")));
    EXPECT_EQ(probe->boolCalls, 2);
    EXPECT_FALSE(probe->lastBool);

    // A button's event has no value: a dynamic call on it is skipped, the others still run.
    engine::Button* named = Find("Named")->GetComponent<engine::Button>();
    engine::PersistentCall dynamic;
    dynamic.target = probe;
    dynamic.method = "TakeBool";
    dynamic.argument = engine::PersistentCall::Argument::Dynamic;
    named->onClick.calls.push_back(dynamic);
    // Press raises the click from code, without pointer input. The count stays at 2 because the
    // dynamic call has no value to pass.
    named->Press();
    EXPECT_EQ(probe->boolCalls, 2);
}

TEST_F(UIControls, AVerticalGroupStacksItsRowsAndTheFitterTakesTheirHeight) {
    auto* crt = content->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(crt->rect().height, 1000.0f);
    const auto& rows = content->children();
    for (size_t i = 0; i < rows.size(); ++i) {
        const engine::Rect r = rows[i]->GetComponent<engine::RectTransform>()->rect();
        // The content is anchored to both sides of the 400-unit scroll view with no size of its
        // own, so the rows inherit that width.
        EXPECT_FLOAT_EQ(r.width, 400.0f) << "expanded across";
        // The content's pivot is at its top and positions are row centres: row 0 lies at -50 and
        // row 3 at -350.
        EXPECT_FLOAT_EQ(rows[i]->transform().localPosition().y, -50.0f - 100.0f * i) << "row " << i;
    }
    // An ignored row keeps its place; an inactive one takes none; padding and spacing count.
    rows[1]->GetComponent<engine::LayoutElement>()->ignoreLayout = true;
    rows[2]->SetActive(false);
    auto* group = content->GetComponent<engine::VerticalLayoutGroup>();
    group->padding.top = 10;
    group->spacing = 5;
    // Applies the changes to the fields at once, without waiting for the next world step.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*crt);
    // Of ten rows one is ignored and one inactive, so 8 rows and 7 gaps count: 10 + 800 + 35 =
    // 845.
    EXPECT_FLOAT_EQ(crt->rect().height, 10.0f + 8 * 100.0f + 7 * 5.0f);
    // This row is now the second one laid out: 10 of padding, the first row's 100, a gap of 5 and
    // half its own height put its centre at -165.
    EXPECT_FLOAT_EQ(rows[3]->GetComponent<engine::RectTransform>()->anchoredPosition.y,
                    -10.0f - 100.0f - 5.0f - 50.0f)
        << "the second row ignored, the third inactive";
}

TEST_F(UIControls, WrappedTextsReportTheirHeightAndRowsShareTheWidth) {
    auto font = engine::Assets::Load<engine::Font>("fonts/DejaVuSans.asset.json");
    ASSERT_TRUE(font);
    // With the rows inactive, the text alone decides the content's height.
    for (const auto& row : content->children()) row->SetActive(false);
    engine::SceneObject* text = engine::SceneObject::Create("Text", content);
    text->AddComponent<engine::RectTransform>();
    auto* t = text->AddComponent<engine::SdfText>();
    t->font = font;
    t->fontSize = 30;
    t->wordWrap = true;
    t->text = "one";
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content->GetComponent<engine::RectTransform>());
    const float oneLine = text->GetComponent<engine::RectTransform>()->rect().height;
    EXPECT_GT(oneLine, 20.0f);
    t->text = "a text long enough to wrap over several lines of a four hundred unit column";
    // No forced rebuild here: the changed text itself must cause the new layout during the step.
    world.Step();
    EXPECT_GT(text->GetComponent<engine::RectTransform>()->rect().height, 2.5f * oneLine)
        << "the canvas pass lays the group out again";

    // A row shares out what is left over between its children.
    engine::SceneObject* row = engine::SceneObject::Create("Row", root);
    auto* rrt = row->AddComponent<engine::RectTransform>();
    rrt->sizeDelta = {300, 50};
    auto* h = row->AddComponent<engine::HorizontalLayoutGroup>();
    h->childForceExpandWidth = true;
    h->spacing = 30;
    for (float w : {40.0f, 80.0f}) {
        engine::SceneObject* c = engine::SceneObject::Create("Cell", row);
        c->AddComponent<engine::RectTransform>();
        c->AddComponent<engine::LayoutElement>()->preferredWidth = w;
    }
    world.Step();
    // The preferred widths and the gap use 40 + 80 + 30 = 150 of 300, and the other 150 is split
    // evenly, 75 to each cell.
    EXPECT_FLOAT_EQ(row->children()[0]->GetComponent<engine::RectTransform>()->rect().width, 40.0f + 75.0f);
    // From the row's left edge at -150: the first cell's 115, the gap of 30 and half of the second
    // cell's 155 give a centre at 72.5.
    EXPECT_FLOAT_EQ(row->children()[1]->transform().localPosition().x, -150.0f + 115.0f + 30.0f + 77.5f);
}

TEST_F(UIControls, AScrollViewStopsAtItsEndsAndADragOnAButtonScrollsWithoutAClick) {
    auto* scroll = Find("Scroll")->GetComponent<engine::ScrollRect>();
    auto* crt = content->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(scroll->verticalRange(), 700.0f);
    // The normalized position counts from the bottom, so 1 is the top of the content and 0 its
    // end.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);

    // Dragging up from the first row's button moves the content up and does not click.
    const Vector2 start = At(&rowButton->gameObject());
    // Five moves of 40 units go well past the drag threshold, so the scroll view takes the pointer
    // over and the button gets no click on release.
    Drag(start, start + Vector2(0, 200), 5);
    EXPECT_EQ(rowClicks, 0);
    EXPECT_NEAR(crt->anchoredPosition.y, 200.0f, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 200.0f / 700.0f, 1e-4f);

    // Far beyond the end it stops; back down past the start it stops at the top.
    Drag(At(Find("Scroll")), At(Find("Scroll")) + Vector2(0, 2000), 4);
    // The offset is held within 0 and the range of 700, however far the pointer travels.
    EXPECT_FLOAT_EQ(crt->anchoredPosition.y, 700.0f);
    Drag(At(Find("Scroll")), At(Find("Scroll")) - Vector2(0, 3000), 4);
    EXPECT_FLOAT_EQ(crt->anchoredPosition.y, 0.0f);

    // A tap that stays under the threshold still clicks.
    Drag(At(&rowButton->gameObject()), At(&rowButton->gameObject()) + Vector2(0, 4), 2);
    // Two moves of 2 units stay within the threshold, so the press ends as a click and the content
    // does not move. The previous drag had to bring the content back to the top, or the first row
    // would lie outside the viewport.
    EXPECT_EQ(rowClicks, 1);
    EXPECT_FLOAT_EQ(crt->anchoredPosition.y, 0.0f);
}

TEST_F(UIControls, ACanvasMarkedAboveDrawsOverTheScreenFillingImages) {
    // The cast relies on the test world running with the null device, which records draws instead
    // of issuing them.
    auto& device = static_cast<engine::NullRenderDevice&>(*engine::RenderDevice::current());
    // An image on an object outside any canvas, which is drawn over the whole screen.
    engine::SceneObject* fade = engine::SceneObject::Create("Fade");
    fade->AddComponent<engine::Image>()->color = engine::Color::black();
    engine::SceneObject* card = engine::SceneObject::Create("Card");
    card->AddComponent<engine::Canvas>()->drawAboveScreenImages = true;
    card->AddComponent<engine::GraphicRaycaster>();
    engine::SceneObject* panel = engine::SceneObject::Create("Panel", card);
    panel->AddComponent<engine::RectTransform>()->sizeDelta = {720, 1280};
    panel->AddComponent<engine::Image>();
    // A high sorting order on the ordinary canvas shows that the order alone does not lift it
    // above the fade or the marked canvas.
    root->GetComponent<engine::Canvas>()->sortingOrder = 100;
    // Drops the draws recorded so far, so the list holds only the coming step.
    device.draws.clear();
    world.Step();
    std::vector<std::string> order;
    for (const auto& d : device.draws)
        if (d.material) order.push_back(d.material->name());
    ASSERT_GE(order.size(), 3u);
    // Counted from the end, because the number of draws the ordinary canvas makes is not the point
    // here.
    EXPECT_EQ(order[order.size() - 2], "UI Image") << "the fade comes after the ordinary canvas";
    EXPECT_EQ(order.back(), "UI Default") << "and the marked canvas after the fade";
    std::vector<engine::RaycastResult> hits;
    // The panel covers the whole 720 x 1280 screen, so the button and the panel are both under
    // this point, and the front hit shows which one would receive the pointer.
    engine::EventSystem::RaycastAll(At(Find("Caller")), hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().object, panel) << "the card is hit first too";
}

}  // namespace
