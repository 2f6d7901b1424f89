#include "engine/data/TextAsset.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/reflect/Registry.h"

namespace engine {
namespace {

const bool textLoaderRegistered = [] {
    Assets::RegisterLoader(".txt", [](const std::string& path) -> std::shared_ptr<Asset> {
        std::optional<std::string> text = Assets::ReadText(path);
        if (!text) {
            Log::Error("{}: the text file is missing", path);
            return nullptr;
        }
        auto asset = std::make_shared<TextAsset>(std::move(*text));
        asset->SetAssetPath(path);
        asset->SetName(std::filesystem::path(path).stem().string());
        return asset;
    });
    return true;
}();

}  // namespace

ENGINE_REGISTER(TextAsset, Asset) {}

}  // namespace engine
