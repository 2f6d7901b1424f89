#include "engine/render/Shader.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/render/ShaderPropertyId.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// Goes through the same Builder as shader files, but errorShader() does not look at the error
// count, so an edit here has to keep it parsing. It declares no properties or keywords and fills
// with magenta, which stands out in a scene.
constexpr const char* kErrorShaderSource = R"(#shader Hidden/Error
#queue Geometry
#zwrite off
#pass
#vertex
void main() { gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0)); }
#fragment
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
)";

// Splits on runs of whitespace, so the result holds no empty words.
std::vector<std::string> SplitWords(std::string_view s) {
    std::vector<std::string> out;
    std::istringstream in{std::string(s)};
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Succeeds only when the whole string is a number: "1.5" passes, "1.5x" does not. std::from_chars
// ignores the locale and rejects a leading '+', which Queue allows for.
bool ParseFloat(const std::string& s, float& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Case does not matter. An unknown word leaves `f` as it was.
bool ParseBlendFactor(const std::string& word, BlendFactor& f) {
    static const std::map<std::string, BlendFactor> names{
        {"zero", BlendFactor::Zero},         {"one", BlendFactor::One},
        {"srccolor", BlendFactor::SrcColor}, {"oneminussrccolor", BlendFactor::OneMinusSrcColor},
        {"srcalpha", BlendFactor::SrcAlpha}, {"oneminussrcalpha", BlendFactor::OneMinusSrcAlpha},
        {"dstcolor", BlendFactor::DstColor}, {"oneminusdstcolor", BlendFactor::OneMinusDstColor},
        {"dstalpha", BlendFactor::DstAlpha}, {"oneminusdstalpha", BlendFactor::OneMinusDstAlpha},
    };
    auto it = names.find(Lower(word));
    if (it == names.end()) return false;
    f = it->second;
    return true;
}

// An unknown word leaves `f` untouched; StateLine relies on that, as it passes the field of the
// render state directly.
bool ParseCompare(const std::string& word, CompareFunction& f) {
    static const std::map<std::string, CompareFunction> names{
        {"never", CompareFunction::Never},         {"less", CompareFunction::Less},
        {"equal", CompareFunction::Equal},         {"lequal", CompareFunction::LessEqual},
        {"greater", CompareFunction::Greater},     {"notequal", CompareFunction::NotEqual},
        {"gequal", CompareFunction::GreaterEqual}, {"always", CompareFunction::Always},
    };
    auto it = names.find(Lower(word));
    if (it == names.end()) return false;
    f = it->second;
    return true;
}

struct GlobalsState {
    PropertySheet sheet;
};

GlobalsState& Globals() {
    static GlobalsState g;
    return g;
}

}  // namespace

// Fills one Shader during a parse. Being nested, it can write the private fields. Errors are
// logged and counted rather than thrown, so one run can report several mistakes, and the caller
// reads `errors` at the end.
struct Shader::Builder {
    Shader& shader;
    std::string path;
    int errors = 0;

    void Error(int line, const std::string& message) {
        Log::Error("{}:{}: {}", path, line, message);
        ++errors;
    }

    // The result tells whether the directive is a state directive, not whether its arguments were
    // right; bad arguments return true as well and show up only in the error count.
    bool StateLine(const std::string& directive, const std::vector<std::string>& args, RenderState& state,
                   int line) {
        if (directive == "blend") {
            if (args.size() == 1 && Lower(args[0]) == "off") {
                state.blend = false;
            } else if (args.size() == 2 || args.size() == 4) {
                // Factors are read into a local array first, so a bad word leaves the state as it
                // was before the line.
                BlendFactor f[4];
                for (size_t i = 0; i < args.size(); ++i)
                    if (!ParseBlendFactor(args[i], f[i])) {
                        Error(line, "unknown blend factor '" + args[i] + "'");
                        return true;
                    }
                state.blend = true;
                state.srcColor = f[0];
                state.dstColor = f[1];
                // With two factors alpha blends like colour: "srcalpha oneminussrcalpha" is used
                // for both. With four, the first pair is for colour and the second for alpha.
                state.srcAlpha = args.size() == 4 ? f[2] : f[0];
                state.dstAlpha = args.size() == 4 ? f[3] : f[1];
            } else {
                Error(line, "#blend takes 'off' or two or four factors");
            }
            return true;
        }
        if (directive == "zwrite") {
            if (args.size() == 1 && (Lower(args[0]) == "on" || Lower(args[0]) == "off"))
                state.zWrite = Lower(args[0]) == "on";
            else
                Error(line, "#zwrite takes on or off");
            return true;
        }
        if (directive == "ztest") {
            if (args.size() != 1 || !ParseCompare(args[0], state.zTest))
                Error(line, "#ztest takes a comparison such as lequal or always");
            return true;
        }
        if (directive == "cull") {
            std::string a = args.size() == 1 ? Lower(args[0]) : "";
            if (a == "off")
                state.cull = CullMode::Off;
            else if (a == "back")
                state.cull = CullMode::Back;
            else if (a == "front")
                state.cull = CullMode::Front;
            else
                Error(line, "#cull takes off, back or front");
            return true;
        }
        return false;
    }

    // Sets a default value in the shader's own sheet under the id of the name. An argument that is
    // not a number ends the line before a default is set.
    void Property(const std::vector<std::string>& args, int line) {
        if (args.size() < 2) {
            Error(line, "#property needs a name and a type");
            return;
        }
        int id = ShaderPropertyId::Get(args[0]);
        std::string type = Lower(args[1]);
        std::vector<float> nums;
        for (size_t i = 2; i < args.size(); ++i) {
            float f = 0;
            // A texture default is a word such as "black", so its arguments are not parsed as
            // numbers.
            if (type != "texture" && !ParseFloat(args[i], f)) {
                Error(line, "'" + args[i] + "' is not a number");
                return;
            }
            nums.push_back(f);
        }
        // Missing components take the fallback of the type, 0 for a vector and 1 for a color: the
        // numbers "1 0.5" become (1, 0.5, 0, 0) as a vector and (1, 0.5, 1, 1) as a color.
        auto at = [&](size_t i, float d) { return i < nums.size() ? nums[i] : d; };
        if (type == "float")
            shader.defaults_.SetFloat(id, at(0, 0));
        else if (type == "int")
            shader.defaults_.SetInt(id, static_cast<int>(at(0, 0)));
        else if (type == "vector")
            shader.defaults_.SetVector(id, Vector4(at(0, 0), at(1, 0), at(2, 0), at(3, 0)));
        else if (type == "color")
            shader.defaults_.SetVector(id, Vector4(at(0, 1), at(1, 1), at(2, 1), at(3, 1)));
        else if (type == "texture") {
            // Without a third word the texture defaults to white.
            std::string which = args.size() > 2 ? Lower(args[2]) : "white";
            if (which == "black")
                shader.defaults_.SetTexture(id, Texture2D::blackTexture());
            else if (which == "white")
                shader.defaults_.SetTexture(id, Texture2D::whiteTexture());
            else
                Error(line, "a texture default is white or black");
        } else {
            Error(line, "unknown property type '" + args[1] + "'");
        }
    }

    // Reads the text once, line by line. A line is either one of the directives below or code for
    // the open section. The sources are put together only after the last line, when the shared
    // code is complete.
    void Run(std::string_view text) {
        enum class Section { Header, Common, Vertex, Fragment };
        Section section = Section::Header;
        // State lines before the first pass collect here, and each pass starts from a copy. Once a
        // pass exists, state lines change that pass alone.
        RenderState defaultState;
        std::string common;
        int commonLine = 1;
        // Points into the shader's pass list, which may move its elements when it grows, so it is
        // taken anew after each push_back.
        ShaderPass* pass = nullptr;
        std::istringstream in{std::string(text)};
        std::string raw;
        int line = 0;
        while (std::getline(in, raw)) {
            ++line;
            // Drops the carriage return of Windows line endings, which std::getline leaves on the
            // line and which would otherwise end up in the GLSL.
            if (!raw.empty() && raw.back() == '\r') raw.pop_back();
            std::string_view trimmed = raw;
            while (!trimmed.empty() && (trimmed.front() == ' ' || trimmed.front() == '\t'))
                trimmed.remove_prefix(1);
            std::vector<std::string> words;
            std::string directive;
            if (!trimmed.empty() && trimmed.front() == '#') {
                words = SplitWords(trimmed.substr(1));
                if (!words.empty()) directive = Lower(words[0]);
            }
            // Only these words are taken as directives. Others such as #if or #define, and a lone
            // '#', fall through as GLSL. A new directive has to be added here as well as to the
            // chain below.
            static const char* const ours[] = {"shader", "queue",  "keywords", "property",
                                               "blend",  "zwrite", "ztest",    "cull",
                                               "common", "pass",   "vertex",   "fragment"};
            bool isOurs = std::find(std::begin(ours), std::end(ours), directive) != std::end(ours);
            if (!isOurs) {
                // GLSL code (its own #if/#define lines included) belongs to the open section.
                std::string* target = nullptr;
                // A vertex or fragment section opens only after `pass` has been set, so the
                // pointer is not null in those two branches.
                if (section == Section::Common)
                    target = &common;
                else if (section == Section::Vertex)
                    target = &pass->vertex;
                else if (section == Section::Fragment)
                    target = &pass->fragment;
                if (target) {
                    *target += raw;
                    *target += '\n';
                } else if (!trimmed.empty() && !trimmed.starts_with("//")) {
                    Error(line, "code outside a #common, #vertex or #fragment section");
                }
                continue;
            }
            // The directive matched, so there is at least one word and skipping the first is
            // valid.
            std::vector<std::string> args(words.begin() + 1, words.end());
            if (directive == "shader") {
                if (args.empty())
                    Error(line, "#shader needs a name");
                else
                    shader.SetName(std::string(trimmed.substr(trimmed.find(args[0]))));
            } else if (directive == "queue") {
                Queue(args, line);
            } else if (directive == "keywords") {
                // "_" is skipped as a placeholder, and repeats are dropped so that each keyword
                // has exactly one position; GetVariant uses that position as its bit.
                for (const std::string& k : args)
                    if (k != "_" && !shader.DeclaresKeyword(k)) shader.keywords_.push_back(k);
            } else if (directive == "property") {
                Property(args, line);
            } else if (directive == "common") {
                section = Section::Common;
                commonLine = line + 1;
            } else if (directive == "pass") {
                shader.passes_.push_back({});
                pass = &shader.passes_.back();
                pass->name = args.empty() ? "" : args[0];
                pass->line = line;
                pass->state = defaultState;
                // Back to the header, so that state lines are accepted again before this pass's
                // stages.
                section = Section::Header;
            } else if (directive == "vertex" || directive == "fragment") {
                if (!pass) {
                    // A file with a single pass may leave out #pass.
                    shader.passes_.push_back({});
                    pass = &shader.passes_.back();
                    pass->line = line;
                    pass->state = defaultState;
                }
                if (directive == "vertex") {
                    section = Section::Vertex;
                    pass->vertexLine = line + 1;
                } else {
                    section = Section::Fragment;
                    pass->fragmentLine = line + 1;
                }
            } else {
                // Only blend, zwrite, ztest and cull get this far. They are refused once a code
                // section is open, a #common one included, until the next #pass returns to the
                // header.
                if (section == Section::Vertex || section == Section::Fragment ||
                    section == Section::Common) {
                    Error(line, "#" + directive + " must come before the stages of a pass");
                    continue;
                }
                StateLine(directive, args, pass ? pass->state : defaultState, line);
            }
        }
        if (shader.passes_.empty()) Error(line, "the shader has no pass");
        // GetVariant keeps one bit per keyword above the 16 low bits of a 64-bit key. With 32
        // keywords the highest bit used is 47.
        if (shader.keywords_.size() > 32) Error(line, "more than 32 keywords");
        for (ShaderPass& p : shader.passes_) {
            // The checks for empty stages come before the sources are joined, because the line
            // marks alone would make each stage non-empty.
            if (p.vertex.empty()) Error(p.line, "pass '" + p.name + "' has no #vertex code");
            if (p.fragment.empty()) Error(p.line, "pass '" + p.name + "' has no #fragment code");
            // The shared code goes in front of both stages, each part under its own line mark.
            p.vertex = LineMark(commonLine) + common + LineMark(p.vertexLine) + p.vertex;
            p.fragment = LineMark(commonLine) + common + LineMark(p.fragmentLine) + p.fragment;
        }
    }

    // Restarts GLSL line counting, so compiler messages give the line in the shader file and not
    // one shifted by the prelude and defines that GetVariant puts in front.
    static std::string LineMark(int line) { return "#line " + std::to_string(line) + "\n"; }

    // Accepts a queue name, a name with an offset, or a plain number.
    void Queue(const std::vector<std::string>& args, int line) {
        if (args.empty()) {
            Error(line, "#queue needs a value");
            return;
        }
        static const std::map<std::string, int> names{{"background", RenderQueue::Background},
                                                      {"geometry", RenderQueue::Geometry},
                                                      {"alphatest", RenderQueue::AlphaTest},
                                                      {"transparent", RenderQueue::Transparent},
                                                      {"overlay", RenderQueue::Overlay}};
        std::string q = args[0];
        int offset = 0;
        size_t plus = q.find_first_of("+-");
        // A sign at position 0 belongs to a plain number, so "-5" is not split.
        if (plus != std::string::npos && plus > 0) {
            float f = 0;
            // The '+' is skipped because ParseFloat refuses it, while the '-' stays as part of the
            // number: "geometry-1" splits at 8 into "geometry" and "-1", and "transparent+10"
            // gives an offset of 10.
            if (ParseFloat(q.substr(plus + (q[plus] == '+' ? 1 : 0)), f)) offset = static_cast<int>(f);
            q = q.substr(0, plus);
        }
        auto it = names.find(Lower(q));
        float f = 0;
        if (it != names.end())
            shader.renderQueue_ = it->second + offset;
        else if (ParseFloat(args[0], f))
            shader.renderQueue_ = static_cast<int>(f);
        else
            Error(line, "unknown queue '" + args[0] + "'");
    }
};

Shader::Shader() = default;
Shader::~Shader() = default;

// Never returns null. A text with errors gives a shader whose isError_ is set, so callers can draw
// with it without a check.
std::shared_ptr<Shader> Shader::Parse(std::string_view text, const std::string& path) {
    auto shader = std::make_shared<Shader>();
    shader->sourcePath_ = path;
    // The file name without its extension is the name until a #shader line replaces it:
    // "shaders/Glow.shader" starts as "Glow".
    shader->SetName(std::filesystem::path(path).stem().string());
    Builder b{*shader, path};
    b.Run(text);
    if (b.errors == 0) return shader;
    // Whoever asked for this shader draws with the stand-in, under the asked-for name.
    std::shared_ptr<Shader> error = errorShader();
    // A new object, because the parsed one may be half filled and the error shader is shared by
    // other callers. It takes only the queue and passes of the error shader, so the keywords and
    // defaults of the failed text are gone.
    auto standIn = std::make_shared<Shader>();
    standIn->sourcePath_ = path;
    standIn->SetName(shader->name());
    standIn->renderQueue_ = error->renderQueue_;
    standIn->passes_ = error->passes_;
    standIn->isError_ = true;
    return standIn;
}

// Built once, on first use. It runs the Builder directly instead of calling Parse, since Parse
// calls this function on errors and would enter the initialisation of the static a second time.
std::shared_ptr<Shader> Shader::errorShader() {
    static std::shared_ptr<Shader> shader = [] {
        auto s = std::make_shared<Shader>();
        s->sourcePath_ = "built-in error shader";
        Builder b{*s, s->sourcePath_};
        b.Run(kErrorShaderSource);
        s->isError_ = true;
        return s;
    }();
    return shader;
}

// Looks up by file, not by the name in the #shader line: "Glow" becomes "shaders/Glow.shader",
// while a name that already ends in ".shader" is used as the path. A missing file gives null,
// unlike a file with errors.
std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    std::string path = name;
    if (!path.ends_with(".shader")) path = "shaders/" + name + ".shader";
    if (!Assets::Exists(path)) {
        Log::Error("Shader '{}' not found (looked for {})", name, path);
        return nullptr;
    }
    return Assets::Load<Shader>(path);
}

