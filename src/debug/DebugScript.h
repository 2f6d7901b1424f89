#pragma once
// Developer components whose work is done outside the game (the scene editor, the test
// runner): registered so scenes and templates can carry them, without behaviour here.

#include "engine/core/Component.h"
#include "foundation/Behaviour2D.h"

namespace Tamsel {

class DebugScript : public Behaviour2D {};
class EditorScreenCapture : public Behaviour2D {};
class ToggleWireframe : public engine::Behaviour {};

class AutoTest : public engine::Behaviour {
public:
    void BeginTest() {}
};

}  // namespace Tamsel
