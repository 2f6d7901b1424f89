/*
 * Plugs the JSON loader into the scene manager as two steps: read parses a file into a
 * SceneContent, and build makes the scene from that content and its path.
 */
#include "engine/app/SceneFiles.h"

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"

namespace engine {

class SceneContent {
public:
    explicit SceneContent(std::shared_ptr<const nlohmann::json> json) : json(std::move(json)) {}
    std::shared_ptr<const nlohmann::json> json;
};

void UseSceneFiles() {
    SceneReader reader;
    reader.read = [](const std::string& path) -> std::shared_ptr<const SceneContent> {
        auto json = SceneLoader::ReadFile(path);
        // Build dereferences the JSON pointer, so a failed read gives no content at all.
        if (!json) return nullptr;
        return std::make_shared<const SceneContent>(std::move(json));
    };
    reader.build = [](const SceneContent& content, const std::string& path) {
        SceneLoader::Build(*content.json, path, nullptr);
    };
    SceneManager::SetReader(std::move(reader));
}

}  // namespace engine
