/*
 * Turns a JSON timeline into a list of steps and plays them into Input as frames go by. Loading
 * checks each event on its own: a faulty one is logged and makes the load return false, while the
 * usable ones are still appended. BeginFrame walks the list, fires what has come due and marks it
 * done in place, so the list keeps its size and order. Steps need not be sorted by time.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

bool ScriptedInput::LoadFile(const std::string& path) {
    const auto text = ReadContentFile(path, path);
    if (!text) return false;
    const auto script = ParseJson(*text, path);
    return script && LoadJson(*script, path);
}

bool ScriptedInput::LoadJson(const nlohmann::json& script, const std::string& name) {
    // A bare list is accepted as well as an object holding one; the pointer lets both forms share
    // the loop without copying.
    const nlohmann::json* events = &script;
    if (script.is_object()) {
        if (!script.contains("events")) {
            Log::Error("{}: an input script needs an \"events\" list", name);
            return false;
        }
        events = &script["events"];
    }
    if (!events->is_array()) {
        Log::Error("{}: \"events\" must be a list", name);
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < events->size(); ++i) {
        const auto& e = (*events)[i];
        // Logs and records the failure but does not skip the event; the caller does that with
        // continue. An event whose only fault is its finger therefore still plays, as finger 0.
        // The index in the message counts from 0.
        auto bad = [&](const std::string& why) {
            Log::Error("{}: event {}: {}", name, i, why);
            ok = false;
        };
        if (!e.is_object()) {
            bad("must be an object");
            continue;
        }
        Step s;
        if (e.contains("frame") && e["frame"].is_number_integer())
            s.frame = e["frame"].get<int>();
        else if (e.contains("time") && e["time"].is_number())
            s.time = e["time"].get<double>();
        else {
            bad("needs a \"frame\" or a \"time\"");
            continue;
        }
        if (e.contains("finger")) {
            if (e["finger"].is_number_integer())
                s.finger = e["finger"].get<int>();
            else
                bad("\"finger\" must be an integer");
        }
        if (e.contains("accelerometer")) {
            const auto& a = e["accelerometer"];
            if (a.is_array() && a.size() == 3 && a[0].is_number() && a[1].is_number() && a[2].is_number()) {
                s.hasAcceleration = true;
                s.acceleration = {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()};
            } else {
                bad("\"accelerometer\" must be [x, y, z]");
            }
        }
        if (e.contains("dialog")) {
            const std::string answer = e["dialog"].is_string() ? e["dialog"].get<std::string>() : "";
            if (answer == "accept")
                s.dialog = 0;
            else if (answer == "decline")
                s.dialog = 1;
            else if (answer == "dismiss")
                s.dialog = 2;
            else {
                bad("\"dialog\" must be \"accept\", \"decline\" or \"dismiss\"");
                continue;
            }
            // A step that only answers a dialog is complete here, and the phase check below would
            // reject it. With a phase or an acceleration, one step carries both.
            if (!e.contains("phase") && !s.hasAcceleration) {
                Add(s);
                continue;
            }
        }
        if (e.contains("phase")) {
            std::string phase = e["phase"].is_string() ? e["phase"].get<std::string>() : "";
            if (phase == "down" || phase == "began")
                s.kind = 0;
            else if (phase == "move" || phase == "moved")
                s.kind = 1;
            else if (phase == "up" || phase == "ended")
                s.kind = 2;
            else {
                bad("\"phase\" must be \"down\", \"move\" or \"up\"");
                continue;
            }
            // Fractions win over pixels when both pairs are present, and they stay fractions until
            // the step is due.
            if (e.contains("nx") && e.contains("ny") && e["nx"].is_number() && e["ny"].is_number()) {
                s.normalized = true;
                s.position = {e["nx"].get<float>(), e["ny"].get<float>()};
            } else if (e.contains("x") && e.contains("y") && e["x"].is_number() && e["y"].is_number()) {
                s.position = {e["x"].get<float>(), e["y"].get<float>()};
            } else {
                bad("a touch needs \"x\" and \"y\" (pixels) or \"nx\" and \"ny\" (fractions)");
                continue;
            }
        } else if (!s.hasAcceleration) {
            bad("needs a \"phase\", an \"accelerometer\" value or a \"dialog\" answer");
            continue;
        }
        Add(s);
    }
    return ok;
}

// Steps that come due in the same call play in the order they were added, so a down must be added
// before its move.
void ScriptedInput::Add(const Step& step) {
    steps_.push_back(step);
}

// Replayed steps still count, because BeginFrame marks them through kind and leaves dialog as it
// was.
int ScriptedInput::dialogSteps() const {
    int n = 0;
    for (const Step& s : steps_)
        if (s.dialog >= 0) ++n;
    return n;
}

void ScriptedInput::BeginFrame() {
    const int frame = Time::frameCount();
    const double now = Time::unscaledTimeAsDouble();
    // Steps are due once their frame or time has come; a frame step and a time step are
    // judged each on its own clock.
    for (size_t i = next_; i < steps_.size(); ++i) {
        Step& s = steps_[i];
        if (s.kind == -2) continue;
        // The small tolerance lets a time step fire when the clock lands just short of it through
        // rounding, say at 1.4999999999 for 1.5.
        bool due = s.frame >= 0 ? s.frame <= frame : s.time <= now + 1e-9;
        if (!due) continue;
        if (s.hasAcceleration) Input::SetAcceleration(s.acceleration);
        if (s.dialog >= 0) {
            if (onDialog)
                onDialog(s.dialog);
            else
                Log::Warning("Input script: a dialog answer at frame {} has no dialog to go to", frame);
        }
        // Scaled with the screen size of this moment: nx 0.5 on a screen 720 wide gives x 360.
        Vector2 p = s.normalized ? Vector2(s.position.x * Screen::width(), s.position.y * Screen::height())
                                 : s.position;
        if (s.kind == 0)
            Input::PointerDown(s.finger, p);
        else if (s.kind == 1)
            Input::PointerMove(s.finger, p);
        else if (s.kind == 2)
            Input::PointerUp(s.finger, p);
        s.kind = -2;  // done
    }
    while (next_ < steps_.size() && steps_[next_].kind == -2) ++next_;
}

}  // namespace engine
