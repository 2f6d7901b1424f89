#pragma once
// Runs the layout groups and size fitters: widths first (preferred widths bottom-up, then
// sizes and places from the top down), then heights, so a wrapped text's height is taken
// at the width it is given.

namespace engine {

class Behaviour;
class Canvas;
class RectTransform;
struct Vector2;

class LayoutRebuilder {
public:
    // Lays out the subtree of `root` now (the groups and fitters on it and under it).
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // What an element asks for along both axes: a LayoutElement's preferred size, a layout
    // group's children with padding and spacing, a text's laid-out block, otherwise the size
    // it has now.
    static Vector2 PreferredSize(RectTransform& element);
    static float PreferredSize(RectTransform& element, int axis);

    // The enabled groups and fitters (their OnEnable and OnDisable keep the list).
    static void Register(Behaviour& controller);
    static void Unregister(Behaviour& controller);
    // Lays out every controller under the canvas whose pass is about to run.
    static void RebuildUnder(Canvas& rootCanvas);
};

}  // namespace engine
