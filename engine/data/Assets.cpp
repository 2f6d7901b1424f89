/*
 * Loads assets by path under one root folder and shares them through a cache. Load checks the
 * cache, then picks a loader by expected type, by file ending, or as a JSON data asset, and caches
 * only a finished result. Data assets load their references through Load again, so a stack of
 * paths in progress catches loops. A failure returns null and is remembered per expected type for
 * LastFailedPath.
 */
#include "engine/data/Assets.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <unordered_map>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/reflect/JsonConvert.h"
#include "engine/reflect/Registry.h"

namespace engine {
namespace {

struct AssetsState {
    std::string root = TAMSEL_ASSETS_DIR;
    std::map<std::string, std::shared_ptr<Asset>> cache;
    std::vector<std::pair<std::string, Assets::Loader>> loaders;
    std::unordered_map<std::type_index, Assets::Loader> typeLoaders;
    // The assets being loaded now, outermost first: an asset is cached only once loaded, so
    // one that refers back to itself would load for ever.
    std::vector<std::string> loading;
    std::unordered_map<std::type_index, std::string> failed;
};

// Built on first use, so loaders can be registered from static initialisers in other source files.
AssetsState& State() {
    static AssetsState s;
    return s;
}

bool EndsWith(const std::string& s, const std::string& end) {
    // The size test comes first: without it the subtraction would wrap for a string shorter than
    // the ending.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// A data asset: {"type": "...", "fields": {...}}.
std::shared_ptr<Asset> LoadDataAsset(const std::string& path) {
    auto json = SceneLoader::ReadFile(path);
    if (!json) return nullptr;
    LoadContext ctx;
    ctx.file = path;
    if (!json->is_object() || !json->contains("type") || !(*json)["type"].is_string()) {
        ctx.Error("a data asset needs a \"type\" naming its class");
        return nullptr;
    }
    std::string typeName = (*json)["type"].get<std::string>();
    const TypeInfo* ti = Registry::Find(typeName);
    if (!ti || !ti->isAsset || !ti->createAsset) {
        ctx.Error("'" + typeName + "' is not a registered asset class");
        return nullptr;
    }
    std::shared_ptr<Asset> asset = ti->createAsset();
    asset->SetAssetPath(path);
    // Two stems remove a double ending: "items/sword.item.json" becomes "sword.item", then
    // "sword".
    asset->SetName(std::filesystem::path(path).stem().stem().string());
    ctx.objectName = asset->name();
    ctx.loadAsset = [](const std::string& p, std::type_index t) { return Assets::Load(p, t); };
    if (json->contains("fields")) {
        // The exact-class pointer: the asset was made by this TypeInfo's factory.
        void* exact = nullptr;
        if (ti->create) {
            // createAsset made a T; find the T* from the Asset* through the registry chain.
            exact = dynamic_cast<void*>(asset.get());
        }
        detail::RecordFromJson(ti->cpp, exact, (*json)["fields"], ctx);
    }
    // A missing reference does not fail the load. The list is handed over before OnAfterLoad,
    // which can then take it into account and reject the asset.
    if (!ctx.missingAssets.empty()) {
        std::vector<Asset::MissingReference> missing;
        for (auto& [field, target] : ctx.missingAssets)
            missing.push_back({std::move(field), std::move(target)});
        asset->SetMissingReferences(std::move(missing));
    }
    if (!asset->OnAfterLoad()) {
        Log::Error("{}: the asset was rejected", path);
        return nullptr;
    }
    return asset;
}

}  // namespace

void Assets::SetRoot(const std::string& root) {
    State().root = root;
    // Cached paths are relative to the old root, so they would name the wrong files. Registered
    // loaders stay.
    State().cache.clear();
}

const std::string& Assets::root() {
    return State().root;
}

// An empty result means the path was refused. Only a whole ".." segment counts, so "a..b.json"
// passes.
std::string Assets::FullPath(const std::string& path) {
    // Content names paths under the assets folder only: no absolute paths, no "..".
    std::filesystem::path p(path);
    if (path.empty() || p.is_absolute()) return "";
    for (const auto& part : p)
        if (part == "..") return "";
    return (std::filesystem::path(State().root) / p).string();
}

bool Assets::Exists(const std::string& path) {
    std::string full = FullPath(path);
    std::error_code ec;
    return !full.empty() && std::filesystem::is_regular_file(full, ec);
}

std::optional<std::string> Assets::ReadText(const std::string& path) {
    std::string full = FullPath(path);
    if (full.empty()) {
        Log::Error("{}: not a path under the assets folder", path);
        return std::nullopt;
    }
    std::error_code ec;
    // A missing file gives nullopt without a log line, unlike a refused path.
    if (!std::filesystem::exists(full, ec)) return std::nullopt;  // the caller says what is missing
    return ReadContentFile(full, path);
}

std::shared_ptr<Asset> Assets::Load(const std::string& path, std::type_index expected) {
    AssetsState& s = State();
    // Remembered per expected kind, so whoever finds the reference empty can name the file.
    auto fail = [&]() -> std::shared_ptr<Asset> {
        s.failed[expected] = path;
        return nullptr;
    };
    // A hit returns whatever is cached, without comparing it with the expected type, and needs no
    // file on disk. That is how assets stored by Put are found.
    auto cached = s.cache.find(path);
    if (cached != s.cache.end()) return cached->second;
    if (FullPath(path).empty()) {
        Log::Error("{}: not a path under the assets folder", path);
        return fail();
    }
    // A copy, so a loader that registers others while running cannot invalidate it.
    Loader loader;
    auto byType = s.typeLoaders.find(expected);
    if (byType != s.typeLoaders.end()) loader = byType->second;
    size_t best = 0;
    if (!loader)
        for (const auto& [ending, l] : s.loaders)
            if (EndsWith(path, ending) && ending.size() > best) {
                best = ending.size();
                loader = l;
            }
    std::shared_ptr<Asset> asset;
    if (!Exists(path)) {
        Log::Error("{}: asset not found", path);
        return fail();
    }
    auto& loading = s.loading;
    // If a.json refers to b.json and b.json back to a.json, the stack holds both and the message
    // shows a.json -> b.json -> a.json. Only the inner request fails here; the outer load goes on.
    if (auto it = std::find(loading.begin(), loading.end(), path); it != loading.end()) {
        std::string chain;
        for (; it != loading.end(); ++it) chain += *it + " -> ";
        Log::Error("{}: the asset refers to itself: {}{}", path, chain, path);
        return fail();
    }
    loading.push_back(path);
    // Pops the path on every way out, including an exception from a loader; a leftover entry would
    // make the next load look like a loop.
    struct Pop {
        std::vector<std::string>& list;
        ~Pop() { list.pop_back(); }
    } pop{loading};
    if (loader)
        asset = loader(path);
    else if (EndsWith(path, ".json"))
        asset = LoadDataAsset(path);
    else
        Log::Error("{}: no loader for this kind of file", path);
    if (!asset) return fail();
    if (asset->assetPath().empty()) asset->SetAssetPath(path);
    s.cache[path] = asset;
    return asset;
}

std::string Assets::LastFailedPath(std::type_index expected) {
    // The entry stays until the next failure for the same type or Clear; a later success does not
    // remove it.
    auto it = State().failed.find(expected);
    return it == State().failed.end() ? std::string() : it->second;
}

void Assets::RegisterLoader(const std::string& ending, Loader loader) {
    State().loaders.emplace_back(ending, std::move(loader));
}

void Assets::RegisterTypeLoader(std::type_index type, Loader loader) {
    State().typeLoaders[type] = std::move(loader);
}

void Assets::Put(const std::string& path, std::shared_ptr<Asset> asset) {
    if (asset && asset->assetPath().empty()) asset->SetAssetPath(path);
    State().cache[path] = std::move(asset);
}

int Assets::UnloadUnusedAssets() {
    int n = 0;
    auto& cache = State().cache;
    for (auto it = cache.begin(); it != cache.end();) {
        // A count of 1 means only the cache holds the asset. This is a single pass in path order:
        // an asset held by a later, unused one still counts 2 when visited and goes at the next
        // call.
        if (it->second.use_count() == 1) {
            it = cache.erase(it);
            ++n;
        } else {
            ++it;
        }
    }
    return n;
}

// Drops cached assets and remembered failures but keeps the root and the loaders. Assets held
// elsewhere live on, and a later Load makes a second copy.
void Assets::Clear() {
    State().cache.clear();
    State().failed.clear();
}

void Assets::ReportWrongKind(const std::string& path) {
    Log::Error("{}: the asset is not of the expected kind", path);
}

}  // namespace engine
