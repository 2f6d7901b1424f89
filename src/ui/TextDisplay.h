#pragma once
// Texts over world positions (TextDisplay::main, the first one): floating combo texts that
// rise 8 world units over 2 seconds of real time and fade in their last second (pooled for
// reuse), spectra numbers that fade out when told, and coloured static texts. While the game
// is paused they are hidden but keep ageing. Their rectangles are placed in canvas units from
// the lower left corner, so `setParent` stretches over the canvas.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
class Template;
class TextBase;
}  // namespace engine

namespace Tamsel {

class TextDisplay : public engine::Behaviour {
public:
    struct TextItem {
        engine::Ref<engine::RectTransform> transform;
        engine::Ref<engine::TextBase> text;
        float timer = 2.0f;
        engine::Vector2 location;
    };
    struct SpectraItem {
        engine::Ref<engine::RectTransform> transform;
        engine::Ref<engine::TextBase> text;
        float timer = 1.0f;
        engine::Vector2 location;
        bool fadingOut = false;
        void FadeOut() { fadingOut = true; }
    };
    struct StaticTextItem {
        engine::Ref<engine::RectTransform> transform;
        engine::Ref<engine::TextBase> text;
        bool destroy = false;
        engine::Vector2 location;
        engine::Color color = engine::Color::white();
    };

    static inline engine::Ref<TextDisplay> main;

    engine::Ref<engine::SceneObject> setParent;
    std::shared_ptr<engine::Template> textDisplay;
    std::shared_ptr<engine::Template> colorTextDisplay;
    std::shared_ptr<engine::Template> spectraDisplay;
    std::vector<TextItem> combos;
    std::vector<TextItem> pool;
    // Items are held by pointer so that what the creators return stays valid.
    std::vector<std::shared_ptr<SpectraItem>> spectras;
    std::vector<std::shared_ptr<StaticTextItem>> staticTexts;

    void SpawnTextEvent(engine::Vector2 location, const std::string& msg);
    std::shared_ptr<SpectraItem> CreateSpectraDisplay(engine::Vector2 location, int number);
    std::shared_ptr<StaticTextItem> CreateStaticText(engine::Vector2 location, const std::string& msg,
                                                     engine::Color color);
    // The canvas position (from its lower left corner) of a world point.
    static engine::Vector2 WorldToUI(engine::Vector2 p);

    void Awake() override;
    void LateUpdate() override;

private:
    // A text made from a template under setParent: its rectangle and text, or empty ones.
    bool Create(const std::shared_ptr<engine::Template>& t, engine::Ref<engine::RectTransform>& rect,
                engine::Ref<engine::TextBase>& text);
};

}  // namespace Tamsel
