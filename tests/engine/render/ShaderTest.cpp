/*
 * Parses shader text held in strings and checks the result through Shader and through materials
 * made on it. One two-pass source feeds both the parsing test and the variant test, where several
 * materials share a single Shader and compare the variant pointers they get back. Malformed
 * sources go through the same Parse call, with the log captured to see which line is blamed. The
 * last tests use state that outlives a single shader object: property ids, global values and the
 * shaders found by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderPropertyId.h"

using namespace engine;

namespace {

constexpr const char* kTwoPass = R"(#shader Test/TwoPass
#queue Transparent+5
#keywords RED_ON BLUE_ON
#property _Tint color 0.5 0.25 1 1
#property _Amount float 2
#property _Steps int 3
#property _MainTex texture black
#blend SrcAlpha OneMinusSrcAlpha
#zwrite off
#common
uniform vec4 _Tint;
#pass First
#vertex
void main() { gl_Position = vec4(a_position, 1.0); }
#fragment
out vec4 c;
void main() { c = _Tint; }
#pass Second
#blend off
#vertex
void main() { gl_Position = vec4(a_position, 1.0); }
#fragment
out vec4 c;
void main() { c = vec4(1.0); }
)";

}  // namespace

TEST(Shader, ParsesPassesStateQueueAndDefaults) {
    auto s = Shader::Parse(kTwoPass, "test/TwoPass.shader");
    ASSERT_FALSE(s->isErrorShader());
    EXPECT_EQ(s->name(), "Test/TwoPass");
    // The queue is a named base plus an offset: Transparent is 3000 here, and +5 gives 3005.
    EXPECT_EQ(s->renderQueue(), 3005);
    ASSERT_EQ(s->passCount(), 2);
    EXPECT_EQ(s->FindPass("Second"), 1);
    EXPECT_EQ(s->FindPass("Third"), -1);
    EXPECT_TRUE(s->pass(0).state.blend) << "state before the first pass applies to every pass";
    EXPECT_FALSE(s->pass(0).state.zWrite);
    EXPECT_FALSE(s->pass(1).state.blend) << "a pass may override it";
    EXPECT_FALSE(s->pass(1).state.zWrite);
    // Stages start with a line mark pointing back into the file, after the shared code.
    EXPECT_NE(s->pass(0).fragment.find("uniform vec4 _Tint;"), std::string::npos);
    EXPECT_NE(s->pass(0).fragment.find("#line 16\n"), std::string::npos);

    Material m(s);
    EXPECT_EQ(m.GetColor("_Tint"), Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(m.GetFloat("_Amount"), 2.0f);
    EXPECT_EQ(m.GetInt("_Steps"), 3);
    EXPECT_TRUE(m.HasProperty("_MainTex"));
    EXPECT_FALSE(m.HasProperty("_Nothing"));
    EXPECT_EQ(m.renderQueue(), 3005);
    // Until this call the material reports its shader's queue; afterwards its own value wins.
    m.SetRenderQueue(2000);
    EXPECT_EQ(m.renderQueue(), 2000);
}

TEST(Shader, KeywordVariantsAreCachedPerDeclaredSet) {
    auto s = Shader::Parse(kTwoPass, "test/TwoPass.shader");
    Material plain(s), red(s), red2(s), both(s);
    red.EnableKeyword("RED_ON");
    red2.EnableKeyword("RED_ON");
    red2.EnableKeyword("NOT_DECLARED");
    both.SetShaderKeywords({"BLUE_ON", "RED_ON", "RED_ON"});
    // The repeated RED_ON is dropped, so a duplicate can't lead to a second variant of the same
    // set.
    EXPECT_EQ(both.shaderKeywords(), (std::vector<std::string>{"BLUE_ON", "RED_ON"}));

    ShaderVariant* v0 = plain.GetVariant(0);
    ShaderVariant* vr = red.GetVariant(0);
    EXPECT_NE(v0, vr);
    EXPECT_EQ(vr, red2.GetVariant(0)) << "undeclared keywords make no new variant";
    EXPECT_NE(both.GetVariant(0), vr);
    EXPECT_NE(red.GetVariant(1), vr) << "each pass has its own variants";
    // The four are pass 0 with no keyword, with RED_ON and with both, plus pass 1 with RED_ON. The
    // requests from red2 added none.
    EXPECT_EQ(s->variantCount(), 4);

    EXPECT_NE(vr->fragmentSource.find("#define RED_ON 1"), std::string::npos);
    EXPECT_EQ(vr->fragmentSource.find("BLUE_ON 1"), std::string::npos);
    // Searching backwards from position 0 can only match at the very start. GLSL wants #version
    // before anything else, so the keyword defines have to come after it.
    EXPECT_EQ(vr->fragmentSource.rfind("#version 300 es", 0), 0u);
    EXPECT_EQ(red.GetVariant(5), nullptr);

    red.DisableKeyword("RED_ON");
    EXPECT_FALSE(red.IsKeywordEnabled("RED_ON"));
    // Turning the keyword off leads back to the variant already built for the empty set, not to a
    // fresh one.
    EXPECT_EQ(red.GetVariant(0), v0);
}

TEST(Shader, BadFilesNameTheLineAndGiveTheStandIn) {
    struct Case {
        const char* text;
        const char* where;
    };
    const std::vector<Case> cases{
        {"#shader A\n#pass\n#vertex\nvoid main(){}\n", "bad.shader:2: pass '' has no #fragment code"},
        {"#shader A\n#blend Sideways One\n#pass\n#vertex\nx\n#fragment\ny\n",
         "bad.shader:2: unknown blend factor"},
        {"#shader A\nstray text\n", "bad.shader:2: code outside"},
        {"#shader A\n#property _X float abc\n#vertex\nx\n#fragment\ny\n",
         "bad.shader:2: 'abc' is not a number"},
        {"#shader A\n", "bad.shader:1: the shader has no pass"},
        {"#vertex\nx\n#fragment\ny\n#zwrite maybe\n", "bad.shader:5: #zwrite must come before"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps a message from an earlier case from satisfying a later
        // one.
        LogCapture log;
        auto s = Shader::Parse(c.text, "bad.shader");
        EXPECT_TRUE(s->isErrorShader()) << c.where;
        EXPECT_GE(s->passCount(), 1) << "the stand-in still draws";
        bool found = false;
        for (const auto& l : log.lines()) found |= l.text.find(c.where) != std::string::npos;
        EXPECT_TRUE(found) << c.where;
    }
}

TEST(Shader, PropertyIdsAndGlobals) {
    int a = ShaderPropertyId::Get("_TestGlobalA");
    EXPECT_EQ(ShaderPropertyId::Get("_TestGlobalA"), a);
    EXPECT_NE(ShaderPropertyId::Get("_TestGlobalB"), a);
    EXPECT_EQ(ShaderPropertyId::Name(a), "_TestGlobalA");
    EXPECT_EQ(ShaderPropertyId::Name(-7), "");
    EXPECT_GT(a, 0);

    Shader::SetGlobalFloat("_TestGlobalA", 4.5f);
    Shader::SetGlobalVector("_TestGlobalB", Vector4(1, 2, 3, 4));
    // Set by name and read by id: both reach the same global.
    EXPECT_EQ(Shader::GetGlobalFloat(a), 4.5f);
    EXPECT_EQ(Shader::GetGlobalVector(Shader::PropertyToID("_TestGlobalB")), Vector4(1, 2, 3, 4));
    EXPECT_EQ(Shader::GetGlobalTexture(a), nullptr);
}

TEST(Shader, ShippedShadersLoadCleanly) {
    LogCapture log;
    for (const char* name : {"Sprite", "UnlitVertexColor", "Missing"}) {
        auto s = Shader::Find(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_FALSE(s->isErrorShader()) << name;
    }
    EXPECT_TRUE(Shader::Find("Sprite")->DeclaresKeyword("GRAYSCALE_ON"));
    // Checked before the lookup of the unknown name below, so anything that lookup might log
    // doesn't count here.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(Shader::Find("NoSuchShader"), nullptr);
}
