// The vision disk's shape: the circle's cells on the 32 x 32 grid and the bonus by dot count.
// What it takes from the camera picture is tested on real GL (tests/player_gl).

#include <gtest/gtest.h>

#include "player/SilkTriggerVisionDiskBehaviour.h"

namespace player_test {
namespace {

using Disk = Tamsel::SilkTriggerVisionDiskBehaviour;

TEST(VisionDiskShape, TheCircleCoversSevenHundredThirtySixCellsOfTheGrid) {
    const auto& shape = Disk::CircleShapeRange::Get();
    const int halfWidths[Disk::DotDimension] = {0,  5,  7,  9,  10, 11, 12, 13, 14, 14, 14,
                                                15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 14,
                                                14, 14, 13, 12, 11, 10, 9,  7,  5,  0};
    for (int i = 0; i < Disk::DotDimension; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shape.ranges[static_cast<size_t>(i)][0], 16 - halfWidths[i]);
        EXPECT_EQ(shape.ranges[static_cast<size_t>(i)][1], 16 + halfWidths[i]);
    }
    EXPECT_EQ(shape.totalCount, 736);
    for (float r : shape.random) {
        EXPECT_GE(r, 0.0f);
        EXPECT_LE(r, 1.0f);
    }
}

TEST(VisionDiskShape, FewerDotsGiveASmallerBonusBetweenFiveAndThirtyFiveSeconds) {
    struct Row {
        int dots;
        float bonus;
    };
    for (const Row r :
         {Row{736, 35.0f}, Row{184, 18.125f}, Row{368, 27.5f}, Row{1, 5.0815f}, Row{2000, 35.0f}})
        EXPECT_NEAR(Disk::TotalBonus(r.dots), r.bonus, 1e-3f) << r.dots << " dots";
    EXPECT_NEAR(Disk::TotalBonus(184) / 184.0f, 0.0985f, 1e-4f);
}

}  // namespace
}  // namespace player_test
