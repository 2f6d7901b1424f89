/*
 * Opens a font's files through FreeType and hands the faces to two lazily made glyph atlases and
 * their materials. Loading checks the pixel size, opens the faces and, for a font with a charset,
 * tries to fill the distance-field atlas from a disk cache whose name is a hash of its inputs.
 * Such fonts sit in a shared list that a quit hook walks to save newly rendered glyphs. The faces
 * must be open before an atlas is made and must outlive it, since atlases hold raw face pointers.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <fstream>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

// Runs FreeType's start-up once. A failure is remembered as null, so it is logged once and
// OpenFace then gives up on each file.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) {
            Log::Error("FreeType could not start; no text will be drawn");
            return static_cast<FT_Library>(nullptr);
        }
        return lib;
    }();
    return library;
}

}  // namespace

ENGINE_REGISTER(Font, Asset) {
    type.Field("path", &Font::path);
    type.Field("fallbacks", &Font::fallbacks);
    type.Field("pixelSize", &Font::pixelSize);
    type.Field("charset", &Font::charset);
    type.Field("spread", &Font::spread);
}

struct Font::Face {
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

// Both are defined here because unique_ptr<Face> needs the complete Face type to delete it, and
// the header only declares it.
Font::Font() = default;
Font::~Font() {
    // Leaves the quit hook's list first, or the hook would call SaveCache on a destroyed font.
    std::erase(Cached(), this);
    // The atlases refer to the face: they go first.
    sdfMaterial_.reset();
    coverageMaterial_.reset();
    sdf_.reset();
    coverage_.reset();
    fallbackFaces_.clear();
    face_.reset();
}

std::shared_ptr<Font> Font::Create(const std::string& path, int pixelSize, const std::string& charset) {
    auto f = std::make_shared<Font>();
    f->path = path;
    f->pixelSize = pixelSize;
    f->charset = charset;
    if (!f->OnAfterLoad()) return nullptr;
    return f;
}

std::unique_ptr<Font::Face> Font::OpenFace(const std::string& name, const std::string& where) {
    if (name.empty()) {
        Log::Error("{}: no font file named", where);
        return nullptr;
    }
    // A name like /usr/share/x.ttf is used as it stands, while fonts/x.ttf is resolved through
    // Assets.
    std::string file = std::filesystem::path(name).is_absolute() ? name : Assets::FullPath(name);
    if (file.empty() || !std::filesystem::exists(file)) {
        Log::Error("{}: the font file {} is missing (is its font package installed?)", where, name);
        return nullptr;
    }
    FT_Library lib = Library();
    if (!lib) return nullptr;
    auto face = std::make_unique<Face>();
    if (FT_New_Face(lib, file.c_str(), 0, &face->face) != 0 || !face->face) {
        // Cleared so that ~Face does not pass a handle from a failed open to FT_Done_Face.
        face->face = nullptr;
        Log::Error("{}: {} is not a font FreeType can read", where, file);
        return nullptr;
    }
    // Characters are looked up by Unicode code point, so this charmap has to be the active one.
    FT_Select_Charmap(face->face, FT_ENCODING_UNICODE);
    return face;
}

bool Font::Open() {
    if (opened_) return face_ != nullptr;
    // Set before the attempt, so a missing file is tried and logged once instead of at each call.
    // Later edits to path or fallbacks are not picked up. Only the main face decides the result; a
    // fallback that fails is skipped.
    opened_ = true;
    const std::string where = assetPath().empty() ? "font" : assetPath();
    face_ = OpenFace(path, where);
    if (!face_) return false;
    for (const std::string& f : fallbacks)
        if (auto face = OpenFace(f, where)) fallbackFaces_.push_back(std::move(face));
    return true;
}

// The order is the lookup priority: main face first, then the fallbacks as listed. An empty list
// gives an atlas that renders nothing.
std::vector<FT_FaceRec_*> Font::faces() const {
    std::vector<FT_FaceRec_*> out;
    if (!face_) return out;
    out.push_back(face_->face);
    for (const auto& f : fallbackFaces_) out.push_back(f->face);
    return out;
}

bool Font::OnAfterLoad() {
    // Checked before the code below uses the value: 1000 becomes 48 here, not the 512 that the
    // atlas's own clamp would give.
    if (pixelSize < 4 || pixelSize > 512) {
        Log::Error("{}: pixelSize {} is outside 4..512; 48 is used", assetPath(), pixelSize);
        pixelSize = 48;
    }
    if (!Open()) return true;  // kept as an asset that draws nothing, so references still resolve
    if (!charset.empty()) {
        auto text = Assets::ReadText(charset);
        if (!text) {
            Log::Error("{}: the character set {} is missing", assetPath(), charset);
        } else {
            const std::u32string chars = CharsetCharacters(*text);
            cacheFile_ = CacheFile(chars);
            if (!cacheFile_.empty()) {
                std::ifstream in(cacheFile_, std::ios::binary);
                // The stream is tested first, so an absent file makes no atlas here and, not being
                // open, gives no warning either.
                loadedFromCache_ = in && sdfAtlas().Read(in);
                if (in.is_open() && !loadedFromCache_)
                    Log::Warning("{}: the glyph cache {} is damaged or stale; it is rebuilt",
                                 assetPath().empty() ? path : assetPath(), cacheFile_);
                // Read itself raises the version, so it is taken afterwards; SaveCache then writes
                // only if the atlas changed since.
                if (loadedFromCache_) cachedVersion_ = sdfAtlas().version();
                Cached().push_back(this);
            }
            // Nothing is rendered here: a text renders the glyphs it needs when it first needs
            // them, so a first start draws its first frame at once whatever the charset holds,
            // and what was rendered goes into the cache when the game ends.
        }
    }
    return true;
}

std::vector<Font*>& Font::Cached() {
    // Never destroyed: fonts held by static caches are destroyed after it at exit and take
    // themselves out of it.
    static auto* fonts = new std::vector<Font*>;
    // Written when the game ends, while the data folder is still there.
    static const int hook = Application::quitting.Add([] {
        for (Font* f : *fonts) f->SaveCache();
    });
    (void)hook;
    return *fonts;
}

// Without a loaded cache cachedVersion_ is 0 while atlas versions start at 1, so the first glyphs
// count as new. True also covers having nothing to write.
bool Font::SaveCache() {
    if (cacheFile_.empty() || !sdf_ || sdf_->glyphCount() == 0 || sdf_->version() == cachedVersion_)
        return true;
    if (!WriteCache(cacheFile_)) return false;
    cachedVersion_ = sdf_->version();
    return true;
}

bool Font::valid() {
    return Open();
}

// Index 0 is FreeType's missing glyph, so it counts as not found. Nothing is rendered.
bool Font::HasCharacter(char32_t c) {
    if (!Open()) return false;
    for (FT_Face f : faces())
        if (FT_Get_Char_Index(f, c) != 0) return true;
    return false;
}

std::string Font::familyName() {
    if (!Open() || !face_->face->family_name) return "";
    return face_->face->family_name;
}

FontAtlas& Font::sdfAtlas() {
    if (!sdf_) {
        // A failed open still yields a valid reference: the atlas gets no faces and its GetGlyph
        // returns null. Size and spread are read only at this moment.
        Open();
        sdf_ = std::make_unique<FontAtlas>(faces(), pixelSize, FontAtlas::Mode::Sdf, spread);
    }
    return *sdf_;
}

FontAtlas& Font::coverageAtlas() {
    if (!coverage_) {
        Open();
        coverage_ = std::make_unique<FontAtlas>(faces(), pixelSize, FontAtlas::Mode::Coverage, 0);
    }
    return *coverage_;
}

std::string Font::CacheFile(const std::u32string& characters) const {
    if (!useCache || !face_) return "";
    // FNV-1a, 64 bits, over everything the prepared atlas depends on.
    uint64_t h = 14695981039346656037ull;
    auto mix = [&h](const void* data, size_t n) {
        const auto* b = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    };
    std::vector<std::string> files{path};
    files.insert(files.end(), fallbacks.begin(), fallbacks.end());
    for (const std::string& f : files) {
        const std::string full = std::filesystem::path(f).is_absolute() ? f : Assets::FullPath(f);
        std::error_code ec;
        // With an error code these calls do not throw. A missing fallback mixes in their error
        // values, so installing it later changes the file name.
        const auto size = std::filesystem::file_size(full, ec);
        const auto time = std::filesystem::last_write_time(full, ec).time_since_epoch().count();
        mix(full.data(), full.size());
        mix(&size, sizeof size);
        mix(&time, sizeof time);
    }
    const int32_t numbers[] = {pixelSize, spread, 1};
    mix(numbers, sizeof numbers);
    // Characters count in file order, so even reordering the charset leads to a new cache file.
    mix(characters.data(), characters.size() * sizeof(char32_t));
    const std::string folder = cacheFolder.empty() ? Application::dataPath() + "/font-cache" : cacheFolder;
    return folder + "/" + fmt::format("{:016x}", h) + ".atlas";
}

bool Font::WriteCache(const std::string& file) {
    std::error_code ec;
    // Only the cache's own folder is made: a data folder that is gone stays gone.
    std::filesystem::create_directory(std::filesystem::path(file).parent_path(), ec);
    // Written aside and renamed, so a crash never leaves half a file under the real name.
    const std::string temp = file + ".tmp";
    bool ok = false;
    {
        // The inner block closes the stream before the file is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out) {
            sdfAtlas().Write(out);
            // Buffered bytes may fail only now, on a full disk for example, so the state is read
            // after the flush.
            out.flush();
            ok = static_cast<bool>(out);
        }
    }
    if (ok) {
        std::filesystem::rename(temp, file, ec);
        ok = !ec;
    }
    if (!ok) {
        std::filesystem::remove(temp, ec);
        // Said once per run: the glyphs are then rendered anew at each start, which costs
        // only what is drawn.
        static bool told = false;
        if (!told)
            Log::Warning(
                "The glyph cache {} cannot be written (is the disk full?); glyphs are rendered anew "
                "at each start",
                file);
        told = true;
    }
    return ok;
}

std::shared_ptr<Material> Font::defaultMaterial(FontAtlas::Mode mode) {
    // A reference to the member, so the material made below is kept and shared by later callers of
    // the same mode.
    std::shared_ptr<Material>& m = mode == FontAtlas::Mode::Sdf ? sdfMaterial_ : coverageMaterial_;
    if (!m) {
        m = std::make_shared<Material>(
            Shader::Find(mode == FontAtlas::Mode::Sdf ? "shaders/SdfText.shader" : "shaders/Text.shader"));
        m->SetName(familyName() + (mode == FontAtlas::Mode::Sdf ? " SDF" : ""));
    }
    return m;
}

// Spaces and duplicates stay: "A B" followed by a line break gives three characters.
std::u32string Font::CharsetCharacters(const std::string& utf8) {
    std::u32string out;
    for (char32_t c : DecodeUtf8(utf8))
        if (c != U'\n' && c != U'\r' && c != U'\t' && c != 0xFEFF) out += c;
    return out;
}

}  // namespace engine
