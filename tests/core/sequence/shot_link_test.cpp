#include "core/sequence/shot_link.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "core/line/parameter_table.h"
#include "core/line/script_number.h"
#include "tests/core/field_text_print.h"
#include "tests/core/start_defaults.h"

using namespace tolvane3;
using tolvane3::testing::StartDefaults;

namespace {

// A call whose camera stands still for 10 s: no speed, every interval unused.
ParameterValues Still(const char* distance, const char* height, const char* angle, const char* zoom) {
    ParameterValues values = StartDefaults({{1, distance}, {2, height}, {3, angle}, {4, "10"}});
    for (int field = 5; field < ParameterCount; ++field) values[field] = "0";
    for (const int field : {31, 32, 35, 36}) values[field] = zoom;
    return values;
}

ParameterValues Applied(ParameterValues values, const std::vector<FieldText>& texts) {
    for (const FieldText& text : texts) values[text.index] = text.text;
    return values;
}

std::optional<ShotLink> Link(const ParameterValues& first, const ParameterValues& second, const Vec3& target = {}) {
    return LinkShots(EndsOf(first), EndsOf(second), target);
}

}  // namespace

// The start defaults by hand: the distance runs down by 15 m in 0–10 s, by
// 15 m at 3 m/s in 10–15 s and by 7.5 m in 15–20 s, to 20 - 37.5 = -17.5 m;
// the angle turns by -75° + 25° in 0–15 s and by 100° in 15–25 s, -30° to
// 20°; the height climbs by 1.25 m and 4.25 m to 7 m; the zoom ends at 0.3.
TEST(ShotEnds, OfTheStartDefaults) {
    const ShotEnds ends = EndsOf(StartDefaults());
    ASSERT_TRUE(ends.start && ends.end);
    EXPECT_EQ(*ends.start, (CameraState{20, -30, 1.5, 0.7}));
    EXPECT_NEAR(ends.end->distance, -17.5, 1e-9);
    EXPECT_NEAR(ends.end->angle, 20, 1e-9);
    EXPECT_NEAR(ends.end->height, 7, 1e-9);
    EXPECT_EQ(ends.end->zoom, 0.3);
}

TEST(ShotEnds, NoneWhereAValueIsNoNumberOrRunsAway) {
    const ShotEnds speed = EndsOf(StartDefaults({{7, "_v"}}));
    EXPECT_FALSE(speed.start || speed.end);
    EXPECT_EQ(speed.missingField, 7);
    EXPECT_EQ(EndsOf(StartDefaults({{4, "lang"}})).missingField, 4);
    const ShotEnds away = EndsOf(StartDefaults({{7, "1e308"}, {8, "1e308"}}));
    EXPECT_FALSE(away.end);
    EXPECT_EQ(away.missingField, -1);
}

struct LinkCase {
    const char* name;
    ParameterValues first, second;
    Vec3 secondTarget;
    double jump, zoomChange;
    std::optional<double> turn;
    bool cut;
};

class LinkTable : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkTable, ComparesTheFirstEndWithTheSecondStart) {
    const LinkCase& c = GetParam();
    const std::optional<ShotLink> link = Link(c.first, c.second, c.secondTarget);
    ASSERT_TRUE(link);
    EXPECT_NEAR(link->Jump(), c.jump, 1e-9);
    EXPECT_NEAR(link->ZoomChange(), c.zoomChange, 1e-12);
    ASSERT_EQ(link->Turn().has_value(), c.turn.has_value());
    if (c.turn) {
        EXPECT_NEAR(*link->Turn(), *c.turn, 1e-9);
    }
    EXPECT_EQ(link->IsCut(), c.cut);
}

