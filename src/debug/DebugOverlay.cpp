#include "debug/DebugOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <filesystem>
#include <memory>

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

struct OverlayState {
    ImGuiContext* context = nullptr;
    std::shared_ptr<engine::Texture2D> fontTexture;
    bool hooked = false;
    std::vector<engine::Vector3> positions;
    std::vector<engine::Vector4> uvs;
    std::vector<engine::Color> colors;
    std::vector<uint32_t> indices;
};

OverlayState& State() {
    static OverlayState state;
    return state;
}

void EnsureContext() {
    OverlayState& s = State();
    if (s.context) return;
    s.context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // The game's own text face when its file is there, with Latin-1 and the log's bullet.
    static const ImWchar ranges[] = {0x0020, 0x00FF, 0x2022, 0x2022, 0};
    std::string path;
    if (auto font = engine::Assets::Load<engine::Font>("fonts/DejaVuSans.asset.json")) path = font->path;
    std::error_code ec;
    if (!path.empty() && std::filesystem::path(path).is_absolute() &&
        std::filesystem::is_regular_file(path, ec))
        io.Fonts->AddFontFromFileTTF(path.c_str(), 32.0f, nullptr, ranges);
    else
        io.Fonts->AddFontDefault();
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    // Row for row: ImGui's v = 0 is its first row, as the device's is.
    s.fontTexture = std::make_shared<engine::Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        s.fontTexture->SetPixelBlock(0, y, w, 1, pixels + static_cast<size_t>(y) * w * 4);
    s.fontTexture->Apply(false);
    io.Fonts->SetTexID(static_cast<ImTextureID>(s.fontTexture.get()));
}

ImU32 ToImColor(const engine::Color& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

// Lays the lines out from the bottom of the rectangle up (lower-left alignment), wrapping
// runs at word boundaries within its width.
void DrawPanel(ImDrawList& list, float size, ImVec2 min, ImVec2 max, const std::string& text,
               const engine::Color& base, ImVec2 shift) {
    if (text.empty()) return;
    ImFont* font = ImGui::GetFont();
    const float width = max.x - min.x;
    struct Piece {
        ImVec2 at;
        std::string text;
        ImU32 color;
    };
    std::vector<Piece> pieces;
    float y = 0.0f;
    for (const auto& line : DebugOverlay::SplitRuns(text, base)) {
        float x = 0.0f;
        for (const DebugOverlay::Run& run : line) {
            const char* p = run.text.c_str();
            const char* end = p + run.text.size();
            while (p < end) {
                const char* cut = font->CalcWordWrapPositionA(size / font->FontSize, p, end, width - x);
                if (cut == p) {
                    if (x > 0.0f) {
                        x = 0.0f;
                        y += size;
                        continue;
                    }
                    ++cut;  // a glyph wider than the panel
                }
                pieces.push_back({ImVec2(x, y), std::string(p, cut), ToImColor(run.color)});
                x += font->CalcTextSizeA(size, FLT_MAX, 0.0f, p, cut).x;
                p = cut;
                while (p < end && *p == ' ') ++p;
                if (p < end) {
                    x = 0.0f;
                    y += size;
                }
            }
        }
        y += size;
    }
    // The bottom line sits on the rectangle's bottom edge.
    const float top = max.y - y;
    for (const Piece& piece : pieces) {
        const float py = top + piece.at.y;
        if (py < min.y) continue;
        list.AddText(font, size, ImVec2(min.x + piece.at.x + shift.x, py + shift.y), piece.color,
                     piece.text.c_str(), piece.text.c_str() + piece.text.size());
    }
}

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

int Submit(ImDrawData& data, int width, int height) {
    engine::RenderDevice* device = engine::RenderDevice::current();
    if (!device) return 0;
    OverlayState& s = State();
    device->SetRenderTarget(nullptr);
    device->SetViewport(0, 0, width, height);
    // ImGui's y runs down from the top.
    device->SetViewProjection(
        engine::Matrix4x4::identity(),
        engine::Matrix4x4::Ortho(0, static_cast<float>(width), static_cast<float>(height), 0, -1, 1));
    engine::Material* material = engine::Canvas::defaultMaterial().get();
    int vertices = 0;
    for (int l = 0; l < data.CmdListsCount; ++l) {
        const ImDrawList* list = data.CmdLists[l];
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            s.positions.clear();
            s.uvs.clear();
            s.colors.clear();
            s.indices.clear();
            // Each command gets its own compact vertex range.
            uint32_t lo = UINT32_MAX, hi = 0;
            for (unsigned i = 0; i < cmd.ElemCount; ++i) {
                const uint32_t v = cmd.VtxOffset + list->IdxBuffer[static_cast<int>(cmd.IdxOffset + i)];
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
            for (uint32_t v = lo; v <= hi; ++v) {
                const ImDrawVert& vert = list->VtxBuffer[static_cast<int>(v)];
                s.positions.emplace_back(vert.pos.x, vert.pos.y, 0.0f);
                s.uvs.emplace_back(vert.uv.x, vert.uv.y, 0.0f, 0.0f);
                const ImVec4 c = ImGui::ColorConvertU32ToFloat4(vert.col);
                s.colors.emplace_back(c.x, c.y, c.z, c.w);
            }
            for (unsigned i = 0; i < cmd.ElemCount; ++i)
                s.indices.push_back(cmd.VtxOffset + list->IdxBuffer[static_cast<int>(cmd.IdxOffset + i)] -
                                    lo);
            auto* texture = static_cast<engine::Texture*>(cmd.TextureId);
            engine::VertexStream stream{s.positions, s.uvs, {}, s.colors, s.indices};
            device->DrawStream(stream, {material, 0, engine::Matrix4x4::identity(), texture});
            vertices += static_cast<int>(s.positions.size());
        }
    }
    return vertices;
}

}  // namespace

