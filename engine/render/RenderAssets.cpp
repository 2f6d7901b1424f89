// Loaders for the render module's content: PNG textures, shader files and material files.
//
// A material file ("*.mat.json"):
//   {"shader": "shaders/Sprite.shader", "renderQueue": 3000, "keywords": ["TINT_ON"],
//    "floats": {"_Fade": 1}, "ints": {"_MapIndex": 2}, "vectors": {"_Param": [1, 2, 3, 4]},
//    "colors": {"_Color": "#FF8800"}, "textures": {"_MainTex": "textures/seed.png"},
//    "floatArrays": {"_Weights": [0.2, 0.3]}, "vectorArrays": {"_Points": [[0, 0, 0, 0]]}}

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// Reads "#RRGGBB", "#RRGGBBAA" or a list of one to four numbers. defaultW stands in only when a
// list has fewer than four entries: [1, 2] with defaultW 1 gives (1, 2, 0, 1). On failure out is
// left untouched.
bool ReadVector(const nlohmann::json& j, Vector4& out, float defaultW) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // This test comes before std::stoul, which throws on text without digits. What passes is
        // six or eight hex digits, so the value fits in 32 bits.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
            s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
            return false;
        unsigned v = static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16));
        // Six digits get full alpha: "#FF8800" is read as 0xFF8800 and becomes 0xFF8800FF, which
        // unpacks to red 1, green 136/255, blue 0, alpha 1.
        if (s.size() == 7) v = (v << 8) | 0xFFu;
        out = {((v >> 24) & 255) / 255.0f, ((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f,
               (v & 255) / 255.0f};
        return true;
    }
    if (!j.is_array() || j.empty() || j.size() > 4) return false;
    float f[4] = {0, 0, 0, defaultW};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        f[i] = j[i].get<float>();
    }
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