// By hand: two places 90° apart on a circle of 20 m are 20√2 m apart; a
// camera 10 m east of the first target (10 m at 90°, 2 m up) and one 10 m
// north of the second target, which stands 10 m west, 10 m south and 1 m
// below the first (10 m at 0°, 3 m up), are 20 m apart, both 2 m above the
// first target's ground, the first looking west, the second south.
INSTANTIATE_TEST_SUITE_P(Table, LinkTable,
                         ::testing::Values(LinkCase{"SameTargetAQuarterRound",
                                                    Still("20", "1.5", "-30", "0.7"),
                                                    Still("20", "1.5", "60", "0.3"),
                                                    {},
                                                    20 * std::sqrt(2.0),
                                                    0.4,
                                                    90,
                                                    true},
                                           LinkCase{"SameTargetSamePlaceFromTheOtherSide",
                                                    Still("20", "1.5", "-30", "0.7"),
                                                    Still("-20", "1.5", "150", "0.7"),
                                                    {},
                                                    0,
                                                    0,
                                                    0,
                                                    false},
                                           LinkCase{"TwoTargetsWithTheirHeights",
                                                    Still("10", "2", "90", "0.5"),
                                                    Still("10", "3", "0", "0.5"),
                                                    {-10, -10, -1},
                                                    20,
                                                    0,
                                                    90,
                                                    true},
                                           LinkCase{"ANewTargetSeenFromTheSamePlaceIsNoCut",
                                                    Still("10", "2", "90", "0.5"),
                                                    Still("10", "2", "-90", "0.5"),
                                                    {20, 0, 0},
                                                    0,
                                                    0,
                                                    180,
                                                    false},
                                           LinkCase{"TheZoomAloneJumps",
                                                    Still("20", "1.5", "-30", "0.7"),
                                                    Still("20", "1.5", "-30", "0.694"),
                                                    {},
                                                    0,
                                                    0.006,
                                                    0,
                                                    true},
                                           LinkCase{"TheZoomMovesWithinItsTolerance",
                                                    Still("20", "1.5", "-30", "0.7"),
                                                    Still("20", "1.5", "-30", "0.696"),
                                                    {},
                                                    0,
                                                    0.004,
                                                    0,
                                                    false},
                                           LinkCase{"StraightAboveTheTargetHasNoBearing",
                                                    Still("20", "1.5", "-30", "0.7"),
                                                    Still("0", "30", "0", "0.7"),
                                                    {},
                                                    std::hypot(20.0, 28.5),
                                                    0,
                                                    std::nullopt,
                                                    true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShotLink, NoneWhereAnEndIsNotKnown) {
    EXPECT_FALSE(Link(StartDefaults({{7, "_v"}}), StartDefaults()));
    EXPECT_FALSE(Link(StartDefaults(), StartDefaults({{1, "weit"}})));
    EXPECT_TRUE(Link(StartDefaults(), StartDefaults({{7, "_v"}, {4, "lang"}})) == std::nullopt);
}

struct ContinueCase {
    const char* name;
    ParameterValues first, second;
    Vec3 secondTarget;
    std::vector<FieldText> texts;
};

class ContinueTable : public ::testing::TestWithParam<ContinueCase> {};

TEST_P(ContinueTable, WritesTheFewestDecimalsThatKeepThePlace) {
    const ContinueCase& c = GetParam();
    const Continuation continuation = ContinueShot(c.first, c.second, c.secondTarget);
    EXPECT_EQ(continuation.problem, ContinueProblem::None);
    EXPECT_EQ(continuation.texts, c.texts);
}

// By hand: the start defaults end 17.5 m from their target at 200°, that is
// -160°, 7 m up, at zoom 0.3. The camera 10 m east of the first target, 2 m
// up, stands 20 m east and 10 m north of a second target 10 m west, 10 m
// south and 1 m below: √500 = 22.3607 m at atan(2) = 63.4349°, 3 m up;
// 22.36 m misses by 0.7 mm, 22.4 m by 4 cm; 63.43° then adds 2 mm, 63.4°
// 1.4 cm.
INSTANTIATE_TEST_SUITE_P(Table, ContinueTable,
                         ::testing::Values(ContinueCase{"TheStartDefaultsOnTheSameTarget",
                                                        StartDefaults(),
                                                        StartDefaults({{0, "JEEP"}}),
                                                        {},
                                                        {{1, "17.5"}, {2, "7"}, {3, "-160"}, {31, "0.3"}}},
                                           ContinueCase{"TwoTargets",
                                                        Still("10", "2", "90", "0.5"),
                                                        StartDefaults(),
                                                        {-10, -10, -1},
                                                        {{1, "22.36"}, {2, "3"}, {3, "63.43"}, {31, "0.5"}}},
                                           ContinueCase{"AnAngleRoundedOntoMinus180IsWritten180",
                                                        Still("10", "0", "-179.9999", "0.7"),
                                                        StartDefaults(),
                                                        {},
                                                        {{1, "10"}, {2, "0"}, {3, "180"}, {31, "0.7"}}},
                                           ContinueCase{"TheZoomExactly",
                                                        Still("10", "0", "0", "0.1234567890123"),
                                                        StartDefaults(),
                                                        {},
                                                        {{1, "10"}, {2, "0"}, {3, "0"}, {31, "0.1234567890123"}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContinueShot, SaysWhyItCannot) {
    const Continuation unknown = ContinueShot(StartDefaults({{16, "_w"}}), StartDefaults(), {});
    EXPECT_EQ(unknown.problem, ContinueProblem::EndUnknown);
    EXPECT_EQ(unknown.missingField, 16);
    EXPECT_TRUE(unknown.texts.empty());

    EXPECT_EQ(ContinueShot(Still("10", "0", "0", "0"), StartDefaults(), {}).problem,
              ContinueProblem::EndZoomNotPositive)
        << "field 31 would turn a start zoom of \"0\" into 0.700";

    // Zoom 2 rules from 0 s: field 31 would not be the start zoom.
    const ParameterValues zoomTwoFirst = StartDefaults({{33, "0"}, {34, "5"}, {35, "0.9"}});
    EXPECT_EQ(ContinueShot(StartDefaults(), zoomTwoFirst, {}).problem, ContinueProblem::ZoomNotFromStart);

    // 1e17 m away a double's step is 16 m: seen from another target, no
    // distance and angle written put the camera back within a centimetre.
    EXPECT_EQ(
        ContinueShot(Still("100000000000000000", "0", "30.5", "0.7"), StartDefaults(), {12345.6, 24691.2, 0}).problem,
        ContinueProblem::TooFar);
}

// Random pairs of calls, on one target and on two: the continued call
// starts within the tolerance of the first's end, with its zoom exactly,
// its other fields untouched.
TEST(ContinueShot, LeavesTheCameraWhereTheFirstEnded) {
    std::mt19937 random(31);
    const auto uniform = [&](double low, double high) { return std::uniform_real_distribution<>(low, high)(random); };
    const auto number = [&](double low, double high, int leastDecimals = 0) {
        return TypedNumber(uniform(low, high), std::uniform_int_distribution<>(leastDecimals, 4)(random));
    };
    const auto call = [&] {
        ParameterValues values = StartDefaults();
        values[1] = number(-300, 300);
        values[2] = number(-30, 80);
        values[3] = number(-720, 720);
        values[4] = number(0, 60);
        for (const int first : {5, 9, 13, 17, 21, 25, 29, 33}) {
            const double start = uniform(0.1, 40);
            values[first] = TypedNumber(start, 1);
            values[first + 1] = TypedNumber(start + uniform(-5, 20), 1);
            const bool zoom = first >= 29;
            values[first + 2] = zoom ? number(0.05, 2, 2) : number(-20, 20);
            values[first + 3] = zoom ? number(0.05, 2, 2) : number(-20, 20);
        }
        return values;
    };
    for (int pair = 0; pair < 400; ++pair) {
        const ParameterValues first = call(), second = call();
        const Vec3 target = pair % 2 == 0 ? Vec3{} : Vec3{uniform(-500, 500), uniform(-500, 500), uniform(-30, 30)};
        const Continuation continuation = ContinueShot(first, second, target);
        ASSERT_EQ(continuation.problem, ContinueProblem::None) << pair;
        const ParameterValues continued = Applied(second, continuation.texts);
        const std::optional<ShotLink> link = Link(first, continued, target);
        ASSERT_TRUE(link) << pair;
        EXPECT_LE(link->Jump(), ContinueTolerance) << pair;
        EXPECT_EQ(link->start.zoom, link->end.zoom) << pair;
        EXPECT_FALSE(link->IsCut());

        const double distance = *ReadScriptNumber(continued[1]), angle = *ReadScriptNumber(continued[3]);
        EXPECT_GE(distance, 0) << continued[1];
        EXPECT_TRUE(angle > -180 && angle <= 180) << continued[3];
        for (int field = 0; field < ParameterCount; ++field) {
            if (field != 1 && field != 2 && field != 3 && field != StartZoomIndex) {
                ASSERT_EQ(continued[field], second[field]) << field;
            }
        }
    }
}
