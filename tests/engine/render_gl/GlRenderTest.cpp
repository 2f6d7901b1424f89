// Draws through the real GLES device on a hidden window (SDL offscreen driver, llvmpipe)
// and checks the pixels.

#include <gtest/gtest.h>

#include <filesystem>

#include "TestWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/data/Assets.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlesRenderDevice.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

namespace {

// Pass 0 paints white; pass 1 keeps the red parts of its source as cyan and drops the rest.
constexpr const char* kOverlayShader = R"(#shader Test/Overlay
#zwrite off
#ztest always
#common
#ifdef VERTEX
out vec2 v_uv;
#else
in vec2 v_uv;
#endif
#pass White
#vertex
void main() { v_uv = a_uv0.xy; gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0)); }
#fragment
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
#pass RedToCyan
#vertex
void main() { v_uv = a_uv0.xy; gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0)); }
#fragment
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    if (c.r < 0.5) discard;
    fragColor = vec4(0.0, c.r, c.r, 1.0);
}
)";

// Stands in for a game's image effect: it copies the camera's picture, then lays a second texture
// over it through one pass of a material. The raw pointers own nothing, so the test has to keep
// the texture and the material alive while frames run.
class OverlayHook : public Behaviour {
public:
    ENGINE_RENDER_IMAGE_HOOK
    RenderTexture* overlaySource = nullptr;
    Material* overlay = nullptr;
    // Lets the test prove that the hook ran exactly once in the frame, rather than never or once
    // for each camera.
    int calls = 0;
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
        ++calls;
        // The plain copy has to come first. The overlay pass discards pixels with little red, and
        // there the copy is what remains visible.
        Graphics::Blit(source, destination);
        // The last argument picks pass 1, RedToCyan, alone. If pass 0 ran as well, it would paint
        // the destination white.
        Graphics::Blit(overlaySource, destination, overlay, 1);
    }
};

class GlRender : public ::testing::Test {
protected:
    // The GL context must exist before the GLES device is put in place, so the window starts
    // first. The world member is built before SetUp, which is why RenderModule::main() can already
    // be used here.
    void SetUp() override {
        window = std::make_unique<Window>("render test", 64, 64, true);
        window->Startup();
        ASSERT_TRUE(window->hasContext()) << "no GL context from the offscreen driver";
        // Matches the window, so camera pixel coordinates and the pixels read back use the same 64
        // x 64 grid.
        Screen::SetSize(64, 64);
        RenderModule::main()->SetDevice(std::make_unique<GlesRenderDevice>());
    }
    // Runs even when SetUp stopped at its assertion. The null device takes over before the window
    // goes, so that the GLES device is not left behind without its context.
    void TearDown() override {
        if (RenderModule::main()) RenderModule::main()->SetDevice(std::make_unique<NullRenderDevice>());
        window.reset();
    }

