#pragma once
// Places the active children of its object in a row (HorizontalLayoutGroup) or a column
// (VerticalLayoutGroup) inside its rectangle, from the top left, with padding and spacing.
// Children with a LayoutElement that ignores the layout, or without a rectangle, are left
// where they are. A child's size along an axis the group controls is its preferred size
// (LayoutRebuilder::PreferredSize); with force-expand the children share the space left
// over (along the row) or fill it (across). The group's own preferred size is its children's
// plus padding and spacing, which a ContentSizeFitter on the same object can take.
//
// The layout runs at every canvas pass for every enabled group and fitter (so an element
// added or a text changed is placed before it is drawn or hit), and at once through
// LayoutRebuilder::ForceRebuildLayoutImmediate.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/TextLayout.h"

namespace engine {

struct LayoutPadding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class LayoutGroup : public Behaviour {
public:
    LayoutPadding padding;
    float spacing = 0.0f;
    // Where the children sit when they take less room than the group has.
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    // 0: a row, 1: a column.
    virtual int layoutAxis() const = 0;

    void OnEnable() override;
    void OnDisable() override;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    int layoutAxis() const override { return 0; }
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    int layoutAxis() const override { return 1; }
};

}  // namespace engine
