#pragma once
// Content loaded by path under the assets folder, cached. Data assets are JSON files
// {"type": "GameSettings", "fields": {...}} of a registered Asset class; other kinds
// (templates, textures, sounds, fonts) come from loaders registered by file ending.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "engine/core/Asset.h"

namespace engine {

class Assets {
public:
    // The folder content paths are relative to.
    static void SetRoot(const std::string& root);
    static const std::string& root();
    // Absolute path of a content path; empty when the path would leave the assets folder.
    static std::string FullPath(const std::string& path);
    static bool Exists(const std::string& path);
    static std::optional<std::string> ReadText(const std::string& path);

    // Null, with a log line naming the path, when missing, malformed or of another kind.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        auto a = Load(path, typeid(T));
        auto typed = std::dynamic_pointer_cast<T>(a);
        if (a && !typed) ReportWrongKind(path);
        return typed;
    }
    static std::shared_ptr<Asset> Load(const std::string& path, std::type_index expected);
    // The path of the last load of that kind that failed; empty when none has.
    static std::string LastFailedPath(std::type_index expected);

    // A loader for files whose name ends with `ending` (".png", ".template.json"); the
    // longest matching ending wins. It gets the content path and returns null on failure.
    using Loader = std::function<std::shared_ptr<Asset>(const std::string& path)>;
    static void RegisterLoader(const std::string& ending, Loader loader);
    // A loader used when `expected` is this C++ type whatever the file ending.
    static void RegisterTypeLoader(std::type_index type, Loader loader);

    // Adds an asset made at run time (tests, generated content) under a path.
    static void Put(const std::string& path, std::shared_ptr<Asset> asset);
    // Drops cached assets nobody else holds.
    static int UnloadUnusedAssets();
    static void Clear();

private:
    static void ReportWrongKind(const std::string& path);
};

}  // namespace engine
