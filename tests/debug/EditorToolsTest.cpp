#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "TestWorld.h"
#include "debug/DebugHelper.h"
#include "debug/DebugSpriteControl.h"
#include "debug/EditorGizmoDrawer.h"
#include "debug/ToolSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "foundation/DebugLines.h"

using Tamsel::DebugHelper;
using Tamsel::DebugLines;

namespace {

bool Near(engine::Vector3 a, engine::Vector3 b) {
    return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f && std::fabs(a.z - b.z) < 1e-4f;
}

class DebugLinesTest : public ::testing::Test {
protected:
    void SetUp() override { DebugLines::SetEnabled(true); }
    void TearDown() override { DebugLines::SetEnabled(false); }
    testing_support::TestWorld world;
};

TEST_F(DebugLinesTest, ACircleIs63SegmentsClosingOnItsStart) {
    const auto& c = DebugHelper::circleCoords();
    EXPECT_EQ(c.size(), 64u);
    EXPECT_NEAR(c[0].x, 0.0f, 1e-4f);
    EXPECT_NEAR(c[0].y, 1.0f, 1e-4f);
    EXPECT_GT(c[1].x, 0.0f) << "clockwise from the top";
    DebugHelper::DrawCircle({2, 3}, 1.5f, engine::Color::white());
    const auto lines = DebugLines::Take();
    ASSERT_EQ(lines.size(), 63u);
    for (size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_TRUE(Near(lines[i].to, lines[i + 1].from)) << i;
    EXPECT_TRUE(Near(lines.back().to, lines.front().from));
    EXPECT_TRUE(Near(lines.front().from, {2, 4.5f, 0}));
    for (const auto& l : lines) EXPECT_NEAR(std::hypot(l.from.x - 2, l.from.y - 3), 1.5f, 1e-3f);
}

TEST_F(DebugLinesTest, ACapsuleIsTwoCirclesAndTwoSides) {
    DebugHelper::DrawCapsule({0, 0}, {4, 0}, 1.0f, engine::Color::white());
    const auto lines = DebugLines::Take();
    ASSERT_EQ(lines.size(), 63u * 2 + 2);
    // d = (1, 0), n = (0, -1): the side below first, after the first circle.
    EXPECT_TRUE(Near(lines[63].from, {0, 1, 0}));
    EXPECT_TRUE(Near(lines[63].to, {4, 1, 0}));
    EXPECT_TRUE(Near(lines.back().from, {0, -1, 0}));
    EXPECT_TRUE(Near(lines.back().to, {4, -1, 0}));
}

TEST_F(DebugLinesTest, LinesWithADurationStayUntilTheyExpire) {
    DebugHelper::DrawCircle({0, 0}, 1.0f, engine::Color::white(), 1.0f);
    DebugLines::DrawLine({0, 0, 0}, {1, 1, 0}, engine::Color::white());
    EXPECT_EQ(DebugLines::Take().size(), 64u);
    EXPECT_EQ(DebugLines::Take().size(), 63u) << "the frame's line went, the kept circle stays";
    world.StepSeconds(0.9);
    EXPECT_EQ(DebugLines::Take().size(), 63u);
    world.StepSeconds(0.2);
    EXPECT_TRUE(DebugLines::Take().empty());
    DebugLines::SetEnabled(false);
    DebugHelper::DrawCircle({0, 0}, 1.0f, engine::Color::white(), 5.0f);
    DebugLines::SetEnabled(true);
    EXPECT_TRUE(DebugLines::Take().empty()) << "nothing is kept while off";
}

// A 4 x 4 sheet on a quad with the sprite material.
struct Sheet {
    engine::SceneObject* object;
    Tamsel::DebugSpriteControl* control;
    engine::MeshRenderer* renderer;
};

Sheet MakeSheet(int width, int height, float speed, bool loop) {
    engine::SceneObject* o = engine::SceneObject::Create("Sheet");
    o->AddComponent<engine::MeshFilter>();
    auto* renderer = o->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Sprite")));
    auto* control = o->AddComponent<Tamsel::DebugSpriteControl>();
    control->meshRenderer = renderer;
    control->width = width;
    control->height = height;
    control->speed = speed;
    control->loop = loop;
    return {o, control, renderer};
}

TEST(DebugSpriteControl, ANonLoopingSheetGoesAfterItsLastCell) {
    testing_support::TestWorld world;
    const Sheet sheet = MakeSheet(4, 4, 8.0f, false);
    engine::Ref<engine::SceneObject> object(sheet.object);
    world.Step();
    EXPECT_EQ(sheet.control->count, 16);
    EXPECT_EQ(sheet.control->uv, engine::Vector2(0.25f, 0.25f));
    EXPECT_GT(sheet.object->GetComponent<engine::MeshFilter>()->mesh()->vertexCount(), 0) << "the quad";
    world.StepSeconds(1.9);
    ASSERT_TRUE(object);
    world.StepSeconds(0.2);
    EXPECT_FALSE(object);
}

TEST(DebugSpriteControl, CellsRunRowByRowAndALoopStartsAgain) {
    testing_support::TestWorld world;
    // Row-major on a sheet that is not square: cell 5 of 4 x 2 is column 1 of row 1.
    EXPECT_EQ(Tamsel::DebugSpriteControl::Offset(5, 4, {0.25f, 0.5f}), engine::Vector2(0.25f, 0.5f));
    const Sheet sheet = MakeSheet(4, 2, 4.0f, true);
    engine::Ref<engine::SceneObject> object(sheet.object);
    world.StepSeconds(2.6);  // 10.4 cells: the 8 and then cell 2 again
    ASSERT_TRUE(object);
    const engine::Vector4 st = sheet.renderer->material()->GetVector("_MainTex_ST");
    EXPECT_EQ(engine::Vector2(st.x, st.y), engine::Vector2(0.25f, 0.5f));
    EXPECT_EQ(engine::Vector2(st.z, st.w), engine::Vector2(0.5f, 0.0f));
}

TEST(DebugSpriteControl, ASheetWithoutCellsTurnsItselfOff) {
    testing_support::TestWorld world;
    engine::LogCapture log;
    const Sheet sheet = MakeSheet(0, 4, 8.0f, false);
    world.Step(3);
    EXPECT_FALSE(sheet.control->enabled());
    EXPECT_TRUE(log.Contains("cannot play", engine::LogLevel::Warning));
}

TEST(EditorGizmoDrawer, TheFirstInstanceStaysMain) {
    testing_support::TestWorld world;
    engine::SceneObject* a = engine::SceneObject::Create("A");
    auto* first = a->AddComponent<Tamsel::EditorGizmoDrawer>();
    EXPECT_EQ(Tamsel::EditorGizmoDrawer::main.get(), first);
    EXPECT_TRUE(first->drawCameraVision);
    EXPECT_FLOAT_EQ(first->aspect, 0.625f);
    engine::SceneObject* b = engine::SceneObject::Create("B");
    b->AddComponent<Tamsel::EditorGizmoDrawer>();
    EXPECT_EQ(Tamsel::EditorGizmoDrawer::main.get(), first);
    EXPECT_EQ(b->GetComponent<Tamsel::EditorGizmoDrawer>(), nullptr) << "the second one removed itself";
    engine::Object::DestroyImmediate(a);
    EXPECT_FALSE(Tamsel::EditorGizmoDrawer::main);
}

TEST(ToolSettings, TheShippedSettingsAndTheRecordsDefaults) {
    testing_support::TestWorld world;
    auto settings = engine::Assets::Load<Tamsel::ToolSettings>("debug/ToolSettings.asset.json");
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->m_crystalGeneratorCircleList.empty());
    const Tamsel::ToolSettings::CrystalGeneratorCircle circle;
    EXPECT_FLOAT_EQ(circle.radius, 10.0f);
    EXPECT_EQ(circle.count, 16);
    EXPECT_FLOAT_EQ(circle.angleRangeMax, 6.2831855f);
    const Tamsel::ToolSettings::CrystalGeneratorSpline spline;
    EXPECT_EQ(spline.controlPoints.size(), 1u);
    EXPECT_EQ(spline.splineType, Tamsel::SplineType::Linear);
}

}  // namespace
