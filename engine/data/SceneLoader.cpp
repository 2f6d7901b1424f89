#include "engine/data/SceneLoader.h"

#include <filesystem>
#include <unordered_map>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/reflect/JsonConvert.h"
#include "engine/reflect/Registry.h"

namespace engine {
namespace {

using nlohmann::json;

struct PendingFields {
    Ref<Component> component;
    const TypeInfo* type;
    const json* fields;
    std::string objectName;
};

struct BuildState {
    std::string file;
    std::unordered_map<int, SceneObject*> byId;
    const std::vector<SceneObject*>* externals = nullptr;
    std::vector<PendingFields> pending;
    LoadContext ctx;
};

bool ReadVector3(const json& j, Vector3& out, float fill, LoadContext& ctx) {
    if (j.is_number()) {
        float v = j.get<float>();
        out = {v, v, v};
        return true;
    }
    if (!j.is_array() || j.size() < 2 || j.size() > 3) {
        ctx.Error("expected [x, y] or [x, y, z], found " + j.dump());
        return false;
    }
    float v[3] = {0, 0, fill};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            ctx.Error("expected numbers, found " + j.dump());
            return false;
        }
        v[i] = j[i].get<float>();
    }
    out = {v[0], v[1], v[2]};
    return true;
}

SceneObject* CreateObject(const json& node, SceneObject* parent, BuildState& st) {
    LoadContext& ctx = st.ctx;
    ctx.objectName.clear();
    ctx.field.clear();
    if (!node.is_object()) {
        ctx.Error("an object must be a JSON object, found " + detail::JsonTypeName(node));
        return nullptr;
    }
    std::string name = "Object";
    if (auto it = node.find("name"); it != node.end()) {
        if (it->is_string())
            name = it->get<std::string>();
        else
            ctx.Error("'name' must be a string");
    }
    ctx.objectName = name;

    SceneObject* o = SceneObject::Create(name, parent);
    SceneLoader::BeginBuilding(o);

    if (auto it = node.find("id"); it != node.end()) {
        ctx.field = "id";
        if (!it->is_number_integer()) {
            ctx.Error("'id' must be an integer");
        } else {
            int id = it->get<int>();
            if (st.byId.count(id))
                ctx.Error("id " + std::to_string(id) + " is used twice");
            else
                st.byId[id] = o;
        }
    }
    auto field = [&](const char* key) -> const json* {
        auto it = node.find(key);
        ctx.field = key;
        return it == node.end() ? nullptr : &*it;
    };
    if (const json* j = field("active")) {
        if (j->is_boolean())
            SceneLoader::SetActiveSelfWhileBuilding(o, j->get<bool>());
        else
            ctx.Error("expected true or false");
    }
    if (const json* j = field("layer")) {
        if (j->is_number_integer() && j->get<int>() >= 0 && j->get<int>() < 32)
            o->SetLayer(j->get<int>());
        else
            ctx.Error("expected a layer number from 0 to 31, found " + j->dump());
    }
    if (const json* j = field("tag")) {
        if (j->is_string())
            o->SetTag(j->get<std::string>());
        else
            ctx.Error("expected a string");
    }
    Vector3 v;
    if (const json* j = field("position"); j && ReadVector3(*j, v, 0.0f, ctx))
        o->transform().SetLocalPosition(v);
    if (const json* j = field("rotation")) {
        if (j->is_number())
            o->transform().SetLocalRotation(Quaternion::Euler(0, 0, j->get<float>()));
        else if (ReadVector3(*j, v, 0.0f, ctx))
            o->transform().SetLocalRotation(Quaternion::Euler(v));
    }
    if (const json* j = field("scale"); j && ReadVector3(*j, v, 1.0f, ctx)) o->transform().SetLocalScale(v);

    if (const json* comps = field("components")) {
        if (!comps->is_array()) {
            ctx.Error("expected a list of components");
        } else {
            for (size_t i = 0; i < comps->size(); ++i) {
                const json& c = (*comps)[i];
                ctx.field = "components[" + std::to_string(i) + "]";
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                    ctx.Error("a component needs a \"type\" string");
                    continue;
                }
                std::string type = c["type"].get<std::string>();
                const TypeInfo* ti = Registry::Find(type);
                if (!ti || !ti->isComponent) {
                    ctx.Error("unknown component type '" + type + "'");
                    continue;
                }
                if (!ti->createComponent) {
                    ctx.Error("the component type '" + type + "' cannot be created (abstract)");
                    continue;
                }
                Component* made = o->AddComponent(ti->createComponent(), *ti->traits);
                if (auto it = c.find("enabled"); it != c.end()) {
                    if (!it->is_boolean())
                        ctx.Error("'enabled' must be true or false");
                    else if (auto* b = dynamic_cast<Behaviour*>(made))
                        b->SetEnabled(it->get<bool>());
                }
                if (auto it = c.find("fields"); it != c.end()) {
                    if (!it->is_object())
                        ctx.Error("'fields' must be an object");
                    else
                        st.pending.push_back({Ref<Component>(made), ti, &*it, name});
                }
            }
        }
    }
    if (const json* kids = field("children")) {
        if (!kids->is_array()) {
            ctx.Error("expected a list of child objects");
        } else {
            for (const json& k : *kids) CreateObject(k, o, st);
        }
    }
    return o;
}

