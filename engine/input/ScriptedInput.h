#pragma once
// Replays a JSON timeline of touches (and accelerometer values) for tests and headless runs:
//   {"events": [{"frame": 10, "finger": 0, "phase": "down", "x": 360, "y": 640},
//               {"time": 1.5, "phase": "move", "nx": 0.5, "ny": 0.25},
//               {"frame": 30, "accelerometer": [0, -1, 0]},
//               {"frame": 40, "dialog": "decline"}]}
// "frame" counts frames from 1; "time" is unscaled seconds. "x"/"y" are pixels from the
// bottom left; "nx"/"ny" are fractions of the screen. A "dialog" step ("accept", "decline" or
// "dismiss") answers the next modal dialog through `onDialog`, which the application sets.

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Math.h"

namespace engine {

class ScriptedInput : public EngineModule {
public:
    struct Step {
        int frame = -1;
        double time = -1.0;
        int finger = 0;
        int kind = -1;  // 0 down, 1 move, 2 up; -1 accelerometer only
        Vector2 position;
        bool normalized = false;
        bool hasAcceleration = false;
        Vector3 acceleration{};
        // 0 accept, 1 decline, 2 dismiss; -1 none.
        int dialog = -1;

        static Step Touch(int frame, int kind, Vector2 pixels, int finger) {
            Step s;
            s.frame = frame;
            s.kind = kind;
            s.position = pixels;
            s.finger = finger;
            return s;
        }
    };

    // False, with a log line, when the script cannot be read; what could be read stays.
    bool LoadFile(const std::string& path);
    bool LoadJson(const nlohmann::json& script, const std::string& name);
    void Add(const Step& step);
    void Down(int frame, Vector2 pixels, int finger = 0) { Add(Step::Touch(frame, 0, pixels, finger)); }
    void Move(int frame, Vector2 pixels, int finger = 0) { Add(Step::Touch(frame, 1, pixels, finger)); }
    void Up(int frame, Vector2 pixels, int finger = 0) { Add(Step::Touch(frame, 2, pixels, finger)); }
    bool finished() const {
        for (const Step& s : steps_)
            if (s.kind != -2) return false;
        return true;
    }

    // How many dialog answers the script holds.
    int dialogSteps() const;
    // Receives each dialog answer when its step is due (0 accept, 1 decline, 2 dismiss).
    std::function<void(int)> onDialog;

    void BeginFrame() override;

private:
    std::vector<Step> steps_;
    size_t next_ = 0;
};

}  // namespace engine
