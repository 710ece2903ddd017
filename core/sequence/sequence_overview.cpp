/*
 * Turns the 37 texts into four camera curves over the sequence's length and a list of findings
 * about values that look wrong. BuildCurve reads a movement's fields as numbers and hands the used
 * intervals to RateProfile, which lays them out as contiguous linear pieces from 0 to T.
 * MovementCurve then integrates those pieces into a distance, angle or height, or takes them
 * directly as the zoom level. CheckMovement runs after BuildCurve because its test for passing the
 * target needs the finished curve, while its other tests read the fields again and so work without
 * one.
 */
#include "core/sequence/sequence_overview.h"

#include <algorithm>
#include <cmath>

#include "core/line/script_number.h"

namespace tolvane3 {

namespace {

// The rows must stand in the order of the Movement enum, since FieldsOf uses the enum's value as
// index. Each interval number is the first of four consecutive fields: start time, end time, start
// value, end value. Interval 2 of the rotation, at 17, thus fills fields 17 to 20.
constexpr std::array<MovementFields, MovementCount> Movements{{
    {"Abstand", "Abstand", " m", StartDistanceIndex, {5, 9}},
    {"Drehung", "Winkel", "°", StartAngleIndex, {13, 17}},
    {"Höhe", "Höhe", " m", StartHeightIndex, {21, 25}},
    {"Zoom", "Zoom", "", -1, {29, 33}},
}};

// Divides by the interval's length, so it may only be given used intervals, whose end lies after
// their start. For an interval from 2 s to 6 s going from 0 to 2, the value at 3 s is 0 + 2 * 1 /
// 4 = 0.5.
double Lerp(const Interval& interval, double t) {
    const double length = interval.end - interval.start;
    return interval.from + (interval.to - interval.from) * (t - interval.start) / length;
}

// The exact area under the piece's straight line from its start up to `until`, which must not lie
// beyond the piece's end. A piece of 4 s rising from 0 to 2 gives 2 * 4 / 8 = 1 after 2 s and 4
// over its whole length.
double PieceIntegral(const RateProfile::Piece& piece, double until) {
    const double length = piece.t1 - piece.t0;
    const double tau = until - piece.t0;
    if (length <= 0 || tau <= 0) return 0;
    return piece.v0 * tau + (piece.v1 - piece.v0) * tau * tau / (2 * length);
}

// The values of one movement's fields, read as numbers.
struct Reading {
    // Only a reference, so a Reading must not outlive the values it was made from.
    const ParameterValues& values;

