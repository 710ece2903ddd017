#include "core/sequence/world_around.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

using namespace tolvane3;

namespace {

WorldThing Thing(ThingKind kind, WorldPlace place, ThingShape shape = ThingShape::Point, double a = 0, double b = 0) {
    WorldThing thing;
    thing.kind = kind;
    thing.place = place;
    thing.shape = shape;
    thing.a = a;
    thing.b = b;
    return thing;
}

std::vector<std::size_t> WalkingAll(const std::vector<WorldThing>& things, const MapBox& box) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < things.size(); ++i) {
        const double reach = AreaReach(things[i]);
        const WorldPlace& p = things[i].place;
        if (p.east + reach >= box.west && p.east - reach <= box.east && p.north + reach >= box.south &&
            p.north - reach <= box.north)
            found.push_back(i);
    }
    return found;
}

struct ThingAround {
    std::size_t thing;
    Vec3 place;
};

std::vector<ThingAround> ThingsAround(const WorldAround& world, double reach) {
    std::vector<ThingAround> around;
    ForEachThingAround(world, reach, [&](const ThingSpot& spot, const Vec3& place) {
        around.push_back({spot.thing, place});
    });
    std::sort(around.begin(), around.end(),
              [](const ThingAround& a, const ThingAround& b) { return a.thing < b.thing; });
    return around;
}

std::vector<std::size_t> Sorted(const std::vector<ThingSpot>& spots) {
    std::vector<std::size_t> found;
    for (const ThingSpot& spot : spots) found.push_back(spot.thing);
    std::sort(found.begin(), found.end());
    return found;
}

// The grid finds what walking every thing finds: points, small and large
// areas, places on cell edges and far out, boxes small, large and empty.
TEST(ThingGrid, FindsWhatWalkingEveryThingFinds) {
    std::mt19937 random(30);
    std::uniform_real_distribution<double> place(-1500, 1500), size(0, 150), edge(-3, 3);
    std::vector<WorldThing> things;
    for (int i = 0; i < 3000; ++i) {
        const auto kind = static_cast<ThingKind>(i % 5);
        if (kind == ThingKind::Trigger || kind == ThingKind::Marker)
            things.push_back(
                Thing(kind, {place(random), place(random), 0}, ThingShape::Ellipse, size(random), size(random)));
        else
            things.push_back(Thing(kind, {place(random), place(random), 0}));
    }
    things.push_back(Thing(ThingKind::Unit, {ThingGrid::CellSize, -ThingGrid::CellSize, 0}));  // on cell edges
    things.push_back(Thing(ThingKind::Unit, {1e12, 5, 0}));                                    // off any map
    things.push_back(Thing(ThingKind::Trigger, {0, 0, 0}, ThingShape::Rectangle, 1e308, 1e308));
    const ThingGrid grid(things);
    for (int i = 0; i < 300; ++i) {
        const double east = place(random), north = place(random);
        const double width = i % 10 == 0 ? 5000 : size(random), height = i % 7 == 0 ? 0 : size(random);
        const MapBox box{east, north, east + width, north + height};
        EXPECT_EQ(Sorted(grid.Meeting(box)), WalkingAll(things, box)) << "box " << i;
    }
    EXPECT_EQ(Sorted(grid.Meeting({0, 0, 1e13, 10})), WalkingAll(things, {0, 0, 1e13, 10}));
    EXPECT_EQ(
        Sorted(grid.Meeting({ThingGrid::CellSize, -ThingGrid::CellSize, ThingGrid::CellSize, -ThingGrid::CellSize})),
        WalkingAll(things, {ThingGrid::CellSize, -ThingGrid::CellSize, ThingGrid::CellSize, -ThingGrid::CellSize}));
    EXPECT_TRUE(grid.Meeting({10, 10, -10, -10}).empty());  // turned inside out: nothing
    EXPECT_TRUE(ThingGrid().Meeting({-1e9, -1e9, 1e9, 1e9}).empty());
}

