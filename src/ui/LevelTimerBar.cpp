/*
 * OnEnable decides once whether the stage has a timer to show, and Update then turns the game
 * mode's timer into the display. The countdown's visibility and sprite are refreshed each frame,
 * while text, slider, sound and animation wait for the whole second to change, which
 * levelTimerValue remembers. Setup needs a game mode, so Update repeats OnEnable until one exists.
 * OnTimeGain works apart from this and only formats and shows a gain.
 */
#include "ui/LevelTimerBar.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextBase.h"
#include "foundation/LocalizableBase.h"
#include "foundation/Utility.h"
#include "game/LevelGameMode.h"
#include "game/TutorialGameMode.h"
#include "player/PlayerBehaviour.h"
#include "presentation/SoundEffects.h"
#include "ui/LevelUIBehaviour.h"
#include "ui/UIBehaviour.h"

namespace Tamsel {
namespace {

constexpr const char* kDefaultAddTimeFormat = "+{0}s";

}  // namespace

float LevelTimerBar::RoundGain(float time) {
    // A gain of 1.25 becomes 12.5, rounds up to 13 and shows as 1.3.
    return std::ceil(time * 10.0f) / 10.0f;
}

// Scans the format once: "+{0}s" with 1.5 gives "+1.5s". On an invalid format it returns false
// before touching out, and out may be null when only the check is wanted.
bool LevelTimerBar::FormatNumber(const std::string& format, float value, std::string* out) {
    std::string result;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '{') {
            if (i + 1 < format.size() && format[i + 1] == '{') {
                result += '{';
                ++i;
            } else if (format.compare(i, 3, "{0}") == 0) {
                // The shortest text that reads back as the same float.
                result += fmt::format("{}", value);
                // Skips the "0}" just consumed; the loop's own increment passes the opening brace.
                i += 2;
            } else {
                return false;
            }
        } else if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                result += '}';
                ++i;
            } else {
                return false;
            }
        } else {
            result += c;
        }
    }
    if (out) *out = std::move(result);
    return true;
}

void LevelTimerBar::Awake() {
    main = Utility::EnsureInstance(main, this);
    if (main.get() != this) return;
    // A dry run with no output checks the format early, so a bad one is reported once here and
    // replaced rather than failing at each gain.
    if (!FormatNumber(addTimeFormat, 0.0f, nullptr)) {
        engine::Log::Error(
            "Timer bar '{}': the time-gain format \"{}\" has a placeholder other than {{0}}; using \"{}\"",
            gameObject().name(), addTimeFormat, kDefaultAddTimeFormat);
        addTimeFormat = kDefaultAddTimeFormat;
    }
}

void LevelTimerBar::OnEnable() {
    // A bar that is not main never becomes started, so its Update stops at the started_ check and
    // shows nothing.
    if (started_ || main.get() != this) return;
    LevelGameMode* mode = LevelGameMode::main.get();
    if (!mode && TutorialGameMode::main) {
        // A tutorial has no timer.
        started_ = true;
        gameObject().SetActive(false);
        return;
    }
    // Neither game mode exists yet. Leaving started_ false lets Update try again next frame.
    if (!mode) return;
    started_ = true;
    if (mode->isInfiniteMode()) {
        gameObject().SetActive(false);
        return;
    }
    if (countdownMenuTemplate) {
        engine::SceneObject* parent = nullptr;
        if (UIBehaviour* ui = UIBehaviour::main.get()) parent = &ui->gameObject();
        if (engine::SceneObject* o = engine::Instantiate(*countdownMenuTemplate, parent)) {
            countdownMenu = o->GetComponent<CountdownMenu>();
            // The countdown starts hidden; Update activates it when the last seconds come.
            o->SetActive(false);
        }
    }
}

void LevelTimerBar::Update() {
    LevelGameMode* mode = LevelGameMode::main.get();
    if (!mode) return;
    if (!started_) {
        OnEnable();
        // The retry may have hidden the bar for a tutorial or the infinite mode, in which case
        // there is nothing to draw.
        if (!started_ || !gameObject().activeInHierarchy()) return;
    }
    const float timer = mode->levelTimer();
    // Rounding up means 9.2 s left reads 10 and 0.4 s reads 1, so 0 appears only once the time is
    // used up.
    const int s = static_cast<int>(std::ceil(timer));
    CountdownMenu* countdown = countdownMenu.get();
    // Pausing the timer, or having no player, hides the countdown even within the last ten
    // seconds.
    const bool showCountdown = s <= 10 && !mode->levelTimerPaused && PlayerBehaviour::main;
    if (countdown) {
        countdown->gameObject().SetActive(showCountdown);
        countdown->SetNumber(s);
    }
    // From here on the work is done once per displayed second. The initial value of -1 lets the
    // first reading through.
    if (s == levelTimerValue) return;
    if (countdown && showCountdown) {
        if (s > 0) {
            SoundEffects::PlaySound(SoundEffect::LevelTimeoutWarning, 1.0f);
            if (LevelUIBehaviour* ui = LevelUIBehaviour::main.get())
                if (engine::Animator* a = ui->timebarAnimator.get()) a->SetTrigger("Blink");
        }
        // At 0 the number still appears, but without the warning sound and blink.
        countdown->Appear();
    }
    if (LocalizableBase* text = timeLocalizable.get())
        text->Apply(mode->language(), {Utility::FormatTime(s)});
    levelTimerValue = s;
    const double total = mode->levelTimerMax.totalSeconds();
    // The fill uses the exact timer, not the rounded second; a total of zero gives an empty bar
    // instead of a division by zero.
    if (engine::Slider* bar = slider.get())
        bar->SetValue(total > 0.0 ? static_cast<float>(timer / total) : 0.0f);
}

void LevelTimerBar::OnTimeGain(float time) {
    std::string shown;
    // The fallback covers a format that was changed after Awake checked it.
    if (!FormatNumber(addTimeFormat, RoundGain(time), &shown))
        FormatNumber(kDefaultAddTimeFormat, RoundGain(time), &shown);
    if (engine::TextBase* t = addTimeText.get()) t->SetText(shown);
    if (engine::Animator* a = addTimeAnim.get()) a->SetTrigger("Up");
    engine::Log::Info("Timer bar shows the time gained: {}", shown);
}

void CountdownMenu::SetNumber(int n) {
    numberValue_ = n;
    // The number is recorded first, so number() reports it even when no sprite matches.
    if (n < 0 || n >= static_cast<int>(numberSprites.size())) return;
    if (engine::Image* image = numberImage.get()) image->sprite = numberSprites[static_cast<size_t>(n)];
}

void CountdownMenu::Appear() {
    if (engine::Animator* a = animator.get()) a->SetTrigger("Appear");
}

ENGINE_REGISTER(LevelTimerBar, engine::Behaviour) {
    type.Field("slider", &LevelTimerBar::slider);
    type.Field("timeLocalizable", &LevelTimerBar::timeLocalizable);
    type.Field("countdownMenuTemplate", &LevelTimerBar::countdownMenuTemplate);
    type.Field("addTimeText", &LevelTimerBar::addTimeText);
    type.Field("addTimeAnim", &LevelTimerBar::addTimeAnim);
    type.Field("addTimeFormat", &LevelTimerBar::addTimeFormat);
    type.Method("OnTimeGain", &LevelTimerBar::OnTimeGain);
}

ENGINE_REGISTER(CountdownMenu, engine::Behaviour) {
    type.Field("animator", &CountdownMenu::animator);
    type.Field("numberImage", &CountdownMenu::numberImage);
    type.Field("numberSprites", &CountdownMenu::numberSprites);
}

}  // namespace Tamsel
