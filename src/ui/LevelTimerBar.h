#pragma once
// The stage timer bar (LevelTimerBar::main, the first one): once per whole second of the
// timed stage's timer it shows the time left as text and as the slider's fill; over the last
// ten seconds a countdown number appears, with the warning sound and the bar's "Blink" from
// 10 down to 1. In the infinite mode the bar hides itself. OnTimeGain shows the time gained.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Image;
class Slider;
class Sprite;
class Template;
class TextBase;
}  // namespace engine

namespace Tamsel {

class CountdownMenu;
class LocalizableBase;

class LevelTimerBar : public engine::Behaviour {
public:
    static inline engine::Ref<LevelTimerBar> main;

    engine::Ref<engine::Slider> slider;
    engine::Ref<LocalizableBase> timeLocalizable;
    std::shared_ptr<engine::Template> countdownMenuTemplate;
    int levelTimerValue = -1;
    engine::Ref<CountdownMenu> countdownMenu;
    engine::Ref<engine::TextBase> addTimeText;
    engine::Ref<engine::Animator> addTimeAnim;
    std::string addTimeFormat = "+{0}s";

    void OnTimeGain(float time);
    // The gain as shown: rounded up to a tenth in single precision.
    static float RoundGain(float time);
    // "{0}" replaced by the number's shortest decimal form; "{{" and "}}" are braces. Any
    // other placeholder makes the format invalid (false).
    static bool FormatNumber(const std::string& format, float value, std::string* out);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    bool started_ = false;
};

// The big countdown number of the last seconds.
class CountdownMenu : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Image> numberImage;
    // One per second 0 to 10.
    std::vector<std::shared_ptr<engine::Sprite>> numberSprites{11};

    int number() const { return numberValue_; }
    // A number without a sprite keeps the current one.
    void SetNumber(int n);
    void Appear();

private:
    int numberValue_ = -1;
};

}  // namespace Tamsel