    Color32 ScreenPixel(int x, int y) {
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(window->ReadPixels(rgba));
        // Four bytes a pixel and 64 pixels a row, with row 0 at the bottom of the picture. Pixel
        // (41, 36) starts at byte (36 * 64 + 41) * 4 = 9380.
        size_t i = (static_cast<size_t>(y) * 64 + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }

    static std::shared_ptr<Sprite> SolidSprite(float size) {
        auto tex = std::make_shared<Texture2D>(4, 4);
        tex->Fill(Color32(255, 255, 255, 255));
        tex->Apply();
        // The last argument is pixels per unit. For size 8 it is 4 / 8 = 0.5, so the 4-pixel
        // texture covers 8 units, centred on the object by the middle pivot.
        return Sprite::Create(tex, Rect(0, 0, 4, 4), {0.5f, 0.5f}, 4.0f / size);
    }

    static SpriteRenderer* AddSprite(const char* name, Vector3 pos, float size, Color color, int layer) {
        SceneObject* o = SceneObject::Create(name);
        o->SetLayer(layer);
        o->transform().SetPosition(pos);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(SolidSprite(size));
        r->SetColor(color);
        return r;
    }

    // The orthographic size is half the view's height: 32 shows 64 units, one for each screen
    // pixel. The mask has one bit for each layer, so -1 sees every layer, and cameras with a lower
    // depth draw first.
    static Camera* AddCamera(const char* name, float size, Color background, int mask, float depth) {
        SceneObject* o = SceneObject::Create(name);
        auto* cam = o->AddComponent<Camera>();
        cam->SetOrthographic(true);
        cam->SetOrthographicSize(size);
        cam->SetNearClipPlane(-10.0f);
        cam->SetFarClipPlane(10.0f);
        cam->SetBackgroundColor(background);
        cam->SetCullingMask(mask);
        cam->SetDepth(depth);
        return cam;
    }

    // Declared before the window, so it is destroyed after it; TearDown therefore has to swap the
    // device itself instead of leaving that to the destructors.
    testing_support::TestWorld world;
    std::unique_ptr<Window> window;
};

// Compares the three colour channels and leaves alpha out. The tolerance takes up rounding in
// blending and colour conversion.
bool Near(Color32 a, Color32 b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

::testing::AssertionResult IsColor(Color32 actual, Color32 expected) {
    if (Near(actual, expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ") expected ("
           << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ")";
}

}  // namespace

TEST_F(GlRender, TwoCamerasWithATextureBlittedThroughAPass) {
    const Color32 blue(0, 0, 255), green(0, 255, 0), red(255, 0, 0), yellow(255, 255, 0), cyan(0, 255, 255);
    // Camera B sees layer 5 only and draws into a 32 x 32 texture, one unit per pixel.
    auto target = std::make_shared<RenderTexture>(32, 32, 16);
    // Depth 0 puts this camera ahead of camera A at depth 1, so the texture is filled by the time
    // A's hook reads it.
    Camera* camB = AddCamera("Camera B", 16, Color::green(), 1 << 5, 0);
    camB->SetTargetTexture(target);
    AddSprite("Red", {0, 0, 0}, 8, Color::red(), 5);
    // Camera A draws layer 0 onto the 64 x 64 screen, one unit per pixel, after B.
    Camera* camA = AddCamera("Camera A", 32, Color::blue(), 1 << 0, 1);
    // The tag is what makes Camera::main() return this camera and not camera B.
    camA->gameObject().SetTag("MainCamera");
    AddSprite("Yellow", {10, 5, 0}, 4, Color(1, 1, 0, 1), 0);
    auto overlay = std::make_shared<Material>(Shader::Parse(kOverlayShader, "test/Overlay.shader"));
    auto* hook = camA->gameObject().AddComponent<OverlayHook>();
    hook->overlaySource = target.get();
    hook->overlay = overlay.get();

    LogCapture log;
    world.Step(1);
    for (const auto& l : log.lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
    EXPECT_EQ(hook->calls, 1);
    EXPECT_EQ(Camera::main(), camA);

    // The sprite lands where WorldToScreenPoint says.
    Vector3 p = camA->WorldToScreenPoint({10, 5, 0});
    // The view's centre is pixel (32, 32), so the world point (10, 5) lands at (42, 37). The
    // 4-unit sprite around it covers x 40 to 43 and y 35 to 38, which makes 44 the first blue
    // column.
    EXPECT_NEAR(p.x, 42.0f, 1e-3f);
    EXPECT_NEAR(p.y, 37.0f, 1e-3f);
    EXPECT_TRUE(IsColor(ScreenPixel(static_cast<int>(p.x), static_cast<int>(p.y)), yellow));
    EXPECT_TRUE(IsColor(ScreenPixel(41, 36), yellow));
    EXPECT_TRUE(IsColor(ScreenPixel(44, 37), blue)) << "just right of the 4-pixel sprite";
    EXPECT_TRUE(IsColor(ScreenPixel(2, 2), blue));
    // Camera B's red square, scaled up twice and turned cyan by pass 1; its green is dropped.
    EXPECT_TRUE(IsColor(ScreenPixel(32, 32), cyan));
    // The red square fills pixels 12 to 19 of the 32-pixel texture, which doubles to 24 to 39 on
    // screen. So (26, 37) is inside it and (20, 32) is outside.
    EXPECT_TRUE(IsColor(ScreenPixel(26, 37), cyan));
    EXPECT_TRUE(IsColor(ScreenPixel(20, 32), blue));

    // Read back the texture itself: an 8-pixel red square in the middle of green.
    RenderTexture::SetActive(target);
    Texture2D back(32, 32);
    // Reads from the active render texture, so the target has to be made active first and released
    // again afterwards.
    ASSERT_TRUE(back.ReadPixels(Rect(0, 0, 32, 32), 0, 0));
    RenderTexture::SetActive(nullptr);
    EXPECT_TRUE(IsColor(back.GetPixel32(16, 16), red));
    EXPECT_TRUE(IsColor(back.GetPixel32(12, 12), red));
    // The square's far corner. These probes sit on both sides of its border, so a shift by a
    // single pixel would fail.
    EXPECT_TRUE(IsColor(back.GetPixel32(19, 19), red));
    EXPECT_TRUE(IsColor(back.GetPixel32(11, 16), green));
    EXPECT_TRUE(IsColor(back.GetPixel32(20, 16), green));
    EXPECT_TRUE(IsColor(back.GetPixel32(0, 31), green));
}

TEST_F(GlRender, BrokenShaderNamesFileAndLineAndDrawsTheStandIn) {
    constexpr const char* broken = R"(#shader Test/Broken
#pass
#vertex
void main() { gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0)); }
#fragment
out vec4 fragColor;
void main() { fragColor = undefinedThing; }
)";
    Camera* cam = AddCamera("Camera", 32, Color::black(), -1, 0);
    (void)cam;
    SpriteRenderer* r = AddSprite("Broken", {0, 0, 0}, 16, Color::white(), 0);
    r->SetSharedMaterial(std::make_shared<Material>(Shader::Parse(broken, "shaders/Broken.shader")));
    // Capturing starts after Parse has returned, so the error matched below must come from
    // building the shader while the frame is drawn.
    LogCapture log;
    world.Step(1);
    bool named = false;
    for (const auto& l : log.lines())
        if (l.level == LogLevel::Error && l.text.find("shaders/Broken.shader:7:") != std::string::npos)
            named = true;
    EXPECT_TRUE(named) << "the error names the file and the line of the bad code";
    EXPECT_TRUE(IsColor(ScreenPixel(32, 32), Color32(255, 0, 255)));
    EXPECT_TRUE(IsColor(ScreenPixel(2, 2), Color32(0, 0, 0)));
}

TEST_F(GlRender, RenderScaleDrawsSmallerAndFillsTheScreen) {
    AddCamera("Camera", 32, Color::blue(), -1, 0);
    AddSprite("Yellow", {0, 0, 0}, 16, Color(1, 1, 0, 1), 0);
    Screen::SetRenderScale(0.5f);
    world.Step(1);
    // The scale is global, so it is put back for later tests. The frame is already drawn by then,
    // and the readback covers the full window.
    Screen::SetRenderScale(1.0f);
    // At half scale the picture is drawn at 32 x 32, with the sprite around (16, 16). Yellow here
    // and blue at (60, 60) show that it was stretched over the whole screen.
    EXPECT_TRUE(IsColor(ScreenPixel(32, 32), Color32(255, 255, 0)));
    EXPECT_TRUE(IsColor(ScreenPixel(60, 60), Color32(0, 0, 255)));
}

TEST_F(GlRender, ATrailDrawsItsRibbonWithTheShippedTrailMaterial) {
    AddCamera("Camera", 32, Color::black(), -1, 0);
    SceneObject* o = SceneObject::Create("Trail");
    o->transform().SetPosition({-24, -10, 0});
    auto* trail = o->AddComponent<TrailRenderer>();
    // Copies the loaded material, so the change on the next line stays out of the shared asset.
    auto material = std::make_shared<Material>(*Assets::Load<Material>("materials/Trail.mat.json"));
    material->SetFloat("_BandStrength", 0.0f);
    trail->SetSharedMaterial(material);
    // Far longer than the two frames drawn, so the first point can't expire. Equal widths and
    // colours at both ends likewise keep age from changing the result.
    trail->SetTime(10.0f);
    trail->SetStartWidth(8.0f);
    trail->SetEndWidth(8.0f);
    trail->SetStartColor(Color(1, 0.5f, 0, 1));
    trail->SetEndColor(Color(1, 0.5f, 0, 1));
    LogCapture log;
    world.Step(1);
    // The first step laid a point at x -24. Moving before the second step gives the ribbon its
    // length, from screen x 8 to 56.
    o->transform().SetPosition({24, -10, 0});
    world.Step(1);
    for (const auto& l : log.lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
    // One unit per pixel: the ribbon runs along y 22 (screen), 8 pixels wide, solid in the middle.
    EXPECT_TRUE(IsColor(ScreenPixel(32, 22), Color32(255, 128, 0)));
    EXPECT_TRUE(IsColor(ScreenPixel(10, 22), Color32(255, 128, 0)));
    EXPECT_TRUE(IsColor(ScreenPixel(32, 40), Color32(0, 0, 0))) << "above the ribbon";
    // The ribbon covers rows 18 to 25, so this is its outermost row: it must be drawn, yet clearly
    // weaker than the full red of the middle.
    const Color32 edge = ScreenPixel(32, 25);
    EXPECT_LT(edge.r, 200) << "softer towards its edge";
    EXPECT_GT(edge.r, 0);
}

TEST_F(GlRender, EveryShippedShaderBuildsAndTheVisionDotsAreRound) {
    AddCamera("Camera", 32, Color::black(), -1, 0);
    // A 16 x 16 quad of red vertices with uvs 0..1 at the centre of the screen.
    auto mesh = std::make_shared<Mesh>();
    const std::vector<Vector3> v{{-8, -8, 0}, {-8, 8, 0}, {8, -8, 0}, {8, 8, 0}};
    const std::vector<Vector2> uv{{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    const std::vector<Color> c(4, Color::red());
    mesh->SetVertices(v);
    mesh->SetUVs(0, uv);
    mesh->SetColors(c);
    // The two triangles share the edge between corners 1 and 2 and are wound the same way.
    mesh->SetTriangles(std::vector<int>{0, 1, 2, 2, 1, 3});
    SceneObject* o = SceneObject::Create("Quad");
    o->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto* r = o->AddComponent<MeshRenderer>();

    namespace fs = std::filesystem;
    int built = 0;
    // Walks the folder instead of a fixed list, so a newly added shader file is tested without
    // touching this code.
    for (const auto& entry : fs::directory_iterator(fs::path(Assets::root()) / "shaders")) {
        if (entry.path().extension() != ".shader") continue;
        const std::string name = "shaders/" + entry.path().filename().string();
        SCOPED_TRACE(name);
        auto shader = Assets::Load<Shader>(name);
        ASSERT_NE(shader, nullptr);
        r->SetSharedMaterial(std::make_shared<Material>(shader));
        LogCapture log;
        // Loading alone doesn't show that the GLSL compiles; the quad has to be drawn once with
        // each shader.
        world.Step(1);
        for (const auto& l : log.lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
        ++built;
    }
    // Without this, an empty shaders folder would pass, since the loop would have nothing to
    // check.
    EXPECT_GE(built, 10);

    r->SetSharedMaterial(Assets::Load<Material>("materials/VisionDot.mat.json"));
    world.Step(1);
    const Color32 centre = ScreenPixel(32, 32);
    EXPECT_GT(centre.r, 240) << "red with a light core";
    // The vertices are pure red, so any green here comes from the dot's light core.
    EXPECT_GT(centre.g, 60);
    // The quad covers pixels 24 to 39, so (25, 25) is within it but about 9.2 pixels from the
    // centre, beyond the 8-pixel radius. The probe at (38, 32) is about 6.5 away and must be lit.
    EXPECT_TRUE(IsColor(ScreenPixel(25, 25), Color32(0, 0, 0))) << "the quad's corner lies outside the dot";
    EXPECT_GT(ScreenPixel(38, 32).r, 150) << "inside the dot";
}