// The first match wins when names repeat. The -1 for no match can go straight into GetVariant,
// which answers it with null.
int Shader::FindPass(std::string_view name) const {
    for (size_t i = 0; i < passes_.size(); ++i)
        if (passes_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Compares the case as well; keywords are stored as written in the file.
bool Shader::DeclaresKeyword(std::string_view k) const {
    return std::find(keywords_.begin(), keywords_.end(), k) != keywords_.end();
}

// Returns the source for one pass and one set of keywords, building it on the first request.
// Keywords the shader does not declare are ignored and their order does not matter, so such
// requests share a variant. The shader owns the result, and the pointer stays valid while more
// variants are added, since each is a separate allocation.
ShaderVariant* Shader::GetVariant(int pass, std::span<const std::string> enabledKeywords) const {
    if (pass < 0 || pass >= passCount()) return nullptr;
    uint64_t mask = 0;
    for (const std::string& k : enabledKeywords) {
        auto it = std::find(keywords_.begin(), keywords_.end(), k);
        if (it != keywords_.end()) mask |= 1ull << (it - keywords_.begin());
    }
    // With A and B declared, enabling B and an undeclared X for pass 1 gives mask 2 and key (2 <<
    // 16) | 1 = 131073.
    uint64_t key = (mask << 16) | static_cast<uint64_t>(pass);
    for (auto& [k, v] : variants_)
        if (k == key) return v.get();
    auto v = std::make_unique<ShaderVariant>();
    v->shader = this;
    v->pass = pass;
    std::string defines;
    for (size_t i = 0; i < keywords_.size(); ++i)
        if (mask & (1ull << i)) {
            // Defines follow the order of declaration, so the source does not depend on the order
            // in the request.
            v->keywords.push_back(keywords_[i]);
            defines += "#define " + keywords_[i] + " 1\n";
        }
    std::sort(v->keywords.begin(), v->keywords.end());
    // GLSL ES wants #version on the first line, so nothing may go before this text. The default
    // float precision is needed because fragment shaders have none of their own.
    static const char* const prelude =
        "#version 300 es\n"
        "precision highp float;\nprecision highp int;\n"
        "uniform mat4 _ObjectToWorld;\nuniform mat4 _MatrixV;\nuniform mat4 _MatrixP;\nuniform mat4 "
        "_MatrixVP;\n"
        "uniform vec4 _Time;\nuniform vec4 _ScreenParams;\n";
    const ShaderPass& p = passes_[pass];
    // VERTEX and FRAGMENT let shared code tell the stages apart. The attribute locations 0 to 3
    // are fixed here, so vertex data has to be bound in that order: position, uv0, uv1, color.
    v->vertexSource = std::string(prelude) + defines +
                      "#define VERTEX 1\n"
                      "layout(location = 0) in vec3 a_position;\nlayout(location = 1) in vec4 a_uv0;\n"
                      "layout(location = 2) in vec4 a_uv1;\nlayout(location = 3) in vec4 a_color;\n" +
                      p.vertex;
    v->fragmentSource = std::string(prelude) + defines + "#define FRAGMENT 1\n" + p.fragment;
    // Taken before the move below, which leaves `v` empty.
    ShaderVariant* raw = v.get();
    variants_.emplace_back(key, std::move(v));
    return raw;
}

// Uses the same id table as the #property lines, so an id from here also addresses the defaults.
int Shader::PropertyToID(std::string_view name) {
    return ShaderPropertyId::Get(name);
}
// The global setters write to the one sheet shared by the whole process; no shader object is
// involved.
void Shader::SetGlobalFloat(int id, float v) {
    Globals().sheet.SetFloat(id, v);
}
void Shader::SetGlobalInt(int id, int v) {
    Globals().sheet.SetInt(id, v);
}
void Shader::SetGlobalVector(int id, const Vector4& v) {
    Globals().sheet.SetVector(id, v);
}
void Shader::SetGlobalMatrix(int id, const Matrix4x4& m) {
    Globals().sheet.SetMatrix(id, m);
}
void Shader::SetGlobalTexture(int id, std::shared_ptr<Texture> t) {
    Globals().sheet.SetTexture(id, std::move(t));
}
void Shader::SetGlobalFloatArray(int id, std::span<const float> v) {
    Globals().sheet.SetFloatArray(id, v);
}
void Shader::SetGlobalVectorArray(int id, std::span<const Vector4> v) {
    Globals().sheet.SetVectorArray(id, v);
}

// An id that was never set reads as 0. The stored type is not checked; the first vector component
// is returned.
float Shader::GetGlobalFloat(int id) {
    const ShaderPropertyValue* v = Globals().sheet.Find(id);
    return v ? v->vector.x : 0.0f;
}
int Shader::GetGlobalInt(int id) {
    const ShaderPropertyValue* v = Globals().sheet.Find(id);
    // A value stored as another type is read from its first component and truncated, so 2.7 gives
    // 2.
    return v ? (v->type == ShaderPropertyType::Int ? v->intValue : static_cast<int>(v->vector.x)) : 0;
}
Vector4 Shader::GetGlobalVector(int id) {
    const ShaderPropertyValue* v = Globals().sheet.Find(id);
    return v ? v->vector : Vector4();
}
std::shared_ptr<Texture> Shader::GetGlobalTexture(int id) {
    const ShaderPropertyValue* v = Globals().sheet.Find(id);
    return v ? v->texture : nullptr;
}
// A reference to the live sheet, so later global setters show through it.
const PropertySheet& Shader::globals() {
    return Globals().sheet;
}
void Shader::ClearGlobals() {
    Globals().sheet.Clear();
}

}  // namespace engine
