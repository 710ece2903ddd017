#include "core/sequence/shot_link.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/line/parameter_table.h"
#include "core/line/script_number.h"
#include "core/sequence/ground_place.h"
#include "core/sequence/sequence_overview.h"

namespace tolvane3 {

namespace {

// Nearer the vertical through the target than this, in metres, the bearing
// of the camera's view is rounding noise.
constexpr double LevelReach = 1e-6;
// A start written with these decimals stands within a picometre of its aim
// in height and distance; an angle this fine moves a camera even 100 km away
// by less than a micrometre.
constexpr int MostPlaceDecimals = 12;

bool Finite(const CameraState& s) {
    return std::isfinite(s.distance) && std::isfinite(s.angle) && std::isfinite(s.height) && std::isfinite(s.zoom);
}

double Distance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

// The camera of a state around a target standing at `target`.
ShotCamera CameraOf(const CameraState& state, const Vec3& target) {
    const Vec3 around = EyeOf(state);
    ShotCamera camera{{target.x + around.x, target.y + around.y, target.z + around.z}, state.zoom, std::nullopt};
    // It looks at the target, across the ground from its place towards it.
    if (std::hypot(around.x, around.y) >= LevelReach) {
        const double bearing = std::atan2(-around.x, -around.y) / DegreesToRadians;
        camera.bearing = bearing < 0 ? bearing + 360 : bearing;
    }
    return camera;
}

double Number(const std::string& text) { return ReadScriptNumber(text).value_or(std::nan("")); }

// The second call's zoom at 0 s with `startZoom` in field 31, when its zoom
// fields are numbers. Only those are copied: another field may hold a
// pasted MiB.
std::optional<double> StartZoomWith(const ParameterValues& values, const std::string& startZoom) {
    ParameterValues zoom;
    zoom[DurationIndex] = values[DurationIndex];
    for (const int first : FieldsOf(Movement::Zoom).intervalFields)
        for (int field = first; field < first + 4; ++field) zoom[field] = values[field];
    zoom[StartZoomIndex] = startZoom;
    const MovementCurve curve = ReadCurve(zoom, Movement::Zoom);
    if (!curve.available) return std::nullopt;
    return curve.ValueAt(0);
}

}  // namespace

ShotEnds EndsOf(const ParameterValues& values) {
    ShotEnds ends;
    const std::optional<double> duration = ReadScriptNumber(values[DurationIndex]);
    if (!duration) {
        ends.missingField = DurationIndex;
        return ends;
    }
    MovementCurves curves;
    for (int m = 0; m < MovementCount; ++m) curves[m] = ReadCurve(values, static_cast<Movement>(m));
    const CameraMoment start = MomentAt(curves, 0);
    if (start.problem == ViewProblem::MissingValue) {
        ends.missingField = start.missingField;
        return ends;
    }
    const CameraMoment end = MomentAt(curves, std::max(0.0, *duration));
    if (!Finite(start.state) || !Finite(end.state)) return ends;
    ends.start = start.state;
    ends.end = end.state;
    return ends;
}

double ShotLink::Jump() const { return Distance(end.eye, start.eye); }

double ShotLink::ZoomChange() const { return std::abs(start.zoom - end.zoom); }

std::optional<double> ShotLink::Turn() const {
    if (!end.bearing || !start.bearing) return std::nullopt;
    const double turn = std::abs(*start.bearing - *end.bearing);
    return turn > 180 ? 360 - turn : turn;
}

std::optional<ShotLink> LinkShots(const ShotEnds& first, const ShotEnds& second, const Vec3& secondTarget) {
    if (!first.end || !second.start) return std::nullopt;
    return ShotLink{CameraOf(*first.end, {}), CameraOf(*second.start, secondTarget)};
}

Continuation ContinueShot(const ParameterValues& first, const ParameterValues& second, const Vec3& secondTarget) {
    Continuation continuation;
    const ShotEnds ends = EndsOf(first);
    if (!ends.end) {
        continuation.problem = ContinueProblem::EndUnknown;
        continuation.missingField = ends.missingField;
        return continuation;
    }
    const CameraState& end = *ends.end;
    if (!(end.zoom > 0)) {
        continuation.problem = ContinueProblem::EndZoomNotPositive;
        return continuation;
    }
    const Vec3 endEye = CameraOf(end, {}).eye;
    const auto miss = [&](double distance, double angle, double height) {
        return Distance(CameraOf({distance, angle, height, end.zoom}, secondTarget).eye, endEye);
    };

    // The end seen from the second target: a distance of 0 or more along a
    // bearing above -180° up to 180°, at a height above the second target.
    const double east = endEye.x - secondTarget.x, north = endEye.y - secondTarget.y;
    const double distance = std::hypot(east, north), height = endEye.z - secondTarget.z;
    double angle = std::atan2(east, north) / DegreesToRadians;
    if (angle <= -180) angle += 360;

    // Each field written in turn, those not yet written taken exactly: the
    // distance may miss by the tolerance over the root of 3, the angle with
    // it by the tolerance times the root of 2/3, the height with both by
    // the whole tolerance. What each leaves to the next keeps the last
    // within reach.
    const double tolerance = ContinueTolerance;
    const std::string distanceText = FewestDecimals(distance, MostPlaceDecimals, [&](const std::string& text) {
        return miss(Number(text), angle, height) <= tolerance * std::sqrt(1.0 / 3);
    });
    std::string angleText = FewestDecimals(angle, MostPlaceDecimals, [&](const std::string& text) {
        return miss(Number(distanceText), Number(text), height) <= tolerance * std::sqrt(2.0 / 3);
    });
    if (Number(angleText) == -180) angleText = "180";  // rounded onto -180°, the same bearing
    const std::string heightText = FewestDecimals(height, MostPlaceDecimals, [&](const std::string& text) {
        return miss(Number(distanceText), Number(angleText), Number(text)) <= tolerance;
    });
    if (!(miss(Number(distanceText), Number(angleText), Number(heightText)) <= tolerance)) {
        continuation.problem = ContinueProblem::TooFar;
        return continuation;
    }

    const std::string zoomText = ExactNumber(end.zoom);
    if (const std::optional<double> zoom = StartZoomWith(second, zoomText); zoom && *zoom != end.zoom) {
        continuation.problem = ContinueProblem::ZoomNotFromStart;
        return continuation;
    }
    continuation.texts = {{StartDistanceIndex, distanceText},
                          {StartHeightIndex, heightText},
                          {StartAngleIndex, angleText},
                          {StartZoomIndex, zoomText}};
    return continuation;
}

}  // namespace tolvane3