// A few things spread over a map far wider than they need (cells of a few
// hundred kilometres): found as walking finds them, near and far.
TEST(ThingGrid, FindsThingsSpreadFarApart) {
    std::mt19937 random(31);
    std::uniform_real_distribution<double> far(-9e8, 9e8), near(-300, 300), size(0, 150);
    std::vector<WorldThing> things;
    for (int i = 0; i < 40; ++i) things.push_back(Thing(ThingKind::Unit, {far(random), far(random), 0}));
    for (int i = 0; i < 60; ++i)
        things.push_back(Thing(i % 2 ? ThingKind::Object : ThingKind::Trigger, {near(random), near(random), 0},
                               i % 2 ? ThingShape::Point : ThingShape::Ellipse, size(random), size(random)));
    const ThingGrid grid(things);
    for (int i = 0; i < 300; ++i) {
        const bool wide = i % 3 == 0;
        const double east = wide ? far(random) : near(random), north = wide ? far(random) : near(random);
        const double width = wide ? 4e8 : size(random), height = wide ? 4e8 : size(random);
        const MapBox box{east, north, east + width, north + height};
        EXPECT_EQ(Sorted(grid.Meeting(box)), WalkingAll(things, box)) << "box " << i;
    }
}

TEST(WorldAround, AroundTheTargetAreTheThingsWithinReachButTheTargetItself) {
    std::vector<WorldThing> things(6);
    things[0].place = {100, 200, 10};                                                      // the target
    things[1].place = {150, 200, 12};                                                      // 50 m east: at the edge
    things[2].place = {100, 149, 0};                                                       // 51 m south: beyond
    things[3].place = {60, 240, 30};                                                       // 40 m west and north
    things[4].place = {400, 200, 10};                                                      // far east
    things[5] = Thing(ThingKind::Trigger, {100, 100, 10}, ThingShape::Rectangle, 10, 60);  // reaches in from the south
    const WorldAround world{std::make_shared<const ThingGrid>(things), {100, 200, 10}, 0};
    const std::vector<ThingAround> around = ThingsAround(world, 50);
    ASSERT_EQ(around.size(), 3u);
    EXPECT_EQ(around[0].thing, 1u);
    EXPECT_EQ(around[0].place, (Vec3{50, 0, 2}));
    EXPECT_EQ(around[1].thing, 3u);
    EXPECT_EQ(around[1].place, (Vec3{-40, 40, 20}));
    EXPECT_EQ(around[2].thing, 5u);
    EXPECT_TRUE(ThingsAround(world, -1).empty());
    EXPECT_TRUE(ThingsAround(WorldAround{}, 50).empty());
}

// The camera 20 m south of the target, 2 m up, looking north at zoom 1
// (90° across): a unit 10 m beyond the target stands at depth 30.
TEST(WorldAround, TheCameraSeesTheMarksInFrontOfItFarthestFirst) {
    const std::optional<CameraPose> pose = PoseOf({20, 180, 2, 1});
    ASSERT_TRUE(pose);
    std::vector<WorldThing> things{
        Thing(ThingKind::Unit, {0, 10, 0}),        // 0: behind the target, seen
        Thing(ThingKind::Object, {5, -10, 0}),     // 1: between camera and target, seen
        Thing(ThingKind::Unit, {0, -30, 0}),       // 2: behind the camera
        Thing(ThingKind::Unit, {500, 10, 0}),      // 3: far outside the picture to the east
        Thing(ThingKind::Waypoint, {0, 5000, 0}),  // 4: too far to show
        Thing(ThingKind::Unit, {0, 0, 0}),         // 5: the target
    };
    const WorldAround world{std::make_shared<const ThingGrid>(things), {0, 0, 0}, 5};
    const std::vector<SeenThing> seen = SeenThings(world, *pose, 0.01);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].spot.thing, 0u);
    EXPECT_EQ(seen[1].spot.thing, 1u);
    EXPECT_GT(seen[0].depth, seen[1].depth);
    EXPECT_NEAR(seen[0].depth, 30, 0.1);
    // Upright: the head straight above the foot, 1.8 m at depth 30.
    EXPECT_NEAR(seen[0].foot.x, 0, 1e-9);
    EXPECT_NEAR(seen[0].head.x, 0, 1e-9);
    EXPECT_NEAR(seen[0].head.y - seen[0].foot.y, 1.8 / 30, 0.002);
    EXPECT_GT(seen[1].foot.x, 0);  // east is to the right
    // A larger smallest size leaves the farther unit out first.
    const std::vector<SeenThing> larger = SeenThings(world, *pose, 1.8 / 25);
    ASSERT_EQ(larger.size(), 1u);
    EXPECT_EQ(larger[0].spot.thing, 1u);
}

}  // namespace
