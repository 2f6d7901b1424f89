/*
 * Builds clock and number text, converts text to bytes and back, resets or copies local
 * transforms, blends colours, reads a render target into a texture and gathers active root
 * objects. The float clock clamps its input and hands over to the integer one, which writes digits
 * into a shared buffer and returns a copy. The texture read switches the engine's active render
 * target for its duration. The root list feeds the component query template in the header.
 */
#include "foundation/Utility.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace Tamsel {

namespace {

// The HUD rewrites its clock every second; one preallocated buffer keeps that to a single
// allocation, the returned text.
char s_timeFormat[] = "      :0 ";

// d must be 0 to 9, as the lookup has no range check; the divisions and remainders in FormatTime
// keep to that.
char Digit(int d) {
    return Utility::numberChar[static_cast<size_t>(d)];
}

}  // namespace

std::string Utility::FormatTime(int timeSeconds) {
    if (timeSeconds < 0) timeSeconds = 0;
    // Only the hours are capped; minutes and seconds still come from the full count, so 2147483647
    // reads "999:14:07".
    const int h = std::min(timeSeconds / 3600, 999);
    const int r = timeSeconds % 3600;
    // Five characters for MM:SS, plus the hour digits and their separator. The longest case, 9,
    // exactly fills the buffer ahead of its terminator.
    int length = 5;
    if (h >= 100)
        length = 9;
    else if (h >= 10)
        length = 8;
    else if (h >= 1)
        length = 7;

    char* text = s_timeFormat;
    int at = 0;
    if (h >= 100) text[at++] = Digit(h / 100);
    if (h >= 10) text[at++] = Digit((h / 10) % 10);
    if (h >= 1) {
        text[at++] = Digit(h % 10);
        text[at++] = Dot;
    }
    const int s = r % 60;
    // r is below 3600, so this digit is at most 5. For 3725 seconds, h = 1 and r = 125, giving
    // "1:02:05".
    text[at++] = Digit(r / 600);
    text[at++] = Digit((r / 60) % 10);
    text[at++] = Dot;
    text[at++] = Digit(s / 10);
    text[at++] = Digit(s % 10);
    // The explicit length cuts off characters left in the buffer by an earlier, longer time.
    return std::string(text, static_cast<size_t>(length));
}

std::string Utility::FormatTime(float timeSeconds) {
    // Rounded down; counts past the integer range (or NaN) read as the nearest end.
    const float f = std::floor(timeSeconds);
    // Written as a negated comparison so that NaN, which fails every ordering test, lands here
    // along with zero and negatives.
    if (!(f > 0.0f)) return FormatTime(0);
    // The literal rounds to 2147483648 in single precision, so whatever passes this test fits the
    // integer cast below.
    if (f >= 2147483647.0f) return FormatTime(2147483647);
    return FormatTime(static_cast<int>(f));
}

std::string Utility::FormatInt(int number, int width) {
    std::string text = std::to_string(number);
    // The signed comparison comes first, so a negative or short width skips the unsigned
    // subtraction. For -5 and width 4 the result is "00-5".
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<size_t>(width) - text.size(), Zero);
    return text;
}

std::vector<uint8_t> Utility::StringToBytes(std::string_view text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string Utility::BytesToString(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

void Utility::SetIdentity(engine::Transform* transform) {
    if (!transform) return;
    transform->SetLocalPosition(engine::Vector3::zero());
    transform->SetLocalRotation(engine::Quaternion::identity());
    transform->SetLocalScale(engine::Vector3::one());
}

void Utility::Set(engine::Transform* transform, const engine::Transform* reference) {
    if (!transform || !reference) return;
    // Local values are copied, so under different parents the two transforms can still differ in
    // world space.
    transform->SetLocalPosition(reference->localPosition());
    transform->SetLocalRotation(reference->localRotation());
    transform->SetLocalScale(reference->localScale());
}

std::vector<engine::Color> Utility::CreateGradient(engine::Color gradientColor0, engine::Color gradientColor1,
                                                   int size) {
    if (size < 2)
        throw engine::ArgumentException("Attempted to divide by zero: a gradient needs at least 2 colours");
    std::vector<engine::Color> out(static_cast<size_t>(size));
    // Both ends count as colours, hence size - 1 intervals: 5 colours step by 0.25. Where the step
    // is inexact, the last t can miss 1 by rounding.
    const float step = 1.0f / static_cast<float>(size - 1);
    float t = 0.0f;
    for (engine::Color& c : out) {
        c = engine::Color::Lerp(gradientColor0, gradientColor1, t);
        t += step;
    }
    return out;
}

std::shared_ptr<engine::Texture2D> Utility::RenderToTexture(
    const std::shared_ptr<engine::RenderTexture>& renderTexture) {
    if (!renderTexture) return nullptr;
    const int w = renderTexture->width(), h = renderTexture->height();
    auto texture = std::make_shared<engine::Texture2D>(w, h, engine::TextureFormat::RGBA32, true);
    // The previous target comes back however the read ends.
    struct RestoreActive {
        // Captured when restore is declared, which must stay ahead of the SetActive call below, or
        // the new target would be remembered as the previous one.
        std::shared_ptr<engine::RenderTexture> previous = engine::RenderTexture::active();
        ~RestoreActive() { engine::RenderTexture::SetActive(std::move(previous)); }
    } restore;
    engine::RenderTexture::SetActive(renderTexture);
    if (!texture->ReadPixels(engine::Rect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)), 0, 0))
        return nullptr;
    texture->Apply();
    return texture;
}

std::vector<engine::SceneObject*> Utility::ActiveRoots() {
    std::vector<engine::SceneObject*> roots;
    for (engine::Scene* scene : engine::World::Get().loadedScenes())
        for (engine::SceneObject* root : scene->GetRootGameObjects())
            if (root->alive() && root->activeInHierarchy()) roots.push_back(root);
    // Roots were collected scene by scene; sorting by instance id merges them into one order
    // across scenes.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const engine::SceneObject* a, const engine::SceneObject* b) {
                         return a->instanceId() < b->instanceId();
                     });
    return roots;
}

}  // namespace Tamsel
