/*
 * Covers the helpers that rely on the engine's type registry, then the tagged log, the generated
 * quad mesh and the shader parameter names. The probe classes are registered with fields, a method
 * and an attribute, and the lookups see just what was registered, including members of a
 * registered base. Expected results follow registration order, base class first. The mesh tests
 * compare vertices and indices with a layout worked out by hand.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "foundation/CLog.h"
#include "foundation/IntHash.h"
#include "foundation/Static.h"
#include "foundation/Utility.h"
#include "foundation/VariableField.h"

using engine::Ref;
using engine::SceneObject;
using Tamsel::Utility;
using Tamsel::VariableField;

namespace {

// An empty component that serves as the wanted field type, with the subclass below showing that a
// derived reference is not accepted in its place.
class PanelProbe : public engine::Behaviour {};
class SpecialPanelProbe : public PanelProbe {};

// Holds one tagged field, one untagged field and a method, so the tests can tell whether a lookup
// on the derived class reaches its base.
class MenuProbeBase : public engine::Behaviour {
public:
    Ref<PanelProbe> basePanel;
    float speed = 1.0f;
    int Boost(int by) { return by * 2; }
};

class MenuProbe : public MenuProbeBase {
public:
    Ref<PanelProbe> panelA;
    Ref<PanelProbe> untagged;
    Ref<SpecialPanelProbe> special;  // a subclass of the wanted type: not collected
    Ref<PanelProbe> panelB;
    int count = 3;
};

// A plain record, not a component.
struct RecordProbe {
    // Registered without a base, which lets the field lookup be tried on an object that is no
    // component.
    int level = 0;
};

}  // namespace

ENGINE_REGISTER(PanelProbe, engine::Behaviour) {}
ENGINE_REGISTER(SpecialPanelProbe, PanelProbe) {}
ENGINE_REGISTER(MenuProbeBase, engine::Behaviour) {
    type.Field("basePanel", &MenuProbeBase::basePanel).Attribute("SubMenu");
    type.Field("speed", &MenuProbeBase::speed);
    type.Method("Boost", &MenuProbeBase::Boost);
}
// The order of these calls is the order of the results, so swapping panelA and panelB would change
// what the attribute test reads. special and count carry the tag too, which forces the lookup to
// filter by type as well.
ENGINE_REGISTER(MenuProbe, MenuProbeBase) {
    type.Field("panelA", &MenuProbe::panelA).Attribute("SubMenu");
    type.Field("untagged", &MenuProbe::untagged);
    type.Field("special", &MenuProbe::special).Attribute("SubMenu");
    type.Field("panelB", &MenuProbe::panelB).Attribute("SubMenu");
    type.Field("count", &MenuProbe::count).Attribute("SubMenu");
}
ENGINE_REGISTER(RecordProbe, void) {
    type.Field("level", &RecordProbe::level);
}

TEST(UtilityReflection, FieldsByAttributeTakeTheExactTypeInOrder) {
    testing_support::TestWorld world;
    SceneObject* o = SceneObject::Create("Menu");
    MenuProbe* menu = o->AddComponent<MenuProbe>();
    PanelProbe* a = SceneObject::Create("A")->AddComponent<PanelProbe>();
    PanelProbe* base = SceneObject::Create("Base")->AddComponent<PanelProbe>();
    menu->panelA = a;
    menu->basePanel = base;
    menu->special = SceneObject::Create("S")->AddComponent<SpecialPanelProbe>();
    menu->untagged = a;

    // untagged points to the same panel as panelA but lacks the attribute, so it must not add a
    // fourth entry. Empty references are kept, and callers have to test each one before use.
    const auto panels = Utility::GetFieldsByAttribute<Ref<PanelProbe>>(menu, "SubMenu", true);
    ASSERT_EQ(panels.size(), 3u);  // base's field first, then panelA, then the empty panelB
    EXPECT_EQ(panels[0].get(), base);
    EXPECT_EQ(panels[1].get(), a);
    EXPECT_FALSE(panels[2]);
    // Through the base class pointer the run-time class still decides.
    MenuProbeBase* asBase = menu;
    EXPECT_EQ(Utility::GetFieldsByAttribute<Ref<PanelProbe>>(asBase, "SubMenu").size(), 3u);
    EXPECT_EQ(Utility::GetFieldsByAttribute<int>(menu, "SubMenu"), (std::vector<int>{3}));
    EXPECT_TRUE(Utility::GetFieldsByAttribute<Ref<PanelProbe>>(menu, "Other").empty());
    // A null object gives an empty list, not an error.
    EXPECT_TRUE(
        Utility::GetFieldsByAttribute<Ref<PanelProbe>>(static_cast<MenuProbe*>(nullptr), "SubMenu").empty());
}

TEST(VariableField, LooksUpRegisteredMembersOnly) {
    testing_support::TestWorld world;
    MenuProbe* menu = SceneObject::Create("Menu")->AddComponent<MenuProbe>();

    const VariableField speed{"MenuProbe", "speed"};
    const engine::FieldInfo* f = speed.GetField(menu);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->name, "speed");  // found on the base class
    const VariableField boost{"MenuProbe", "Boost"};
    // Fields and methods are looked up separately, so "Boost" is found here while GetField returns
    // null for it. The name comes from the base class registration.
    const engine::MethodInfo* m = boost.GetMethod(menu);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name, "Boost");

    struct Case {
        VariableField field;
        bool hasField, hasMethod;
    };
    const Case cases[] = {
        {{"MenuProbe", "count"}, true, false},
        {{"MenuProbe", ""}, false, false},
        {{"MenuProbe", "missing"}, false, false},
        {{"MenuProbe", "Boost"}, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.field.GetField(menu) != nullptr, c.hasField) << c.field.variable;
        EXPECT_EQ(c.field.GetMethod(menu) != nullptr, c.hasMethod) << c.field.variable;
        EXPECT_EQ(c.field.GetField(static_cast<MenuProbe*>(nullptr)), nullptr);
    }

    RecordProbe record;
    EXPECT_NE((VariableField{"RecordProbe", "level"}.GetField(&record)), nullptr);
    // An unregistered class has nothing to find.
    struct Unregistered {
        int level = 0;
    } plain;
    // The struct does have a member called level, but without a registration there is nothing to
    // match, and the result is null.
    EXPECT_EQ((VariableField{"Unregistered", "level"}.GetField(&plain)), nullptr);

    // The attribute filters by value kind: speed is a float and passes, while the panelA reference
    // has none of the four kinds.
    const Tamsel::VariableFieldAttribute allowed{engine::ValueKind::Int32, engine::ValueKind::Float,
                                                 engine::ValueKind::Bool, engine::ValueKind::String};
    EXPECT_TRUE(allowed.Allows(*speed.GetField(menu)));
    EXPECT_FALSE(allowed.Allows(*VariableField{"MenuProbe", "panelA"}.GetField(menu)));
}

TEST(CLog, TagsEveryLineAndHonoursConditions) {
    engine::LogCapture log;
    Tamsel::CLog::Log("hello");
    Tamsel::CLog::LogWarning(std::string("careful"));
    Tamsel::CLog::LogError(Tamsel::IntHash(255));
    Tamsel::CLog::Log(12);
    // With two arguments the first is a condition, and false drops the line. A single argument is
    // the message itself, so the 12 above is printed.
    Tamsel::CLog::Log(false, "hidden");
    Tamsel::CLog::LogWarning(false, "hidden");
    Tamsel::CLog::LogError(true, "shown");
    // Seven calls minus the two with a false condition leave five lines. The assertion also guards
    // the indexed reads that follow.
    ASSERT_EQ(log.lines().size(), 5u);
    EXPECT_EQ(log.lines()[0].text, "[TAMSEL] hello");
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log.lines()[1].text, "[TAMSEL] careful");
    EXPECT_EQ(log.lines()[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.lines()[2].text, "[TAMSEL] 000000FF");
    EXPECT_EQ(log.lines()[2].level, engine::LogLevel::Error);
    EXPECT_EQ(log.lines()[3].text, "[TAMSEL] 12");
    EXPECT_EQ(log.lines()[4].text, "[TAMSEL] shown");
    EXPECT_FALSE(log.Contains("hidden"));
}

TEST(StaticQuadMesh, StripsOfTheUnitSquare) {
    struct Case {
        int subdiv, vertices, triangles;
    };
    // A count of n gives n + 2 rows of two vertices and n + 1 strips of two triangles. For 7 that
    // is 9 * 2 = 18 vertices and 8 * 2 = 16 triangles.
    for (const Case& c : {Case{0, 4, 2}, Case{1, 6, 4}, Case{2, 8, 6}, Case{7, 18, 16}}) {
        auto mesh = Tamsel::Static::BuildQuadMesh(c.subdiv);
        EXPECT_EQ(mesh->vertexCount(), c.vertices) << c.subdiv;
        EXPECT_EQ(static_cast<int>(mesh->GetIndices().size()), 3 * c.triangles) << c.subdiv;
        EXPECT_EQ(mesh->vertices().front(), engine::Vector3(-0.5f, -0.5f, 0));
        EXPECT_EQ(mesh->vertices().back(), engine::Vector3(0.5f, 0.5f, 0));  // the last row is exactly 1
        EXPECT_EQ(mesh->uvs(0).back(), engine::Vector4(1, 1, 0, 0));
    }

    auto mesh = Tamsel::Static::BuildQuadMesh(2);
    // Two subdivisions split the height into thirds, so row r sits at r / 3 - 0.5 and its v
    // coordinate is r / 3. Vertex 2r is the left end of the row and 2r + 1 the right end.
    const float rows[] = {-0.5f, -1.0f / 6.0f, 1.0f / 6.0f, 0.5f};
    for (int r = 0; r < 4; ++r) {
        EXPECT_NEAR(mesh->vertices()[static_cast<size_t>(2 * r)].y, rows[r], 1e-4f);
        EXPECT_EQ(mesh->vertices()[static_cast<size_t>(2 * r)].x, -0.5f);
        EXPECT_EQ(mesh->vertices()[static_cast<size_t>(2 * r + 1)].x, 0.5f);
        EXPECT_NEAR(mesh->uvs(0)[static_cast<size_t>(2 * r + 1)].y, rows[r] + 0.5f, 1e-6f);
    }
    // Strip r uses (2r, 2r+2, 2r+1) and (2r+1, 2r+2, 2r+3), both clockwise with x to the right and
    // y up. Changing the order within a triangle would flip the side it faces. These are the first
    // two of three strips.
    const std::vector<uint32_t> firstStrips = {0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5};
    EXPECT_EQ(std::vector<uint32_t>(mesh->GetIndices().begin(), mesh->GetIndices().begin() + 12),
              firstStrips);
}

TEST(StaticQuadMesh, GeneratedMeshIsUploadOnlyAndBadCountsRaise) {
    auto mesh = Tamsel::Static::GenerateQuadMesh(0);
    EXPECT_EQ(mesh->vertexCount(), 4);
    EXPECT_TRUE(mesh->dropAfterUpload() || !mesh->isReadable());
    try {
        Tamsel::Static::GenerateQuadMesh(-1);
        // FAIL returns from the test instead of throwing, so the handler below cannot swallow it.
        FAIL() << "no error for a negative count";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Subdiv cannot be less than 0");
    }
    // The upper limit is inclusive of MaxSubdiv at most, so one more has to raise, just as a
    // negative count does.
    EXPECT_THROW(Tamsel::Static::GenerateQuadMesh(Tamsel::Static::MaxSubdiv + 1), std::exception);
}

TEST(StaticShaderParams, NamesResolveToTheEngineHandles) {
    // Pointers are stored so that the checks read the static objects themselves and not copies of
    // them.
    const std::pair<const Tamsel::ShaderID*, const char*> cases[] = {{&Tamsel::Static::Param0, "_Param0"},
                                                                     {&Tamsel::Static::Param1, "_Param1"},
                                                                     {&Tamsel::Static::Param2, "_Param2"},
                                                                     {&Tamsel::Static::Param3, "_Param3"},
                                                                     {&Tamsel::Static::MainTex, "_MainTex"}};
    for (const auto& [id, name] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(id->name, name);
        EXPECT_EQ(static_cast<int32_t>(*id), engine::Shader::PropertyToID(name));
    }
    // The loop would also pass if PropertyToID gave one handle for every name, so two different
    // names are compared as well.
    EXPECT_NE(static_cast<int32_t>(Tamsel::Static::Param0), static_cast<int32_t>(Tamsel::Static::MainTex));
}
