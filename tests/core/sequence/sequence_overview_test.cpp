#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/line/script_number.h"
#include "core/sequence/sequence_overview.h"
#include "tests/core/start_defaults.h"

using namespace tolvane3;
using tolvane3::testing::StartDefaults;

namespace {

// Every movement quiet: no intervals, no speed, 100 s long, 20 m away.
ParameterValues Still(std::initializer_list<std::pair<int, const char*>> changes = {}) {
    ParameterValues values;
    values.fill("0");
    values[0] = "Jeep";
    values[1] = "20";
    values[4] = "100";
    values[31] = "0.700";
    values[32] = values[35] = values[36] = "0.700";
    for (const auto& [index, text] : changes) values[index] = text;
    return values;
}

std::vector<std::string> Texts(const SequenceOverview& overview) {
    std::vector<std::string> texts;
    for (const Finding& finding : overview.findings) texts.push_back(finding.text);
    return texts;
}

const MovementCurve& Curve(const SequenceOverview& overview, Movement movement) {
    return overview.curves[static_cast<int>(movement)];
}

}  // namespace

// Worked out by hand for the start defaults: the distance speed rises from 0
// to 3 m/s over 0-10 s (15 m), stays at 3 until 15 s (15 m) and falls to 0 by
// 20 s (7.5 m): 20 m - 37.5 m. The camera passes the target where 5 m are
// left at 10 s, 5/3 s later. Nothing else is unusual.
TEST(SequenceOverview, StartDefaultsAsWorkedOutByHand) {
    const SequenceOverview overview = AnalyseSequence(StartDefaults());
    ASSERT_TRUE(overview.duration);
    EXPECT_EQ(*overview.duration, 30);
    EXPECT_EQ(Texts(overview), std::vector<std::string>{"Abstand: die Kamera fährt bei 11.67 s durch das Ziel."});
    EXPECT_EQ(overview.findings[0].kind, FindingKind::Hint);
    EXPECT_EQ(overview.findings[0].fields.front(), 1);

    const MovementCurve& distance = Curve(overview, Movement::Distance);
    ASSERT_TRUE(distance.available);
    EXPECT_DOUBLE_EQ(distance.ValueAt(0), 20);
    EXPECT_DOUBLE_EQ(distance.ValueAt(10), 5);
    EXPECT_DOUBLE_EQ(distance.ValueAt(15), -10);
    EXPECT_DOUBLE_EQ(distance.ValueAt(30), -17.5);
    // Angle: -15 deg/s for 5 s (-75), -15 to 20 over 10 s (+25), 20 to 0
    // over 10 s (+100), then 0: -30 + 50.
    const MovementCurve& angle = Curve(overview, Movement::Rotation);
    EXPECT_DOUBLE_EQ(angle.ValueAt(5), -105);
    EXPECT_DOUBLE_EQ(angle.ValueAt(30), 20);
    // Height: 0 to 0.5 over 20-25 s (1.25), 0.5 to 1.2 over 25-30 s (4.25).
    EXPECT_DOUBLE_EQ(Curve(overview, Movement::Height).ValueAt(30), 7);
    // Zoom: 0.7 until 20 s, then down to 0.3 at 30 s; interval 2 (0-0) unused.
    const MovementCurve& zoom = Curve(overview, Movement::Zoom);
    EXPECT_DOUBLE_EQ(zoom.ValueAt(0), 0.7);
    EXPECT_DOUBLE_EQ(zoom.ValueAt(20), 0.7);
    EXPECT_NEAR(zoom.ValueAt(25), 0.5, 1e-12);
    EXPECT_NEAR(zoom.ValueAt(30), 0.3, 1e-12);
    EXPECT_TRUE(zoom.intervals[0]);
    EXPECT_FALSE(zoom.intervals[1]);
}

struct IntegralCase {
    const char* name;
    ParameterValues values;
    Movement movement;
    std::vector<std::pair<double, double>> expected;  // time, value
};

class ExactIntegrals : public ::testing::TestWithParam<IntegralCase> {};

