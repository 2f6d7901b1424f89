#pragma once
// The alpha of whatever draws an element: a UI graphic's colour or a text's colour.

namespace engine {
class Behaviour;
}

namespace Tamsel {

// Keeps the colour and replaces its alpha; nothing for a missing drawable or another kind.
void SetGraphicAlpha(engine::Behaviour* drawable, float alpha);
// 1 for a missing drawable or another kind.
float GraphicAlpha(const engine::Behaviour* drawable);

}  // namespace Tamsel