    std::optional<double> Number(int field) const { return ReadScriptNumber(values[field]); }
    const std::string& Text(int field) const { return values[field]; }
};

}  // namespace

const MovementFields& FieldsOf(Movement movement) { return Movements[static_cast<int>(movement)]; }

double SpeedSign(Movement movement) { return movement == Movement::Distance ? -1 : 1; }

// The first field is filled in even when a time is no number, so that findings can still point at
// it. Such an interval counts as unused.
IntervalTimes TimesOf(const ParameterValues& values, Movement movement, int n) {
    const int first = FieldsOf(movement).intervalFields[n];
    return {first, ReadScriptNumber(values[first]), ReadScriptNumber(values[first + 1])};
}

// The unit brings its own leading space where it needs one, so the degree sign stands directly
// after the number.
std::string ValueText(Movement movement, double value) {
    const MovementFields& fields = FieldsOf(movement);
    return std::string(fields.valueWord) + " " + FormatComputed(value) + fields.unit;
}

RateProfile::RateProfile(double initial, const std::array<std::optional<Interval>, 2>& used, double duration)
    : initial_(initial) {
    // Interval 2 rules from its start on where the two overlap.
    std::vector<Interval> segments;
    const auto& [first, second] = used;
    if (first) {
        Interval kept = *first;
        const bool overlap = second && second->start < first->end && first->start < second->end;
        if (overlap) {
            // Where interval 2 starts at or before interval 1's start and they overlap, interval 1
            // is dropped whole, including any part that would outlast interval 2.
            if (second->start > first->start) {
                // Interval 1 is cut at interval 2's start and must end on the value its line has
                // there, or its slope would change. With 0 s to 10 s going from 0 to 5 and
                // interval 2 from 4 s to 6 s, 0 s to 4 s going from 0 to 2 remains. Interval 1
                // does not resume after 6 s.
                kept.to = Lerp(*first, second->start);
                kept.end = second->start;
                segments.push_back(kept);
            }
        } else {
            segments.push_back(kept);
        }
    }
    if (second) segments.push_back(*second);
    // Interval 2 may lie wholly before interval 1, and the walk below needs them in order of time.
    std::sort(segments.begin(), segments.end(), [](const Interval& a, const Interval& b) { return a.start < b.start; });

    // `cursor` is the time up to which pieces are laid, `held` the value that applies from there
    // until the next segment starts.
    double cursor = 0, held = initial;
    for (const Interval& segment : segments) {
        if (cursor >= duration) break;
        if (segment.start > cursor) {
            const double until = std::min(segment.start, duration);
            pieces_.push_back({cursor, until, held, held});
            cursor = until;
        }
        // Clipping to 0 and T keeps the line's slope, because both ends are read from the
        // unclipped segment. One from -2 s to 2 s going from 0 to 4 enters at 0 s with 2.
        const double from = std::max(segment.start, cursor), to = std::min(segment.end, duration);
        if (to > from) {
            pieces_.push_back({from, to, Lerp(segment, from), Lerp(segment, to)});
            cursor = to;
        }
        // Set even when the segment gave no piece: one that ended before 0 s still leaves its end
        // value as the value at the start.
        held = segment.to;
    }
    // Fills the rest up to T. With a duration of 0 nothing is laid at all, and At falls back on
    // the initial value.
    if (cursor < duration) pieces_.push_back({cursor, duration, held, held});
}

double RateProfile::At(double t) const {
    if (pieces_.empty() || t < pieces_.front().t0) return initial_;
    for (const Piece& piece : pieces_) {
        // A piece does not include its end, so at a jump the later piece's value counts. From T
        // on, the last piece's end value stands.
        if (t < piece.t1) {
            const double length = piece.t1 - piece.t0;
            return piece.v0 + (piece.v1 - piece.v0) * (t - piece.t0) / length;
        }
    }
    return pieces_.back().v1;
}

// Beyond T nothing more is added, so a movement's value stays where it was at T.
double RateProfile::IntegralTo(double t) const {
    double sum = 0;
    for (const Piece& piece : pieces_) {
        if (t <= piece.t0) break;
        sum += PieceIntegral(piece, std::min(t, piece.t1));
    }
    return sum;
}

double MovementCurve::ValueAt(double t) const {
    if (movement == Movement::Zoom) return rate.At(t);
    return startValue + SpeedSign(movement) * rate.IntegralTo(t);
}

std::vector<CurveStretch> MovementCurve::Stretches() const {
    const auto& pieces = rate.Pieces();
    if (pieces.empty()) {
        const double value = ValueAt(0);
        return {{0, 0, value, value, 0, 0}};
    }
    const bool zoom = movement == Movement::Zoom;
    const double sign = SpeedSign(movement);
    std::vector<CurveStretch> stretches;
    double before = 0;  // the integral over the pieces already walked
    for (const RateProfile::Piece& piece : pieces) {
        const double length = piece.t1 - piece.t0;
        // Computed from this piece rather than through RateProfile::At, which at the piece's end
        // would already give the next piece's value and hide a jump.
        const auto rateAt = [&](double t) { return piece.v0 + (piece.v1 - piece.v0) * (t - piece.t0) / length; };
        const auto value = [&](double t) {
            return zoom ? rateAt(t) : startValue + sign * (before + PieceIntegral(piece, t));
        };
        const auto slope = [&](double t) { return zoom ? (piece.v1 - piece.v0) / length : sign * rateAt(t); };
        double cut = piece.t0;
        // Only a true change of sign turns the curve. A rate that merely reaches 0 at an end of
        // the piece leaves it monotone, and a cut there would make a stretch of no length.
        const bool turns = !zoom && ((piece.v0 < 0 && piece.v1 > 0) || (piece.v0 > 0 && piece.v1 < 0));
        if (turns) {
            // Where the line crosses 0; opposite signs keep the divisor from being 0. A piece from
            // 0 s to 3 s going from 2 to -1 turns at 3 * 2 / 3 = 2 s.
            const double turn = piece.t0 + length * piece.v0 / (piece.v0 - piece.v1);
            stretches.push_back({cut, turn, value(cut), value(turn), slope(cut), 0});
            cut = turn;
        }
        // The rest after a turn, or the whole piece without one. The slope at the turn is written
        // as exactly 0, since computing it could leave a rounding remainder.
        stretches.push_back({cut, piece.t1, value(cut), value(piece.t1), turns ? 0 : slope(cut), slope(piece.t1)});
        before += PieceIntegral(piece, piece.t1);
    }
    return stretches;
}

namespace {

// The first time in [0, T] at which the distance is below 0, found exactly
// piece by piece: within a piece the distance is a quadratic in time.
std::optional<double> FirstTimeThroughTarget(const MovementCurve& distance) {
    // The distance at the start of the piece being looked at, carried from piece to piece.
    double start = distance.startValue;
    const auto& pieces = distance.rate.Pieces();
    if (start < 0) return 0.0;
    for (const RateProfile::Piece& piece : pieces) {
        const double length = piece.t1 - piece.t0;
        // d(tau) = start - v0 tau - (v1 - v0) tau^2 / (2 length) = a tau^2 + b tau + c
        const double a = -(piece.v1 - piece.v0) / (2 * length), b = -piece.v0, c = start;
        auto d = [&](double tau) { return (a * tau + b) * tau + c; };
        std::vector<double> candidates{0};
        // At constant speed the distance is a straight line with one root, or none when the camera
        // stands still; the quadratic formula would divide by 0.
        if (a == 0) {
            if (b != 0) candidates.push_back(-c / b);
        } else {
            const double discriminant = b * b - 4 * a * c;
            if (discriminant >= 0) {
                const double root = std::sqrt(discriminant);
                candidates.push_back((-b - root) / (2 * a));
                candidates.push_back((-b + root) / (2 * a));
            }
        }
        std::sort(candidates.begin(), candidates.end());
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            const double from = candidates[i];
            if (from < 0 || from >= length) continue;
            const double next = i + 1 < candidates.size() ? std::min(candidates[i + 1], length) : length;
            // Between neighbouring roots the sign cannot change, so the middle decides for the
            // whole span. Merely touching 0 does not count. From 10 m at a steady 2 m/s for 8 s
            // the root is 5 s: the middle of the first span gives 5 m, that of the second, 6.5 s,
            // gives -3 m, so the answer is 5 s.
            if (d((from + next) / 2) < 0) return piece.t0 + from;
        }
        start = d(length);
    }
    return std::nullopt;
}

std::string FieldLabel(int index) { return "Feld " + std::to_string(index); }

void CheckFields(const ParameterValues& values, std::vector<Finding>& findings) {
    for (int i = 0; i < ParameterCount; ++i) {
        const std::string& value = values[i];
        const std::vector<Finding> characters = CharacterErrors(i, value);
        findings.insert(findings.end(), characters.begin(), characters.end());
        bool error = !characters.empty();
        if (value.empty()) {
            findings.push_back({FindingKind::Error, {i}, FieldLabel(i) + ": leer – das Spiel lehnt die Zeile ab."});
            error = true;
        }
        // A value that already has an error gets no second finding for being no number, and the
        // target's field is exempt from this hint.
        if (!error && i != TargetIndex && !ReadScriptNumber(value))
            findings.push_back({FindingKind::Hint, {i}, FieldLabel(i) + ": keine Zahl – wird unverändert übernommen."});
    }
}

MovementCurve BuildCurve(Movement movement, const Reading& reading, std::optional<double> duration) {
    const MovementFields& fields = FieldsOf(movement);
    MovementCurve curve;
    curve.movement = movement;
    // The order decides which field is reported as missing, since the first unreadable one ends
    // the reading.
    std::vector<int> needed;
    if (fields.startField >= 0) needed.push_back(fields.startField);
    needed.push_back(fields.intervalFields[0] + 2);  // the start speed of the sequence
    for (int n = 0; n < 2; ++n) {
        const IntervalTimes times = TimesOf(reading.values, movement, n);
        const int first = times.firstField;
        needed.push_back(first);
        needed.push_back(first + 1);
        // The values of an unused interval are not needed, so text in them does not block the
        // curve. The start speed of interval 1 is the exception, as it holds from 0 s whether or
        // not the interval is used.
        if (times.Used()) {
            needed.push_back(first + 2);
            needed.push_back(first + 3);
        }
    }
    needed.push_back(DurationIndex);
    for (int field : needed) {
        if (!reading.Number(field)) {
            curve.missingField = field;
            return curve;
        }
    }
    for (int n = 0; n < 2; ++n) {
        const IntervalTimes times = TimesOf(reading.values, movement, n);
        const int first = times.firstField;
        if (times.Used())
            curve.intervals[n] =
                Interval{*times.start, *times.end, *reading.Number(first + 2), *reading.Number(first + 3)};
    }
    const double initialRate = *reading.Number(fields.intervalFields[0] + 2);
    curve.startValue = fields.startField >= 0 ? *reading.Number(fields.startField) : initialRate;
    // `duration` must be the reading of the same values' duration field: the loop above has then
    // proved it a number. A negative one becomes 0, which gives a profile without pieces.
    curve.rate = RateProfile(initialRate, curve.intervals, std::max(0.0, *duration));
    curve.available = true;
    return curve;
}

void CheckMovement(const MovementCurve& curve, const Reading& reading, std::optional<double> duration,
                   std::vector<Finding>& findings) {
    const MovementFields& fields = FieldsOf(curve.movement);
    const std::string name = fields.groupWord;
    const std::array<IntervalTimes, 2> times{TimesOf(reading.values, curve.movement, 0),
                                             TimesOf(reading.values, curve.movement, 1)};
    for (int n = 0; n < 2; ++n) {
        const IntervalTimes& t = times[n];
        const std::string label = name + " " + std::to_string(n + 1);
        // Equal times bring no hint; such an interval is simply unused.
        if (t.Known() && *t.end < *t.start)
            findings.push_back({FindingKind::Hint,
                                {t.firstField + 1, t.firstField},
                                label + ": das Intervall endet vor seinem Anfang."});
        if (t.Used() && duration && *t.end > *duration)
            findings.push_back(
                {FindingKind::Hint,
                 {t.firstField + 1, DurationIndex},
                 label + ": das Intervall endet nach dem Ende der Sequenz (" + reading.Text(DurationIndex) + " s)."});
    }
    const IntervalTimes& first = times[0];
    const IntervalTimes& second = times[1];
    if (first.Used() && second.Used() && *second.start < *first.end)
        findings.push_back({FindingKind::Hint,
                            {second.firstField, first.firstField + 1},
                            name + ": Intervall 2 beginnt vor dem Ende von Intervall 1."});

    const int startSpeedField = fields.intervalFields[0] + 2;
    const auto startSpeed = reading.Number(startSpeedField);
    // The zoom is left out because its rate is the level itself, so a start value other than 0
    // moves nothing.
    if (curve.movement != Movement::Zoom && startSpeed && *startSpeed != 0 && first.Known() && second.Known() &&
        !first.Used() && !second.Used())
        findings.push_back({FindingKind::Hint,
                            {startSpeedField},
                            name + ": keine Intervalle, aber Anfangsgeschwindigkeit " + reading.Text(startSpeedField) +
                                " – die Kamera bewegt sich die ganze Sequenz lang."});

    const int endOfFirst = first.firstField + 3, startOfSecond = second.firstField + 2;
    const auto endValue = reading.Number(endOfFirst), startValue = reading.Number(startOfSecond);
    // A gap between the intervals makes no difference, because the end value is held until
    // interval 2 starts.
    if (first.Used() && second.Used() && endValue && startValue && *endValue != *startValue)
        findings.push_back({FindingKind::Hint,
                            {startOfSecond, endOfFirst},
                            name + ": Sprung von " + reading.Text(endOfFirst) + " auf " + reading.Text(startOfSecond) +
                                " bei " + reading.Text(second.firstField) + " s."});

    if (curve.movement == Movement::Distance && curve.available) {
        if (const auto through = FirstTimeThroughTarget(curve))
            findings.push_back({FindingKind::Hint,
                                {fields.startField},
                                name + ": die Kamera fährt bei " + FormatComputed(*through) + " s durch das Ziel."});
    }
}

}  // namespace

