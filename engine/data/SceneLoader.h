#pragma once
// Reads the JSON form of scenes and templates and builds their objects.
//
// A file is {"objects": [object, ...]} (or one object). An object:
//   {"id": 7, "name": "Seed", "active": true, "layer": 12, "tag": "Untagged",
//    "position": [x, y, z], "rotation": degrees or [x, y, z], "scale": [x, y, z] or s,
//    "components": [{"type": "SeedBehaviour", "enabled": true, "fields": {...}}],
//    "children": [object, ...]}
// References: {"object": 7}, {"component": [7, "SeedBehaviour"]}, {"asset": "path"}.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine {

class SceneObject;
class Component;

class SceneLoader {
public:
    // Parses a file under the assets folder; null with a log line when missing or malformed.
    static std::shared_ptr<const nlohmann::json> ReadFile(const std::string& path);
    // Parses text; `file` names it in messages.
    static std::shared_ptr<const nlohmann::json> Parse(const std::string& text, const std::string& file);

    // Builds every object of `content` under `parent` (or as roots of the active scene),
    // then runs their Awake and OnEnable. Errors are logged, naming file, object and field;
    // what cannot be read is skipped.
    static std::vector<SceneObject*> Build(const nlohmann::json& content, const std::string& file,
                                           SceneObject* parent, bool activate = true);

    // The JSON form of a live hierarchy (for copies). References to objects outside it are
    // written as negative ids that `externals` maps back.
    static nlohmann::json Serialize(SceneObject* root, std::vector<SceneObject*>& externals);
    static std::vector<SceneObject*> BuildWithExternals(const nlohmann::json& content,
                                                        const std::string& file, SceneObject* parent,
                                                        const std::vector<SceneObject*>& externals);

    // Loader side: marks a new object as being built (no hooks until activation).
    static void BeginBuilding(SceneObject* o);
    static void SetActiveSelfWhileBuilding(SceneObject* o, bool active);
};

}  // namespace engine
