#include "engine/data/Template.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneLoader.h"

namespace engine {
namespace {

const bool templateLoaderRegistered = [] {
    Assets::RegisterLoader(".template.json", [](const std::string& path) -> std::shared_ptr<Asset> {
        auto json = SceneLoader::ReadFile(path);
        if (!json) return nullptr;
        const nlohmann::json* root = json.get();
        if (json->is_object() && json->contains("objects")) {
            const auto& list = (*json)["objects"];
            if (!list.is_array() || list.size() != 1) {
                Log::Error("{}: a template holds exactly one root object", path);
                return nullptr;
            }
            root = &list[0];
        }
        return Template::FromJson(*root, path);
    });
    return true;
}();

}  // namespace

std::shared_ptr<Template> Template::FromJson(nlohmann::json content, std::string path) {
    auto t = std::make_shared<Template>();
    if (content.is_object() && content.contains("name") && content["name"].is_string())
        t->SetName(content["name"].get<std::string>());
    t->content_ = std::make_shared<const nlohmann::json>(std::move(content));
    t->SetAssetPath(path);
    return t;
}

const nlohmann::json& Template::content() const {
    static const nlohmann::json empty;
    return content_ ? *content_ : empty;
}

SceneObject* Instantiate(const Template& t, SceneObject* parent) {
    auto roots = SceneLoader::Build(t.content(), t.assetPath().empty() ? t.name() : t.assetPath(), parent);
    return roots.empty() ? nullptr : roots.front();
}

SceneObject* Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                         SceneObject* parent) {
    // Place it before Awake runs, so hooks see the final pose.
    auto roots =
        SceneLoader::Build(t.content(), t.assetPath().empty() ? t.name() : t.assetPath(), parent, false);
    if (roots.empty()) return nullptr;
    SceneObject* o = roots.front();
    o->transform().SetPositionAndRotation(position, rotation);
    World::Get().ActivateBuilt(o);
    return o;
}

SceneObject* Instantiate(SceneObject* original, SceneObject* parent) {
    if (!original || !original->alive()) return nullptr;
    std::vector<SceneObject*> externals;
    nlohmann::json content = SceneLoader::Serialize(original, externals);
    content["name"] = original->name() + "(Clone)";
    if (!parent) {
        // A root copy keeps the original's world pose.
        Vector3 p = original->transform().position();
        Vector3 e = original->transform().eulerAngles();
        Vector3 s = original->transform().lossyScale();
        content["position"] = {p.x, p.y, p.z};
        content["rotation"] = {e.x, e.y, e.z};
        content["scale"] = {s.x, s.y, s.z};
    }
    auto roots = SceneLoader::BuildWithExternals(content, original->name(), parent, externals);
    return roots.empty() ? nullptr : roots.front();
}

}  // namespace engine