MovementCurve ReadCurve(const ParameterValues& values, Movement movement) {
    const Reading reading{values};
    return BuildCurve(movement, reading, reading.Number(DurationIndex));
}

std::vector<Finding> CharacterErrors(int field, std::string_view value) {
    std::vector<Finding> errors;
    if (value.find(',') != std::string_view::npos)
        errors.push_back({FindingKind::Error,
                          {field},
                          FieldLabel(field) + ": Komma im Wert – das Spiel liest hier zwei Parameter. "
                                              "Dezimalzahlen mit Punkt schreiben."});
    if (value.find_first_of("[]\"") != std::string_view::npos)
        errors.push_back(
            {FindingKind::Error,
             {field},
             FieldLabel(field) + ": Klammer oder Anführungszeichen im Wert – die Zeile zerfällt im Spiel."});
    return errors;
}

SequenceOverview AnalyseSequence(const ParameterValues& values) {
    SequenceOverview overview;
    const Reading reading{values};
    overview.duration = reading.Number(DurationIndex);
    CheckFields(values, overview.findings);
    for (int m = 0; m < MovementCount; ++m) {
        const auto movement = static_cast<Movement>(m);
        overview.curves[m] = BuildCurve(movement, reading, overview.duration);
        CheckMovement(overview.curves[m], reading, overview.duration, overview.findings);
    }
    // Stable, so errors and hints each keep the order in which they were found: first by field,
    // then by movement.
    std::stable_partition(overview.findings.begin(), overview.findings.end(),
                          [](const Finding& f) { return f.kind == FindingKind::Error; });
    return overview;
}

}  // namespace tolvane3
