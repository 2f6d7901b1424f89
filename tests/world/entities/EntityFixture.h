#pragma once
// Entity tests: a game mode with the shipped entity templates, scene start done, a camera at
// the origin, and templates written inline.

#include <memory>
#include <string>

#include "SpineFixture.h"
#include "engine/core/Math.h"
#include "engine/data/Template.h"
#include "game/GameMode.h"

namespace Tamsel {
class PlayerBehaviour;
}

namespace entity_test {

class EntityTest : public spine_test::SpineTest {
protected:
    // A template from its JSON text (the root object of a template file).
    static std::shared_ptr<engine::Template> TemplateFromText(const std::string& json,
                                                              const std::string& path = "test.template.json");
    // A player posed by the test (its own steps off), Flying; it is the scene's player.
    static Tamsel::PlayerBehaviour* PosedPlayer();
    // Creates the mode (of type T) and runs the first frame, so its scene start is done.
    template <class T = Tamsel::GameMode>
    T* StartScene(const std::function<void(T&)>& configure = {}) {
        T* mode = CreateMode<T>("Game Mode", configure);
        world.Step();
        return mode;
    }
};

}  // namespace entity_test
