#pragma once
// The light catcher: the panel after the last garden of the level-select strip. It shows three
// target colours, samples the camera feed every half second of real time into a 64 x 64
// picture, measures how much of each target the picture holds and fills one bar per colour at
// a speed that follows that match. Three full bars are one caught charge: new colours, a
// cool-down from the tuning (with a ready-again notice), and every so many charges a spice bag.
// The strip tells it when its slot becomes, or stops being, the selected one.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "data/ShopItem.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/data/DateTime.h"
#include "foundation/LocalizationKey.h"

namespace engine {
class Animator;
class Image;
class RawImage;
class RenderTexture;
class SceneObject;
class SdfText;
class Slider;
class Template;
class Texture2D;
}  // namespace engine

namespace Tamsel {

class LightCatcherState;
class ShowTipsText;

class LightCatcherMenu : public engine::Behaviour {
public:
    struct ColorValue {
        engine::Color color = engine::Color::white();
        float weight = 1.0f;  // the colour's share of a bar's match
    };
    struct ColorSlider {
        engine::Ref<engine::Image> colorIndicator;
        engine::Ref<engine::Image> fill;
        engine::Ref<engine::Slider> slider;
        engine::Ref<engine::SceneObject> anim;  // shown while the bar charges
        engine::Ref<engine::Animator> fullAnim;
        engine::Ref<engine::Animator> blinkAnim;
    };
    struct HSL {
        float h = 0.0f, s = 0.0f, l = 0.0f;
    };

    static constexpr int ColorCount = 3;
    static constexpr int Resolution = 64;
    static constexpr int NotificationId = 1000;
    static constexpr float SampleInterval = 0.5f;

    static inline engine::Ref<LightCatcherMenu> main;

    bool isCharging = false;
    // Indices into `colors` of the three targets, then 255 (so a stored set is never 0).
    std::array<uint8_t, 4> colorData{};
    engine::Ref<engine::Animator> animator;
    std::vector<ColorValue> colors;
    std::vector<ColorSlider> colorSliders;
    engine::Ref<engine::Slider> white;
    engine::AnimationCurve speedCurve;
    float hueExp = 3.0f;
    float satExp = 3.0f;
    float lightExp = 2.0f;
    float rechargeDuration = 15.0f;
    std::shared_ptr<engine::RenderTexture> blitTexture;
    std::shared_ptr<engine::Texture2D> readTexture;
    std::array<float, ColorCount> chargeValues{}, targetValues{}, currentValues{};
    float lerp = 0.0f;
    engine::Ref<engine::SdfText> chargeCounter;
    bool isOnCooldown = false;
    engine::Ref<engine::SceneObject> cameraInput;
    // Shows the feed's camera picture, or its error picture while there is none.
    engine::Ref<engine::RawImage> cameraView;
    engine::Ref<engine::SceneObject> cooldownOverlay;
    engine::Ref<engine::SdfText> cooldownTimer;
    int cooldownTimeCache = -1;
    int barFillEffectMask = 0;
    bool doBlink = false;
    engine::Ref<engine::Animator> chargeAnim;
    float chargeAnimThreshold = 0.1f;
    LocalizationKey notificationTitleKey = LocalizationKey::None;
    LocalizationKey notificationTextKey = LocalizationKey::None;
    engine::Ref<engine::Animator> presentDialogAnimator;
    std::shared_ptr<engine::Template> tipsTemplate;
    engine::Ref<ShowTipsText> tipsMenu;

    // Colour conversion and match, as the sampling uses them.
    static HSL RGBToHSL(float r, float g, float b);
    // The signed shortest turn from hue a to hue b (both 0..1), as a share of half a turn.
    static float HueDistance(float a, float b);
    // New targetValues from the pixels (mean over them).
    void UpdateHueWeights(std::span<const engine::Color32> pixels);

    // Mean of the bars, times 1.0001, clamped to 0..1.
    float chargeValue() const;
    float chargeOverride() const { return chargeOverrideValue; }
    void SetChargeOverride(float f);
    // Charges needed for the next reward: a stored count below 1 is the tuning's, at least 1.
    static int NextChargeCount(LightCatcherState& state);
    // Seconds to the reset time, rounded up, at least 0, as hh:mm:ss.
    static std::string CooldownText(int seconds);

    void OnOpen();
    void OnClose();
    void OnClickPresentDialog();
    void OnOpenTips();

    bool sampling() const { return samplingRoutine.running(); }
    bool rewarding() const { return rewardRoutine.running(); }
    // One sample now, whatever the interval: true when the feed gave a picture.
    bool SampleNow();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ResetBars();
    void DrawColorSet();
    void StoreColorSet();
    void ApplyTints();
    void RefreshChargeCounter();
    void RefreshWhite();
    void SetCooldownState(bool on);
    void RefreshCooldownText();
    void SetBlink(bool on);
    void StopLoop();
    void CatchCharge();
    void SyncWithStrip();
    void RefreshCameraView();
    engine::Routine SamplingRoutine();
    engine::Routine NotificationRoutine(engine::DateTime time);
    engine::Routine RewardRoutine(std::vector<ShopItem::SpiceBagReward> rewards);

    float chargeOverrideValue = 0.0f;
    bool firstActiveDone_ = false;
    bool listening_ = false;
    engine::RoutineHandle samplingRoutine, rewardRoutine, notificationRoutine;
    std::array<float, ColorCount> targetHues_{};
    std::array<float, ColorCount> targetWeights_{};
};

}  // namespace Tamsel
