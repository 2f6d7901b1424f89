/*
 * Counts frames and fixed steps over windows of about a second and shows both rates in a text,
 * coloured by how near they come to their targets. Update and FixedUpdate each feed their own
 * counter through Count, but Update alone writes the text, so a new fixed rate appears with the
 * next Update.
 */
#include "debug/FPSScript.h"

#include <cmath>

#include "debug/DebugSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/ui/TextBase.h"

namespace Tamsel {

ENGINE_REGISTER(FPSScript, engine::Behaviour) {
    type.Field("text", &FPSScript::text);
    type.Field("updateFps", &FPSScript::updateFps);
    type.Field("fixedFps", &FPSScript::fixedFps);
}

void Stopwatch::Restart() {
    start_ = engine::Time::realtimeSinceStartupAsDouble();
    running_ = true;
}

int64_t Stopwatch::elapsedMilliseconds() const {
    if (!running_) return 0;
    // The small addition keeps a value such as 999.9999999, a rounding error below a full
    // millisecond, from being floored to 999.
    return static_cast<int64_t>(
        std::floor((engine::Time::realtimeSinceStartupAsDouble() - start_) * 1000.0 + 1e-6));
}

engine::Color FPSScript::FPSColor(int rate, int target) {
    // For a target of 60, rates below 20 are red, 20 to 39 yellow, and 40 or more green. A target
    // of 0 or -1 makes third 0, so the rate shows green.
    const int third = target / 3;
    if (rate < third) return {1, 0, 0, 1};
    if (rate < 2 * third) return {1, 0.92f, 0.016f, 1};
    return {0, 1, 0, 1};
}

std::string FPSScript::Format(int update, int updateTarget, int fixed, int fixedTarget) {
    return "<color=#" + DebugSettings::HexColor(FPSColor(update, updateTarget)) + ">" +
           std::to_string(update) + " FPS</color> (<color=#" +
           DebugSettings::HexColor(FPSColor(fixed, fixedTarget)) + ">" + std::to_string(fixed) +
           " FIXED</color>)";
}

bool FPSScript::Count(Stopwatch& watch, int& frames, int64_t& remaining, int& fps) {
    ++frames;
    const int64_t total = watch.elapsedMilliseconds() + remaining;
    if (total < 1000) return false;
    // The excess is carried over: a window closed at 1016 ms leaves 16, so the next one closes
    // after 984 ms and the windows do not drift.
    remaining = total - 1000;
    watch.Restart();
    fps = frames;
    frames = 0;
    return true;
}

void FPSScript::Start() {
    if (!text) text = GetComponent<engine::TextBase>();
    if (engine::TextBase* t = text.get()) t->SetText("");
    updateStopWatch.Restart();
    fixedStopWatch.Restart();
}

void FPSScript::Update() {
    engine::TextBase* t = text.get();
    if (!t) return;
    if (t->enabled() != DebugSettings::fpsVisible) {
        t->SetEnabled(DebugSettings::fpsVisible);
        updateStopWatch.Restart();
        fixedFrames = updateFrames = 0;
        updateRemaining = 0;
    }
    if (!t->enabled()) return;
    Count(updateStopWatch, updateFrames, updateRemaining, updateFps);
    // The text is rebuilt just when one of the two rates has changed.
    if (updateFps == textCache[0] && fixedFps == textCache[1]) return;
    textCache[0] = updateFps;
    textCache[1] = fixedFps;
    const float step = engine::Time::fixedDeltaTime();
    // A step of 0.02 s gives a target of 50; a zero step gives 0 instead of a division by zero.
    const int fixedTarget = step > 0.0f ? static_cast<int>(std::lround(1.0 / step)) : 0;
    t->SetText(Format(updateFps, engine::Time::targetFrameRate(), fixedFps, fixedTarget));
}

void FPSScript::FixedUpdate() {
    const engine::TextBase* t = text.get();
    if (!t || !t->enabled()) return;
    Count(fixedStopWatch, fixedFrames, fixedRemaining, fixedFps);
}

}  // namespace Tamsel
