#include "core/sequence/world_thing.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tolvane3;

namespace {

TEST(WorldThing, StandsAroundTheTargetByTheDifferenceOfTheirPlaces) {
    const WorldPlace target{4000, 5000, 25.5};
    EXPECT_EQ(AroundTarget(target, target), (Vec3{0, 0, 0}));
    EXPECT_EQ(AroundTarget(target, {4010, 4995, 25}), (Vec3{10, -5, -0.5}));
    EXPECT_EQ(AroundTarget(target, {3990, 5020, 40.5}), (Vec3{-10, 20, 15}));
}

}  // namespace
