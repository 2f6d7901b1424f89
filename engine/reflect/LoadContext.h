#pragma once
// What a value needs while it is read from content: where it comes from (for messages) and
// how references to objects, components and assets resolve.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class SceneObject;
class Component;
class Asset;

struct LoadContext {
    std::string file;
    std::string objectName;  // the object or asset being read
    std::string field;       // the field path being read
    int errors = 0;
    std::set<std::string> reportedUnknown;  // each unknown field is reported once per load
    // Asset references that could not be loaded: (field path, asset path).
    std::vector<std::pair<std::string, std::string>> missingAssets;

    std::function<SceneObject*(int id)> resolveObject;
    std::function<Component*(int id, const std::string& type)> resolveComponent;
    std::function<std::shared_ptr<Asset>(const std::string& path, std::type_index type)> loadAsset;

    // Logs "file: object 'name', field 'field': message" and counts it.
    void Error(const std::string& message);
    void Warning(const std::string& message);
};

struct SaveContext {
    static constexpr int kNoId = -2147483647 - 1;
    // The id a reference to this object is written with; kNoId writes no reference.
    std::function<int(const SceneObject*)> objectId;
    std::function<std::string(const Asset*)> assetPath;
};

}  // namespace engine
