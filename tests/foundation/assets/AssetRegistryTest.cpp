/*
 * Checks the asset registry and the small value types around it: profile lookup by id, lazily
 * resolved shader ids, global and per-material shader properties, scene references and the report
 * of missing entries. The first tests build their objects in memory, while the last two load
 * registries through Assets, one shipped and one written to a temporary folder. Shader globals and
 * the asset root are static state, so tests that change them put them back at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "data/AssetList.h"
#include "data/ExhibitionSettings.h"
#include "data/StageProfile.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/reflect/JsonConvert.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderPropertyId.h"
#include "engine/render/Texture2D.h"
#include "foundation/CurveAsset.h"
#include "foundation/MaterialList.h"
#include "foundation/SceneReference.h"
#include "foundation/ShaderGlobals.h"
#include "foundation/ShaderID.h"
#include "foundation/SharedMaterialProperty.h"

using namespace Tamsel;

namespace {

// Each call makes a separate object, so profiles with the same id can still be told apart by
// pointer.
std::shared_ptr<StageProfile> Profile(uint32_t id) {
    auto p = std::make_shared<StageProfile>();
    p->levelID = IntHash(id);
    return p;
}

}  // namespace

TEST(AssetList, FindStageProfileByIdPrefersLevelsAndSkipsMissingEntries) {
    AssetList list;
    auto levelA = Profile(0xA), tutorialA = Profile(0xA), tutorialB = Profile(0xB), levelZero = Profile(0);
    // The null entry comes first, so the search has to step over it to reach levelA.
    list.levelStageProfiles = {nullptr, levelA};
    list.tutorialStageProfiles = {tutorialA, nullptr, tutorialB};

    // levelA and tutorialA share the id 0xA. The comparison is between pointers, so it shows which
    // list the result came from.
    EXPECT_EQ(list.FindStageProfileByID(IntHash(0xA)), levelA) << "a level profile wins over a tutorial one";
    EXPECT_EQ(list.FindStageProfileByID(IntHash(0xB)), tutorialB)
        << "no level match: the tutorials are searched";
    EXPECT_EQ(list.FindStageProfileByID(IntHash(0xC)), nullptr);
    // Both lists contain null entries at this point, and none of them may pass for a profile with
    // id zero. The same lookup succeeds once levelZero is added.
    EXPECT_EQ(list.FindStageProfileByID(IntHash(0)), nullptr)
        << "id zero finds only a profile authored with it";
    list.levelStageProfiles.push_back(levelZero);
    EXPECT_EQ(list.FindStageProfileByID(IntHash(0)), levelZero);
    // With the levels gone, the id that levelA used to win now falls through to the tutorial
    // profile.
    list.levelStageProfiles.clear();
    EXPECT_EQ(list.FindStageProfileByID(IntHash(0xA)), tutorialA);
}

TEST(ShaderID, ResolvesOnceAtFirstConversion) {
    ShaderID id("_ShaderIdTestProperty");
    EXPECT_EQ(id.id(), ShaderID::Unresolved) << "nothing is looked up at construction";
    // The counter also includes lookups made elsewhere, so only the difference across the two
    // conversions is compared.
    long before = engine::ShaderPropertyId::lookupCount();
    // Conversion to an integer triggers the lookup. The second conversion must return the stored
    // id without asking again.
    int32_t first = id;
    int32_t second = id;
    EXPECT_EQ(engine::ShaderPropertyId::lookupCount() - before, 1) << "the engine is asked once";
    EXPECT_EQ(first, second);
    EXPECT_EQ(id.id(), first);
    EXPECT_EQ(engine::ShaderPropertyId::Name(first), "_ShaderIdTestProperty");
}

TEST(ShaderID, MakeArrayNamesAndEmptyCounts) {
    std::vector<ShaderID> three = ShaderID::MakeArray("P", 3);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0].name, "P0");
    EXPECT_EQ(three[1].name, "P1");
    EXPECT_EQ(three[2].name, "P2");
    EXPECT_EQ(three[2].id(), ShaderID::Unresolved);
    // The index is appended to the name as it stands, even after a digit: "_CameraTex0" with index
    // 0 becomes "_CameraTex00".
    EXPECT_EQ(ShaderID::MakeArray("_CameraTex0", 1)[0].name, "_CameraTex00");
    EXPECT_TRUE(ShaderID::MakeArray("P", 0).empty());
    // A negative count must give an empty array. Turned into an unsigned size it would ask for a
    // huge one.
    EXPECT_TRUE(ShaderID::MakeArray("P", -1).empty());
}

TEST(ShaderGlobals, AppliesNamedEntriesInOrderAndSkipsTheRest) {
    // Globals are shared by the whole process, and the counts below hold only when starting from
    // none.
    engine::Shader::ClearGlobals();
    ShaderGlobals g;
    g.shaderFloats = {{"_GlobalsTestFloat", 2.5f}, {"", 9.0f}, {"_GlobalsTestFloat2", -1.0f}};
    g.shaderVectors = {{"_GlobalsTestVector", {1, 2, 3, 4}}, {"", {5, 5, 5, 5}}};
    g.Apply();
    EXPECT_EQ(engine::Shader::GetGlobalFloat(engine::Shader::PropertyToID("_GlobalsTestFloat")), 2.5f);
    EXPECT_EQ(engine::Shader::GetGlobalFloat(engine::Shader::PropertyToID("_GlobalsTestFloat2")), -1.0f);
    EXPECT_EQ(engine::Shader::GetGlobalVector(engine::Shader::PropertyToID("_GlobalsTestVector")),
              engine::Vector4(1, 2, 3, 4));
    // Five entries were given, two of them without a name, which leaves two floats and one vector.
    EXPECT_EQ(engine::Shader::globals().values().size(), 3u) << "entries without a name are ignored";

    g.shaderTextures = {{"_GlobalsTestTex", nullptr},
                        {"", engine::Texture2D::blackTexture()},
                        {"_GlobalsTestTex2", engine::Texture2D::whiteTexture()}};
    // The floats and the vector are applied a second time and must replace their old values
    // instead of adding to the count.
    g.Apply();
    EXPECT_EQ(engine::Shader::GetGlobalTexture(engine::Shader::PropertyToID("_GlobalsTestTex")), nullptr);
    EXPECT_EQ(engine::Shader::GetGlobalTexture(engine::Shader::PropertyToID("_GlobalsTestTex2")),
              engine::Texture2D::whiteTexture());
    // Only _GlobalsTestTex2 is new, which makes four: the null texture and the unnamed one leave
    // no entry.
    EXPECT_EQ(engine::Shader::globals().values().size(), 4u);
    engine::Shader::ClearGlobals();
}

TEST(SharedMaterialProperty, EachKindSetsItsProperty) {
    engine::Material m(engine::Shader::Find("Sprite"));
    int f = engine::Shader::PropertyToID("_Fade"), t = engine::Shader::PropertyToID("_Extra"),
        v = engine::Shader::PropertyToID("_ColorParam0");
    std::vector<std::shared_ptr<SharedMaterialProperty>> props{
        std::make_shared<SharedMaterialFloat>(f, 0.25f),
        std::make_shared<SharedMaterialTexture>(t, engine::Texture2D::blackTexture()),
        std::make_shared<SharedMaterialVector4>(v, engine::Vector4(3, 0, 7, 0))};
    for (const auto& p : props) {
        p->Apply(&m);
        // A null material must be accepted and ignored. The values read below come from the call
        // before it.
        p->Apply(nullptr);
    }
    EXPECT_EQ(m.GetFloat(f), 0.25f);
    EXPECT_EQ(m.GetTexture(t), engine::Texture2D::blackTexture());
    EXPECT_EQ(m.GetVector(v), engine::Vector4(3, 0, 7, 0));
    EXPECT_EQ(props[2]->id, v);
}

TEST(SceneReference, ConvertsFromTextAndReadsBothContentForms) {
    SceneReference a = std::string("scenes/Title");
    // A string literal needs its own constructor here, because this form of initialization allows
    // only one user-defined conversion and going through std::string would take two.
    SceneReference b = "scenes/Stage1";
    EXPECT_EQ(static_cast<const std::string&>(a), "scenes/Title");
    EXPECT_EQ(b.path, "scenes/Stage1");
    EXPECT_EQ(SceneReference().path, "");

    const engine::ValueType* t = engine::ValueTypeOf<SceneReference>();
    engine::LoadContext ctx;
    SceneReference r;
    // The reflected converter writes through an untyped pointer, so the target must be a
    // SceneReference, the type that t was looked up for.
    t->fromJson(&r, nlohmann::json("scenes/A"), ctx);
    EXPECT_EQ(r.path, "scenes/A");
    // A braced name and value pair builds a JSON object, the second accepted form beside the bare
    // string.
    t->fromJson(&r, nlohmann::json{{"path", "scenes/B"}}, ctx);
    EXPECT_EQ(r.path, "scenes/B");
    engine::LogCapture log;
    t->fromJson(&r, nlohmann::json(5), ctx);
    // A number is neither form. The count of one also shows that the two conversions before it
    // raised no error, and the path keeps its last good value.
    EXPECT_EQ(ctx.errors, 1);
    EXPECT_EQ(r.path, "scenes/B");
}

TEST(AssetList, ShippedRegistryLoadsWithItsMaterialsAndLists) {
    testing_support::TestWorld world;
    // Capturing starts before the load, because the messages about missing entries are searched
    // for further down.
    engine::LogCapture log;
    auto list = engine::Assets::Load<AssetList>("registry/AssetList.asset.json");
    ASSERT_NE(list, nullptr);
    EXPECT_NE(list->gameSettings, nullptr);
    EXPECT_NE(list->localizationDictionary, nullptr);
    EXPECT_NE(list->gameInputTemplate, nullptr);
    EXPECT_NE(list->cameraTemplate, nullptr);
    // Stops the test if the list is null, since the next line dereferences it.
    ASSERT_NE(list->defaultMaterialList, nullptr);
    const MaterialList& ml = *list->defaultMaterialList;
    ASSERT_NE(ml.spriteMaterial, nullptr);
    EXPECT_EQ(ml.spriteMaterial->shader()->name(), "Sprite");
    EXPECT_EQ(ml.weedMaterial->shader()->name(), "Weed");
    EXPECT_EQ(ml.distanceFieldMaterial->shader()->name(), "DistanceField");
    EXPECT_EQ(ml.mapIndex, GradationMapIndex::Map0);
    ASSERT_NE(list->shaderGlobals, nullptr);
    ASSERT_NE(list->exhibitionSettingsList, nullptr);
    EXPECT_EQ(list->exhibitionSettingsList->list.size(), 3u);
    for (const auto& p : list->levelStageProfiles) EXPECT_NE(p, nullptr);
    for (const auto& p : list->tutorialStageProfiles) EXPECT_NE(p, nullptr);

    // What is still missing is reported, one line per field, and is only what no one ships yet.
    std::vector<std::string> missing = list->MissingRequiredEntries();
    // An empty list passes as well. Any name that does appear must be one of these two and must
    // stand in quotes in an error line.
    for (const std::string& m : missing) {
        EXPECT_TRUE(m == "soundEffectTemplate" || m == "backgroundMusicTemplate") << m;
        bool logged =
            std::any_of(log.lines().begin(), log.lines().end(), [&](const engine::LogCapture::Line& l) {
                return l.level == engine::LogLevel::Error && l.text.find("'" + m + "'") != std::string::npos;
            });
        EXPECT_TRUE(logged) << m;
    }
}

TEST(AssetList, AnEmptyRegistryNamesEveryMissingEntry) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "tamsel-registry-test";
    fs::create_directories(root);
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before anything loads it.
    std::ofstream(root / "Empty.asset.json")
        << R"({"type": "AssetList", "fields": {"stageSelectScene": "scenes/LS"}})";
    std::ofstream(root / "Curve.asset.json")
        << R"({"type": "CurveAsset", "fields": {"curve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}}})";
    // The root is static, so it is saved here and restored before the folder is removed. Later
    // loads would otherwise look in a folder that no longer exists.
    std::string oldRoot = engine::Assets::root();
    engine::Assets::SetRoot(root.string());
    engine::LogCapture log;
    auto list = engine::Assets::Load<AssetList>("Empty.asset.json");
    ASSERT_NE(list, nullptr) << "a registry with gaps still loads";
    EXPECT_EQ(list->stageSelectScene.path, "scenes/LS");
    EXPECT_EQ(list->MissingRequiredEntries().size(), 10u);
    int errors = 0;
    for (const auto& l : log.lines())
        if (l.level == engine::LogLevel::Error) ++errors;
    // Matches the ten names above: one error for each missing entry and no others from this load.
    // The curve is loaded only after the count is taken.
    EXPECT_EQ(errors, 10);
    // The first line captured must name both the file and the field, so that a gap can be traced
    // to its asset.
    EXPECT_NE(log.lines()[0].text.find("Empty.asset.json: the registry has no 'gameSettings'"),
              std::string::npos);

    auto curve = engine::Assets::Load<CurveAsset>("Curve.asset.json");
    ASSERT_NE(curve, nullptr);
    EXPECT_NEAR(curve->curve.Evaluate(1.0f), 1.0f, 1e-5f);
    engine::Assets::SetRoot(oldRoot);
    fs::remove_all(root);
}
