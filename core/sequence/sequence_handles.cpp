#include "core/sequence/sequence_handles.h"

#include <algorithm>
#include <cmath>

#include "core/line/parameter_table.h"
#include "core/line/script_number.h"
#include "core/sequence/ground_place.h"

namespace tolvane3 {

namespace {

constexpr int MostSpeedDecimals = 4;
// A value stepped by keys keeps its decimals, up to these.
constexpr int MostKeptDecimals = 9;
// How near the curve must pass the snapped place with a written speed.
constexpr double SpeedTolerance = 0.01;

// Decimals of a snap step: times, distances and heights by 0.1, angles by
// 1, zoom levels by 0.01; one more when fine.
int ValueDecimals(Movement movement, bool fine) {
    const int coarse = movement == Movement::Rotation ? 0 : movement == Movement::Zoom ? 2 : 1;
    return coarse + (fine ? 1 : 0);
}
int TimeDecimals(bool fine) { return fine ? 2 : 1; }

double Snap(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

bool OnTimeLine(double t, double duration) { return t >= 0 && t <= duration; }

// The curve's value at `t` with `field` holding `text`. Only the fields the
// curve reads are copied: another one may hold a pasted MiB.
double ValueWith(const ParameterValues& values, Movement movement, int field, const std::string& text, double t) {
    ParameterValues read;
    const MovementFields& fields = FieldsOf(movement);
    if (fields.startField >= 0) read[fields.startField] = values[fields.startField];
    for (const int first : fields.intervalFields)
        for (int f = first; f < first + 4; ++f) read[f] = values[f];
    read[DurationIndex] = values[DurationIndex];
    read[field] = text;
    return ReadCurve(read, movement).ValueAt(t);
}

// The curve's value at the end of an interval as an affine function of
// its end speed: every piece of the speed is linear in it.
struct EndSpeedEffect {
    double atZero, perUnit;
};
std::optional<EndSpeedEffect> EffectOfEndSpeed(const ParameterValues& values, const Handle& handle) {
    const double zero = ValueWith(values, handle.movement, handle.field, "0", handle.time);
    const double one = ValueWith(values, handle.movement, handle.field, "1", handle.time);
    const double perUnit = one - zero;
    if (!std::isfinite(zero) || !std::isfinite(perUnit) || perUnit == 0) return std::nullopt;
    return EndSpeedEffect{zero, perUnit};
}

void AddStripHandles(const ParameterValues& values, Movement movement, double duration, std::vector<Handle>& handles) {
    const MovementCurve curve = ReadCurve(values, movement);
    if (!curve.available) return;
    const MovementFields& fields = FieldsOf(movement);
    if (fields.startField >= 0)
        handles.push_back({.kind = HandleKind::StartValue,
                           .movement = movement,
                           .field = fields.startField,
                           .value = curve.ValueAt(0)});
    // Left to right as they usually stand: per interval its start edge, what
    // acts at its start, its end edge, what acts at its end.
    for (int n = 0; n < 2; ++n) {
        const IntervalTimes interval = TimesOf(values, movement, n);
        if (!interval.Known()) continue;
        auto edge = [&](bool atEnd) {
            const double t = atEnd ? *interval.end : *interval.start;
            if (OnTimeLine(t, duration))
                handles.push_back({.kind = HandleKind::IntervalEdge,
                                   .movement = movement,
                                   .interval = n,
                                   .atEnd = atEnd,
                                   .field = interval.firstField + (atEnd ? 1 : 0),
                                   .time = t,
                                   .value = curve.ValueAt(t)});
        };
        const bool used = interval.Used();
        const double start = *interval.start, end = *interval.end;
        auto level = [&](bool atEnd) {
            const int field = interval.firstField + (atEnd ? 3 : 2);
            const double t = atEnd ? end : start;
            if (used && OnTimeLine(t, duration))
                handles.push_back({.kind = HandleKind::ZoomLevel,
                                   .movement = movement,
                                   .interval = n,
                                   .atEnd = atEnd,
                                   .field = field,
                                   .time = t,
                                   .value = *ReadScriptNumber(values[field])});
        };
        edge(false);
        if (movement == Movement::Zoom) {
            level(false);
        } else if (used && start < duration && start >= 0) {
            handles.push_back({.kind = HandleKind::StartSpeed,
                               .movement = movement,
                               .interval = n,
                               .field = interval.firstField + 2,
                               .time = start,
                               .value = curve.ValueAt(start),
                               .slope = SpeedSign(movement) * *ReadScriptNumber(values[interval.firstField + 2])});
        }
        edge(true);
        if (movement == Movement::Zoom) {
            level(true);
        } else if (used && OnTimeLine(end, duration)) {
            Handle handle{.kind = HandleKind::IntervalEnd,
                          .movement = movement,
                          .interval = n,
                          .atEnd = true,
                          .field = interval.firstField + 3,
                          .time = end,
                          .value = curve.ValueAt(end)};
            if (EffectOfEndSpeed(values, handle)) handles.push_back(handle);
        }
    }
}

// The start placed at the aim: its horizontal distance and bearing, on the
// side the start distance's sign already says, the bearing nearest the
// angle it had.
std::vector<FieldText> AimPlanStart(const ParameterValues& values, const Aim& aim) {
    const double startDistance = ReadScriptNumber(values[StartDistanceIndex]).value_or(0);
    const double startAngle = ReadScriptNumber(values[StartAngleIndex]).value_or(0);
    const double side = startDistance < 0 ? -1 : 1;
    const double distance = side * std::hypot(aim.east, aim.north);
    double bearing = std::atan2(side * aim.east, side * aim.north) / DegreesToRadians;
    bearing += 360 * std::round((startAngle - bearing) / 360);
    const int distanceDecimals = ValueDecimals(Movement::Distance, aim.fine);
    const int angleDecimals = ValueDecimals(Movement::Rotation, aim.fine);
    return {{StartDistanceIndex, TypedNumber(Snap(distance, distanceDecimals), distanceDecimals)},
            {StartAngleIndex, TypedNumber(Snap(bearing, angleDecimals), angleDecimals)}};
}

// The end speed that makes the curve pass the snapped value at the
// interval's end, with the fewest decimals that keep it within a hundredth.
std::vector<FieldText> AimIntervalEnd(const ParameterValues& values, const Handle& handle, const Aim& aim) {
    const std::optional<EndSpeedEffect> effect = EffectOfEndSpeed(values, handle);
    if (!effect) return {};
    const double target = Snap(aim.value, ValueDecimals(handle.movement, aim.fine));
    const double speed = (target - effect->atZero) / effect->perUnit;
    if (!std::isfinite(speed)) return {};
    return {{handle.field, FewestDecimals(speed, MostSpeedDecimals, [&](const std::string& text) {
                 const double reached = ValueWith(values, handle.movement, handle.field, text, handle.time);
                 return std::abs(reached - target) <= SpeedTolerance;
             })}};
}

// The start speed that gives the curve the slope from its start to the aim.
std::vector<FieldText> AimStartSpeed(const Handle& handle, const Aim& aim) {
    const double across = aim.time - handle.time;
    if (!(across > 0)) return {};
    const double speed = SpeedSign(handle.movement) * (aim.value - handle.value) / across;
    if (!std::isfinite(speed)) return {};
    const int decimals = ValueDecimals(handle.movement, aim.fine);
    return {{handle.field, TypedNumber(Snap(speed, decimals), decimals)}};
}

// A zoom level stops at its smallest step above 0: a level of 0 or less
// shows nothing, and a start zoom written as "0" is read as 0.700.
std::vector<FieldText> AimZoomLevel(const Handle& handle, const Aim& aim) {
    const int decimals = ValueDecimals(Movement::Zoom, aim.fine);
    const double level = std::max(Snap(aim.value, decimals), std::pow(10.0, -decimals));
    return {{handle.field, TypedNumber(level, decimals)}};
}

// An edge moves within 0 s, the sequence's length and its other edge. At a
// limit it takes the limit's own text: a limit off the steps, written with
// the steps' decimals, would be rounded past it.
std::vector<FieldText> AimIntervalEdge(const ParameterValues& values, const Handle& handle, const Aim& aim) {
    struct Limit {
        double time;
        std::string text;
    };
    const double duration = ReadScriptNumber(values[DurationIndex]).value_or(0);
    const IntervalTimes interval = TimesOf(values, handle.movement, handle.interval);
    const int otherField = handle.atEnd ? interval.firstField : interval.firstField + 1;
    const double other = handle.atEnd ? *interval.start : *interval.end;
    const Limit start{0, "0"}, length{duration, values[DurationIndex]};
    const Limit bound = other < 0 ? start : other > duration ? length : Limit{other, values[otherField]};
    const Limit& low = handle.atEnd ? bound : start;
    const Limit& high = handle.atEnd ? length : bound;
    const int decimals = TimeDecimals(aim.fine);
    const double time = Snap(aim.time, decimals);
    if (time <= low.time) return {{handle.field, low.text}};
    if (time >= high.time) return {{handle.field, high.text}};
    return {{handle.field, TypedNumber(time, decimals)}};
}

// The aim of a strip's handle `across` steps to the right and `up` steps up
// from where it stands.
Aim StepFrom(const Handle& handle, int across, int up, bool fine) {
    Aim aim{.time = handle.time, .value = handle.value, .fine = fine};
    const double valueStep = std::pow(10.0, -ValueDecimals(handle.movement, fine));
    switch (handle.kind) {
        case HandleKind::IntervalEdge: aim.time = handle.time + across * std::pow(10.0, -TimeDecimals(fine)); break;
        case HandleKind::StartSpeed: {
            // One step of the speed, the way that turns the slope up: the
            // slope over one second.
            const double sign = SpeedSign(handle.movement);
            const double speed =
                Snap(sign * handle.slope, ValueDecimals(handle.movement, fine)) + sign * up * valueStep;
            aim.time = handle.time + 1;
            aim.value = handle.value + sign * speed;
            break;
        }
        default: aim.value = handle.value + up * valueStep; break;
    }
    return aim;
}

// The fewest decimals that write `value` so that it reads back the same.
int DecimalsOf(double value) {
    for (int decimals = 0; decimals < MostKeptDecimals; ++decimals)
        if (ReadScriptNumber(TypedNumber(value, decimals)) == value) return decimals;
    return MostKeptDecimals;
}

// The plan's start from its fields as they stand: a turn changes only the
// angle and a step away only the distance, each by one step; the other
// keeps its text. Computed through a place east and north, the turn would
// also round the distance, and the angle would be lost at the target.
std::vector<FieldText> StepPlanStart(const ParameterValues& values, int across, int up, bool fine) {
    const std::optional<double> distance = ReadScriptNumber(values[StartDistanceIndex]);
    const std::optional<double> angle = ReadScriptNumber(values[StartAngleIndex]);
    if (!distance || !angle) return {};
    std::vector<FieldText> texts{{StartDistanceIndex, values[StartDistanceIndex]},
                                 {StartAngleIndex, values[StartAngleIndex]}};
    if (up != 0) {
        // Away from the target on the side it stands, never past it.
        const double side = *distance < 0 ? -1 : 1;
        const int decimals = ValueDecimals(Movement::Distance, fine);
        const double reach = std::max(0.0, std::abs(*distance) + up * std::pow(10.0, -decimals));
        texts[0].text = TypedNumber(side * reach, std::max(DecimalsOf(*distance), decimals));
    }
    if (across != 0) {
        const int decimals = ValueDecimals(Movement::Rotation, fine);
        texts[1].text =
            TypedNumber(*angle + across * std::pow(10.0, -decimals), std::max(DecimalsOf(*angle), decimals));
    }
    return texts;
}

}  // namespace

std::vector<int> Handle::Fields() const {
    if (kind == HandleKind::PlanStart) return {StartDistanceIndex, StartAngleIndex};
    return {field};
}

std::string Handle::Name() const {
    if (kind == HandleKind::PlanStart) return "Start der Bahn";
    const MovementFields& fields = FieldsOf(movement);
    if (kind == HandleKind::StartValue) return std::string(fields.valueWord) + ", Start";
    const char* part = "";
    switch (kind) {
        case HandleKind::IntervalEnd: part = ", Ende"; break;
        case HandleKind::StartSpeed: part = ", Anfangs-Geschwindigkeit"; break;
        case HandleKind::ZoomLevel: part = atEnd ? ", Ende" : ", Anfang"; break;
        case HandleKind::IntervalEdge: part = atEnd ? ", Intervallende" : ", Intervallbeginn"; break;
        case HandleKind::PlanStart:
        case HandleKind::StartValue: break;
    }
    return std::string(fields.groupWord) + " " + std::to_string(interval + 1) + part;
}

std::string Handle::Unit() const {
    if (kind == HandleKind::IntervalEdge) return " s";
    return FieldsOf(movement).unit;
}

std::vector<Handle> ListHandles(const ParameterValues& values) {
    std::vector<Handle> handles;
    const std::optional<double> duration = ReadScriptNumber(values[DurationIndex]);
    if (!duration || !(*duration > 0)) return handles;
    const MovementCurve distance = ReadCurve(values, Movement::Distance);
    const MovementCurve angle = ReadCurve(values, Movement::Rotation);
    if (distance.available && angle.available) {
        const GroundPlace place = GroundPlaceOf(distance.startValue, angle.startValue);
        const Handle start{
            .kind = HandleKind::PlanStart, .field = StartDistanceIndex, .east = place.east, .north = place.north};
        if (std::isfinite(start.east) && std::isfinite(start.north)) handles.push_back(start);
    }
    for (int m = 0; m < MovementCount; ++m) AddStripHandles(values, static_cast<Movement>(m), *duration, handles);
    return handles;
}

std::vector<FieldText> AimHandle(const ParameterValues& values, const Handle& handle, const Aim& aim) {
    switch (handle.kind) {
        case HandleKind::PlanStart: return AimPlanStart(values, aim);
        case HandleKind::StartValue: {
            const int decimals = ValueDecimals(handle.movement, aim.fine);
            return {{handle.field, TypedNumber(Snap(aim.value, decimals), decimals)}};
        }
        case HandleKind::ZoomLevel: return AimZoomLevel(handle, aim);
        case HandleKind::IntervalEnd: return AimIntervalEnd(values, handle, aim);
        case HandleKind::StartSpeed: return AimStartSpeed(handle, aim);
        case HandleKind::IntervalEdge: return AimIntervalEdge(values, handle, aim);
    }
    return {};
}

std::vector<FieldText> StepHandle(const ParameterValues& values, const Handle& handle, int across, int up, bool fine) {
    if (handle.kind == HandleKind::PlanStart) return StepPlanStart(values, across, up, fine);
    return AimHandle(values, handle, StepFrom(handle, across, up, fine));
}

}  // namespace tolvane3
