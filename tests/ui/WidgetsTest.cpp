/*
 * Drives the small UI components on scene objects built by hand, without templates or a render
 * device set up here. A test adds the components, wires their fields, calls the methods a click
 * would reach or steps the world, and then reads the result back from alpha, sprite, enabled flag
 * or event count. The time scale is shared between tests, so the fixture puts it back after each
 * one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/LocalizedText.h"
#include "ui/ButtonReenabler.h"
#include "ui/ChildComponent.h"
#include "ui/ImageFader.h"
#include "ui/PauseButton.h"
#include "ui/SliderIncrement.h"
#include "ui/TextSelect.h"
#include "ui/TextToggle.h"
#include "ui/ToggleAnimatorButton.h"
#include "ui/ToggleButton.h"

namespace {

using engine::SceneObject;

class Widgets : public ::testing::Test {
protected:
    // The time scale outlives the test, so a paused test would otherwise leave the next one
    // standing still. It is restored here, where a failed assertion cannot skip it.
    ~Widgets() override { engine::Time::SetTimeScale(1.0f); }
    testing_support::TestWorld world{0.05};
};

TEST_F(Widgets, ImageFadersRunInRealTimeWhilePaused) {
    struct Case {
        float duration;
        bool fadeOut;
        double after;  // seconds stepped after the first frame
        // The partial values follow from smooth-stepping 0.6: 3 * 0.36 - 2 * 0.216 = 0.648 for a
        // fade in, and 1 - 0.648 = 0.352 for a fade out.
        float alpha;
        bool completed;
    };
    // Frames of 0.05 s: the routine's first step and its first end-of-frame step both fall in
    // the first active frame, so 0.2 s later the fade is 0.6 of the way (smooth-stepped).
    const Case cases[] = {
        {0.0f, false, 0.0, 1.0f, true},   {0.0f, true, 0.0, 0.0f, true},  {0.5f, false, 0.2, 0.648f, false},
        {0.5f, true, 0.2, 0.352f, false}, {0.5f, false, 0.5, 1.0f, true}, {0.5f, true, 0.5, 0.0f, true},
    };
    // With scaled time stopped, a fade that counted scaled seconds would stay at its start alpha
    // and fail the later cases.
    engine::Time::SetTimeScale(0.0f);
    for (const Case& c : cases) {
        SceneObject* o = SceneObject::Create("Fade");
        // The object stays inactive while its fields are set, so that activation already finds the
        // image, the duration and the direction.
        o->SetActive(false);
        auto* image = o->AddComponent<engine::Image>();
        auto* fader = o->AddComponent<Tamsel::ImageFader>();
        fader->image = image;
        fader->duration = c.duration;
        fader->isFadeOut = c.fadeOut;
        o->SetActive(true);
        // Read before any step: activation itself must set the start alpha, or the image would
        // flash at its old alpha for a frame.
        EXPECT_FLOAT_EQ(image->color.a, c.fadeOut ? 1.0f : 0.0f) << "the start alpha at creation";
        world.Step();  // the first active frame; a 0.5 s fade takes its first 0.05 s step
        world.StepSeconds(c.after);
        EXPECT_NEAR(image->color.a, c.alpha, 0.02f)
            << c.duration << (c.fadeOut ? " out " : " in ") << c.after;
        EXPECT_EQ(fader->isCompleted(), c.completed) << c.duration << " after " << c.after;
        // Removed at once, so the faders of earlier cases do not run on while the next one is
        // stepped.
        engine::Object::DestroyImmediate(o);
    }
}

TEST_F(Widgets, TextSelectCyclesOverItsTextsAndSkipsHoles) {
    SceneObject* o = SceneObject::Create("Options");
    auto* select = o->AddComponent<Tamsel::TextSelect>();
    std::vector<engine::Text*> texts;
    for (int i = 0; i < 3; ++i)
        texts.push_back(SceneObject::Create("Option", o)->AddComponent<engine::Text>());
    select->text = {texts[0], texts[1], texts[2]};
    // Writes one character per text: '1' for full alpha, '.' for the dimmed 0.3 and '?' for
    // anything else, so a half-applied refresh shows up in the failure message.
    auto lit = [&] {
        std::string s;
        for (engine::Text* t : texts) s += t->color.a == 1.0f ? '1' : (t->color.a == 0.3f ? '.' : '?');
        return s;
    };
    select->Refresh();
    EXPECT_EQ(lit(), "1..");
    // The third click starts at the last text and has to wrap round to the first.
    for (const char* expected : {".1.", "..1", "1.."}) {
        select->OnClick();
        EXPECT_EQ(lit(), expected);
    }
    select->SetSelected(2);
    EXPECT_EQ(select->selected(), 2);
    EXPECT_EQ(lit(), "..1");

    // A missing entry is skipped by the refresh but still counts as a place.
    select->text[1] = nullptr;
    // The selection was 2, so this click wraps to 0, and the refresh has to pass over the null at
    // place 1 to reach the text at place 2 and dim it.
    select->OnClick();
    EXPECT_EQ(select->selected(), 0);
    EXPECT_EQ(texts[0]->color.a, 1.0f);
    EXPECT_EQ(texts[2]->color.a, 0.3f);

    select->text.clear();
    select->OnClick();
    EXPECT_EQ(select->selected(), 0) << "no texts: nothing to move to";
}

TEST_F(Widgets, TextToggleLightsTheTextOfItsState) {
    SceneObject* o = SceneObject::Create("Switch");
    auto* toggle = o->AddComponent<Tamsel::TextToggle>();
    SceneObject* on = SceneObject::Create("On", o);
    SceneObject* off = SceneObject::Create("Off", o);
    auto* onText = on->AddComponent<engine::Text>();
    auto* offText = off->AddComponent<engine::Text>();
    // The toggle is given the LocalizedText components, while the alpha is read from the engine
    // Text on the same object. Both must therefore sit on one object for the toggle to have
    // something to light.
    toggle->onText = on->AddComponent<Tamsel::LocalizedText>();
    toggle->offText = off->AddComponent<Tamsel::LocalizedText>();
    toggle->SetIsOn(true);
    EXPECT_FLOAT_EQ(onText->color.a, 1.0f);
    EXPECT_FLOAT_EQ(offText->color.a, 0.3f);
    toggle->OnClick();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FLOAT_EQ(onText->color.a, 0.3f);
    EXPECT_FLOAT_EQ(offText->color.a, 1.0f);
}

TEST_F(Widgets, SliderIncrementStopsAtTheEndsWithoutAChange) {
    SceneObject* o = SceneObject::Create("Volume");
    auto* slider = o->AddComponent<engine::Slider>();
    slider->maxValue = 10;
    int changes = 0;
    // Counts the notifications, since the value alone cannot tell a step that did nothing from one
    // that set the same value again.
    slider->onValueChanged.Add([&](float) { ++changes; });
    auto* step = o->AddComponent<Tamsel::SliderIncrement>();
    step->slider = slider;
    struct Case {
        float start, step, expected;
        int changes;
    };
    // From 9 a step of 2 would give 11 and is held at 10, which is still one change. From 10 it is
    // held at 10 again, so nothing is reported. The case starting at 0 relies on the slider's
    // default minimum, as only the maximum is set above.
    const Case cases[] = {{5, 2, 7, 1}, {9, 2, 10, 1}, {10, 2, 10, 0}, {0, -1, 0, 0}, {3, -1, 2, 1}};
    for (const Case& c : cases) {
        // The start value is set silently and the counter cleared, so only the increment itself is
        // counted.
        slider->SetValueWithoutNotify(c.start);
        changes = 0;
        step->value = c.step;
        step->OnIncrement();
        EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.start << " + " << c.step;
        EXPECT_EQ(changes, c.changes) << c.start << " + " << c.step;
    }
}

TEST_F(Widgets, PauseButtonShowsPlayWhilePausedAndIgnoresItsOwnState) {
    SceneObject* o = SceneObject::Create("Pause Button");
    auto* face = o->AddComponent<Tamsel::PauseButton>();
    auto* image = o->AddComponent<engine::Image>();
    face->image = image;
    face->pauseSprite = std::make_shared<engine::Sprite>();
    face->playSprite = std::make_shared<engine::Sprite>();
    // A third sprite, different from both faces, marks an image that was left alone. Sprites are
    // compared by pointer, so three empty ones are enough.
    const auto authored = std::make_shared<engine::Sprite>();
    image->sprite = authored;
    // Each step: the state asked for, and the face after it (a repeated state leaves
    // whatever the image shows alone).
    struct Case {
        bool state;
        std::shared_ptr<engine::Sprite> shown;
    };
    // The order matters, because each case starts from the state the one before it left. The first
    // asks for false and expects no change, so it also fixes the initial state as not paused.
    const Case cases[] = {
        {false, authored}, {true, face->playSprite}, {true, authored}, {false, face->pauseSprite}};
    for (const Case& c : cases) {
        // Put back before each call, or a repeated state could not be told from one that set the
        // same face again.
        image->sprite = authored;
        face->SetPausedState(c.state);
        EXPECT_EQ(image->sprite, c.shown) << c.state;
        EXPECT_EQ(face->pauseState, c.state);
    }
}

TEST_F(Widgets, ToggleAnimatorButtonSelectsOnlyWhenSwitchedOn) {
    SceneObject* o = SceneObject::Create("Character");
    o->SetActive(false);
    auto* graphic = o->AddComponent<engine::Image>();
    auto* button = o->AddComponent<Tamsel::ToggleAnimatorButton>();
    button->targetGraphic = graphic;
    o->SetActive(true);
    // The test adds no Toggle of its own; by the time the object is active the button must have
    // one and have handed it the target graphic.
    ASSERT_TRUE(button->toggle);
    EXPECT_EQ(button->toggle->targetGraphic.get(), graphic);
    // Equal colours mean that making the toggle non-interactable does not tint its graphic.
    EXPECT_EQ(button->toggle->colors.disabledColor, button->toggle->colors.normalColor);
    int selected = 0, changes = 0;
    // Starts as true so that the later check for false proves the listener ran and received the
    // new state.
    bool last = true;
    button->onSelected.AddListener([&] { ++selected; });
    button->onValueChanged.Add([&](bool on) {
        ++changes;
        last = on;
    });
    // One change is expected from switching off, so the toggle has to start switched on. Switching
    // off reports the value but must not count as a selection.
    button->SetIsOn(false);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(last);
    EXPECT_EQ(selected, 0);
    button->SetIsOn(true);
    EXPECT_EQ(selected, 1);
    button->SetIsOn(true);
    EXPECT_EQ(selected, 1) << "no change, no event";
    button->SetInteractable(false);
    EXPECT_FALSE(button->toggle->interactable());
}

TEST_F(Widgets, ToggleButtonShowsOneOfItsTwoFaces) {
    SceneObject* o = SceneObject::Create("Toggle");
    auto* toggle = o->AddComponent<engine::Toggle>();
    auto* face = SceneObject::Create("Face", o)->AddComponent<engine::Image>();
    auto* check = SceneObject::Create("Check", o)->AddComponent<engine::Image>();
    toggle->targetGraphic = face;
    toggle->graphic = check;
    // Fixes the starting state without an event, so the first frame has to show the off face from
    // the state alone.
    toggle->SetIsOnWithoutNotify(false);
    auto* button = o->AddComponent<Tamsel::ToggleButton>();
    button->targetToggle = toggle;
    SceneObject* badge = SceneObject::Create("Badge", o);
    button->notificationObject = badge;
    // The toggle was assigned after the component was added to an active object, so the faces are
    // first checked once a frame has run.
    world.Step();
    EXPECT_TRUE(face->enabled());
    EXPECT_FALSE(check->enabled());
    button->SetIsOn(true);
    EXPECT_FALSE(face->enabled());
    EXPECT_TRUE(check->enabled());
    EXPECT_TRUE(button->isOn());
    EXPECT_TRUE(button->HasNotificationObject());
    button->SetNotificationActive(false);
    EXPECT_FALSE(badge->activeSelf());
}

TEST_F(Widgets, ButtonReenablerAndChildLookup) {
    SceneObject* window = SceneObject::Create("Window");
    SceneObject* o = SceneObject::Create("Entry", window);
    auto* button = o->AddComponent<engine::Button>();
    o->AddComponent<Tamsel::ButtonReenabler>();
    button->SetInteractable(false);
    // Switching the object off and on again is what brings the button back; nothing here calls the
    // reenabler directly.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_TRUE(button->interactable()) << "the button of its own object when none is set";

    SceneObject* total = SceneObject::Create("TotalValue", window);
    auto* text = total->AddComponent<engine::Text>();
    engine::Ref<engine::Text> found;
    Tamsel::GetChildComponent(*window, "Missing", found);
    EXPECT_FALSE(found);
    Tamsel::GetChildComponent(*window, "TotalValue", found);
    EXPECT_EQ(found.get(), text);
    // The object named TotalValue was given a Text and no Button, so a reference that was looked
    // up again could not still point at this one.
    engine::Ref<engine::Button> kept(button);
    Tamsel::GetChildComponent(*window, "TotalValue", kept);
    EXPECT_EQ(kept.get(), button) << "a set reference is kept";
}

}  // namespace