TEST_P(ExactIntegrals, MatchTheHandWorkedValues) {
    const IntegralCase& c = GetParam();
    const SequenceOverview overview = AnalyseSequence(c.values);
    const MovementCurve& curve = Curve(overview, c.movement);
    ASSERT_TRUE(curve.available) << c.name;
    for (const auto& [t, value] : c.expected) EXPECT_NEAR(curve.ValueAt(t), value, 1e-9) << c.name << " at " << t;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExactIntegrals,
    ::testing::Values(
        // 2 m/s towards the target from the start, no intervals: 20 - 2t.
        IntegralCase{"constant speed", Still({{7, "2"}}), Movement::Distance, {{0, 20}, {4, 12}, {10, 0}, {15, -10}}},
        // 10 deg/s clockwise for the whole sequence.
        IntegralCase{
            "constant turn", Still({{3, "90"}, {15, "10"}}), Movement::Rotation, {{0, 90}, {9, 180}, {100, 1090}}},
        // Height speed ramps 0 -> 2 over 10-20 s, then holds 2: 10 m by 20 s.
        IntegralCase{"linear ramp",
                     Still({{2, "1"}, {21, "10"}, {22, "20"}, {24, "2"}}),
                     Movement::Height,
                     {{10, 1}, {15, 1 + 2.5}, {20, 11}, {25, 21}}},
        // Interval 1: 1 m/s 0-10 s; interval 2 starts at 20 s with 4 m/s
        // (a jump from 1), falling to 0 at 30 s.
        IntegralCase{"jump at interval 2",
                     Still({{7, "1"}, {5, "0"}, {6, "10"}, {8, "1"}, {9, "20"}, {10, "30"}, {11, "4"}, {12, "0"}}),
                     Movement::Distance,
                     {{10, 10}, {20, 0}, {25, -15}, {30, -20}, {50, -20}}},
        // Overlap: interval 1 ramps 0 -> 10 over 0-10 s, interval 2 takes over
        // at 5 s (speed 5 there) with 0 -> 0: the speed drops to 0 at 5 s.
        IntegralCase{"overlapping intervals",
                     Still({{5, "0"}, {6, "10"}, {8, "10"}, {9, "5"}, {10, "15"}, {11, "0"}, {12, "0"}, {1, "100"}}),
                     Movement::Distance,
                     {{5, 100 - 12.5}, {10, 100 - 12.5}, {50, 100 - 12.5}}},
        // An interval that ends before its start is ignored: the start speed
        // holds.
        IntegralCase{"reversed interval ignored",
                     Still({{7, "1"}, {5, "10"}, {6, "5"}, {8, "9"}}),
                     Movement::Distance,
                     {{10, 10}}},
        // Zoom follows the rule directly: 0.7 until 10 s, then to 0.2 by 20 s,
        // 1.0 from the start of interval 2 at 50 s down to 0.5 at 60 s.
        IntegralCase{"zoom without integral",
                     Still({{29, "10"}, {30, "20"}, {32, "0.2"}, {33, "50"}, {34, "60"}, {35, "1"}, {36, "0.5"}}),
                     Movement::Zoom,
                     {{0, 0.7}, {15, 0.45}, {30, 0.2}, {50, 1}, {55, 0.75}, {99, 0.5}}}));

