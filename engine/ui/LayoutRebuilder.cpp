/*
 * Sizes and places UI elements for the layout groups and size fitters kept in a shared list. A
 * rebuild finds the top-most controllers under a canvas and walks down from each, once for widths
 * and once for heights. On each object the fitter runs before the group, and the group writes its
 * children's rectangles before the walk enters them. Sizes come from PreferredSize, which recurses
 * through nested groups, so a parent can ask for a child's size before the child has been laid
 * out.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextBase.h"

namespace engine {
namespace {

std::vector<Ref<Behaviour>>& Controllers() {
    static std::vector<Ref<Behaviour>> list;
    return list;
}

// Tests the component's own flag, not whether its object is active; callers that need that check
// it separately.
template <class T>
T* Enabled(SceneObject& o) {
    T* c = o.GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

float Along(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}

// The children a group places, in sibling order.
std::vector<RectTransform*> LayoutChildren(const LayoutGroup& g) {
    std::vector<RectTransform*> out;
    for (const auto& child : g.gameObject().children()) {
        if (!child->alive() || !child->activeSelf()) continue;
        RectTransform* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        // A disabled LayoutElement does not take its child out of the layout.
        if (const LayoutElement* le = Enabled<LayoutElement>(*child); le && le->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

bool Controls(const LayoutGroup& g, int axis) {
    return axis == 0 ? g.childControlWidth : g.childControlHeight;
}

bool Expands(const LayoutGroup& g, int axis) {
    return axis == 0 ? g.childForceExpandWidth : g.childForceExpandHeight;
}

// Where along an axis the alignment puts what is left over: 0 at the left or top, 1 at the
// right or bottom.
float AlignmentFraction(TextAnchor a, int axis) {
    // The anchor's value is read as row * 3 + column. A value of 5 is column 2 and row 1, which
    // gives 1.0 across and 0.5 down.
    const int i = static_cast<int>(a);
    return axis == 0 ? (i % 3) * 0.5f : (i / 3) * 0.5f;
}

// Puts a child `offset` from its parent's left (axis 0) or top (axis 1) edge, `size` long.
void Place(RectTransform& child, int axis, float offset, float size) {
    if (axis == 0) {
        // With both anchors on one edge their span is zero, so sizeDelta is the whole size. Offset
        // 10, size 40 and pivot 0.5 put the pivot at 30.
        child.anchorMin.x = child.anchorMax.x = 0.0f;
        child.sizeDelta.x = size;
        child.anchoredPosition.x = offset + size * child.pivot.x;
    } else {
        // Vertical offsets count down from the top while y points up, hence the minus sign and 1 -
        // pivot.y: offset 10, size 40 and pivot 0.5 give -30.
        child.anchorMin.y = child.anchorMax.y = 1.0f;
        child.sizeDelta.y = size;
        child.anchoredPosition.y = -(offset + size * (1.0f - child.pivot.y));
    }
}

void SetChildren(LayoutGroup& g, int axis) {
    RectTransform* rt = g.GetComponent<RectTransform>();
    if (!rt) return;
    const std::vector<RectTransform*> kids = LayoutChildren(g);
    if (kids.empty()) return;
    const float start = axis == 0 ? g.padding.left : g.padding.top;
    const float end = axis == 0 ? g.padding.right : g.padding.bottom;
    const float available = Along(rt->rect(), axis) - start - end;
    // Expanding needs control of the axis as well; otherwise the children keep the sizes they
    // have.
    const bool control = Controls(g, axis), expand = control && Expands(g, axis);
    const float align = AlignmentFraction(g.childAlignment, axis);
    std::vector<float> sizes;
    for (RectTransform* k : kids)
        sizes.push_back(control ? LayoutRebuilder::PreferredSize(*k, axis) : Along(k->rect(), axis));
    if (axis == g.layoutAxis()) {
        float total = g.spacing * static_cast<float>(kids.size() - 1);
        for (float s : sizes) total += s;
        // Three children of 50 with spacing 10 total 170; in 290 available each gets 40 more, and
        // 3 * 90 + 20 fills the room exactly. Children that already overflow are not shrunk.
        if (expand && available > total) {
            const float extra = (available - total) / static_cast<float>(kids.size());
            for (float& s : sizes) s += extra;
            total = available;
        }
        // When the children overflow, the slack is held at 0 and they begin at the padding
        // whatever the alignment.
        float at = start + std::max(0.0f, available - total) * align;
        for (size_t i = 0; i < kids.size(); ++i) {
            Place(*kids[i], axis, at, sizes[i]);
            at += sizes[i] + g.spacing;
        }
    } else {
        for (size_t i = 0; i < kids.size(); ++i) {
            const float s = expand ? available : sizes[i];
            // The slack is not held at 0 across the axis: a child of 140 in 100 available, aligned
            // to the middle, starts 20 before the padding edge and overhangs both sides equally.
            Place(*kids[i], axis, start + (available - s) * align, s);
        }
    }
}

void Fit(ContentSizeFitter& f, int axis) {
    const ContentSizeFitter::FitMode mode = axis == 0 ? f.horizontalFit : f.verticalFit;
    if (mode == ContentSizeFitter::FitMode::Unconstrained) return;
    RectTransform* rt = f.GetComponent<RectTransform>();
    if (!rt) return;
    const float preferred = LayoutRebuilder::PreferredSize(*rt, axis);
    // The size is the anchors' span plus sizeDelta, so the span is taken off: stretched over a
    // parent 400 wide with a preferred width of 250, sizeDelta.x becomes -150.
    const float span = Along(rt->ParentRect(), axis) *
                       (axis == 0 ? rt->anchorMax.x - rt->anchorMin.x : rt->anchorMax.y - rt->anchorMin.y);
    (axis == 0 ? rt->sizeDelta.x : rt->sizeDelta.y) = preferred - span;
}

void Pass(SceneObject& o, int axis) {
    if (!o.alive() || !o.activeInHierarchy()) return;
    // The fitter goes first because the group shares out the size that the fitter has just set.
    // Children come last, once their own sizes along this axis are written.
    if (ContentSizeFitter* f = Enabled<ContentSizeFitter>(o)) Fit(*f, axis);
    if (LayoutGroup* g = Enabled<LayoutGroup>(o)) SetChildren(*g, axis);
    for (const auto& child : o.children()) Pass(*child, axis);
}

Canvas* RootCanvasOf(SceneObject& o) {
    Canvas* root = nullptr;
    // Does not stop at the first canvas found, so the top-most one wins.
    for (SceneObject* p = &o; p; p = p->parent())
        if (Canvas* c = p->GetComponent<Canvas>()) root = c;
    return root;
}

bool IsController(const SceneObject& o) {
    for (const Ref<Behaviour>& c : Controllers())
        if (c && &c->gameObject() == &o && c->isActiveAndEnabled()) return true;
    return false;
}

}  // namespace

// The first source that applies decides: an explicit LayoutElement size, then an active group,
// then a text, then the current size. A negative LayoutElement value falls through to the next.
float LayoutRebuilder::PreferredSize(RectTransform& element, int axis) {
    SceneObject& o = element.gameObject();
    if (const LayoutElement* le = Enabled<LayoutElement>(o)) {
        const float p = axis == 0 ? le->preferredWidth : le->preferredHeight;
        if (p >= 0.0f) return p;
    }
    if (LayoutGroup* g = Enabled<LayoutGroup>(o); g && g->isActiveAndEnabled()) {
        const std::vector<RectTransform*> kids = LayoutChildren(*g);
        float sum = 0.0f, most = 0.0f;
        for (RectTransform* k : kids) {
            const float p = Controls(*g, axis) ? PreferredSize(*k, axis) : Along(k->rect(), axis);
            sum += p;
            most = std::max(most, p);
        }
        const float padding =
            axis == 0 ? g->padding.left + g->padding.right : g->padding.top + g->padding.bottom;
        // Across the layout the largest child counts; along it, the sum plus the gaps. A row of 50
        // and 80 with spacing 5 and padding 10 on both sides asks for 20 + 130 + 5 = 155.
        if (axis != g->layoutAxis()) return padding + most;
        return padding + sum + (kids.empty() ? 0.0f : g->spacing * static_cast<float>(kids.size() - 1));
    }
    if (TextBase* text = Enabled<TextBase>(o)) {
        if (axis == 0) {
            // A wrapped text takes its lines from its width, so it reports the width it has rather
            // than an unwrapped one.
            if (text->wordWrap) return element.rect().width;
            return text->layout().bounds.width;
        }
        // The height at the width the text has (the canvas wraps it at its rectangle).
        if (text->wordWrap) text->wrapWidth = element.rect().width;
        return text->layout().bounds.height;
    }
    return Along(element.rect(), axis);
}

Vector2 LayoutRebuilder::PreferredSize(RectTransform& element) {
    return {PreferredSize(element, 0), PreferredSize(element, 1)};
}

// Widths must be finished first, since the height of a wrapped text is measured at its current
// width.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    Pass(root.gameObject(), 0);
    Pass(root.gameObject(), 1);
}

void LayoutRebuilder::Register(Behaviour& controller) {
    Controllers().emplace_back(&controller);
}

void LayoutRebuilder::Unregister(Behaviour& controller) {
    std::erase_if(Controllers(), [&](const Ref<Behaviour>& r) { return !r || r.raw() == &controller; });
}

void LayoutRebuilder::RebuildUnder(Canvas& rootCanvas) {
    std::vector<Ref<Behaviour>>& list = Controllers();
    if (list.empty()) return;
    std::erase_if(list, [](const Ref<Behaviour>& r) { return !r; });
    // The top-most controllers: a pass from each reaches the ones below it.
    std::vector<SceneObject*> roots;
    // Works on a copy of the list, so the loop does not depend on the shared one staying
    // unchanged.
    for (const Ref<Behaviour>& c : std::vector<Ref<Behaviour>>(list)) {
        if (!c || !c->isActiveAndEnabled()) continue;
        SceneObject& o = c->gameObject();
        // A group and a fitter on one object are listed separately, but the object needs one pass.
        if (std::find(roots.begin(), roots.end(), &o) != roots.end()) continue;
        bool nested = false;
        // An active controller on any ancestor makes this one nested, even with plain objects in
        // between, because Pass walks through those too. Starting here as well would repeat the
        // work.
        for (SceneObject* p = o.parent(); p && !nested; p = p->parent()) nested = IsController(*p);
        if (nested || RootCanvasOf(o) != &rootCanvas) continue;
        roots.push_back(&o);
    }
    for (SceneObject* o : roots) {
        Pass(*o, 0);
        Pass(*o, 1);
    }
}

}  // namespace engine
