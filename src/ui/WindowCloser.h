#pragma once
// Ends a plain window (the pause menu's legal text) from its close button.

#include "engine/core/Component.h"

namespace Tamsel {

class WindowCloser : public engine::Behaviour {
public:
    void Close();
};

}  // namespace Tamsel
