/*
 * Builds project settings from a JSON file, starting from the defaults and replacing only what the
 * file states in a usable form. A rejected number, layer, layer pair or scene is logged and
 * skipped, so one bad entry does not discard the rest. Load returns a separate object and leaves
 * the shared one from Get alone; nothing reaches the running engine until Apply is called.
 */
#include "engine/data/ProjectSettings.h"

#include <climits>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"

namespace engine {

ProjectSettings::ProjectSettings() {
    // All bits set: every layer touches every other until a pair is switched off.
    layerCollisionMask.fill(0xFFFFFFFFu);
    layerNames[0] = "Default";
}

void ProjectSettings::SetLayersCollide(int a, int b, bool collide) {
    // Keeps the index in 0..31, so the array access and the shift stay valid; 32 wraps to 0 and -1
    // to 31.
    a &= 31;
    b &= 31;
    if (collide) {
        // Each pair is stored twice to keep the table symmetric: for layers 8 and 3, bit 3 of mask
        // 8 and bit 8 of mask 3 change together.
        layerCollisionMask[a] |= 1u << b;
        layerCollisionMask[b] |= 1u << a;
    } else {
        layerCollisionMask[a] &= ~(1u << b);
        layerCollisionMask[b] &= ~(1u << a);
    }
}

// The match is exact, the lowest index wins when two layers share a name, and -1 means no match.
int ProjectSettings::NameToLayer(const std::string& name) const {
    for (int i = 0; i < 32; ++i)
        if (layerNames[i] == name) return i;
    return -1;
}

ProjectSettings& ProjectSettings::Get() {
    static ProjectSettings settings;
    return settings;
}

ProjectSettings ProjectSettings::Load(const std::string& path) {
    ProjectSettings s;
    auto json = SceneLoader::ReadFile(path);
    if (!json) return s;
    const auto& j = *json;
    // Replaces out only with a positive value that fits a float, so a refused or absent key leaves
    // the default. A value that is not a number is read as 0 and takes the same error path.
    auto number = [&](const char* key, float& out) {
        if (!j.contains(key)) return;
        // Checked as a double: a huge value would become an infinite float.
        const double v = j[key].is_number() ? j[key].get<double>() : 0.0;
        if (v > 0.0 && v <= std::numeric_limits<float>::max())
            out = static_cast<float>(v);
        else
            Log::Error("{}: '{}' must be a positive number", path, key);
    };
    auto integer = [&](const char* key, int& out) {
        if (!j.contains(key)) return;
        // Unsigned values are compared as uint64_t first, because one above the int64_t range
        // would turn negative in the conversion. 3,000,000,000 exceeds INT_MAX and is refused, as
        // is 1.5, which is not stored as an integer.
        const bool fits = j[key].is_number_unsigned()
                              ? j[key].get<uint64_t>() <= INT_MAX
                              : j[key].is_number_integer() && j[key].get<int64_t>() <= INT_MAX;
        if (fits && j[key].get<int64_t>() > 0)
            out = static_cast<int>(j[key].get<int64_t>());
        else
            Log::Error("{}: '{}' must be a positive integer", path, key);
    };
    if (!j.is_object()) {
        Log::Error("{}: expected an object", path);
        return s;
    }
    if (j.contains("productName") && j["productName"].is_string()) s.productName = j["productName"];
    number("fixedDeltaTime", s.fixedDeltaTime);
    integer("maximumPhysicsStepsPerFrame", s.maximumPhysicsStepsPerFrame);
    integer("windowWidth", s.windowWidth);
    integer("windowHeight", s.windowHeight);
    if (j.contains("gravity")) {
        const auto& g = j["gravity"];
        // Unlike the number settings, zero and negative components are accepted.
        if (g.is_array() && g.size() == 2 && g[0].is_number() && g[1].is_number())
            s.gravity = {g[0].get<float>(), g[1].get<float>()};
        else
            Log::Error("{}: 'gravity' must be [x, y]", path);
    }
    if (j.contains("layers")) {
        const auto& l = j["layers"];
        if (l.is_object()) {
            for (auto it = l.begin(); it != l.end(); ++it) {
                int index = -1;
                try {
                    // stoi throws when the key has no leading number or it overflows an int; index
                    // then stays -1 and the range check below reports it.
                    index = std::stoi(it.key());
                } catch (...) {
                }
                if (index < 0 || index > 31 || !it->is_string())
                    Log::Error("{}: layer '{}' must be a number 0..31 naming a string", path, it.key());
                else
                    s.layerNames[index] = it->get<std::string>();
            }
        } else {
            Log::Error("{}: 'layers' must be an object {{\"8\": \"Player\"}}", path);
        }
    }
    // Pairs of layers (names or numbers) that never touch.
    if (j.contains("ignoreLayerCollisions")) {
        const auto& pairs = j["ignoreLayerCollisions"];
        // Names resolve through s.layerNames, so the "layers" block must be read before this one.
        // An unknown name gives -1.
        auto layerOf = [&](const nlohmann::json& v) -> int {
            if (v.is_number_integer() && v.get<int>() >= 0 && v.get<int>() < 32) return v.get<int>();
            if (v.is_string()) return s.NameToLayer(v.get<std::string>());
            return -1;
        };
        if (pairs.is_array()) {
            for (const auto& p : pairs) {
                // The shape is tested before indexing, so a malformed entry becomes -1 and is
                // logged. A pair may name one layer twice, which stops that layer from touching
                // itself.
                int a = p.is_array() && p.size() == 2 ? layerOf(p[0]) : -1;
                int b = p.is_array() && p.size() == 2 ? layerOf(p[1]) : -1;
                if (a < 0 || b < 0)
                    Log::Error("{}: 'ignoreLayerCollisions' entry {} names no layer pair", path, p.dump());
                else
                    s.SetLayersCollide(a, b, false);
            }
        } else {
            Log::Error("{}: 'ignoreLayerCollisions' must be a list of pairs", path);
        }
    }
    if (j.contains("scenes")) {
        const auto& list = j["scenes"];
        if (list.is_array()) {
            // Paths are kept in file order, and a refused entry leaves no gap.
            for (const auto& e : list)
                if (e.is_string())
                    s.scenes.push_back(e.get<std::string>());
                else
                    Log::Error("{}: scene entries must be paths", path);
        } else {
            Log::Error("{}: 'scenes' must be a list of paths", path);
        }
    }
    return s;
}

// Hands on the physics step length and the scene list only; the other settings are not passed
// anywhere here.
void ProjectSettings::Apply() const {
    Time::SetFixedDeltaTime(fixedDeltaTime);
    SceneManager::SetBuildList(scenes);
}

}  // namespace engine
