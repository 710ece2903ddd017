#include "core/sequence/sequence_handles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/line/script_number.h"
#include "tests/core/field_text_print.h"
#include "tests/core/start_defaults.h"

using namespace tolvane3;
using tolvane3::testing::StartDefaults;

namespace {

std::optional<Handle> Find(const ParameterValues& values, HandleKind kind, Movement movement, int interval = -1,
                           bool atEnd = false) {
    for (const Handle& handle : ListHandles(values)) {
        if (handle.kind != kind) continue;
        if (kind == HandleKind::PlanStart) return handle;
        if (handle.movement == movement && handle.interval == interval && handle.atEnd == atEnd) return handle;
    }
    return std::nullopt;
}

ParameterValues Applied(ParameterValues values, const std::vector<FieldText>& texts) {
    for (const FieldText& text : texts) values[text.index] = text.text;
    return values;
}

double Number(const std::string& text) { return ReadScriptNumber(text).value_or(std::nan("")); }

}  // namespace

// On the start defaults: where each kind of handle stands.
TEST(SequenceHandles, StartDefaultsHaveTheirHandles) {
    const ParameterValues values = StartDefaults();
    const auto start = Find(values, HandleKind::PlanStart, Movement::Distance);
    ASSERT_TRUE(start);
    EXPECT_NEAR(start->east, -10, 1e-9);  // 20 m at -30 degrees
    EXPECT_NEAR(start->north, 20 * std::cos(std::numbers::pi / 6), 1e-9);
    EXPECT_EQ(start->Fields(), (std::vector<int>{1, 3}));

    const auto end = Find(values, HandleKind::IntervalEnd, Movement::Distance, 0, true);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->field, 8);
    EXPECT_EQ(end->time, 10);
    EXPECT_NEAR(end->value, 5, 1e-9);  // 20 m less 15 m
    EXPECT_EQ(end->Name(), "Abstand 1, Ende");

    const auto slope = Find(values, HandleKind::StartSpeed, Movement::Rotation, 0);
    ASSERT_TRUE(slope);
    EXPECT_EQ(slope->field, 15);
    EXPECT_EQ(slope->slope, -15);
    EXPECT_FALSE(Find(values, HandleKind::StartSpeed, Movement::Zoom, 0));  // the zoom has levels instead
    EXPECT_EQ(Find(values, HandleKind::ZoomLevel, Movement::Zoom, 0, false)->field, 31);
    EXPECT_EQ(Find(values, HandleKind::ZoomLevel, Movement::Zoom, 0, true)->field, 32);
    EXPECT_EQ(Find(values, HandleKind::StartValue, Movement::Height)->field, 2);
    EXPECT_EQ(Find(values, HandleKind::IntervalEdge, Movement::Distance, 1, true)->field, 10);
}

// What the history and the pictures call a handle: one of an interval by
// the interval's word, as the findings say it ("Drehung 1" for fields
// 13...16), a start value by its own field's ("Winkel" for field 3); and
// the unit its value is written in.
TEST(SequenceHandles, HandlesAreNamedByTheirIntervalOrTheirValue) {
    const ParameterValues values = StartDefaults();
    const struct {
        std::optional<Handle> handle;
        std::string name, unit;
    } cases[] = {
        {Find(values, HandleKind::PlanStart, Movement::Distance), "Start der Bahn", " m"},
        {Find(values, HandleKind::StartValue, Movement::Distance), "Abstand, Start", " m"},
        {Find(values, HandleKind::StartValue, Movement::Rotation), "Winkel, Start", "°"},
        {Find(values, HandleKind::IntervalEnd, Movement::Rotation, 0, true), "Drehung 1, Ende", "°"},
        {Find(values, HandleKind::StartSpeed, Movement::Rotation, 1), "Drehung 2, Anfangs-Geschwindigkeit", "°"},
        {Find(values, HandleKind::IntervalEdge, Movement::Rotation, 0, false), "Drehung 1, Intervallbeginn", " s"},
        {Find(values, HandleKind::IntervalEdge, Movement::Height, 1, true), "Höhe 2, Intervallende", " s"},
        {Find(values, HandleKind::StartSpeed, Movement::Height, 0), "Höhe 1, Anfangs-Geschwindigkeit", " m"},
        {Find(values, HandleKind::ZoomLevel, Movement::Zoom, 0, false), "Zoom 1, Anfang", ""},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.handle) << c.name;
        EXPECT_EQ(c.handle->Name(), c.name);
        EXPECT_EQ(c.handle->Unit(), c.unit) << c.name;
    }
}