// The strips draw each stretch as one quadratic Bezier and the plan takes
// their ends as bounds: the stretches must cover [0, T] without gaps, meet the
// curve at their starts, run one way, and be the quadratic their ends and
// slopes describe.
TEST_P(ExactIntegrals, StretchesRunOneWayAndAreTheQuadraticTheyDescribe) {
    const IntegralCase& c = GetParam();
    const SequenceOverview overview = AnalyseSequence(c.values);
    const MovementCurve& curve = Curve(overview, c.movement);
    const std::vector<CurveStretch> stretches = curve.Stretches();
    ASSERT_FALSE(stretches.empty());
    EXPECT_EQ(stretches.front().t0, 0);
    EXPECT_EQ(stretches.back().t1, *overview.duration);
    for (std::size_t n = 0; n < stretches.size(); ++n) {
        const CurveStretch& s = stretches[n];
        SCOPED_TRACE(std::string(c.name) + ", stretch " + std::to_string(n));
        if (n > 0) {
            EXPECT_EQ(s.t0, stretches[n - 1].t1);
        }
        EXPECT_LT(s.t0, s.t1);
        EXPECT_NEAR(s.value0, curve.ValueAt(s.t0), 1e-9);
        const double length = s.t1 - s.t0;
        // The change over the stretch is the mean of the slopes times its
        // length (exact for a quadratic), and the slope keeps its sign.
        EXPECT_NEAR(s.value1 - s.value0, (s.slope0 + s.slope1) / 2 * length, 1e-9);
        EXPECT_GE(s.slope0 * s.slope1, 0);
        for (double f : {0.25, 0.5, 0.75}) {
            const double t = s.t0 + f * length;
            const double bezier =
                (1 - f) * (1 - f) * s.value0 + 2 * f * (1 - f) * (s.value0 + s.slope0 * length / 2) + f * f * s.value1;
            EXPECT_NEAR(curve.ValueAt(t), bezier, 1e-9) << "at " << t;
        }
    }
}

TEST(SequenceOverview, StretchesAreCutWhereTheSpeedChangesSign) {
    // 4 m/s towards the target falling to -4 m/s over 0-20 s: the camera
    // comes 20 m closer by 10 s and goes back by 20 s.
    const SequenceOverview overview =
        AnalyseSequence(Still({{1, "50"}, {4, "20"}, {5, "0"}, {6, "20"}, {7, "4"}, {8, "-4"}}));
    const std::vector<CurveStretch> stretches = Curve(overview, Movement::Distance).Stretches();
    ASSERT_EQ(stretches.size(), 2u);
    EXPECT_DOUBLE_EQ(stretches[0].t1, 10);
    EXPECT_DOUBLE_EQ(stretches[0].value1, 30);
    EXPECT_DOUBLE_EQ(stretches[1].value1, 50);
    // A sequence of no length is one point at the start value.
    const std::vector<CurveStretch> none = Curve(AnalyseSequence(Still({{4, "0"}})), Movement::Distance).Stretches();
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].value0, 20);
    EXPECT_EQ(none[0].t1, 0);
}

struct FindingCase {
    const char* name;
    ParameterValues values;
    std::vector<std::string> findings;
};

class Findings : public ::testing::TestWithParam<FindingCase> {};