void DebugOverlay::Install() {
    OverlayState& s = State();
    if (s.hooked) return;
    s.hooked = true;
    engine::RenderPipeline::afterCameras.Add([] {
        if (engine::RenderDevice* device = engine::RenderDevice::current())
            Draw(device->screenWidth(), device->screenHeight());
    });
}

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
    if (!DebugSettings::isDebugEnabled || !settings) return 0;
    EnsureContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DeltaTime = std::max(engine::Time::unscaledDeltaTime(), 1e-4f);
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    const float scale = DebugSettings::GuiScale(width, height);
    const float size = static_cast<float>(DebugSettings::GuiFontSize(width, height));
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const engine::Color white = engine::Color::white();
    const ImVec2 none(0, 0), shifted(-scale, -scale);
    // The world's debug lines under the texts.
    for (const DebugSettings::ScreenLine& l : settings->drawLines)
        list.AddLine(ImVec2(l.from.x, l.from.y), ImVec2(l.to.x, l.to.y), ToImColor(l.color), scale);
    // Log panel on the right half, value panel on the left: shadow first, text a pixel up-left.
    DrawPanel(list, size, ImVec2(w / 2 + 2, 1), ImVec2(w - 1, h - 1), settings->logBg, white, none);
    DrawPanel(list, size, ImVec2(w / 2 + 2, 1), ImVec2(w - 1, h - 1), settings->logText, white, shifted);
    DrawPanel(list, size, ImVec2(2, 1), ImVec2(w / 2 - 1, h - 1), settings->textBg, white, none);
    DrawPanel(list, size, ImVec2(2, 1), ImVec2(w / 2 - 1, h - 1), settings->textText, white, shifted);
    for (const DebugSettings::ScreenText& t : settings->drawScreenText) {
        const ImVec2 at(t.position.x, t.position.y);
        DrawCentred(list, size, at, t.text, t.color, none, true);
        DrawCentred(list, size, at, t.text, t.color, shifted, false);
    }
    ImGui::Render();
    return Submit(*ImGui::GetDrawData(), width, height);
}

void DebugOverlay::Shutdown() {
    OverlayState& s = State();
    if (s.context) ImGui::DestroyContext(s.context);
    s.context = nullptr;
    s.fontTexture.reset();
}

}  // namespace Tamsel
