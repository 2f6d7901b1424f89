/*
 * Draws an overlay frame from two sources: ImGui's draw lists carry the lines and screen texts,
 * while the four panels are laid out here into quads kept between frames. Draw makes the ImGui
 * context on first use, fills the lists, refreshes the panels through CachedPanel, then submits
 * the background list, the panels and the foreground list in that order. A panel with nothing
 * changed is reused whole; when only its text changed, its lines are looked up by content and just
 * the new ones go through LayOutLine. All of it shares one static state, which Shutdown empties
 * except for the hook flag and the atlas count.
 */
#include "debug/DebugOverlay.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>

#include "debug/DebugSettings.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"

namespace Tamsel {

namespace {

// Glyph quads ready for the device.
struct Quads {
    std::vector<engine::Vector3> positions;
    std::vector<engine::Vector4> uvs;
    std::vector<engine::Color> colors;
    // Filled for ImGui's commands only; the panels draw with the shared quadIndices instead.
    std::vector<uint32_t> indices;
    void Clear() {
        positions.clear();
        uvs.clear();
        colors.clear();
        indices.clear();
    }
};

// One line of a panel's text laid out on its own: glyph x on the screen, y from the top of
// its row, so a line that moves up or down is not laid out again.
struct LineLayout {
    // Set when a layout places the line and cleared by the sweep at its end, so a line found unset
    // there has left the text.
    bool used = false;
    std::vector<engine::Color> stackOut;  // colour tags open after it
    std::vector<engine::Vector3> positions;
    std::vector<engine::Vector4> uvs;
    std::vector<engine::Color> colors;
    struct Row {
        size_t first = 0;  // its first vertex
        DebugOverlay::Extent extent;
    };
    std::vector<Row> rows;  // one at least
};

struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using LineMap = std::unordered_map<std::string, LineLayout, StringHash, std::equal_to<>>;

// A panel kept between frames. Most frames its text is what it was (the log); when it is
// not, mostly a few lines changed (the values), and only those are laid out again.
struct PanelCache {
    // False until the first layout; until then LastPanel and LastVertices answer with empty
    // values.
    bool valid = false;
    unsigned font = 0;
    std::string text;
    engine::Color base;
    float size = 0.0f;
    ImVec2 min, max, shift;
    LineMap lines;  // by their bytes and the colour tags open before them
    // Scratch for the lookup, a member so that its buffer serves line after line.
    std::string key;
    std::vector<LineMap::node_type> spare;  // lines gone, their buffers kept for new ones
    // This layout's lines from top to bottom. A line that occurs twice is here twice, pointing at
    // one entry. The pointers hold while more lines are added, as an unordered_map does not move
    // its elements when it rehashes.
    std::vector<const LineLayout*> order;
    Quads quads;
    DebugOverlay::Extent extent;
};

struct OverlayState {
    ImGuiContext* context = nullptr;
    unsigned font = 0;  // which atlas the caches' texture coordinates belong to
    std::shared_ptr<engine::Texture2D> fontTexture;
    bool hooked = false;
    Quads stream;
    std::vector<uint32_t> quadIndices;  // 0 1 2 0 2 3 for each glyph, shared by the panels
    PanelCache panels[DebugOverlay::kPanels];
};

OverlayState& State() {
    static OverlayState state;
    return state;
}

void EnsureContext() {
    OverlayState& s = State();
    if (s.context) return;
    s.context = ImGui::CreateContext();
    // A new context brings a new atlas. The number moves on so that CachedPanel rejects texture
    // coordinates taken from an earlier one.
    ++s.font;
    ImGuiIO& io = ImGui::GetIO();
    // Null names keep ImGui from using its default settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // The game's own text face when its file is there, with Latin-1 and the log's bullet.
    static const ImWchar ranges[] = {0x0020, 0x00FF, 0x2022, 0x2022, 0};
    std::string path;
    if (auto font = engine::Assets::Load<engine::Font>("fonts/DejaVuSans.asset.json")) path = font->path;
    // With an error code the file check answers false instead of throwing, and the built-in font
    // is used.
    std::error_code ec;
    if (!path.empty() && std::filesystem::path(path).is_absolute() &&
        std::filesystem::is_regular_file(path, ec))
        io.Fonts->AddFontFromFileTTF(path.c_str(), 32.0f, nullptr, ranges);
    else
        io.Fonts->AddFontDefault();
    // The pixels stay in the atlas's own buffer, four bytes each, and are copied into the texture
    // row by row.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    // Row for row: ImGui's v = 0 is its first row, as the device's is.
    s.fontTexture = std::make_shared<engine::Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        s.fontTexture->SetPixelBlock(0, y, w, 1, pixels + static_cast<size_t>(y) * w * 4);
    s.fontTexture->Apply(false);
    // ImGui keeps a bare pointer, which SubmitList casts back to a texture; s.fontTexture is what
    // keeps it alive.
    io.Fonts->SetTexID(static_cast<ImTextureID>(s.fontTexture.get()));
}

ImU32 ToImColor(const engine::Color& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

// Works from a fresh Extent because its minimum starts at FLT_MAX and its maximum at -FLT_MAX: the
// first box replaces both.
void Grow(DebugOverlay::Extent& e, float x0, float y0, float x1, float y1) {
    e.minX = std::min(e.minX, x0);
    e.minY = std::min(e.minY, y0);
    e.maxX = std::max(e.maxX, x1);
    e.maxY = std::max(e.maxY, y1);
}

// One piece of valid UTF-8 as glyph quads into the line's last row, from `x` on the screen,
// placed as ImGui places its own.
void AddGlyphs(LineLayout& l, ImFont* font, float size, float x, const char* from, const char* to,
               const engine::Color& color) {
    // Glyph metrics are those of the loaded size. With a font loaded at 32 and drawn at 16 the
    // scale is 0.5, and an advance of 20 moves x by 10.
    const float scale = size / font->FontSize;
    x = std::floor(x);
    DebugOverlay::Extent& extent = l.rows.back().extent;
    while (from < to) {
        unsigned c = static_cast<unsigned char>(*from);
        if (c < 0x80)
            ++from;
        else
            from += ImTextCharFromUtf8(&c, from, to);
        if (c < 0x20) continue;
        // Code points above 0xFFFF show as the fallback glyph. Where ImWchar has 16 bits, the cast
        // would turn U+1F600 into 0xF600, another character.
        const ImFontGlyph* g = font->FindGlyph(c <= 0xFFFF ? static_cast<ImWchar>(c) : font->FallbackChar);
        if (!g) continue;
        // A glyph without a picture, such as a space, adds no quad but still moves x on below.
        if (g->Visible) {
            const float x0 = x + g->X0 * scale, x1 = x + g->X1 * scale;
            const float y0 = g->Y0 * scale, y1 = g->Y1 * scale;
            // The corners go round from the top left, in the same order as the texture
            // coordinates; the 0 1 2 0 2 3 index pattern depends on both.
            l.positions.insert(l.positions.end(), {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}});
            l.uvs.insert(
                l.uvs.end(),
                {{g->U0, g->V0, 0, 0}, {g->U1, g->V0, 0, 0}, {g->U1, g->V1, 0, 0}, {g->U0, g->V1, 0, 0}});
            // A coloured glyph has its own colours in the atlas, so it takes only the alpha of the
            // text colour.
            const engine::Color tint = g->Colored ? engine::Color(1, 1, 1, color.a) : color;
            l.colors.insert(l.colors.end(), 4, tint);
            Grow(extent, x0, y0, x1, y1);
        }
        x += g->AdvanceX * scale;
    }
}

// Wraps one line's runs at word boundaries within the panel's width.
void LayOutLine(LineLayout& l, std::string_view bytes, const std::vector<engine::Color>& stackIn,
                const PanelCache& c, ImFont* font) {
    // The entry may be a spare one still full of another line's glyphs; clearing drops them and
    // keeps the buffers.
    l.positions.clear();
    l.uvs.clear();
    l.colors.clear();
    // An empty line gets a row too, so a blank line takes up its height in the panel.
    l.rows.assign(1, {});
    l.stackOut = stackIn;
    const float size = c.size;
    const float width = c.max.x - c.min.x;
    float x = 0.0f;
    // stackOut goes in holding the tags open before this line and comes back holding those open
    // after it, which LayOutPanel hands to the next line.
    for (const engine::TextRun& run : engine::ParseRichText(engine::DecodeUtf8(bytes), l.stackOut)) {
        const std::string text = engine::EncodeUtf8(run.text);
        const char* p = text.c_str();
        const char* end = p + text.size();
        while (p < end) {
            // Runs share a row, so each one has only the rest of it: in a panel 400 wide with x at
            // 150, this run must wrap within 250.
            const char* cut = font->CalcWordWrapPositionA(size / font->FontSize, p, end, width - x);
            // Nothing fitted. If the row already holds something, the same text is tried again on
            // a new row with the full width; at x = 0 that would not help, so one glyph is forced
            // through. Without that step the loop would never move on.
            if (cut == p) {
                if (x > 0.0f) {
                    x = 0.0f;
                    l.rows.push_back({l.positions.size(), {}});
                    continue;
                }
                // A glyph wider than the panel goes on a row of its own, whole.
                unsigned ch = 0;
                cut += std::max(1, ImTextCharFromUtf8(&ch, p, end));
            }
            AddGlyphs(l, font, size, c.min.x + x + c.shift.x, p, cut, run.color);
            x += font->CalcTextSizeA(size, FLT_MAX, 0.0f, p, cut).x;
            p = cut;
            while (p < end && *p == ' ') ++p;
            // Spaces at the break have been skipped, so the next row begins with a word. If they
            // were all that was left, no empty row is opened.
            if (p < end) {
                x = 0.0f;
                l.rows.push_back({l.positions.size(), {}});
            }
        }
    }
}

// Lays the lines out from the bottom of the rectangle up (lower-left alignment); rows above
// the top are left out. Returns how many lines had to be laid out again.
int LayOutPanel(PanelCache& c, ImFont* font, std::vector<uint32_t>& quadIndices) {
    c.quads.Clear();
    c.extent = {};
    c.order.clear();
    int laidOut = 0;
    if (!c.text.empty()) {
        // The first entry is the panel's base colour; tags open on top of it and can stay open
        // over line breaks.
        std::vector<engine::Color> stack{c.base};
        std::string_view rest = c.text;
        for (bool more = true; more;) {
            const size_t nl = rest.find('\n');
            // The piece after the last break counts as a line even when it is empty: "a\n" gives
            // "a" and a blank line.
            more = nl != std::string_view::npos;
            const std::string_view bytes = rest.substr(0, nl);
            if (more) rest.remove_prefix(nl + 1);
            // The same bytes under other open tags show in other colours: the tags are part
            // of the key, after a line break no line holds.
            c.key.assign(bytes);
            // The base colour stays out of the key, since a change of it clears the whole map in
            // CachedPanel. The tags above it go in as the raw bytes of their colours.
            if (stack.size() > 1) {
                c.key += '\n';
                c.key.append(reinterpret_cast<const char*>(stack.data() + 1),
                             (stack.size() - 1) * sizeof(engine::Color));
            }
            auto it = c.lines.find(c.key);
            if (it == c.lines.end()) {
                if (c.spare.empty()) {
                    it = c.lines.emplace(c.key, LineLayout{}).first;
                } else {
                    // Moving the node gives it a new key without touching its layout, so the
                    // vectors' buffers come along. The old contents are stale until LayOutLine,
                    // called next, replaces them.
                    LineMap::node_type node = std::move(c.spare.back());
                    c.spare.pop_back();
                    node.key() = c.key;
                    it = c.lines.insert(std::move(node)).position;
                }
                LayOutLine(it->second, bytes, stack, c, font);
                ++laidOut;
            }
            LineLayout& l = it->second;
            l.used = true;
            stack = l.stackOut;
            c.order.push_back(&l);
        }
    }
    // Adding the size once for each row repeats the rounding of y in the placing loop; a single
    // multiplication could differ slightly.
    float height = 0.0f;
    for (const LineLayout* l : c.order)
        for (size_t r = 0; r < l->rows.size(); ++r) height += c.size;  // summed as the rows are placed
    // The bottom row sits on the rectangle's bottom edge.
    const float top = c.max.y - height;
    float y = 0.0f;
    for (const LineLayout* l : c.order) {
        for (size_t r = 0; r < l->rows.size(); ++r, y += c.size) {
            const float rowTop = top + y;
            // A row is kept or left out whole. The loop's own step moves y on for skipped rows as
            // well, so those below keep their places.
            if (rowTop < c.min.y) continue;
            const LineLayout::Row& row = l->rows[r];
            // A row ends where the next one starts, and the line's last row ends with its
            // vertices.
            const size_t last = r + 1 < l->rows.size() ? l->rows[r + 1].first : l->positions.size();
            if (row.first == last) continue;
            // Rounded down after the shift, so rows start on whole pixels: 659 with a shift of
            // -1.5 gives 657.
            const float origin = std::floor(rowTop + c.shift.y);
            for (size_t v = row.first; v < last; ++v)
                c.quads.positions.emplace_back(l->positions[v].x, l->positions[v].y + origin, 0.0f);
            c.quads.uvs.insert(c.quads.uvs.end(), l->uvs.begin() + row.first, l->uvs.begin() + last);
            c.quads.colors.insert(c.quads.colors.end(), l->colors.begin() + row.first,
                                  l->colors.begin() + last);
            Grow(c.extent, row.extent.minX, row.extent.minY + origin, row.extent.maxX,
                 row.extent.maxY + origin);
        }
    }
    // Lines no longer shown give their buffers to the next new ones.
    for (auto it = c.lines.begin(); it != c.lines.end();) {
        // Taken first, because extract removes the element from the map and the iterator could no
        // longer be advanced through it.
        auto next = std::next(it);
        if (it->second.used)
            it->second.used = false;
        else
            c.spare.push_back(c.lines.extract(it));
        it = next;
    }
    const size_t glyphs = c.quads.positions.size() / 4;
    // The shared list only grows, and a panel with fewer glyphs uses the front of it. With 12
    // indices there, two glyphs are covered; a third starts at vertex 8 and adds 8 9 10 8 10 11.
    for (size_t q = quadIndices.size() / 6; q < glyphs; ++q) {
        const auto first = static_cast<uint32_t>(q * 4);
        quadIndices.insert(quadIndices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    c.extent.vertices = static_cast<int>(c.quads.positions.size());
    c.extent.linesLaidOut = laidOut;
    return laidOut;
}

// The panel's quads, laid out again only when something they came from changed.
const Quads& CachedPanel(int index, float size, ImVec2 min, ImVec2 max, const std::string& text,
                         const engine::Color& base, ImVec2 shift) {
    OverlayState& s = State();
    PanelCache& c = s.panels[index];
    const auto same = [](ImVec2 a, ImVec2 b) { return a.x == b.x && a.y == b.y; };
    // These values are baked into the kept lines: the left edge and shift into x, the width into
    // the wrapping, the atlas into the texture coordinates and the base into the colours. If one
    // differs, no kept line can be used; if only the text differs, many may still match by key.
    const bool sameFrame = c.valid && c.font == s.font && c.size == size && same(c.min, min) &&
                           same(c.max, max) && same(c.shift, shift) && c.base == base;
    if (!sameFrame || c.text != text) {
        // Another size, place or atlas: every line anew.
        if (!sameFrame) c.lines.clear();
        c.valid = true;
        c.font = s.font;
        c.size = size;
        c.min = min;
        c.max = max;
        c.shift = shift;
        c.base = base;
        c.text = text;
        // GetFont answers for the current ImGui frame, so this has to run between NewFrame and
        // Render in Draw.
        LayOutPanel(c, ImGui::GetFont(), s.quadIndices);
    }
    return c.quads;
}

// Centres the block of lines on the point and each line on its own measured width, without
// wrapping. Two lines of size 20 around y = 100 start at 80 and 100. A shadow is black but keeps
// each run's alpha, so faded text has a faded shadow.
void DrawCentred(ImDrawList& list, float size, ImVec2 centre, const std::string& text,
                 const engine::Color& base, ImVec2 shift, bool shadow) {
    ImFont* font = ImGui::GetFont();
    const auto lines = DebugOverlay::SplitRuns(text, base);
    const float height = size * static_cast<float>(lines.size());
    float y = centre.y - height * 0.5f;
    for (const auto& line : lines) {
        float w = 0.0f;
        for (const auto& run : line) w += font->CalcTextSizeA(size, FLT_MAX, 0.0f, run.text.c_str()).x;
        float x = centre.x - w * 0.5f;
        for (const auto& run : line) {
            const engine::Color c = shadow ? engine::Color(0, 0, 0, run.color.a) : run.color;
            list.AddText(font, size, ImVec2(x + shift.x, y + shift.y), ToImColor(c), run.text.c_str());
            x += font->CalcTextSizeA(size, FLT_MAX, 0.0f, run.text.c_str()).x;
        }
        y += size;
    }
}

// Must come before SubmitList and DrawQuads, which pass positions in screen pixels and rely on
// this projection.
void BeginDrawing(engine::RenderDevice& device, int width, int height) {
    device.SetRenderTarget(nullptr);
    device.SetViewport(0, 0, width, height);
    // ImGui's y runs down from the top.
    device.SetViewProjection(
        engine::Matrix4x4::identity(),
        engine::Matrix4x4::Ortho(0, static_cast<float>(width), static_cast<float>(height), 0, -1, 1));
}

// Returns the vertices handed over, for Draw's total. The stream is built over the caller's
// arrays, so they must not change during the call; with no indices there is no draw.
int DrawQuads(engine::RenderDevice& device, const Quads& q, std::span<const uint32_t> indices,
              engine::Texture* texture) {
    if (indices.empty()) return 0;
    engine::Material* material = engine::Canvas::defaultMaterial().get();
    engine::VertexStream stream{q.positions, q.uvs, {}, q.colors, indices};
    device.DrawStream(stream, {material, 0, engine::Matrix4x4::identity(), texture});
    return static_cast<int>(q.positions.size());
}

int SubmitList(engine::RenderDevice& device, const ImDrawList& list) {
    OverlayState& s = State();
    int vertices = 0;
    constexpr float kByte = 1.0f / 255.0f;
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
        // A user callback is skipped, not called.
        if (cmd.UserCallback || cmd.ElemCount == 0) continue;
        Quads& q = s.stream;
        q.Clear();
        // Each command gets its own compact vertex range.
        uint32_t lo = UINT32_MAX, hi = 0;
        const ImDrawIdx* idx = list.IdxBuffer.Data + cmd.IdxOffset;
        for (unsigned i = 0; i < cmd.ElemCount; ++i) {
            const uint32_t v = cmd.VtxOffset + idx[i];
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // Only the vertices the command refers to are copied. If its indices run from 40 to 47, lo
        // is 40, eight vertices are copied, and index 42 becomes 2 below.
        for (uint32_t v = lo; v <= hi; ++v) {
            const ImDrawVert& vert = list.VtxBuffer.Data[v];
            q.positions.emplace_back(vert.pos.x, vert.pos.y, 0.0f);
            q.uvs.emplace_back(vert.uv.x, vert.uv.y, 0.0f, 0.0f);
            // One byte for each channel, brought to the range 0 to 1: 255 becomes 1 and 51 becomes
            // 0.2.
            const ImU32 c = vert.col;
            q.colors.emplace_back(static_cast<float>((c >> IM_COL32_R_SHIFT) & 0xFF) * kByte,
                                  static_cast<float>((c >> IM_COL32_G_SHIFT) & 0xFF) * kByte,
                                  static_cast<float>((c >> IM_COL32_B_SHIFT) & 0xFF) * kByte,
                                  static_cast<float>((c >> IM_COL32_A_SHIFT) & 0xFF) * kByte);
        }
        for (unsigned i = 0; i < cmd.ElemCount; ++i) q.indices.push_back(cmd.VtxOffset + idx[i] - lo);
        vertices += DrawQuads(device, q, q.indices, static_cast<engine::Texture*>(cmd.TextureId));
    }
    return vertices;
}

}  // namespace

void DebugOverlay::Install() {
    OverlayState& s = State();
    if (s.hooked) return;
    // Stays set through Shutdown, so a later Install adds no second callback, and the one already
    // added goes on calling Draw.
    s.hooked = true;
    engine::RenderPipeline::afterCameras.Add([] {
        if (engine::RenderDevice* device = engine::RenderDevice::current())
            Draw(device->screenWidth(), device->screenHeight());
    });
}

// Breaks at line feeds only. "a\n\nb" gives three lines, the middle one without runs, and empty
// text gives one line without runs, so the result is never empty.
std::vector<std::vector<DebugOverlay::Run>> DebugOverlay::SplitRuns(const std::string& richText,
                                                                    const engine::Color& base) {
    std::vector<std::vector<Run>> lines(1);
    for (const engine::TextRun& run : engine::ParseRichText(engine::DecodeUtf8(richText), base)) {
        size_t from = 0;
        while (from <= run.text.size()) {
            const size_t nl = run.text.find(U'\n', from);
            const size_t to = nl == std::u32string::npos ? run.text.size() : nl;
            if (to > from)
                lines.back().push_back({engine::EncodeUtf8(run.text.substr(from, to - from)), run.color});
            if (nl == std::u32string::npos) break;
            lines.emplace_back();
            from = nl + 1;
        }
    }
    return lines;
}

int DebugOverlay::Draw(int width, int height) {
    const DebugSettings* settings = DebugSettings::main.get();
    // Checked before EnsureContext, so no context or atlas is made while the overlay is off.
    if (!DebugSettings::isDebugEnabled || !settings) return 0;
    EnsureContext();
    OverlayState& s = State();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    // ImGui expects a positive time step, and a frame's measured time may be 0.
    io.DeltaTime = std::max(engine::Time::unscaledDeltaTime(), 1e-4f);
    ImGui::NewFrame();
    // The world's debug lines under the panels, the screen texts over them.
    ImDrawList& under = *ImGui::GetBackgroundDrawList();
    ImDrawList& over = *ImGui::GetForegroundDrawList();
    const float scale = DebugSettings::GuiScale(width, height);
    const float size = static_cast<float>(DebugSettings::GuiFontSize(width, height));
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const engine::Color white = engine::Color::white();
    const ImVec2 none(0, 0), shifted(-scale, -scale);
    for (const DebugSettings::ScreenLine& l : settings->drawLines)
        under.AddLine(ImVec2(l.from.x, l.from.y), ImVec2(l.to.x, l.to.y), ToImColor(l.color), scale);
    for (const DebugSettings::ScreenText& t : settings->drawScreenText) {
        const ImVec2 at(t.position.x, t.position.y);
        DrawCentred(over, size, at, t.text, t.color, none, true);
        DrawCentred(over, size, at, t.text, t.color, shifted, false);
    }
    // Log panel on the right half, value panel on the left: shadow first, text a pixel up-left.
    const ImVec2 logMin(w / 2 + 2, 1), logMax(w - 1, h - 1), valueMin(2, 1), valueMax(w / 2 - 1, h - 1);
    // The entries follow the order of the Panel enum, each shadow before its text. The pointers
    // lead into the static state and stay good, as each call changes only its own panel's quads.
    // quadIndices may still grow in any of these calls, so spans over it are taken only once all
    // four are done.
    const Quads* panels[kPanels] = {
        &CachedPanel(kLogShadow, size, logMin, logMax, settings->logBg, white, none),
        &CachedPanel(kLogText, size, logMin, logMax, settings->logText, white, shifted),
        &CachedPanel(kValueShadow, size, valueMin, valueMax, settings->textBg, white, none),
        &CachedPanel(kValueText, size, valueMin, valueMax, settings->textText, white, shifted),
    };
    // Finishes the draw lists, and comes before the device check so that a frame begun is also
    // ended when there is nothing to draw on.
    ImGui::Render();
    engine::RenderDevice* device = engine::RenderDevice::current();
    if (!device) return 0;
    BeginDrawing(*device, width, height);
    int vertices = SubmitList(*device, under);
    // Four vertices and six indices to a glyph: 40 vertices use the first 60 indices.
    for (const Quads* q : panels)
        vertices += DrawQuads(*device, *q, std::span(s.quadIndices).first(q->positions.size() / 4 * 6),
                              s.fontTexture.get());
    return vertices + SubmitList(*device, over);
}

// An index out of range, or a panel not laid out yet, gives an extent whose minimum lies above its
// maximum, with no vertices.
DebugOverlay::Extent DebugOverlay::LastPanel(int index) {
    if (index < 0 || index >= kPanels) return {};
    const PanelCache& c = State().panels[index];
    return c.valid ? c.extent : Extent{};
}

// The spans look into the cache without copying, so Shutdown ends them too.
DebugOverlay::Vertices DebugOverlay::LastVertices(int index) {
    if (index < 0 || index >= kPanels || !State().panels[index].valid) return {};
    const Quads& q = State().panels[index].quads;
    return {q.positions, q.uvs, q.colors};
}

// The context goes before the texture its atlas points to. The panels are emptied because their
// coordinates belong to that atlas. A later Draw starts over through EnsureContext, and a second
// Shutdown finds no context to destroy.
void DebugOverlay::Shutdown() {
    OverlayState& s = State();
    if (s.context) ImGui::DestroyContext(s.context);
    s.context = nullptr;
    s.fontTexture.reset();
    for (PanelCache& c : s.panels) c = {};
}

}  // namespace Tamsel
