#pragma once
// The JSON side of the registry, for the .cpp files that read or write values themselves:
// custom value types' Describe, loaders and records.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>

#include "engine/reflect/LoadContext.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

class SceneObject;

namespace detail {

std::string JsonTypeName(const nlohmann::json& j);
bool ReadFloats(const nlohmann::json& j, float* out, int count, const char* const* names, LoadContext& ctx,
                const char* what);
void RecordFromJson(const std::type_index& type, void* dst, const nlohmann::json& src, LoadContext& ctx);
void RecordToJson(const std::type_index& type, const void* src, nlohmann::json& dst, SaveContext& ctx);
Component* ComponentFromJson(const nlohmann::json& src, LoadContext& ctx,
                             const std::function<Component*(SceneObject*)>& pickOnObject,
                             const std::function<bool(Component*)>& fits);
SceneObject* ObjectFromJson(const nlohmann::json& src, LoadContext& ctx);
std::shared_ptr<Asset> AssetFromJson(const nlohmann::json& src, LoadContext& ctx, std::type_index type);
void ObjectToJson(const SceneObject* o, nlohmann::json& dst, SaveContext& ctx);
void ComponentToJson(const Component* c, nlohmann::json& dst, SaveContext& ctx);
void AssetToJson(const Asset* a, nlohmann::json& dst, SaveContext& ctx);

}  // namespace detail
}  // namespace engine
