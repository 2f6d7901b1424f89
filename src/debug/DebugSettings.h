#pragma once
// The developers' switchboard: flags the game reads in every build, and an overlay that
// keeps the last log lines, a panel of named values and labels pinned to world positions.
// The overlay exists only after EnsureMain, and draws only while isDebugEnabled is set.

#include <map>
#include <string>
#include <vector>

#include "data/ProgressKey.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Tamsel {

class DebugSettings : public engine::Behaviour {
public:
    struct Line {
        std::string message;
        engine::Color color;
        float timestamp = 0.0f;  // real seconds since start-up
    };
    struct DebugTextEntry {
        std::string name;
        std::string text;
        engine::Color color;
    };
    struct ScreenText {
        std::string text;
        engine::Vector2 position;
        engine::Color color;
    };
    // A debug line on screen, y from the top as the texts.
    struct ScreenLine {
        engine::Vector2 from, to;
        engine::Color color;
    };

    // Kept lines beyond this drop the oldest; the log text stops growing past its limit.
    static constexpr size_t MaxLines = 100;
    static constexpr size_t MaxLogText = 8192;
    // A line shows whole this long, then fades out over a second.
    static constexpr float LineVisibleSeconds = 31.0f;

    static inline bool isDebugEnabled = false;
    static inline engine::Ref<DebugSettings> main;
    static inline bool hudVisible = true;
    static inline bool fpsVisible = false;
    static inline bool comboVisible = true;
    static inline bool timeLimitEnabled = true;
    static inline std::string dash = "-";
    static inline bool logBound = false;
    // By engine log type: error, assert, warning, log, exception.
    static inline engine::Color logColors[5] = {
        {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0.92f, 0.016f, 1}, {1, 1, 1, 1}, {1, 0, 0, 1}};
    static inline std::string ActiveCategory;
    static inline bool consoleOpen = false;
    static inline std::string consoleText;
    static inline std::vector<std::string> consoleHistory;
    static inline int historyIndex = -1;
    static inline std::vector<ProgressKey> orderedAchievedProgressList;

    std::vector<Line> lines;
    std::string logText, logBg;
    std::map<std::string, std::vector<DebugTextEntry>> categories;
    std::string textText, textBg;
    std::vector<ScreenText> screenText;
    std::vector<ScreenText> drawScreenText;
    std::vector<ScreenLine> drawLines;  // the debug lines of this frame (foundation/DebugLines.h)
    bool altDown = false;
    int enableConsoleDelayed = 0;
    bool consoleMoveEnd = false;
    std::string localAddress = "0.0.0.0";

    static bool debugEnabled() { return isDebugEnabled; }
    static void SetDebugEnabled(bool on) { isDebugEnabled = on; }

    static void EnsureMain();
    static void Init();
    static std::string HexColor(const engine::Color& c);
    static int FloatToByte(float f);

    static void DebugVar(const std::string& name, const std::string& message, const engine::Color& color);
    static void DebugVar(const std::string&, const std::string&) {}
    static void DrawText(const std::string& msg, engine::Vector2 position, const engine::Color& color);
    static void DrawText(const std::string&, engine::Vector2) {}

    static void OnAchieveProgress(ProgressKey key);
    static void OnUndoProgress(ProgressKey key);
    static int GetProgressAchieveOrder(ProgressKey key);
    static void OnClearProgress();

    static std::string GetPrefStr(const std::string& key, const std::string& defaultValue);
    static void SetPrefStr(const std::string& key, const std::string& value);

    // The log hook; type as the engine's log types (0 error .. 4 exception).
    static void CustomLog(const std::string& message, const std::string& stackTrace, int type);
    static std::string ShortenStackTrace(const std::string& stackTrace);
    static void BindLog();

    // The overlay's scale and font size for a screen of that size.
    static float GuiScale(int width, int height);
    static int GuiFontSize(int width, int height);

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The per-frame rebuild, after all updates.
    void Rebuild();

private:
    void RefreshAddress();
    double nextAddressRefresh_ = 0.0;
};

}  // namespace Tamsel
