/*
 * Samples the camera picture, scores it against a drawn set of colours, and fills one bar per
 * colour at a speed that follows its score. SamplingRoutine calls SampleNow at intervals,
 * UpdateHueWeights turns the pixels into targetValues, and Update blends towards them and advances
 * chargeValues. When the bars are full, CatchCharge counts the charge, may pay out a bag, draws
 * new colours and starts a cooldown kept in the save record. OnOpen and OnClose, driven by the
 * strip's selection, switch charging on and off. The colour set is kept in the preferences, so an
 * unfinished set survives a restart.
 */
#include "levelselect/LightCatcherMenu.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "data/GameSettings.h"
#include "data/LightCatcherState.h"
#include "data/Preferences.h"
#include "data/ProgressKey.h"
#include "data/SaveState.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/media/CameraTexture.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/SdfText.h"
#include "engine/ui/Slider.h"
#include "levelselect/LevelSelectGameMode.h"
#include "levelselect/LevelSelectUIBehaviour.h"
#include "presentation/InputStream.h"
#include "presentation/SoundEffects.h"
#include "services/GameAnalyticsInterface.h"
#include "services/Notification.h"
#include "services/NotificationManager.h"
#include "ui/AnnouncementText.h"
#include "ui/ShowTipsText.h"
#include "ui/SpiceBagMenu.h"

