/*
 * Builds templates from JSON text and a player for tests to pose.
 */
#include "EntityFixture.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "player/PlayerBehaviour.h"

namespace entity_test {

std::shared_ptr<engine::Template> EntityTest::TemplateFromText(const std::string& json,
                                                               const std::string& path) {
    // The JSON parser throws on malformed text, so a typing error shows up as an exception and not
    // as a null template.
    auto t = engine::Template::FromJson(nlohmann::json::parse(json), path);
    if (t) t->SetAssetPath(path);
    return t;
}

Tamsel::PlayerBehaviour* EntityTest::PosedPlayer() {
    auto* p = engine::SceneObject::Create("Player")->AddComponent<Tamsel::PlayerBehaviour>();
    p->SetEnabled(false);
    p->DEBUG_SetState(Tamsel::PlayerState::Flying);
    return p;
}

}  // namespace entity_test