// Which handles go where values are no numbers, unused or off the time line.
TEST(SequenceHandles, HandlesExistOnlyWhereTheirValuesAre) {
    // Distance interval 2 unused (20 to 20): only its edges stay.
    const ParameterValues unused = StartDefaults({{9, "20"}, {10, "20"}});
    EXPECT_TRUE(Find(unused, HandleKind::IntervalEdge, Movement::Distance, 1, false));
    EXPECT_TRUE(Find(unused, HandleKind::IntervalEdge, Movement::Distance, 1, true));
    EXPECT_FALSE(Find(unused, HandleKind::IntervalEnd, Movement::Distance, 1, true));
    EXPECT_FALSE(Find(unused, HandleKind::StartSpeed, Movement::Distance, 1));

    // A speed that is no number: the distance strip and the plan have none.
    const ParameterValues missing = StartDefaults({{8, "schnell"}});
    for (const Handle& handle : ListHandles(missing)) {
        EXPECT_NE(handle.movement == Movement::Distance && handle.kind != HandleKind::PlanStart, true);
        EXPECT_NE(handle.kind, HandleKind::PlanStart);
    }
    EXPECT_TRUE(Find(missing, HandleKind::StartValue, Movement::Height));

    EXPECT_TRUE(ListHandles(StartDefaults({{4, "x"}})).empty());
    EXPECT_TRUE(ListHandles(StartDefaults({{4, "0"}})).empty());
    // The rotation's second interval ends at 25 s, after a length of 20 s.
    EXPECT_FALSE(Find(StartDefaults({{4, "20"}}), HandleKind::IntervalEnd, Movement::Rotation, 1, true));
}

// Each handle aimed at a place: the texts of its own fields, snapped, and
// the curve (or the path) where the aim was.
struct AimCase {
    const char* name;
    std::vector<std::pair<int, const char*>> changes;
    HandleKind kind;
    Movement movement;
    int interval;
    bool atEnd;
    Aim aim;
    std::vector<FieldText> texts;
};

void PrintTo(const AimCase& c, std::ostream* out) { *out << c.name; }

class AimedHandles : public ::testing::TestWithParam<AimCase> {};