namespace Tamsel {

namespace {

constexpr const char* IdleTrigger = "Idle";
constexpr const char* FullTrigger = "Full";
constexpr const char* ChargeTrigger = "Charge";
constexpr const char* BlinkTrigger = "Blink";
constexpr const char* CloseTrigger = "Close";
// The notice waits this many seconds, then looks again at the poll interval for as long as tips
// are open.
constexpr float NotificationDelay = 1.0f;
constexpr float NotificationPoll = 0.2f;

void SetActive(engine::SceneObject* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}

void Fire(const engine::Ref<engine::Animator>& a, const char* trigger) {
    if (engine::Animator* animator = a.get()) animator->SetTrigger(trigger);
}

// Null without a save record; the callers then treat the light catcher as available and skip the
// counting.
LightCatcherState* State() {
    SaveState* record = SaveState::main();
    return record ? &record->lightCatcherState : nullptr;
}

float PowerOf(float base, float exponent) {
    // Whole exponents are the common case: the default match uses 3, 3 and 2.
    if (exponent == 3.0f) return base * base * base;
    if (exponent == 2.0f) return base * base;
    return std::pow(base, exponent);
}

}  // namespace

// Sorts the channels so that y1 is the largest, with y3 carrying the hue offset of the sextant,
// then derives all three values, each from 0 to 1. Pure green sorts to y1 = 1, y2 = 0, y3 = -1/3,
// y4 = 0, which gives c = 1, hue 1/3, lightness 0.5 and saturation 1. The absolute value folds
// negative offsets back into range.
LightCatcherMenu::HSL LightCatcherMenu::RGBToHSL(float r, float g, float b) {
    constexpr float epsilon = 1e-10f;
    float x1, x2, x3, x4;
    if (g < b) {
        x1 = b, x2 = g, x3 = -1.0f, x4 = 2.0f / 3.0f;
    } else {
        x1 = g, x2 = b, x3 = 0.0f, x4 = -1.0f / 3.0f;
    }
    float y1, y2, y3, y4;
    if (r < x1) {
        y1 = x1, y2 = x2, y3 = x4, y4 = r;
    } else {
        y1 = r, y2 = x2, y3 = x3, y4 = x1;
    }
    // The spread between the largest and smallest channel. It is 0 for greys, where the epsilon
    // terms keep the divisions finite and the saturation comes out as 0.
    const float c = y1 - std::min(y4, y2);
    HSL out;
    out.h = std::fabs(y3 + (y4 - y2) / (6.0f * c + epsilon));
    out.l = y1 - c * 0.5f;
    out.s = c / (1.0f - std::fabs(2.0f * out.l - 1.0f) + epsilon);
    return out;
}

float LightCatcherMenu::HueDistance(float a, float b) {
    float d = std::fmod((b - a) * 360.0f, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d / 180.0f;
}

// Gives each drawn colour the average match of the whole picture. An index past the colour table
// gets weight 0, so its bar scores nothing, and an empty picture leaves the scores at 0.
void LightCatcherMenu::UpdateHueWeights(std::span<const engine::Color32> pixels) {
    for (int k = 0; k < ColorCount; ++k) {
        const size_t index = colorData[static_cast<size_t>(k)];
        const ColorValue value = index < colors.size() ? colors[index] : ColorValue{};
        targetHues_[static_cast<size_t>(k)] = RGBToHSL(value.color.r, value.color.g, value.color.b).h;
        targetWeights_[static_cast<size_t>(k)] = index < colors.size() ? value.weight : 0.0f;
        targetValues[static_cast<size_t>(k)] = 0.0f;
    }
    if (pixels.empty()) return;
    constexpr float toUnit = 1.0f / 255.0f;
    // Summed in double, so that many small contributions are not lost to rounding before the
    // division.
    std::array<double, ColorCount> sums{};
    for (const engine::Color32 p : pixels) {
        const HSL hsl = RGBToHSL(p.r * toUnit, p.g * toUnit, p.b * toUnit);
        // Both terms are penalties: lightness grows towards black and white, saturation towards
        // grey. satExp shapes the first and lightExp the second. With both exponents at 2, a pixel
        // of lightness 0.75 and saturation 0.5 gets 0.25 for each, so base is 0.75 * 0.75 =
        // 0.5625.
        const float lightness = PowerOf(std::fabs(2.0f * (hsl.l - 0.5f)), satExp);
        const float saturation = PowerOf(std::max(0.0f, 1.0f - hsl.s), lightExp);
        const float base = (1.0f - lightness) * (1.0f - saturation);
        // Black, white and pure grey add nothing, but still count in the average below and so
        // lower the score.
        if (base <= 0.0f) continue;
        for (size_t k = 0; k < ColorCount; ++k) {
            // 1 for the same hue and 0 for the opposite one; a distance of 0.4 with an exponent of
            // 2 gives 0.36.
            const float match = PowerOf(1.0f - std::fabs(HueDistance(hsl.h, targetHues_[k])), hueExp);
            sums[k] += targetWeights_[k] * base * match;
        }
    }
    for (size_t k = 0; k < ColorCount; ++k)
        targetValues[k] = static_cast<float>(sums[k] / static_cast<double>(pixels.size()));
}

// Mean of the bars. The factor just above 1 lets a mean of 0.99995 count as full, so rounding
// cannot keep the charge from completing.
float LightCatcherMenu::chargeValue() const {
    const float sum = std::accumulate(chargeValues.begin(), chargeValues.end(), 0.0f);
    return engine::Mathf::Clamp01(sum / static_cast<float>(ColorCount) * 1.0001f);
}

// An extra speed in bar lengths per second, which Update adds to every bar that is not full,
// whatever the camera sees; 1 fills an empty bar in about a second.
void LightCatcherMenu::SetChargeOverride(float f) {
    chargeOverrideValue = engine::Mathf::Clamp01(f);
}

// Reads the goal and, if the record holds none yet, writes it there. Later changes to the tuning
// therefore wait until the current goal has been paid out.
int LightCatcherMenu::NextChargeCount(LightCatcherState& state) {
    if (state.nextChargeCount < 1) {
        // The tuning is unchecked: a count of 0 would divide by zero and pay at once.
        const int fromTuning = GameSettings::main ? GameSettings::main->lightCatcherChargeCount : 1;
        state.nextChargeCount = std::max(fromTuning, 1);
    }
    return state.nextChargeCount;
}

// 3725 seconds gives 01:02:05. Negative input shows as zero, and hours past 99 simply take more
// digits.
std::string LightCatcherMenu::CooldownText(int seconds) {
    const int s = std::max(seconds, 0);
    const int hours = s / 3600;
    const int minutes = s / 60 - hours * 60;
    return fmt::format("{:02}:{:02}:{:02}", hours, minutes, s % 60);
}

void LightCatcherMenu::Awake() {
    // The first instance keeps its place. The duplicate is removed at once and leaves before it
    // can overwrite main.
    if (LightCatcherMenu* other = main.get(); other && other != this) {
        engine::Log::Warning("A second light catcher on '{}' is removed", gameObject().name());
        engine::Object::DestroyImmediate(&gameObject());
        return;
    }
    main = this;
    ResetBars();
}

void LightCatcherMenu::Start() {
    RefreshChargeCounter();
    const Preferences* preferences = Preferences::main();
    const int32_t stored = preferences ? preferences->lightCatcherState : 0;
    // A stored 0 stands for no set yet. Otherwise the number holds one table index per byte,
    // lowest byte first, as StoreColorSet packed it.
    bool valid = stored != 0;
    if (valid) {
        const uint32_t bits = static_cast<uint32_t>(stored);
        for (size_t i = 0; i < colorData.size(); ++i) colorData[i] = static_cast<uint8_t>(bits >> (8 * i));
        // The colour table may have become shorter since the set was stored, so the indexes are
        // checked before use; one bad index discards the whole set.
        for (int i = 0; i < ColorCount; ++i)
            if (colorData[static_cast<size_t>(i)] >= colors.size()) valid = false;
        if (!valid)
            engine::Log::Warning(
                "The stored light-catcher colours name entries past the colour table; new ones are drawn");
    }
    if (!valid) {
        DrawColorSet();
        StoreColorSet();
    }
    ApplyTints();
    firstActiveDone_ = true;
}

void LightCatcherMenu::OnEnable() {
    // Subscribes once over all enables. With no game mode yet the flag stays false, so the next
    // enable tries again.
    if (!listening_) {
        if (LevelSelectGameMode* mode = LevelSelectGameMode::main.get()) {
            // The handler keeps a Ref and tests it on each call, because OnDestroy does not take
            // it off the event.
            engine::Ref<LightCatcherMenu> self(this);
            mode->lightCatcherSelected.Add([self](bool selected) {
                if (LightCatcherMenu* menu = self.get()) selected ? menu->OnOpen() : menu->OnClose();
            });
            listening_ = true;
        }
    }
    const LightCatcherState* state = State();
    // The cooldown is read from the record, so one begun in an earlier session is picked up here.
    SetCooldownState(state && !state->isAvailable());
    // Update starts a new sampler when it finds none running.
    StopRoutine(samplingRoutine);
    RefreshWhite();
    SyncWithStrip();
}

void LightCatcherMenu::OnDestroy() {
    // A duplicate removed by Awake also passes through here, and must not clear the registered
    // instance.
    if (main.get() == this) main.reset();
    StopLoop();
}

void LightCatcherMenu::SyncWithStrip() {
    // The slot may have been reached before this panel first woke.
    const LevelSelectGameMode* mode = LevelSelectGameMode::main.get();
    // The isCharging test keeps a panel that is already open from being opened twice.
    if (mode && mode->colorCatcherSelected && !isCharging) OnOpen();
}

// Clears the levels and both ends of the blend together; leftover targets would make the new bars
// start at the old picture's speed.
void LightCatcherMenu::ResetBars() {
    chargeValues = {};
    targetValues = {};
    currentValues = {};
    lerp = 0.0f;
    for (const ColorSlider& bar : colorSliders) {
        if (engine::Slider* s = bar.slider.get()) s->SetValueWithoutNotify(0.0f);
        SetActive(bar.anim.get(), false);
    }
    if (engine::Slider* w = white.get()) w->SetValueWithoutNotify(0.0f);
}

// Draws without repeats, as each chosen index is taken out of the pool. Indexes are stored as
// single bytes, so the colour table has to stay within 256 entries. If the table runs out, the
// remaining bars keep the starting entries.
void LightCatcherMenu::DrawColorSet() {
    std::vector<int> left(colors.size());
    std::iota(left.begin(), left.end(), 0);
    colorData = {0, 0, 0, 255};
    for (size_t i = 0; i < ColorCount && !left.empty(); ++i) {
        const int at = engine::Random::Range(0, static_cast<int>(left.size()));
        colorData[i] = static_cast<uint8_t>(left[static_cast<size_t>(at)]);
        left.erase(left.begin() + at);
    }
    if (colors.size() < ColorCount)
        engine::Log::Warning("The light catcher's colour table has {} colours, fewer than its {} bars",
                             colors.size(), ColorCount);
}

// Entries 2, 0, 1 and 255 pack to 0xFF010002. A last byte of 255 keeps the number from being 0,
// which Start would read as no stored set.
void LightCatcherMenu::StoreColorSet() {
    Preferences* preferences = Preferences::main();
    if (!preferences) return;
    uint32_t bits = 0;
    for (size_t i = 0; i < colorData.size(); ++i) bits |= static_cast<uint32_t>(colorData[i]) << (8 * i);
    preferences->lightCatcherState = static_cast<int32_t>(bits);
    Preferences::Save(true);
}

void LightCatcherMenu::ApplyTints() {
    for (size_t i = 0; i < colorSliders.size() && i < ColorCount; ++i) {
        const size_t index = colorData[i];
        // With an index past the table the images keep the colour they had.
        if (index >= colors.size()) continue;
        const engine::Color c = colors[index].color;
        if (engine::Image* image = colorSliders[i].fill.get()) image->color = c;
        if (engine::Image* image = colorSliders[i].colorIndicator.get()) image->color = c;
    }
}

void LightCatcherMenu::RefreshChargeCounter() {
    LightCatcherState* state = State();
    engine::SdfText* text = chargeCounter.get();
    if (!state || !text) return;
    const int next = NextChargeCount(*state);
    text->SetText(fmt::format("{} / {}", std::min(state->charges, next), next));
}

// Shows progress towards the bag, the charge under way included: 2 charges, a goal of 5 and bars
// at 0.5 on average give 2.5 / 5 = 0.5. The minimum keeps it from passing the full mark.
void LightCatcherMenu::RefreshWhite() {
    LightCatcherState* state = State();
    engine::Slider* w = white.get();
    if (!state || !w) return;
    const int next = NextChargeCount(*state);
    const float charges = static_cast<float>(state->charges);
    w->SetValueWithoutNotify(std::min(chargeValue() + charges, static_cast<float>(next)) /
                             static_cast<float>(next));
}

// Camera and overlay are exclusive, and SetActive skips what is already right, so repeated calls
// are cheap. On entering, the cache is set to -1, a value the countdown cannot have, which forces
// the first text to be written.
void LightCatcherMenu::SetCooldownState(bool on) {
    const bool entering = on && !isOnCooldown;
    isOnCooldown = on;
    SetActive(cameraInput.get(), !on);
    SetActive(cooldownOverlay.get(), on);
    if (entering) {
        cooldownTimeCache = -1;
        RefreshCooldownText();
    }
}

void LightCatcherMenu::RefreshCooldownText() {
    const LightCatcherState* state = State();
    if (!state) return;
    int seconds = 0;
    if (state->resetTimeBinary != 0) {
        const engine::DateTime reset = state->resetTime();
        // The current time is taken in the same kind, UTC or local, as the stored reset time;
        // mixing them would shift the countdown by the time zone.
        const engine::DateTime now =
            reset.kind() == engine::DateTimeKind::Utc ? engine::DateTime::UtcNow() : engine::DateTime::Now();
        const double left =
            static_cast<double>(reset.ticks() - now.ticks()) / engine::DateTime::TicksPerSecond;
        // Rounded up, so 0.2 seconds left still reads as 1, and a past time reads as 0. The upper
        // bound keeps the conversion within an int.
        seconds = static_cast<int>(std::clamp(std::ceil(left), 0.0, 2.0e9));
    }
    // The text is rebuilt when the second changes, not on each frame.
    if (seconds == cooldownTimeCache) return;
    cooldownTimeCache = seconds;
    if (engine::SdfText* text = cooldownTimer.get()) text->SetText(CooldownText(seconds));
}

// Acts on a change only, since Update calls it each frame and would restart the animation. Full
// bars do not start blinking, but all bars go back to idle.
void LightCatcherMenu::SetBlink(bool on) {
    if (on == doBlink) return;
    doBlink = on;
    for (const ColorSlider& bar : colorSliders) {
        if (on) {
            const engine::Slider* s = bar.slider.get();
            if (!s || s->value() < 1.0f) Fire(bar.blinkAnim, BlinkTrigger);
        } else {
            Fire(bar.blinkAnim, IdleTrigger);
        }
    }
}

// Called on each frame without charging as well as on destruction, so the vacuum sound cannot
// outlast the panel.
void LightCatcherMenu::StopLoop() {
    SoundEffects::EnableSoundLoop(SoundEffect::GateVacuum, false);
    SoundEffects::ForceStopSoundLoop(SoundEffect::GateVacuum);
}

void LightCatcherMenu::RefreshCameraView() {
    engine::RawImage* view = cameraView.get();
    if (!view) return;
    const InputStream* feed = InputStream::main.get();
    std::shared_ptr<engine::Texture> picture;
    // Prefers the processed picture while the camera is valid, and falls back to the feed's
    // source. With no feed the view is emptied.
    if (feed) picture = feed->cameraValid() && feed->blitTexture ? feed->blitTexture : feed->sourceTexture();
    if (view->texture != picture) view->texture = picture;
}

// Scales the camera picture down on the graphics side and reads back just that small copy. On
// failure it returns before touching the scores, so the bars go on with the last good sample.
bool LightCatcherMenu::SampleNow() {
    const InputStream* feed = InputStream::main.get();
    if (!feed || !feed->cameraValid()) return false;
    const engine::CameraTexture* camera = feed->cameraTextureHandle();
    if (!camera || !camera->texture()) return false;
    if (!blitTexture) blitTexture = std::make_shared<engine::RenderTexture>(Resolution, Resolution);
    if (!readTexture) readTexture = std::make_shared<engine::Texture2D>(Resolution, Resolution);
    // The active render target is shared, so it is put back before the result is even looked at.
    const std::shared_ptr<engine::RenderTexture> previous = engine::RenderTexture::active();
    engine::Graphics::Blit(camera->texture().get(), blitTexture.get());
    engine::RenderTexture::SetActive(blitTexture);
    const bool read = readTexture->ReadPixels(
        engine::Rect(0.0f, 0.0f, static_cast<float>(Resolution), static_cast<float>(Resolution)), 0, 0,
        false);
    engine::RenderTexture::SetActive(previous);
    if (!read) return false;
    // The old target becomes the start of a new blend, which Update runs from 0 to 1; without this
    // the speed would jump at each sample. It has to happen before UpdateHueWeights overwrites the
    // target.
    currentValues = targetValues;
    UpdateHueWeights(readTexture->GetPixels32());
    lerp = 0.0f;
    return true;
}

// Runs without end and skips its turn while tips are open, the slot is not selected or the
// cooldown lasts. The wait comes first, so a fresh sampler takes its first picture one interval
// after it starts.
engine::Routine LightCatcherMenu::SamplingRoutine() {
    if (!blitTexture) blitTexture = std::make_shared<engine::RenderTexture>(Resolution, Resolution);
    if (!readTexture) readTexture = std::make_shared<engine::Texture2D>(Resolution, Resolution);
    for (;;) {
        co_await engine::WaitForSecondsRealtime{SampleInterval};
        const LightCatcherState* state = State();
        if (ShowTipsText::tipsOpen() || !isCharging || (state && !state->isAvailable())) continue;
        SampleNow();
    }
}

void LightCatcherMenu::Update() {
    // Open tips hold everything here, the bars and the countdown text included.
    if (ShowTipsText::tipsOpen()) return;
    if (!samplingRoutine.running()) samplingRoutine = StartRoutine(SamplingRoutine());
    RefreshCameraView();
    LightCatcherState* state = State();
    const bool available = !state || state->isAvailable();

    if (isOnCooldown) {
        // The overlay stays until the reset time has passed and the reward presentation is over,
        // so charging cannot restart behind the bag.
        if (!available || rewardRoutine.running()) {
            RefreshCooldownText();
        } else {
            Fire(chargeAnim, ChargeTrigger);
            SetCooldownState(false);
        }
        if (isOnCooldown) {
            SetBlink(false);
            StopLoop();
            return;
        }
    }
    if (!isCharging) {
        SetBlink(false);
        StopLoop();
        return;
    }

    // Whoever is charging is already here, so the ready-again notice is withdrawn.
    VeskShared::NotificationManager::CancelNotification(NotificationId);
    const float dt = engine::Time::deltaTime();
    // The blend towards the newest sample takes one second of game time.
    lerp = engine::Mathf::Clamp01(lerp + dt);
    bool anyCharging = false;
    for (size_t i = 0; i < ColorCount; ++i) {
        const float m = speedCurve.Evaluate(engine::Mathf::Lerp(currentValues[i], targetValues[i], lerp));
        // A score of 1 after the curve, with a rechargeDuration of 30, gives 1 / 30 * 3 = 0.1 per
        // second, so an empty bar fills in 10 seconds. A full bar has speed 0 and thus no longer
        // counts as charging. rechargeDuration is a divisor and has to be above 0.
        const float speed =
            chargeValues[i] >= 1.0f ? 0.0f : chargeOverrideValue + m / rechargeDuration * 3.0f;
        chargeValues[i] = engine::Mathf::Clamp01(chargeValues[i] + speed * dt);
        const ColorSlider* bar = i < colorSliders.size() ? &colorSliders[i] : nullptr;
        if (bar && bar->slider) bar->slider->SetValueWithoutNotify(chargeValues[i]);
        const bool charging = speed > chargeAnimThreshold;
        anyCharging = anyCharging || charging;
        // One bit per bar, so its sound and full animation play once per charge; CatchCharge
        // clears the mask for the next one.
        const int bit = 1 << i;
        if (chargeValues[i] >= 1.0f && (barFillEffectMask & bit) == 0) {
            barFillEffectMask |= bit;
            SoundEffects::PlaySound(SoundEffect::TrophyGet);
            if (bar) Fire(bar->fullAnim, FullTrigger);
        }
        if (bar) SetActive(bar->anim.get(), charging && chargeValues[i] < 1.0f);
    }
    // Comes after the loop, so that all bars have moved for this frame. CatchCharge has stopped
    // the charging by then, and clearing anyCharging keeps the vacuum loop from being switched on
    // again below.
    if (chargeValue() >= 1.0f) {
        CatchCharge();
        anyCharging = false;
    }
    RefreshWhite();
    SetBlink(!anyCharging);
    if (anyCharging) {
        SoundEffects::EnableSoundLoop(SoundEffect::GateVacuum, true);
    } else {
        StopLoop();
    }
}

// Completes one charge. The bars are emptied and new colours stored before anything is paid, and
// the save comes after the count, the bag, the progress mark and the reset time, so that it holds
// all of them together.
void LightCatcherMenu::CatchCharge() {
    ResetBars();
    DrawColorSet();
    StoreColorSet();
    ApplyTints();

    LightCatcherState* state = State();
    const GameSettings* settings = GameSettings::main.get();
    if (state) {
        state->charges += 1;
        // With a goal of 5, the fifth charge pays: the count returns to 0 and the next goal is
        // read afresh from the tuning, at least 1.
        if (state->charges >= NextChargeCount(*state)) {
            state->charges = 0;
            state->nextChargeCount = std::max(settings ? settings->lightCatcherChargeCount : 1, 1);
            const SpiceBagRewardTier* tier = nullptr;
            if (settings && settings->exceededLightCatcherRewardTiers)
                tier = GameSettings::PickRandomRewardTier(*settings->exceededLightCatcherRewardTiers);
            if (tier && tier->reward) {
                // OpenSpiceBag runs here, ahead of the save, and the routine receives just the
                // resulting list to present.
                rewardRoutine = StartRoutine(RewardRoutine(tier->reward->OpenSpiceBag()));
            } else {
                engine::Log::Warning(
                    "The light catcher's reward tiers are empty or hold no bag; no bag is given");
            }
        }
    }
    if (SaveState* record = SaveState::main())
        record->progress.Achieve(ProgressKey::FIRST_FULL_CHARGE_COLOR_CATCH);
    // Without settings the cooldown lasts zero seconds.
    const int seconds = settings ? settings->lightCatcherRechargeMinuteDuration.totalSeconds() : 0;
    const engine::DateTime reset = engine::DateTime::Now().AddSeconds(seconds);
    if (state) state->SetResetTime(reset);
    // A notice still waiting from an earlier charge is dropped, so one routine at most is pending.
    StopRoutine(notificationRoutine);
    notificationRoutine = StartRoutine(NotificationRoutine(reset));
    if (GameAnalyticsInterface* sink = GameAnalyticsInterface::main.get()) sink->OnColorCatcherFull();
    if (SaveState::main()) SaveState::Save();
    RefreshChargeCounter();
    // Needs the new reset time in the record, because entering the cooldown writes the countdown
    // from it at once.
    SetCooldownState(true);
    Fire(chargeAnim, FullTrigger);
    barFillEffectMask = 0;
}

// The time is passed by value, as the caller's local is gone when the routine resumes after its
// delay.
engine::Routine LightCatcherMenu::NotificationRoutine(engine::DateTime time) {
    co_await engine::WaitForSecondsRealtime{NotificationDelay};
    while (ShowTipsText::tipsOpen()) co_await engine::WaitForSecondsRealtime{NotificationPoll};
    if (!VeskShared::NotificationManager::available()) {
        engine::Log::Info("Light catcher: no notification service; the ready-again notice is skipped");
        co_return;
    }
    VeskShared::Notification notice;
    notice.id = NotificationId;
    // The settings may choose another moment for the notice; without them it comes at the reset
    // time itself.
    notice.dateTime = GameSettings::main ? GameSettings::main->GetAvailableNotificationDate(time) : time;
    notice.title = AnnouncementText(notificationTitleKey);
    notice.message = AnnouncementText(notificationTextKey);
    notice.repeat = false;
    VeskShared::NotificationManager::ScheduleNotification(notice);
}

// Presents a bag in sequence: tips closed, then the dialog until it turns inactive, then the bag
// menu until its object is destroyed. While it runs, Update keeps the cooldown overlay up. A
// missing dialog or menu skips its step.
engine::Routine LightCatcherMenu::RewardRoutine(std::vector<ShopItem::SpiceBagReward> rewards) {
    co_await engine::NextFrame{};
    while (ShowTipsText::tipsOpen()) co_await engine::NextFrame{};
    if (engine::Animator* dialog = presentDialogAnimator.get()) {
        // A Ref, so the wait also ends if the dialog is destroyed instead of hidden.
        engine::Ref<engine::SceneObject> object(&dialog->gameObject());
        object->SetActive(true);
        while (object && object->activeSelf()) co_await engine::NextFrame{};
    }
    const LevelSelectUIBehaviour* ui = LevelSelectUIBehaviour::main.get();
    if (ui && ui->spiceBagMenuTemplate) {
        if (engine::SceneObject* bag = engine::Instantiate(*ui->spiceBagMenuTemplate)) {
            if (auto* menu = bag->GetComponent<SpiceBagMenu>()) menu->SetRewardList(std::move(rewards));
            engine::Ref<engine::SceneObject> alive(bag);
            while (alive) co_await engine::NextFrame{};
        }
    } else {
        engine::Log::Warning(
            "Light catcher: the level select has no spice-bag presentation; the bag's fragments are kept");
    }
    rewardRoutine = {};
}

void LightCatcherMenu::OnOpen() {
    isCharging = true;
    const LightCatcherState* state = State();
    // During a cooldown the panel opens idle, and Update fires the charge animation once the
    // cooldown ends.
    Fire(chargeAnim, !state || state->isAvailable() ? ChargeTrigger : IdleTrigger);
    SaveState* record = SaveState::main();
    // On the very first opening input is frozen for a moment, and the mark set just above the
    // freeze keeps later openings from doing so.
    if (record && !record->progress.IsAchieved(ProgressKey::FIRST_OPEN_COLOR_CATCHER)) {
        record->progress.Achieve(ProgressKey::FIRST_OPEN_COLOR_CATCHER);
        if (LevelSelectGameMode* mode = LevelSelectGameMode::main.get()) mode->ForceFreezeInput(1.0f);
    }
    // Update starts a new sampler, so the interval to the first picture counts from the opening.
    StopRoutine(samplingRoutine);
}

// Charging pauses but the bars keep their levels, and reopening carries on from there.
void LightCatcherMenu::OnClose() {
    isCharging = false;
    Fire(chargeAnim, IdleTrigger);
    StopRoutine(samplingRoutine);
}

// Starts the closing animation only; RewardRoutine goes on when the dialog's object has become
// inactive.
void LightCatcherMenu::OnClickPresentDialog() {
    Fire(presentDialogAnimator, CloseTrigger);
}

void LightCatcherMenu::OnOpenTips() {
    engine::Log::Info("Light catcher: tips opened");
    if (ShowTipsText* tips = tipsMenu.get()) {
        // forceDisplay has to be set before the object wakes. A tip that is already active is
        // switched off first, since activating it again would otherwise change nothing.
        tips->forceDisplay = true;
        if (tips->gameObject().activeSelf()) tips->gameObject().SetActive(false);
        tips->gameObject().SetActive(true);
    } else if (tipsTemplate) {
        engine::SceneObject* made = engine::Instantiate(*tipsTemplate, &gameObject());
        ShowTipsText* tips = made ? made->GetComponent<ShowTipsText>() : nullptr;
        if (!tips) {
            engine::Log::Warning("The light catcher's tips template has no tip on its root");
        } else {
            // Kept, so the next click reuses this tip instead of making another from the template.
            tipsMenu = tips;
            // A tip already seen deactivates itself at once; the button shows it again.
            if (!made->activeSelf()) {
                tips->forceDisplay = true;
                made->SetActive(true);
            }
        }
    } else {
        engine::Log::Warning("The light catcher has no tips template");
    }
    if (LevelSelectGameMode* mode = LevelSelectGameMode::main.get()) mode->ForceFreezeInput(1.0f);
}

ENGINE_REGISTER(LightCatcherMenu::ColorValue, void) {
    type.Field("color", &LightCatcherMenu::ColorValue::color);
    type.Field("weight", &LightCatcherMenu::ColorValue::weight);
}

ENGINE_REGISTER(LightCatcherMenu::ColorSlider, void) {
    type.Field("colorIndicator", &LightCatcherMenu::ColorSlider::colorIndicator);
    type.Field("fill", &LightCatcherMenu::ColorSlider::fill);
    type.Field("slider", &LightCatcherMenu::ColorSlider::slider);
    type.Field("anim", &LightCatcherMenu::ColorSlider::anim);
    type.Field("fullAnim", &LightCatcherMenu::ColorSlider::fullAnim);
    type.Field("blinkAnim", &LightCatcherMenu::ColorSlider::blinkAnim);
}

// colorData, chargeValues and tipsMenu are not registered: Start, ResetBars and OnOpenTips set
// them at run time.
ENGINE_REGISTER(LightCatcherMenu, engine::Behaviour) {
    type.Field("animator", &LightCatcherMenu::animator);
    type.Field("colors", &LightCatcherMenu::colors);
    type.Field("colorSliders", &LightCatcherMenu::colorSliders);
    type.Field("white", &LightCatcherMenu::white);
    type.Field("speedCurve", &LightCatcherMenu::speedCurve);
    type.Field("hueExp", &LightCatcherMenu::hueExp);
    type.Field("satExp", &LightCatcherMenu::satExp);
    type.Field("lightExp", &LightCatcherMenu::lightExp);
    type.Field("rechargeDuration", &LightCatcherMenu::rechargeDuration);
    type.Field("chargeCounter", &LightCatcherMenu::chargeCounter);
    type.Field("cameraInput", &LightCatcherMenu::cameraInput);
    type.Field("cameraView", &LightCatcherMenu::cameraView);
    type.Field("cooldownOverlay", &LightCatcherMenu::cooldownOverlay);
    type.Field("cooldownTimer", &LightCatcherMenu::cooldownTimer);
    type.Field("chargeAnim", &LightCatcherMenu::chargeAnim);
    type.Field("chargeAnimThreshold", &LightCatcherMenu::chargeAnimThreshold);
    type.Field("notificationTitleKey", &LightCatcherMenu::notificationTitleKey);
    type.Field("notificationTextKey", &LightCatcherMenu::notificationTextKey);
    type.Field("presentDialogAnimator", &LightCatcherMenu::presentDialogAnimator);
    type.Field("tipsTemplate", &LightCatcherMenu::tipsTemplate);
    type.Method("OnClickPresentDialog", &LightCatcherMenu::OnClickPresentDialog);
    type.Method("OnOpenTips", &LightCatcherMenu::OnOpenTips);
    type.Method("SetChargeOverride", &LightCatcherMenu::SetChargeOverride);
}

}  // namespace Tamsel
