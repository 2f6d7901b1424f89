// Component kinds: the bits the frame's walks and lookups test instead of dynamic_cast must give
// the same answers as the casts, for every component class the game registers.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextBase.h"

using namespace engine;

namespace {

// The pointers themselves are compared, so a kind bit on the wrong class fails just as a missing
// one does: where the cast gives null, ComponentAs must give null too.
template <class T>
void ExpectSameAsCast(Component* c, const std::string& cls) {
    EXPECT_EQ(ComponentAs<T>(c), dynamic_cast<T*>(c)) << cls << " as " << typeid(T).name();
}

// Each concrete type is built through its registry factory, without a scene object around it. A
// component class that joins the registry is covered with no change here, while a newly tagged
// base class needs its own ExpectSameAsCast line.
TEST(ComponentKinds, EveryRegisteredComponentAnswersAsADynamicCastWould) {
    testing_support::TestWorld world;
    int checked = 0;
    for (const TypeInfo* type : Registry::All()) {
        if (!type->isComponent || type->isAbstract || !type->createComponent) continue;
        std::unique_ptr<Component> c = type->createComponent();
        // A factory may return null; such a type is passed over and not counted in `checked`.
        if (!c) continue;
        ExpectSameAsCast<Behaviour>(c.get(), type->name);
        ExpectSameAsCast<Renderer>(c.get(), type->name);
        ExpectSameAsCast<Camera>(c.get(), type->name);
        ExpectSameAsCast<MeshFilter>(c.get(), type->name);
        ExpectSameAsCast<Canvas>(c.get(), type->name);
        ExpectSameAsCast<CanvasGroup>(c.get(), type->name);
        ExpectSameAsCast<RectTransform>(c.get(), type->name);
        ExpectSameAsCast<Mask>(c.get(), type->name);
        ExpectSameAsCast<Selectable>(c.get(), type->name);
        ExpectSameAsCast<Graphic>(c.get(), type->name);
        ExpectSameAsCast<TextBase>(c.get(), type->name);
        ++checked;
    }
    // The game registers well over a hundred; a registry that lists none would test nothing.
    EXPECT_GT(checked, 100);
}

// The object keeps the union of its components' kinds, so the bits must follow both adding and
// removing.
TEST(ComponentKinds, AnObjectsBitsFollowItsComponentsAndLookupsFindTheRightOnes) {
    testing_support::TestWorld world;
    SceneObject* o = SceneObject::Create("Parts");
    EXPECT_EQ(o->componentKinds(), 0u);
    auto* sprite = o->AddComponent<SpriteRenderer>();
    auto* filter = o->AddComponent<MeshFilter>();
    auto* mesh = o->AddComponent<MeshRenderer>();
    auto* camera = o->AddComponent<Camera>();
    // Four components give four bits, but not one each: both renderers share the Renderer bit, and
    // the Behaviour bit comes from the renderers and the camera.
    EXPECT_EQ(o->componentKinds(), kKindBehaviour | kKindRenderer | kKindMeshFilter | kKindCamera);

    // A tagged base finds the first of its subclasses; an untagged subclass only itself.
    EXPECT_EQ(o->GetComponent<Renderer>(), sprite);
    EXPECT_EQ(o->GetComponent<MeshRenderer>(), mesh);
    EXPECT_EQ(o->GetComponent<SpriteRenderer>(), sprite);
    EXPECT_EQ(o->GetComponent<MeshFilter>(), filter);
    EXPECT_EQ(o->GetComponent<Behaviour>(), sprite);
    EXPECT_EQ(o->GetComponents<Renderer>().size(), 2u);
    // Sprite, mesh and camera are behaviours; the mesh filter is not.
    EXPECT_EQ(o->GetComponents<Behaviour>().size(), 3u);
    EXPECT_EQ(o->GetComponent<Canvas>(), nullptr);

    Object::DestroyImmediate(camera);
    EXPECT_EQ(o->GetComponent<Camera>(), nullptr);
    EXPECT_EQ(o->componentKinds() & kKindCamera, 0u) << "a removed component's bit goes with it";
    Object::DestroyImmediate(filter);
    // The camera was a behaviour too, yet that bit stays because the two renderers still carry it.
    // Clearing all of a removed component's bits from the object would lose it.
    EXPECT_EQ(o->componentKinds(), kKindBehaviour | kKindRenderer);
}

}  // namespace