TEST_P(Findings, AppearForTheValueThatCausesThem) {
    const FindingCase& c = GetParam();
    EXPECT_EQ(Texts(AnalyseSequence(c.values)), c.findings) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Findings,
    ::testing::Values(
        FindingCase{"still and sound", Still(), {}},
        FindingCase{
            "decimal comma",
            Still({{2, "1,5"}}),
            {"Feld 2: Komma im Wert – das Spiel liest hier zwei Parameter. Dezimalzahlen mit Punkt schreiben."}},
        FindingCase{"bracket in the target",
                    Still({{0, "[Jeep"}}),
                    {"Feld 0: Klammer oder Anführungszeichen im Wert – die Zeile zerfällt im Spiel."}},
        FindingCase{"quote",
                    Still({{12, "\"0"}}),
                    {"Feld 12: Klammer oder Anführungszeichen im Wert – die Zeile zerfällt im Spiel."}},
        FindingCase{"empty target", Still({{0, ""}}), {"Feld 0: leer – das Spiel lehnt die Zeile ab."}},
        FindingCase{"empty number", Still({{20, ""}}), {"Feld 20: leer – das Spiel lehnt die Zeile ab."}},
        FindingCase{"expression", Still({{3, "random 360"}}), {"Feld 3: keine Zahl – wird unverändert übernommen."}},
        FindingCase{"target is no number and fine", Still({{0, "Panzer 1"}}), {}},
        FindingCase{
            "reversed interval", Still({{13, "10"}, {14, "5"}}), {"Drehung 1: das Intervall endet vor seinem Anfang."}},
        FindingCase{"interval after the end",
                    Still({{25, "90"}, {26, "120"}}),
                    {"Höhe 2: das Intervall endet nach dem Ende der Sequenz (100 s)."}},
        FindingCase{"overlap",
                    Still({{29, "0"}, {30, "50"}, {33, "40"}, {34, "60"}, {36, "0.700"}}),
                    {"Zoom: Intervall 2 beginnt vor dem Ende von Intervall 1."}},
        FindingCase{"moving without intervals",
                    Still({{15, "-15"}}),
                    {"Drehung: keine Intervalle, aber Anfangsgeschwindigkeit -15 – die Kamera bewegt sich die ganze "
                     "Sequenz lang."}},
        FindingCase{"zoom start value is no speed", Still({{31, "0.3"}, {32, "0.3"}}), {}},
        FindingCase{"jump as the user wrote it",
                    Still({{21, "0"}, {22, "10"}, {24, "0.50"}, {25, "20"}, {26, "30"}, {27, "2"}}),
                    {"Höhe: Sprung von 0.50 auf 2 bei 20 s."}},
        FindingCase{"no jump for equal numbers written apart",
                    Still({{21, "0"}, {22, "10"}, {24, "0.50"}, {25, "20"}, {26, "30"}, {27, ".5"}}),
                    {}},
        FindingCase{"through the target",
                    Still({{5, "0"}, {6, "100"}, {7, "4"}, {8, "4"}}),
                    {"Abstand: die Kamera fährt bei 5 s durch das Ziel."}},
        FindingCase{"touching the target is not passing it", Still({{7, "2"}, {5, "0"}, {6, "20"}, {8, "0"}}), {}},
        FindingCase{"errors first",
                    Still({{7, "x"}, {8, "1,0"}}),
                    {"Feld 8: Komma im Wert – das Spiel liest hier zwei Parameter. Dezimalzahlen mit Punkt schreiben.",
                     "Feld 7: keine Zahl – wird unverändert übernommen."}}));

TEST(SequenceOverview, FixingAValueRemovesItsFinding) {
    ParameterValues values = Still({{15, "-15"}, {2, "1,5"}});
    EXPECT_EQ(AnalyseSequence(values).findings.size(), 2u);
    values[2] = "1.5";
    values[15] = "0";
    EXPECT_TRUE(AnalyseSequence(values).findings.empty());
}

TEST(SequenceOverview, ACurveNeedsNumbersAndNamesTheMissingField) {
    const SequenceOverview overview = AnalyseSequence(StartDefaults({{16, "a"}, {29, "x"}}));
    EXPECT_TRUE(Curve(overview, Movement::Distance).available);
    EXPECT_FALSE(Curve(overview, Movement::Rotation).available);
    EXPECT_EQ(Curve(overview, Movement::Rotation).missingField, 16);
    EXPECT_EQ(Curve(overview, Movement::Zoom).missingField, 29);
    // The values of an unused interval are not needed.
    const SequenceOverview unusedInterval = AnalyseSequence(StartDefaults({{35, "x"}}));
    EXPECT_TRUE(Curve(unusedInterval, Movement::Zoom).available);
    // Without a length no curve can be drawn.
    const SequenceOverview noLength = AnalyseSequence(StartDefaults({{4, "T"}}));
    EXPECT_FALSE(noLength.duration);
    for (const MovementCurve& curve : noLength.curves) EXPECT_EQ(curve.missingField, 4);
}

TEST(SequenceOverview, ZeroNegativeAndHugeValuesDoNotCrash) {
    for (const char* length : {"0", "-30", "1e300", "-1e300", "0.000001"}) {
        const SequenceOverview overview = AnalyseSequence(StartDefaults({{4, length}}));
        for (const MovementCurve& curve : overview.curves) {
            for (double t : {0.0, 1.0, 30.0}) (void)curve.ValueAt(t);
            EXPECT_FALSE(curve.Stretches().empty());
        }
    }
    ParameterValues huge;
    huge.fill("1e300");
    const SequenceOverview overview = AnalyseSequence(huge);
    for (const MovementCurve& curve : overview.curves) (void)curve.ValueAt(1e300);
    ParameterValues empty;
    EXPECT_EQ(AnalyseSequence(empty).findings.size(), 37u);
}
