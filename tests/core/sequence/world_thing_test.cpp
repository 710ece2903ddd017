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

TEST(WorldThing, AroundTheTargetAreTheThingsWithinReach) {
    const WorldPlace target{100, 200, 10};
    std::vector<WorldThing> things(5);
    things[0].place = {100, 200, 10};  // the target's own place
    things[1].place = {150, 200, 12};  // 50 m east: at the edge
    things[2].place = {100, 149, 0};   // 51 m south: beyond
    things[3].place = {60, 240, 30};   // 40 m west and north
    things[4].place = {400, 200, 10};  // far east
    const std::vector<ThingAround> around = ThingsAround(target, things, 50);
    ASSERT_EQ(around.size(), 3u);
    EXPECT_EQ(around[0].thing, 0u);
    EXPECT_EQ(around[1].thing, 1u);
    EXPECT_EQ(around[1].place, (Vec3{50, 0, 2}));
    EXPECT_EQ(around[2].thing, 3u);
    EXPECT_EQ(around[2].place, (Vec3{-40, 40, 20}));
    EXPECT_TRUE(ThingsAround(target, things, -1).empty());
}

}  // namespace
