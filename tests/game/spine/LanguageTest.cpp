#include <gtest/gtest.h>

#include <string>

#include "SpineFixture.h"
#include "data/Preferences.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "foundation/Localization.h"
#include "foundation/LocalizedText.h"
#include "game/GameMode.h"

using spine_test::SpineTest;
using Tamsel::GameMode;

namespace {

// A scene as authored: the game mode on the shipped registry, then a label whose authored text
// stands until the mode's language replaces it.
constexpr const char* kScene = R"({"objects": [
    {"id": 5000, "name": "Game Mode", "components": [
        {"type": "GameMode", "fields": {"assetList": {"asset": "registry/AssetList.asset.json"}}}]},
    {"id": 5001, "name": "Label", "components": [
        {"type": "Text", "fields": {"text": "authored"}},
        {"type": "LocalizedText", "fields": {"localizationKey": "TRY_NO"}}]}]})";

class Language : public SpineTest {
protected:
    ~Language() override { Tamsel::Localization::Reset(); }

    static void StoreLanguage(int language) {
        Tamsel::Preferences::Clear();
        Tamsel::Preferences::main()->language = language;
        ASSERT_TRUE(Tamsel::Preferences::Save(true));
    }
    static engine::Text* Label() {
        for (engine::SceneObject* o : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            if (o->name() == "Label") return o->GetComponent<engine::Text>();
        return nullptr;
    }
};

TEST_F(Language, ASceneShowsItsLocalizedTextsInTheModesLanguage) {
    StoreLanguage(1);
    world.BuildFromText(kScene);
    engine::Text* label = Label();
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(GameMode::main);
    EXPECT_EQ(label->text, "いいえ");

    // A new language shows when the text is next enabled.
    GameMode::main->SetLanguage(0);
    world.Step();
    EXPECT_EQ(label->text, "いいえ");
    label->gameObject().SetActive(false);
    label->gameObject().SetActive(true);
    EXPECT_EQ(label->text, "No");

    // The stored language is the next scene's.
    engine::Object::Destroy(&GameMode::main->gameObject());
    engine::Object::Destroy(&label->gameObject());
    world.Step();
    EXPECT_FALSE(GameMode::main);
    world.BuildFromText(kScene);
    ASSERT_NE(Label(), nullptr);
    EXPECT_EQ(Label()->text, "No");

    // Without a live mode an enabled text keeps what it shows.
    engine::Object::Destroy(&GameMode::main->gameObject());
    world.Step();
    Label()->text = "authored";
    Label()->gameObject().SetActive(false);
    Label()->gameObject().SetActive(true);
    EXPECT_EQ(Label()->text, "authored");
}

}  // namespace
