#pragma once
// Data assets written inline in a test: the same reading as a file under assets/, from text.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/data/Assets.h"
#include "engine/reflect/JsonConvert.h"
#include "engine/reflect/Registry.h"

namespace testing_support {

// Reads `fields` (the "fields" object of a data-asset file) into a new T, runs its
// after-load step and caches it under `path` so other inline assets can reference it.
template <class T>
std::shared_ptr<T> DataAssetFromText(const std::string& path, const std::string& fields) {
    auto asset = std::make_shared<T>();
    asset->SetAssetPath(path);
    asset->SetName(path);
    engine::LoadContext ctx;
    ctx.file = path;
    ctx.loadAsset = [](const std::string& p, std::type_index t) { return engine::Assets::Load(p, t); };
    engine::detail::RecordFromJson(typeid(T), asset.get(), nlohmann::json::parse(fields), ctx);
    if (!asset->OnAfterLoad()) return nullptr;
    engine::Assets::Put(path, asset);
    return asset;
}

}  // namespace testing_support