TEST_P(AimedHandles, WriteOnlyTheirFields) {
    const AimCase& c = GetParam();
    ParameterValues values = StartDefaults();
    for (const auto& [index, text] : c.changes) values[index] = text;
    const auto handle = Find(values, c.kind, c.movement, c.interval, c.atEnd);
    ASSERT_TRUE(handle);
    EXPECT_EQ(AimHandle(values, *handle, c.aim), c.texts);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AimedHandles,
    ::testing::Values(
        // 20 m - 5 s1 at 10 s: 7 m for s1 = 2.6.
        AimCase{"EndPulledUp",
                {},
                HandleKind::IntervalEnd,
                Movement::Distance,
                0,
                true,
                {.time = 10, .value = 7.04},
                {{8, "2.6"}}},
        AimCase{"EndFiner",
                {},
                HandleKind::IntervalEnd,
                Movement::Distance,
                0,
                true,
                {.time = 10, .value = 7.03, .fine = true},
                {{8, "2.594"}}},
        // -10 m at 15 s, then 2.5 (3 + s1) m less by 20 s: -15 m for s1 = -1.
        AimCase{"SecondEnd",
                {},
                HandleKind::IntervalEnd,
                Movement::Distance,
                1,
                true,
                {.time = 20, .value = -15},
                {{12, "-1"}}},
        AimCase{"StartMovedEast",
                {},
                HandleKind::PlanStart,
                Movement::Distance,
                -1,
                false,
                {.east = -5, .north = 17.3205},
                {{1, "18"}, {3, "-16"}}},
        AimCase{"StartOnTheFarSide",
                {{1, "-20"}},
                HandleKind::PlanStart,
                Movement::Distance,
                -1,
                false,
                {.east = 10, .north = -17.3205},
                {{1, "-20"}, {3, "-30"}}},
        AimCase{"StartAngleNearTheOldOne",
                {{3, "350"}},
                HandleKind::PlanStart,
                Movement::Distance,
                -1,
                false,
                {.east = -1, .north = 20},
                {{1, "20"}, {3, "357"}}},
        AimCase{"HeightAtZero", {}, HandleKind::StartValue, Movement::Height, -1, false, {.value = 3.04}, {{2, "3"}}},
        AimCase{
            "AngleAtZero", {}, HandleKind::StartValue, Movement::Rotation, -1, false, {.value = -44.6}, {{3, "-45"}}},
        AimCase{"ZoomLevel", {}, HandleKind::ZoomLevel, Movement::Zoom, 0, false, {.value = 0.456}, {{31, "0.46"}}},
        AimCase{"ZoomLevelFiner",
                {},
                HandleKind::ZoomLevel,
                Movement::Zoom,
                0,
                true,
                {.value = 0.4561, .fine = true},
                {{32, "0.456"}}},
        AimCase{
            "EdgeSnapped", {}, HandleKind::IntervalEdge, Movement::Distance, 0, true, {.time = 12.34}, {{6, "12.3"}}},
        AimCase{"EdgeStopsAtTheLength",
                {},
                HandleKind::IntervalEdge,
                Movement::Distance,
                0,
                true,
                {.time = 40},
                {{6, "30"}}},
        AimCase{
            "EdgeStopsAtZero", {}, HandleKind::IntervalEdge, Movement::Distance, 1, false, {.time = -3}, {{9, "0"}}},
        AimCase{"EdgeStopsAtTheOtherEdge",
                {},
                HandleKind::IntervalEdge,
                Movement::Distance,
                0,
                false,
                {.time = 11},
                {{5, "10"}}},
        // A limit off the steps is written as its own text: rounded, it
        // would lie past the limit.
        AimCase{"EdgeStopsAtALengthOffTheSteps",
                {{4, "30.123456"}},
                HandleKind::IntervalEdge,
                Movement::Distance,
                1,
                true,
                {.time = 40},
                {{10, "30.123456"}}},
        AimCase{"EdgeStopsAtAnOtherEdgeOffTheSteps",
                {{6, "10.00006"}},
                HandleKind::IntervalEdge,
                Movement::Distance,
                0,
                false,
                {.time = 11},
                {{5, "10.00006"}}},
        AimCase{"FineEdgeStopsAtAnOtherEdgeOffTheSteps",
                {{5, "4.99996"}},
                HandleKind::IntervalEdge,
                Movement::Distance,
                0,
                true,
                {.time = 2, .fine = true},
                {{6, "4.99996"}}},
        // A zoom of 0 is none (and a start zoom of "0" is read as 0.700).
        AimCase{"ZoomLevelStopsAboveZero",
                {},
                HandleKind::ZoomLevel,
                Movement::Zoom,
                0,
                false,
                {.value = -0.3},
                {{31, "0.01"}}},
        AimCase{"ZoomLevelStopsAtItsSmallestStep",
                {},
                HandleKind::ZoomLevel,
                Movement::Zoom,
                0,
                true,
                {.value = 0.004},
                {{32, "0.01"}}},
        AimCase{"FineZoomLevelStopsAtItsSmallestStep",
                {},
                HandleKind::ZoomLevel,
                Movement::Zoom,
                0,
                true,
                {.value = 0.0004, .fine = true},
                {{32, "0.001"}}},
        AimCase{"UnusedIntervalOpened",
                {{9, "20"}, {10, "20"}},
                HandleKind::IntervalEdge,
                Movement::Distance,
                1,
                true,
                {.time = 24.96},
                {{10, "25"}}},
        // The distance falls 2 m over the second after 15 s: 2 m/s.
        AimCase{"SlopeAtAStart",
                {},
                HandleKind::StartSpeed,
                Movement::Distance,
                1,
                false,
                {.time = 16, .value = -10 - 2},
                {{11, "2"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Where an end is aimed, the curve passes: exactly the reading that draws it.
TEST(SequenceHandles, TheCurvePassesWhereTheEndWasAimed) {
    const ParameterValues values = StartDefaults();
    for (const Movement movement : {Movement::Distance, Movement::Rotation, Movement::Height}) {
        for (int n = 0; n < 2; ++n) {
            const auto handle = Find(values, HandleKind::IntervalEnd, movement, n, true);
            ASSERT_TRUE(handle);
            for (const double offset : {-7.3, -0.26, 0.0, 0.3, 12.0}) {
                const Aim aim{.time = handle->time, .value = handle->value + offset};
                const auto texts = AimHandle(values, *handle, aim);
                ASSERT_EQ(texts.size(), 1u);
                const double snapped =
                    movement == Movement::Rotation ? std::round(aim.value) : std::round(aim.value * 10) / 10;
                const double reached = ReadCurve(Applied(values, texts), movement).ValueAt(handle->time);
                EXPECT_NEAR(reached, snapped, 0.01) << handle->Name() << " " << offset;
            }
        }
    }
}

// The keyboard's steps: one snap step from where the handle stands.
TEST(SequenceHandles, KeysMoveAHandleOneStep) {
    const ParameterValues values = StartDefaults();
    auto stepped = [&](HandleKind kind, Movement movement, int interval, bool atEnd, int across, int up,
                       bool fine = false) {
        const auto handle = Find(values, kind, movement, interval, atEnd);
        EXPECT_TRUE(handle);
        return StepHandle(values, *handle, across, up, fine);
    };
    EXPECT_EQ(stepped(HandleKind::IntervalEnd, Movement::Distance, 0, true, 0, 1),
              (std::vector<FieldText>{{8, "2.98"}}));
    EXPECT_EQ(stepped(HandleKind::StartValue, Movement::Height, -1, false, 0, -1, true),
              (std::vector<FieldText>{{2, "1.49"}}));
    EXPECT_EQ(stepped(HandleKind::IntervalEdge, Movement::Rotation, 0, false, -1, 0),
              (std::vector<FieldText>{{13, "4.9"}}));
    // Up raises the distance's slope: a slower approach.
    EXPECT_EQ(stepped(HandleKind::StartSpeed, Movement::Distance, 0, false, 0, 1),
              (std::vector<FieldText>{{7, "-0.1"}}));
    EXPECT_EQ(stepped(HandleKind::StartSpeed, Movement::Rotation, 0, false, 0, -1),
              (std::vector<FieldText>{{15, "-16"}}));
    EXPECT_EQ(stepped(HandleKind::ZoomLevel, Movement::Zoom, 0, true, 0, 10), (std::vector<FieldText>{{32, "0.4"}}));
    // The plan's start: right turns it clockwise, up takes it farther.
    EXPECT_EQ(stepped(HandleKind::PlanStart, Movement::Distance, -1, false, 1, 0),
              (std::vector<FieldText>{{1, "20"}, {3, "-29"}}));
    EXPECT_EQ(stepped(HandleKind::PlanStart, Movement::Distance, -1, false, 0, -1),
              (std::vector<FieldText>{{1, "19.9"}, {3, "-30"}}));
}

// The plan's start by keys: a turn adds one step to the angle as it stands
// and keeps the distance's text; a step away adds one to the distance as
// it stands, on its side of the target, and keeps the angle's text.
TEST(SequenceHandles, KeysMoveThePlansStartFromItsValues) {
    struct Case {
        const char *distance, *angle;
        int across, up;
        bool fine;
        const char *distanceAfter, *angleAfter;
    };
    const Case cases[] = {
        {"20.05", "-30.5", 1, 0, false, "20.05", "-29.5"}, {"20.05", "-30.5", -1, 0, true, "20.05", "-30.6"},
        {"20.05", "-30.5", 0, 1, false, "20.15", "-30.5"}, {"20.05", "-30.5", 0, -1, true, "20.04", "-30.5"},
        {"-20", "10", 0, 1, false, "-20.1", "10"},         {"-20", "10", 1, 0, false, "-20", "11"},
        {"0.05", "7.25", 0, -1, false, "0", "7.25"},       {"1.123456", "359.5", 1, 0, false, "1.123456", "360.5"},
    };
    for (const Case& c : cases) {
        const ParameterValues values = StartDefaults({{1, c.distance}, {3, c.angle}});
        const auto start = Find(values, HandleKind::PlanStart, Movement::Distance);
        ASSERT_TRUE(start);
        EXPECT_EQ(StepHandle(values, *start, c.across, c.up, c.fine),
                  (std::vector<FieldText>{{1, c.distanceAfter}, {3, c.angleAfter}}))
            << c.distance << " " << c.angle << " " << c.across << " " << c.up;
    }
}

// Up moves every handle up on screen, as dragging it up does: a strip's
// value or level rises, a slope gets steeper upwards; Down the other way.
TEST(SequenceHandles, UpRaisesEveryHandle) {
    for (const ParameterValues& values :
         {StartDefaults(), StartDefaults({{7, "-2.34"}, {11, "3.06"}, {15, "4"}, {27, "0.045454"}, {28, "0"}})}) {
        for (const Handle& handle : ListHandles(values)) {
            if (handle.kind == HandleKind::PlanStart || handle.kind == HandleKind::IntervalEdge) continue;
            for (const int up : {1, -1}) {
                const ParameterValues after = Applied(values, StepHandle(values, handle, 0, up, false));
                const auto moved = Find(after, handle.kind, handle.movement, handle.interval, handle.atEnd);
                ASSERT_TRUE(moved) << handle.Name();
                const double rise =
                    handle.kind == HandleKind::StartSpeed ? moved->slope - handle.slope : moved->value - handle.value;
                EXPECT_GT(rise * up, 0) << handle.Name() << " " << up;
            }
        }
    }
}

// Over many value sets and aims: every handle writes numbers into its own
// fields only, and lands where it was aimed.
TEST(SequenceHandles, RandomValuesAndAims) {
    std::mt19937 random(20261217);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    auto text = [&](double low, double high, int decimals) { return TypedNumber(uniform(low, high), decimals); };
    int checked = 0;
    for (int set = 0; set < 300; ++set) {
        ParameterValues values = StartDefaults();
        values[1] = text(-60, 60, 1);
        values[2] = text(-5, 30, 1);
        values[3] = text(-360, 360, 0);
        values[4] = text(1, 90, 1);
        for (int first : {5, 9, 13, 17, 21, 25, 29, 33}) {
            values[first] = text(-5, 60, 1);
            values[first + 1] = text(-5, 80, 1);
            values[first + 2] = first >= 29 ? text(0.05, 1.5, 2) : text(-20, 20, 1);
            values[first + 3] = first >= 29 ? text(0.05, 1.5, 2) : text(-20, 20, 1);
        }
        if (set % 7 == 0) values[std::uniform_int_distribution<int>(1, 36)(random)] = "x";
        for (const Handle& handle : ListHandles(values)) {
            const Aim aim{.time = handle.time + uniform(0.01, 5),
                          .value = handle.value + uniform(-20, 20),
                          .east = uniform(-80, 80),
                          .north = uniform(-80, 80),
                          .fine = set % 2 == 0};
            const std::vector<FieldText> texts = AimHandle(values, handle, aim);
            std::vector<int> written;
            for (const FieldText& t : texts) {
                written.push_back(t.index);
                EXPECT_TRUE(ReadScriptNumber(t.text)) << t.text;
                EXPECT_EQ(t.text.find('e'), std::string::npos) << t.text;
            }
            EXPECT_EQ(written, handle.Fields()) << handle.Name();
            const ParameterValues after = Applied(values, texts);
            const double step = aim.fine ? 0.01 : 0.1;
            switch (handle.kind) {
                case HandleKind::IntervalEnd:
                    EXPECT_NEAR(ReadCurve(after, handle.movement).ValueAt(handle.time), aim.value,
                                (handle.movement == Movement::Rotation ? step * 10 : step) / 2 + 0.01)
                        << handle.Name();
                    break;
                case HandleKind::PlanStart: {
                    // Off the aim by at most half a step of the angle and of the distance.
                    const double d = Number(after[1]), a = Number(after[3]) * std::numbers::pi / 180;
                    const double angleStep = (aim.fine ? 0.1 : 1) * std::numbers::pi / 180;
                    const double off = std::hypot(d * std::sin(a) - aim.east, d * std::cos(a) - aim.north);
                    EXPECT_LE(off, std::abs(d) * angleStep / 2 + step / 2 + 1e-6) << handle.Name();
                    break;
                }
                case HandleKind::IntervalEdge: {
                    const double t = Number(texts[0].text);
                    EXPECT_GE(t, 0);
                    EXPECT_LE(t, Number(values[4]));
                    const double other = Number(values[handle.atEnd ? handle.field - 1 : handle.field + 1]);
                    // Never past the other edge, where that lies on the time line.
                    if (other >= 0 && other <= Number(values[4])) {
                        if (handle.atEnd) {
                            EXPECT_GE(t, other);
                        } else {
                            EXPECT_LE(t, other);
                        }
                    }
                    break;
                }
                default: break;
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 3000);
}
