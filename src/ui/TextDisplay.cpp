/*
 * Keeps three lists of texts tied to world points, which LateUpdate ages, removes and places anew.
 * Combo texts are recycled: SpawnTextEvent takes them from `pool` and LateUpdate puts them back.
 * The spectra and static creators make a new object each time and return the shared item, through
 * which the caller moves the text or asks for its end. The objects are destroyed in LateUpdate,
 * together with their list entry.
 */
#include "ui/TextDisplay.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextBase.h"
#include "foundation/Utility.h"
#include "game/GameMode.h"
#include "presentation/CameraBehaviour.h"
#include "ui/UIBehaviour.h"

namespace Tamsel {
namespace {

// Both anchors go to the lower left corner, so that the position counts from there whatever
// anchors the template had.
void Place(engine::RectTransform* r, engine::Vector2 canvasPosition) {
    if (!r) return;
    r->anchorMin = {0.0f, 0.0f};
    r->anchorMax = {0.0f, 0.0f};
    r->anchoredPosition = canvasPosition;
}

void SetAlpha(engine::TextBase* t, float a) {
    if (!t) return;
    engine::Color c = t->color;
    c.a = a;
    t->color = c;
}

}  // namespace

void TextDisplay::Awake() {
    main = Utility::EnsureInstance(main, this);
}

// On a 1920x1080 screen with a 960x540 canvas, screen point (480, 270) becomes (240, 135). Without
// a UIBehaviour the canvas is taken to be the screen's size and the scaling cancels out; without a
// camera the point is used as a screen position.
engine::Vector2 TextDisplay::WorldToUI(engine::Vector2 p) {
    const CameraBehaviour* camera = CameraBehaviour::main.get();
    const engine::Vector2 s = camera ? camera->WorldToScreen(p) : p;
    engine::Vector2 canvas{static_cast<float>(engine::Screen::width()),
                           static_cast<float>(engine::Screen::height())};
    if (UIBehaviour* ui = UIBehaviour::main.get()) canvas = ui->canvasScale();
    return {s.x / engine::Screen::width() * canvas.x, s.y / engine::Screen::height() * canvas.y};
}

// Succeeds as soon as the object exists, even when it has no rectangle or text, hence the null
// checks wherever items are used.
bool TextDisplay::Create(const std::shared_ptr<engine::Template>& t, engine::Ref<engine::RectTransform>& rect,
                         engine::Ref<engine::TextBase>& text) {
    if (!t) return false;
    engine::SceneObject* o = engine::Instantiate(*t, setParent.get());
    if (!o) return false;
    rect = o->GetComponent<engine::RectTransform>();
    text = o->GetComponentInChildren<engine::TextBase>(true);
    return true;
}

void TextDisplay::SpawnTextEvent(engine::Vector2 location, const std::string& msg) {
    TextItem item;
    if (!pool.empty()) {
        item = pool.back();
        pool.pop_back();
        if (engine::RectTransform* r = item.transform.get()) r->gameObject().SetActive(true);
    } else if (!Create(textDisplay, item.transform, item.text)) {
        return;
    }
    if (engine::TextBase* t = item.text.get()) t->SetText(msg);
    // A pooled item comes back with its timer below zero and would be retired in the next
    // LateUpdate without this reset.
    item.timer = 2.0f;
    item.location = location;
    combos.push_back(item);
}

std::shared_ptr<TextDisplay::SpectraItem> TextDisplay::CreateSpectraDisplay(engine::Vector2 location,
                                                                            int number) {
    auto item = std::make_shared<SpectraItem>();
    // The caller gets null when the template is not set or gives no object.
    if (!Create(spectraDisplay, item->transform, item->text)) return nullptr;
    if (engine::TextBase* t = item->text.get()) t->SetText(std::to_string(number));
    item->location = location;
    spectras.push_back(item);
    return item;
}

std::shared_ptr<TextDisplay::StaticTextItem> TextDisplay::CreateStaticText(engine::Vector2 location,
                                                                           const std::string& msg,
                                                                           engine::Color color) {
    auto item = std::make_shared<StaticTextItem>();
    if (!Create(colorTextDisplay, item->transform, item->text)) return nullptr;
    if (engine::TextBase* t = item->text.get()) t->SetText(msg);
    item->location = location;
    item->color = color;
    staticTexts.push_back(item);
    return item;
}

void TextDisplay::LateUpdate() {
    const GameMode* mode = GameMode::main.get();
    const bool visible = !(mode && mode->gamePaused());
    const float dt = engine::Time::unscaledDeltaTime();

    for (size_t i = 0; i < combos.size();) {
        TextItem& item = combos[i];
        item.timer -= dt;
        engine::RectTransform* r = item.transform.get();
        if (item.timer < 0.0f) {
            if (r) r->gameObject().SetActive(false);
            // `item` refers into `combos`, so it is copied to the pool before the erase. The erase
            // moves the next item to index i, which is why i does not advance.
            pool.push_back(item);
            combos.erase(combos.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (r) {
            r->gameObject().SetActive(visible);
            if (visible) {
                // The height over the location is 1 at the start, 5 with one second left and 9 at
                // the end. The alpha stays 1 until the timer drops below 1, then equals it: 0.25 s
                // left means a quarter.
                Place(r, WorldToUI({item.location.x, item.location.y + (2.0f - item.timer) * 4.0f + 1.0f}));
                SetAlpha(item.text.get(), std::clamp(item.timer, 0.0f, 1.0f));
            }
        }
        ++i;
    }

    for (size_t i = 0; i < spectras.size();) {
        SpectraItem& item = *spectras[i];
        engine::RectTransform* r = item.transform.get();
        // The timer stands still until FadeOut is called. It starts at 1 and serves as the alpha
        // too, so the fade takes one second of real time.
        if (item.fadingOut) {
            item.timer -= dt;
            if (r)
                for (engine::TextBase* t : r->gameObject().GetComponentsInChildren<engine::TextBase>(true))
                    SetAlpha(t, std::max(item.timer, 0.0f));
            if (item.timer < 0.0f) {
                if (r) engine::Object::Destroy(&r->gameObject());
                // This may release the last hold on the item, so `item` must not be used
                // afterwards.
                spectras.erase(spectras.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
        }
        if (r) {
            r->gameObject().SetActive(visible);
            if (visible) Place(r, WorldToUI(item.location));
        }
        ++i;
    }

    for (size_t i = 0; i < staticTexts.size();) {
        StaticTextItem& item = *staticTexts[i];
        engine::RectTransform* r = item.transform.get();
        if (item.destroy) {
            if (r) engine::Object::Destroy(&r->gameObject());
            staticTexts.erase(staticTexts.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (r) {
            r->gameObject().SetActive(visible);
            if (visible) {
                Place(r, WorldToUI(item.location));
                // Colour and location are applied anew in each visible frame, so the holder can
                // change both while the text lives.
                if (engine::TextBase* t = item.text.get()) t->color = item.color;
            }
        }
        ++i;
    }
}

ENGINE_REGISTER(TextDisplay, engine::Behaviour) {
    type.Field("setParent", &TextDisplay::setParent);
    type.Field("textDisplay", &TextDisplay::textDisplay);
    type.Field("colorTextDisplay", &TextDisplay::colorTextDisplay);
    type.Field("spectraDisplay", &TextDisplay::spectraDisplay);
}

}  // namespace Tamsel