std::vector<SceneObject*> BuildImpl(const json& content, const std::string& file, SceneObject* parent,
                                    bool activate, const std::vector<SceneObject*>* externals) {
    BuildState st;
    st.file = file;
    st.externals = externals;
    st.ctx.file = file;
    std::vector<SceneObject*> roots;

    const json* list = nullptr;
    json single;
    if (content.is_object() && content.contains("objects")) {
        list = &content["objects"];
        if (!list->is_array()) {
            st.ctx.Error("'objects' must be a list");
            return roots;
        }
    } else if (content.is_object()) {
        single = json::array({content});
        list = &single;
    } else {
        st.ctx.Error("expected an object or {\"objects\": [...]} at the top, found " +
                     detail::JsonTypeName(content));
        return roots;
    }
    for (const json& node : *list)
        if (SceneObject* o = CreateObject(node, parent, st)) roots.push_back(o);

    // Fields last, so references can reach every object of the file.
    LoadContext& ctx = st.ctx;
    ctx.resolveObject = [&st](int id) -> SceneObject* {
        if (id < 0 && st.externals) {
            size_t i = static_cast<size_t>(-id - 1);
            if (i < st.externals->size()) {
                SceneObject* o = (*st.externals)[i];
                return o && o->alive() ? o : nullptr;
            }
            return nullptr;
        }
        auto it = st.byId.find(id);
        return it == st.byId.end() ? nullptr : it->second;
    };
    ctx.resolveComponent = [&ctx](int id, const std::string& type) -> Component* {
        SceneObject* o = ctx.resolveObject(id);
        if (!o) return nullptr;
        const TypeInfo* wanted = Registry::Find(type);
        for (const auto& c : o->components()) {
            const TypeInfo* t = Registry::TypeOf(*c);
            if (t && wanted && t->IsSubclassOf(*wanted)) return c.get();
        }
        return nullptr;
    };
    ctx.loadAsset = [](const std::string& p, std::type_index t) { return Assets::Load(p, t); };
    for (auto& p : st.pending) {
        Component* c = p.component.get();
        if (!c) continue;
        ctx.objectName = p.objectName;
        ctx.field.clear();
        detail::RecordFromJson(p.type->cpp, p.type->fromComponent(c), *p.fields, ctx);
    }
    if (activate)
        for (SceneObject* r : roots)
            if (r->alive()) World::Get().ActivateBuilt(r);
    return roots;
}

}  // namespace

void SceneLoader::BeginBuilding(SceneObject* o) {
    o->building_ = true;
    o->activeInHierarchy_ = false;
}

void SceneLoader::SetActiveSelfWhileBuilding(SceneObject* o, bool active) {
    o->activeSelf_ = active;
}

std::shared_ptr<const json> SceneLoader::Parse(const std::string& text, const std::string& file) {
    return ParseJson(text, file);
}

std::shared_ptr<const json> SceneLoader::ReadFile(const std::string& path) {
    auto text = Assets::ReadText(path);
    if (!text) {
        // A refused path or a file that cannot be read has said so already.
        if (!Assets::FullPath(path).empty() && !std::filesystem::exists(Assets::FullPath(path)))
            Log::Error("{}: file not found", path);
        return nullptr;
    }
    return Parse(*text, path);
}

std::vector<SceneObject*> SceneLoader::Build(const json& content, const std::string& file,
                                             SceneObject* parent, bool activate) {
    return BuildImpl(content, file, parent, activate, nullptr);
}

std::vector<SceneObject*> SceneLoader::BuildWithExternals(const json& content, const std::string& file,
                                                          SceneObject* parent,
                                                          const std::vector<SceneObject*>& externals) {
    return BuildImpl(content, file, parent, true, &externals);
}

json SceneLoader::Serialize(SceneObject* root, std::vector<SceneObject*>& externals) {
    std::unordered_map<const SceneObject*, int> ids;
    std::vector<SceneObject*> stack{root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        int id = static_cast<int>(ids.size()) + 1;
        ids[o] = id;
        for (const auto& c : o->children()) stack.push_back(c.get());
    }
    SaveContext sc;
    sc.objectId = [&](const SceneObject* o) -> int {
        auto it = ids.find(o);
        if (it != ids.end()) return it->second;
        for (size_t i = 0; i < externals.size(); ++i)
            if (externals[i] == o) return -static_cast<int>(i) - 1;
        externals.push_back(const_cast<SceneObject*>(o));
        return -static_cast<int>(externals.size());
    };
    std::function<json(SceneObject*)> write = [&](SceneObject* o) {
        json node;
        node["id"] = ids[o];
        node["name"] = o->name();
        node["active"] = o->activeSelf();
        node["layer"] = o->layer();
        node["tag"] = o->tag();
        const Transform& t = o->transform();
        node["position"] = {t.localPosition().x, t.localPosition().y, t.localPosition().z};
        Vector3 e = t.localEulerAngles();
        node["rotation"] = {e.x, e.y, e.z};
        node["scale"] = {t.localScale().x, t.localScale().y, t.localScale().z};
        json comps = json::array();
        for (const auto& c : o->components()) {
            if (!c->alive()) continue;
            const TypeInfo* ti = Registry::TypeOf(*c);
            if (!ti || Registry::Find(typeid(*c)) != ti) {
                Log::Warning("'{}': {} is not registered and is left out of the copy", o->name(),
                             c->typeName());
                continue;
            }
            json comp;
            comp["type"] = ti->name;
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) comp["enabled"] = b->enabled();
            json fields = json::object();
            ti->ForEachField(ti->fromComponent(c.get()), [&](const FieldInfo& f, void* addr) {
                json v;
                f.type->toJson(addr, v, sc);
                fields[f.name] = std::move(v);
            });
            comp["fields"] = std::move(fields);
            comps.push_back(std::move(comp));
        }
        node["components"] = std::move(comps);
        json kids = json::array();
        for (const auto& ch : o->children())
            if (ch->alive()) kids.push_back(write(ch.get()));
        node["children"] = std::move(kids);
        return node;
    };
    return write(root);
}

}  // namespace engine
