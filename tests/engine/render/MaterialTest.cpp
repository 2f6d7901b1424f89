/*
 * Checks how a material keeps its values and who shares them. A renderer hands out a shared
 * material until someone asks for its own, at which point a private copy takes its place; copies
 * made directly or by copying properties must be just as independent. Properties are set by name
 * and read back by name or by id, with defaults for what was not set. The last test loads
 * materials from files through the global asset root, which it points at a temporary directory and
 * puts back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "TestWorld.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

using namespace engine;

// Two renderers share one material, so that a change made through the first can be checked against
// both the shared material and the second renderer.
TEST(Material, InstanceIsTakenOnceAndNeverLeaksIntoTheShared) {
    testing_support::TestWorld world;
    auto shared = std::make_shared<Material>(Shader::Find("Sprite"));
    shared->SetName("Leaf");
    shared->SetColor(Color::green());
    auto* a = SceneObject::Create("A")->AddComponent<SpriteRenderer>();
    auto* b = SceneObject::Create("B")->AddComponent<SpriteRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    // Asking for material() is what takes the instance; SetSharedMaterial alone leaves the
    // renderer on the common one.
    std::shared_ptr<Material> own = a->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name(), "Leaf (Instance)");
    EXPECT_EQ(own->color(), Color::green()) << "the copy starts with the shared values";
    own->SetColor(Color::red());
    own->EnableKeyword("GRAYSCALE_ON");
    EXPECT_EQ(shared->color(), Color::green());
    EXPECT_FALSE(shared->IsKeywordEnabled("GRAYSCALE_ON"));
    EXPECT_EQ(a->material(), own) << "a second call gives the same instance";
    // Once the instance is taken, sharedMaterial() returns it as well, so the original can no
    // longer be reached through this renderer.
    EXPECT_EQ(a->sharedMaterial(), own);
    EXPECT_EQ(b->sharedMaterial(), shared);

    // Setting a shared material drops the instance, even when it is the same material the instance
    // was copied from.
    a->SetSharedMaterial(shared);
    EXPECT_FALSE(a->hasMaterialInstance());
    EXPECT_NE(a->material(), own) << "after a new shared material, a new instance is taken";

    // SetMaterial makes the given object the instance itself, so the later material() call must
    // not copy it again.
    auto given = std::make_shared<Material>(*shared);
    b->SetMaterial(given);
    EXPECT_EQ(b->material(), given) << "a material set as the instance is used as it is";
}

// Sizes of 128 and 100 make sure that long arrays are neither cut short nor refused.
TEST(Material, ArraysOfAHundredAndMoreAndCopiesAreIndependent) {
    Material m(Shader::Find("Sprite"));
    std::vector<float> floats(128);
    std::vector<Vector4> vectors(100);
    for (size_t i = 0; i < floats.size(); ++i) floats[i] = static_cast<float>(i) * 0.5f;
    for (size_t i = 0; i < vectors.size(); ++i) vectors[i] = Vector4(static_cast<float>(i), 1, 2, 3);
    m.SetFloatArray("_Weights", floats);
    m.SetVectorArray("_Points", vectors);
    EXPECT_EQ(m.GetFloatArray(Shader::PropertyToID("_Weights")), floats);
    ASSERT_EQ(m.GetVectorArray(Shader::PropertyToID("_Points")).size(), 100u);
    // Element i holds i in x, so the last one, 99, shows that the tail arrived in its place.
    EXPECT_EQ(m.GetVectorArray(Shader::PropertyToID("_Points"))[99], Vector4(99, 1, 2, 3));

    Material copy(m);
    std::vector<float> other{1, 2, 3};
    copy.SetFloatArray("_Weights", other);
    // A name holds one value of one type: after this the array under the name reads as empty in
    // the copy, while the source still has its 128 floats.
    copy.SetFloat("_Weights", 7.0f);  // a different type replaces the array
    EXPECT_EQ(m.GetFloatArray(Shader::PropertyToID("_Weights")).size(), 128u);
    EXPECT_EQ(copy.GetFloat("_Weights"), 7.0f);
    EXPECT_TRUE(copy.GetFloatArray(Shader::PropertyToID("_Weights")).empty());
    EXPECT_EQ(copy.GetVectorArray(Shader::PropertyToID("_Points")).size(), 100u);

    Material target(Shader::Find("UnlitVertexColor"));
    // Only the properties are taken over; the target keeps the shader it was made with.
    target.CopyPropertiesFromMaterial(m);
    EXPECT_EQ(target.shader()->name(), "UnlitVertexColor");
    EXPECT_EQ(target.GetFloatArray(Shader::PropertyToID("_Weights")).size(), 128u);
}

TEST(Material, TexturesScaleOffsetAndFallbacks) {
    Material m(nullptr);
    EXPECT_TRUE(m.shader()->isErrorShader()) << "no shader: the stand-in";
    EXPECT_EQ(m.mainTexture(), nullptr);
    m.SetMainTexture(Texture2D::whiteTexture());
    EXPECT_EQ(m.mainTexture(), Texture2D::whiteTexture());
    m.SetTextureScale("_MainTex", {2, 3});
    m.SetTextureOffset("_MainTex", {0.5f, 0.25f});
    // Scale and offset live in one vector named after the texture with _ST added: scale in x and
    // y, offset in z and w. Scale (2, 3) and offset (0.5, 0.25) give (2, 3, 0.5, 0.25).
    EXPECT_EQ(m.GetVector("_MainTex_ST"), Vector4(2, 3, 0.5f, 0.25f));
    // A colour that was not set reads as white, so multiplying by it changes nothing.
    EXPECT_EQ(m.GetColor("_Unset"), Color::white());
    // Ints and floats can be read as each other: the int 4 comes back as 4.0f.
    m.SetInt("_Count", 4);
    EXPECT_EQ(m.GetFloat("_Count"), 4.0f);
}

TEST(Material, MaterialFilesLoadWithClearErrors) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "tamsel-material-test";
    fs::create_directories(root / "shaders");
    // The asset root is about to move to the temporary directory, so the shader that good.mat.json
    // names must exist there under the same relative path.
    fs::copy_file(fs::path(TAMSEL_ASSETS_DIR) / "shaders/Sprite.shader", root / "shaders/Sprite.shader",
                  fs::copy_options::overwrite_existing);
    auto write = [&](const char* name, const char* text) { std::ofstream(root / name) << text; };
    write("good.mat.json",
          R"({"shader": "shaders/Sprite.shader", "renderQueue": 3100, "keywords": ["GRAYSCALE_ON"],
        "floats": {"_Fade": 0.5}, "ints": {"_MapIndex": 3}, "colors": {"_Color": "#FF000080"},
        "vectors": {"_Param": [1, 2]}, "textures": {"_MainTex": "white"},
        "floatArrays": {"_W": [1, 2, 3]}, "vectorArrays": {"_P": [[1, 2, 3, 4], [5, 6]]}})");
    write("bad.mat.json",
          R"({"shader": "shaders/Nope.shader", "floats": {"_Fade": "x"}, "colors": {"_Color": "#12"}})");
    // The root is shared by the whole process, so it is kept here and restored at the end for the
    // tests that follow.
    std::string oldRoot = Assets::root();
    Assets::SetRoot(root.string());

    auto good = Assets::Load<Material>("good.mat.json");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->name(), "good");
    EXPECT_EQ(good->shader()->name(), "Sprite");
    EXPECT_EQ(good->renderQueue(), 3100);
    EXPECT_TRUE(good->IsKeywordEnabled("GRAYSCALE_ON"));
    EXPECT_EQ(good->GetFloat("_Fade"), 0.5f);
    EXPECT_EQ(good->GetInt("_MapIndex"), 3);
    // The last two hex digits of #FF000080 are the alpha: 0x80 is 128, so about 0.502 of 255.
    EXPECT_NEAR(good->color().a, 128.0f / 255.0f, 1e-6f);
    // The file gives two numbers, and the missing ones are filled with zero; vectors inside an
    // array are filled in the same way.
    EXPECT_EQ(good->GetVector("_Param"), Vector4(1, 2, 0, 0));
    EXPECT_EQ(good->mainTexture(), Texture2D::whiteTexture());
    EXPECT_EQ(good->GetVectorArray(Shader::PropertyToID("_P"))[1], Vector4(5, 6, 0, 0));

    // Capture starts after the good file has loaded, so the lines counted below come from the bad
    // one.
    LogCapture log;
    auto bad = Assets::Load<Material>("bad.mat.json");
    ASSERT_NE(bad, nullptr) << "a broken material still loads, drawing as the stand-in";
    EXPECT_TRUE(bad->shader()->isErrorShader());
    EXPECT_EQ(bad->GetFloat("_Fade"), 0.0f);
    // The file has three faults: a shader that does not exist, text where a float belongs and a
    // colour that is too short. At least one line is expected for each.
    EXPECT_GE(log.lines().size(), 3u);
    bool named = false;
    for (const auto& l : log.lines())
        named |= l.text.find("bad.mat.json: floats '_Fade'") != std::string::npos;
    EXPECT_TRUE(named);

    Assets::SetRoot(oldRoot);
    fs::remove_all(root);
}
