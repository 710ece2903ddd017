// What the 37 values make the camera do, read from the values alone: the four
// movements over the length of the sequence and the findings that point at
// values the game cannot run, or probably does not run as meant.
//
// The reading of the script (an approximation; the game decides): a speed
// starts at the start speed of interval 1 at time 0; inside an interval it
// changes linearly from the interval's start value to its end value; outside
// the intervals it stays at its last value; at the start of interval 2 it
// takes interval 2's start value, and where the intervals overlap interval 2
// rules from its start on. An interval of zero length (or ending before its
// start) is unused. Distance d(t) = d0 - integral of the speed (towards the
// target is positive), angle a(t) = a0 + integral (clockwise, 0 = north),
// height h(t) = h0 + integral (up positive); the zoom level follows the rule
// directly.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/line/parameter_table.h"
#include "core/line/parameter_values.h"

namespace tolvane3 {

enum class Movement { Distance, Rotation, Height, Zoom };
inline constexpr int MovementCount = 4;

// A movement's words, its unit and the fields it reads. What is said of an
// interval takes the word of the interval's group of fields ("Drehung 1,
// Ende" for "Drehungsänderung 1"); what is said of a value takes the word of
// the value's own field ("Winkel, Start", "Winkel -30°"). startField is -1
// for the zoom, whose start is the start value of its first interval.
struct MovementFields {
    const char* groupWord;  // "Abstand", "Drehung", "Höhe", "Zoom"
    const char* valueWord;  // "Abstand", "Winkel", "Höhe", "Zoom"
    const char* unit;       // as written after a value: " m", "°", " m", ""
    int startField;
    std::array<int, 2> intervalFields;  // the first of the four fields of each interval
};
const MovementFields& FieldsOf(Movement movement);

// A value of a movement as the program writes it: "Winkel -30°".
std::string ValueText(Movement movement, double value);

// How a speed turns a movement's value: a positive speed takes the distance
// down (towards the target), the angle and the height up. -1 or 1.
double SpeedSign(Movement movement);

// The times of one of a movement's two intervals, n = 0 or 1, where they
// are numbers. An interval that does not end after its start is unused.
struct IntervalTimes {
    int firstField;  // its start time; then its end time, start value and end value
    std::optional<double> start, end;

    bool Known() const { return start && end; }
    bool Used() const { return Known() && *end > *start; }
};
IntervalTimes TimesOf(const ParameterValues& values, Movement movement, int n);

// Start time, end time, value at start, value at end.
struct Interval {
    double start, end, from, to;

    bool operator==(const Interval&) const = default;
};

// A speed (or zoom level) that changes linearly within pieces, over [0, T].
class RateProfile {
public:
    RateProfile() = default;
    RateProfile(double initial, const std::array<std::optional<Interval>, 2>& used, double duration);

    double At(double t) const;          // the rate at time t
    double IntegralTo(double t) const;  // exact integral from 0 to t

    struct Piece {
        double t0, t1, v0, v1;

        bool operator==(const Piece&) const = default;
    };
    const std::vector<Piece>& Pieces() const { return pieces_; }

    bool operator==(const RateProfile&) const = default;

private:
    double initial_ = 0;
    std::vector<Piece> pieces_;  // contiguous from 0 to T
};

// A stretch of a curve within which it runs one way: its value is a
// polynomial of degree two at most and monotone, so its ends bound it and one
// quadratic Bezier draws it exactly. slope0 and slope1 are the rates of change
// at its ends.
struct CurveStretch {
    double t0, t1, value0, value1, slope0, slope1;
};

struct MovementCurve {
    Movement movement = Movement::Distance;
    // Empty when a value the curve needs is no number; missingField then
    // names the first such field.
    bool available = false;
    int missingField = -1;
    double startValue = 0;  // d0, a0 or h0; the start zoom level
    RateProfile rate;
    std::array<std::optional<Interval>, 2> intervals;  // the used ones, for drawing

    // Distance in m, angle in degrees, height in m, or zoom level at time t.
    double ValueAt(double t) const;
    // The curve over [0, T] in stretches that run one way, cut at the ends of
    // the rate's pieces and where the rate passes 0. A jump of the zoom shows
    // as one stretch ending where the next does not begin. For T <= 0, one
    // stretch of length 0 at the start value.
    std::vector<CurveStretch> Stretches() const;

    bool operator==(const MovementCurve&) const = default;
};

enum class FindingKind { Error, Hint };  // "Fehler" and "Hinweis"

struct Finding {
    FindingKind kind;
    std::vector<int> fields;  // the field indexes it concerns, the first one to show
    std::string text;
};

struct SequenceOverview {
    std::optional<double> duration;  // T, when field 4 holds a number
    std::array<MovementCurve, MovementCount> curves;
    std::vector<Finding> findings;  // errors first
};

SequenceOverview AnalyseSequence(const ParameterValues& values);

// The errors among the findings that a value's characters make: a comma,
// a bracket or a double quote breaks the line in the game.
std::vector<Finding> CharacterErrors(int field, std::string_view value);

// One movement's curve alone, read as AnalyseSequence reads it.
MovementCurve ReadCurve(const ParameterValues& values, Movement movement);

}  // namespace tolvane3
