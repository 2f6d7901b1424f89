/*
 * Checks that a Timespan carries extra seconds into minutes, and that the reflection system can
 * fill one from JSON as a field of the game settings.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "data/GameSettings.h"
#include "data/Timespan.h"
#include "engine/data/SceneLoader.h"
#include "engine/reflect/JsonConvert.h"
#include "engine/reflect/Registry.h"
#include "foundation/Utility.h"

using Tamsel::Timespan;

TEST(Timespan, ConstructionNormalises) {
    struct Case {
        int m, s, minutes, seconds;
    };
    // In the first row 130 seconds are 2 minutes 10, which makes 1:130 into 3:10. Negative parts
    // become 0 on their own: -1:05 is 0:05 and 2:-3 is 2:00, with nothing borrowed from the
    // minutes.
    const Case cases[] = {{1, 130, 3, 10}, {-1, 5, 0, 5}, {0, 59, 0, 59},
                          {0, 60, 1, 0},   {2, -3, 2, 0}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.m << ":" << c.s);
        Timespan t(c.m, c.s);
        EXPECT_EQ(t.minutes, c.minutes);
        EXPECT_EQ(t.seconds, c.seconds);
        EXPECT_EQ(t.totalSeconds(), c.minutes * 60 + c.seconds);
    }
    Timespan t;
    t.SetTotalSeconds(185);
    EXPECT_EQ(t, Timespan(3, 5));
    EXPECT_EQ(t.ToString(), Tamsel::Utility::FormatTime(185));
}

TEST(Timespan, IsATuningFieldKind) {
    const engine::TypeInfo* settings = engine::Registry::Of<Tamsel::GameSettings>();
    // The pointer is used on the next line, so a missing type has to end the test here.
    ASSERT_NE(settings, nullptr);
    const engine::FieldInfo* f = settings->FindField("conservationModeDelay");
    ASSERT_NE(f, nullptr);
    Timespan value;
    engine::LoadContext ctx;
    ctx.file = "test";
    // The converter comes from the field's own type, so this fails if the field stops being a
    // Timespan. 2 * 60 + 30 gives the 150 below.
    f->type->fromJson(&value, nlohmann::json::parse(R"({"minutes": 2, "seconds": 30})"), ctx);
    EXPECT_EQ(ctx.errors, 0);
    EXPECT_EQ(value.totalSeconds(), 150);
    EXPECT_NE(settings->FindField("idlePauseDelay"), nullptr);
    EXPECT_NE(settings->FindField("lightCatcherRechargeMinuteDuration"), nullptr);
}