// Returns null only when the text cannot be read or is not a JSON object. A wrong entry further
// down costs just that entry, and a shader that is not found is replaced by the error shader, so
// the caller still gets a usable material.
std::shared_ptr<Asset> LoadMaterial(const std::string& path) {
    auto text = Assets::ReadText(path);
    if (!text) {
        Log::Error("{}: cannot read the material", path);
        return nullptr;
    }
    // The last argument turns off exceptions; malformed text then comes back as a discarded value,
    // which the next line tests.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("{}: not a JSON object", path);
        return nullptr;
    }
    std::shared_ptr<Shader> shader;
    if (j.contains("shader") && j["shader"].is_string())
        shader = Shader::Find(j["shader"].get<std::string>());
    else
        Log::Error("{}: a material needs a \"shader\"", path);
    auto m = std::make_shared<Material>(shader ? shader : Shader::errorShader());
    // The extension has two parts, so two are cut: "Gold.mat.json" becomes "Gold.mat" and then
    // "Gold".
    m->SetName(std::filesystem::path(path).stem().stem().string());
    auto bad = [&](const std::string& section, const std::string& key, const char* what) {
        Log::Error("{}: {} '{}': expected {}", path, section, key, what);
    };
    // Runs fn on each key and value of one section. An absent section is fine and says nothing;
    // one that is not an object is logged and skipped. The contains() test also keeps j[section]
    // from inserting an empty entry.
    auto each = [&](const char* section, auto&& fn) {
        if (!j.contains(section)) return;
        if (!j[section].is_object()) {
            Log::Error("{}: \"{}\" must be an object of property names", path, section);
            return;
        }
        for (auto it = j[section].begin(); it != j[section].end(); ++it) fn(it.key(), it.value());
    };
    if (j.contains("renderQueue")) {
        if (j["renderQueue"].is_number_integer())
            m->SetRenderQueue(j["renderQueue"].get<int>());
        else
            Log::Error("{}: \"renderQueue\" must be an integer", path);
    }
    if (j.contains("keywords")) {
        if (j["keywords"].is_array())
            for (const auto& k : j["keywords"])
                if (k.is_string()) m->EnableKeyword(k.get<std::string>());
    }
    each("floats", [&](const std::string& k, const nlohmann::json& v) {
        if (v.is_number())
            m->SetFloat(k, v.get<float>());
        else
            bad("floats", k, "a number");
    });
    // A number written as 2.0 counts as a float to the JSON parser and is refused here; it has to
    // be written as 2.
    each("ints", [&](const std::string& k, const nlohmann::json& v) {
        if (v.is_number_integer())
            m->SetInt(k, v.get<int>());
        else
            bad("ints", k, "an integer");
    });
    each("vectors", [&](const std::string& k, const nlohmann::json& v) {
        Vector4 out;
        if (ReadVector(v, out, 0.0f))
            m->SetVector(k, out);
        else
            bad("vectors", k, "a list of up to four numbers");
    });
    // Differs from "vectors" only in the default for the fourth number: [1, 0, 0] is opaque red
    // here, (1, 0, 0, 1), but would be (1, 0, 0, 0) there. Both sections go through SetVector.
    each("colors", [&](const std::string& k, const nlohmann::json& v) {
        Vector4 out;
        if (ReadVector(v, out, 1.0f))
            m->SetVector(k, out);
        else
            bad("colors", k, "[r, g, b, a] or \"#RRGGBB\"");
    });
    each("textures", [&](const std::string& k, const nlohmann::json& v) {
        if (!v.is_string()) {
            bad("textures", k, "a texture path");
            return;
        }
        std::string p = v.get<std::string>();
        // These two words are reserved and tested before the asset lookup, so they are not treated
        // as paths. Other strings are loaded as assets, and when that yields null the property is
        // not set.
        if (p == "white")
            m->SetTexture(k, Texture2D::whiteTexture());
        else if (p == "black")
            m->SetTexture(k, Texture2D::blackTexture());
        else if (auto t = Assets::Load<Texture2D>(p))
            m->SetTexture(k, t);
    });
    each("floatArrays", [&](const std::string& k, const nlohmann::json& v) {
        std::vector<float> values;
        if (v.is_array())
            for (const auto& e : v)
                if (e.is_number()) values.push_back(e.get<float>());
        // Entries of the wrong type were dropped above, so a size difference reveals them. [0.2,
        // "x", 0.3] leaves two values out of three, and the whole array is refused rather than set
        // with its later values shifted.
        if (!v.is_array() || values.size() != v.size())
            bad("floatArrays", k, "a list of numbers");
        else
            m->SetFloatArray(k, values);
    });
    each("vectorArrays", [&](const std::string& k, const nlohmann::json& v) {
        std::vector<Vector4> values;
        Vector4 out;
        if (v.is_array())
            for (const auto& e : v)
                if (ReadVector(e, out, 0.0f)) values.push_back(out);
        if (!v.is_array() || values.size() != v.size())
            bad("vectorArrays", k, "a list of vectors");
        else
            m->SetVectorArray(k, values);
    });
    return m;
}

// The constant exists for its side effect: initialising it registers the loaders, with no call
// from elsewhere.
const bool registered = [] {
    Assets::RegisterLoader(".png", [](const std::string& path) -> std::shared_ptr<Asset> {
        // Textures are loaded from a full path, while the text loaders hand the asset path to
        // Assets::ReadText as it is.
        auto t = Texture2D::LoadFile(Assets::FullPath(path));
        if (t) t->SetName(std::filesystem::path(path).stem().string());
        return t;
    });
    Assets::RegisterLoader(".shader", [](const std::string& path) -> std::shared_ptr<Asset> {
        auto text = Assets::ReadText(path);
        if (!text) {
            Log::Error("{}: cannot read the shader", path);
            return nullptr;
        }
        return Shader::Parse(*text, path);
    });
    Assets::RegisterLoader(".mat.json", LoadMaterial);
    return true;
}();

}  // namespace

ENGINE_REGISTER_ENUM(FilterMode, {{"Point", 0}, {"Bilinear", 1}, {"Trilinear", 2}});
ENGINE_REGISTER_ENUM(TextureWrapMode, {{"Repeat", 0}, {"Clamp", 1}, {"Mirror", 2}});
ENGINE_REGISTER_ENUM(RenderTextureFormat, {{"Default", 0}, {"ARGB32", 1}, {"RGB565", 2}});
ENGINE_REGISTER(Texture, Asset) {}
ENGINE_REGISTER(Texture2D, Texture) {}
ENGINE_REGISTER(RenderTexture, Texture) {}
ENGINE_REGISTER(Mesh, Asset) {}
ENGINE_REGISTER(Shader, Asset) {}
ENGINE_REGISTER(Material, Asset) {}

}  // namespace engine
