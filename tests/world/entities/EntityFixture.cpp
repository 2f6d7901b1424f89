#include "EntityFixture.h"

#include <nlohmann/json.hpp>

namespace entity_test {

std::shared_ptr<engine::Template> EntityTest::TemplateFromText(const std::string& json,
                                                               const std::string& path) {
    auto t = engine::Template::FromJson(nlohmann::json::parse(json), path);
    if (t) t->SetAssetPath(path);
    return t;
}

}  // namespace entity_test
