/*
 * Collects log lines, named values, screen labels and debug lines, and turns them once a frame
 * into ready-made text and screen coordinates. DebugVar and DrawText queue entries on the instance
 * in main, CustomLog adds log lines, and LateUpdate calls Rebuild, which formats them all and
 * empties the queues of values and labels. Log lines stay until they fade or are pushed out.
 * EnsureMain has to run first, since those three methods drop their input without main. The list
 * of achieved progress and the preference helpers are static and work without an instance.
 */
#include "debug/DebugSettings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "debug/DebugClient.h"
#include "debug/DebugOverlay.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Camera.h"
#include "foundation/DebugLines.h"
#include "game/ProjectConfiguration.h"

namespace Tamsel {

ENGINE_REGISTER(DebugSettings, engine::Behaviour) {
    type.StaticField("isDebugEnabled", &DebugSettings::isDebugEnabled);
    type.StaticField("main", &DebugSettings::main);
    type.StaticField("hudVisible", &DebugSettings::hudVisible);
    type.StaticField("fpsVisible", &DebugSettings::fpsVisible);
    type.StaticField("comboVisible", &DebugSettings::comboVisible);
    type.StaticField("timeLimitEnabled", &DebugSettings::timeLimitEnabled);
    type.StaticField("logBound", &DebugSettings::logBound).Private();
    type.StaticField("ActiveCategory", &DebugSettings::ActiveCategory).Private();
    type.StaticField("consoleOpen", &DebugSettings::consoleOpen).Private();
    type.Field("localAddress", &DebugSettings::localAddress).Private();
    type.StaticMethod("SetDebugEnabled", &DebugSettings::SetDebugEnabled);
    type.StaticMethod("GetPrefStr", &DebugSettings::GetPrefStr);
    type.StaticMethod("SetPrefStr", &DebugSettings::SetPrefStr);
    type.StaticMethod("GetProgressAchieveOrder", &DebugSettings::GetProgressAchieveOrder);
}

namespace {

constexpr double kAddressRefreshSeconds = 10.0;

// Engine log levels as the log types the overlay colours by.
int LogType(engine::LogLevel level) {
    // Levels other than error and warning end as 3, a plain log, so types 1 and 4 never come from
    // here.
    switch (level) {
        case engine::LogLevel::Error:
            return 0;
        case engine::LogLevel::Warning:
            return 2;
        default:
            return 3;
    }
}

// The link's levels by log type: error, assert, warning, log, exception.
constexpr int kLinkLevel[5] = {2, 2, 1, 0, 2};

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Case first folded, then exact, so "a" < "B" < "b" as a reader expects.
bool NameLess(const std::string& a, const std::string& b) {
    const std::string la = Lower(a), lb = Lower(b);
    // The exact comparison settles names that differ in case alone, so "HP" and "hp" keep a fixed
    // order from frame to frame instead of counting as equal.
    return la != lb ? la < lb : a < b;
}

}  // namespace

// May be called repeatedly: the object, the client and the overlay are set up when main is empty,
// and otherwise the call goes straight on to BindLog, which has its own guard. After the instance
// is destroyed, the next call builds a new one.
void DebugSettings::EnsureMain() {
    if (!main) {
        engine::SceneObject* object = engine::SceneObject::Create("DebugSettings");
        main = object->AddComponent<DebugSettings>();
        object->SetHidden(true);
        engine::DontDestroyOnLoad(object);
        DebugClient::Initialize();
        DebugOverlay::Install();
    }
    BindLog();
}

void DebugSettings::Init() {
    // The build's debug flag changes nothing here: the options turn the tools on.
    (void)ProjectConfiguration::isDebug;
}

// Gives eight digits in the order red, green, blue, alpha; Rebuild relies on that layout when it
// cuts out the first six or the last two. For example {1, 0.92, 0.016, 1} becomes FFEB04FF, as
// 0.92 * 255 = 234.6 rounds to 235, which is EB.
std::string DebugSettings::HexColor(const engine::Color& c) {
    // By hand: the overlay asks for one a line every frame.
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex(8, '0');
    const float channels[4] = {c.r, c.g, c.b, c.a};
    for (int i = 0; i < 4; ++i) {
        const int byte = FloatToByte(channels[i]);
        hex[2 * i] = kDigits[byte >> 4];
        hex[2 * i + 1] = kDigits[byte & 0xF];
    }
    return hex;
}

int DebugSettings::FloatToByte(float f) {
    // std::clamp would let NaN through, and casting NaN to int is undefined.
    if (!(f == f)) return 0;  // NaN
    const float v = std::round(f * 255.0f);
    // The clamp comes before the cast, because a float beyond the range of int would make the cast
    // undefined. 1.5 gives 255 and -0.2 gives 0.
    return static_cast<int>(std::clamp(v, 0.0f, 255.0f));
}

// An entry lasts for one rebuild, so a value has to be sent again in each frame it should show.
// Repeated names are not merged: both rows appear, in the order they were added. The overload
// without a colour does nothing.
void DebugSettings::DebugVar(const std::string& name, const std::string& message,
                             const engine::Color& color) {
    DebugSettings* m = main.get();
    if (!isDebugEnabled || !m) return;
    m->categories[ActiveCategory].push_back({name, message, color});
}

void DebugSettings::DrawText(const std::string& msg, engine::Vector2 position, const engine::Color& color) {
    DebugSettings* m = main.get();
    if (!isDebugEnabled || !m) return;
    m->screenText.push_back({msg, position, color});
}

void DebugSettings::OnAchieveProgress(ProgressKey key) {
    auto& list = orderedAchievedProgressList;
    // A key already listed keeps its first place, so reporting it twice does not change the order.
    if (std::find(list.begin(), list.end(), key) == list.end()) list.push_back(key);
}

// Later keys move up to close the gap: after A, B, C, undoing A leaves B with order 0 and C with
// order 1.
void DebugSettings::OnUndoProgress(ProgressKey key) {
    auto& list = orderedAchievedProgressList;
    list.erase(std::remove(list.begin(), list.end(), key), list.end());
}

int DebugSettings::GetProgressAchieveOrder(ProgressKey key) {
    const auto& list = orderedAchievedProgressList;
    const auto it = std::find(list.begin(), list.end(), key);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void DebugSettings::OnClearProgress() {
    orderedAchievedProgressList.clear();
}

std::string DebugSettings::GetPrefStr(const std::string& key, const std::string& defaultValue) {
    return engine::PreferenceStore::Get().GetString(key, defaultValue);
}

void DebugSettings::SetPrefStr(const std::string& key, const std::string& value) {
    engine::PreferenceStore::Get().SetString(key, value);
}

// Reduces a trace to the calling method and its file. "Log\nFoo:Bar () (at Assets/X.cs:12)\n"
// becomes "Foo:Bar ()\nX.cs:12": the text between the last line break and " (at ", then what
// follows the last slash without its final two characters. A trace lacking one of these marks
// comes back unchanged.
std::string DebugSettings::ShortenStackTrace(const std::string& stackTrace) {
    const size_t at = stackTrace.find(" (at ");
    if (at == std::string::npos) return stackTrace;
    const std::string before = stackTrace.substr(0, at);
    const size_t lineBreak = before.rfind('\n');
    const size_t slash = stackTrace.rfind('/');
    if (lineBreak == std::string::npos || slash == std::string::npos) return stackTrace;
    std::string file = stackTrace.substr(slash + 1);
    file.resize(file.size() >= 2 ? file.size() - 2 : 0);
    return before.substr(lineBreak + 1) + "\n" + file;
}

void DebugSettings::CustomLog(const std::string& message, const std::string& stackTrace, int type) {
    DebugSettings* m = main.get();
    if (!m) return;
    // logColors and kLinkLevel both have five entries, so a type out of range is pulled to the
    // nearer end before it is used as an index.
    type = std::clamp(type, 0, 4);
    const std::string trace = ShortenStackTrace(stackTrace);
    // Our log's traces are empty: no line break after each message then.
    const std::string text = trace.empty() ? message : message + "\n" + trace;
    // While the log is redirected, a line goes to the link alone and is not kept for the overlay.
    if (DebugClient::redirectLog()) {
        DebugClient::SendLog(text, kLinkLevel[type]);
        return;
    }
    m->lines.push_back({"\xE2\x80\xA2 " + text, logColors[type], engine::Time::realtimeSinceStartup()});
    // Lines are gathered even while isDebugEnabled is off and Rebuild returns early, so this cap
    // is what bounds the list then. Dropping from the front keeps the rest in order of arrival.
    if (m->lines.size() > MaxLines) m->lines.erase(m->lines.begin(), m->lines.end() - MaxLines);
}

void DebugSettings::BindLog() {
    // The listener is not removed again; it calls a static method that looks up main afresh, so it
    // carries over from one instance to the next. Without this guard a second EnsureMain would
    // record each message twice.
    if (logBound) return;
    logBound = true;
    engine::Log::AddListener([](engine::LogLevel level, const std::string& line) {
        CustomLog(line, std::string(), LogType(level));
    });
}

// The longer side decides, so turning the screen does not change the scale. 1920 x 1080 gives 1920
// / 1024 = 1.875, and from that a font size of floor(24.375) = 24.
float DebugSettings::GuiScale(int width, int height) {
    const int side = std::max(width, height);
    return side <= 1024 ? 1.0f : static_cast<float>(side) / 1024.0f;
}

int DebugSettings::GuiFontSize(int width, int height) {
    return static_cast<int>(std::floor(13.0f * GuiScale(width, height)));
}

void DebugSettings::Start() {
    RefreshAddress();
}

void DebugSettings::OnDestroy() {
    // Another instance being destroyed must leave the current main in place.
    if (main.get() == this) main = nullptr;
}

void DebugSettings::RefreshAddress() {
    localAddress = DebugClient::localAddress();
    nextAddressRefresh_ = engine::Time::realtimeSinceStartupAsDouble() + kAddressRefreshSeconds;
}

void DebugSettings::LateUpdate() {
    // Measured in real time, so the address is still refreshed while game time is slowed or
    // stopped.
    if (engine::Time::realtimeSinceStartupAsDouble() >= nextAddressRefresh_) RefreshAddress();
    Rebuild();
}

void DebugSettings::Rebuild() {
    if (!isDebugEnabled) {
        ActiveCategory = "Debug Client";
        return;
    }
    ActiveCategory = "Debug Client";
    if (enableConsoleDelayed > 0) --enableConsoleDelayed;

    // Newest lines at the bottom: walk back from the newest, putting each in front.
    logText.clear();
    logBg.clear();
    const float now = engine::Time::realtimeSinceStartup();
    // Opacity from the line's age: up to 31 s gives 1, 31.25 s gives 0.75, and from 32 s on it is
    // 0 and the line can be dropped.
    const auto alphaOf = [&](const Line& line) {
        return 1.0f - std::clamp(now - line.timestamp - LineVisibleSeconds, 0.0f, 1.0f);
    };
    static constexpr std::string_view kOpen = "\n<color=#", kClose = "</color>";
    // Which lines fit, walking back from the newest; then written oldest first, in place.
    size_t first = lines.size(), built = 0;
    // The test runs before the decrement, so the unsigned index cannot wrap. The limit is checked
    // before a line is added, so the text may pass MaxLogText by part of one line.
    for (size_t i = lines.size(); i-- > 0 && built < MaxLogText;) {
        if (alphaOf(lines[i]) <= 0.0f) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            // Erasing at i shifts the lines already accepted down by one, and first has to follow
            // them. With three lines and the oldest expired, first goes 2, 1, then 0.
            --first;
            continue;
        }
        // The 9 stands for the eight colour digits and the ">" after them. This sum must match
        // what the loop below appends, or the limit would no longer fit the real length.
        built += kOpen.size() + 9 + lines[i].message.size() + kClose.size();
        first = i;
    }
    for (size_t i = first; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const std::string hex = HexColor({line.color.r, line.color.g, line.color.b, alphaOf(line)});
        logText.append(kOpen).append(hex).append(">").append(line.message).append(kClose);
        // The background copy is the same text in black, with the line's own alpha taken from the
        // last two digits so that both fade together.
        logBg.append(kOpen)
            .append("000000")
            .append(hex, 6, 2)
            .append(">")
            .append(line.message)
            .append(kClose);
    }

    textText.clear();
    textBg.clear();
    if (!categories.empty()) {
        std::vector<const std::pair<const std::string, std::vector<DebugTextEntry>>*> shown;
        for (const auto& c : categories)
            if (!c.second.empty()) shown.push_back(&c);
        // The map is ordered by exact bytes, with capitals before small letters, so the
        // case-folded order needs this sort. The pointers stay valid because the map is not
        // changed until it is cleared below.
        std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return NameLess(a->first, b->first); });
        textBg += "<color=#000000FF>";
        for (const auto* c : shown) {
            // The unnamed category sorts first and gets no heading, so its values stand at the top
            // of the panel.
            if (!c->first.empty()) {
                textText.append("\n\n[<color=yellow>").append(c->first).append("</color>]");
                textBg.append("\n\n[").append(c->first).append("]");
            }
            for (const DebugTextEntry& e : c->second) {
                // The colour's own alpha is replaced by FF, so panel values are drawn opaque even
                // when the caller passes a translucent colour.
                textText.append(kOpen).append(HexColor(e.color), 0, 6).append("FF>[");
                textText.append(e.name).append("] = ").append(e.text).append(kClose);
                textBg.append("\n[").append(e.name).append("] = ").append(e.text);
            }
        }
        textBg += "</color>";
        categories.clear();
    }
    // Values sent from now until the next rebuild go to the unnamed category, unless the sender
    // sets another one first.
    ActiveCategory.clear();

    drawScreenText.clear();
    if (const engine::Camera* camera = engine::Camera::main()) {
        for (const ScreenText& s : screenText) {
            // Camera coordinates count y from the bottom and the overlay from the top: on a screen
            // 1080 high, a point at y 1000 is drawn at 80.
            const engine::Vector3 p = camera->WorldToScreenPoint({s.position.x, s.position.y, 0.0f});
            drawScreenText.push_back(
                {s.text, {p.x, static_cast<float>(engine::Screen::height()) - p.y}, s.color});
        }
    }
    // Emptied even when there is no camera, or labels would pile up and all appear at once when
    // one is found.
    screenText.clear();

    // Debug lines through the same camera; taken every frame so none pile up.
    drawLines.clear();
    const std::vector<DebugLines::Line> taken = DebugLines::Take();
    if (const engine::Camera* camera = engine::Camera::main()) {
        const float height = static_cast<float>(engine::Screen::height());
        for (const DebugLines::Line& l : taken) {
            const engine::Vector3 a = camera->WorldToScreenPoint(l.from),
                                  b = camera->WorldToScreenPoint(l.to);
            drawLines.push_back({{a.x, height - a.y}, {b.x, height - b.y}, l.color});
        }
    }
}

}  // namespace Tamsel
