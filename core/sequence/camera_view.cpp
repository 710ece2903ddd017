/*
 * Turns the four movement values of a moment into a camera pose and projects shapes through it.
 * MomentAt reads the curves and asks PoseOf whether there is a picture; PoseOf builds the axes on
 * which the projecting functions rely. Points are moved into the camera's frame, segments and
 * polygons are cut there against the planes of Inside, and the division by depth in ToPicture
 * comes last.
 */
#include "core/sequence/camera_view.h"

#include <algorithm>
#include <cmath>

#include "core/sequence/ground_place.h"

namespace tolvane3 {

namespace {

Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(double s, const Vec3& v) { return {s * v.x, s * v.y, s * v.z}; }
double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(const Vec3& v) { return std::hypot(v.x, v.y, v.z); }
Vec3 Unit(const Vec3& v) { return (1 / Length(v)) * v; }

bool Finite(const CameraState& s) {
    return std::isfinite(s.distance) && std::isfinite(s.angle) && std::isfinite(s.height) && std::isfinite(s.zoom);
}

// The view's five bounding planes as linear functions of a camera point that
// are non-negative inside: in front of the near plane, and within the four
// edges of the picture (|across| <= zoom depth, |up| <= 0.75 zoom depth).
std::array<double, 5> Inside(const CameraPoint& p, double zoom) {
    // The visible area grows with depth: at zoom 0.5 and depth 10 it reaches 5 to each side and
    // 3.75 up and down.
    const double side = zoom * PictureHalfWidth * p.depth, top = zoom * PictureHalfHeight * p.depth;
    return {p.depth - NearPlane, side - p.across, side + p.across, top - p.up, top + p.up};
}

CameraPoint Between(const CameraPoint& a, const CameraPoint& b, double u) {
    return {a.across + (b.across - a.across) * u, a.up + (b.up - a.up) * u, a.depth + (b.depth - a.depth) * u};
}

// Depth must be above 0, which the callers ensure by cutting or testing first; a negative one
// would mirror the point.
PicturePoint ToPicture(const CameraPoint& p, double zoom) {
    return {p.across / (p.depth * zoom), p.up / (p.depth * zoom)};
}

}  // namespace

Vec3 EyeOf(const CameraState& state) {
    const GroundPlace place = GroundPlaceOf(state.distance, state.angle);
    return {place.east, place.north, state.height};
}

CameraMoment MomentAt(const MovementCurves& curves, double t) {
    CameraMoment moment;
    moment.time = t;
    // The first curve that is not available ends the work; problem then keeps its default
    // MissingValue and state stays zero.
    for (const MovementCurve& curve : curves) {
        if (!curve.available) {
            moment.missingField = curve.missingField;
            return moment;
        }
    }
    auto value = [&](Movement m) { return curves[static_cast<int>(m)].ValueAt(t); };
    moment.state = {value(Movement::Distance), value(Movement::Rotation), value(Movement::Height),
                    value(Movement::Zoom)};
    const CameraState& s = moment.state;
    // The zoom is judged first, so a zoom of 0 is reported even for a camera inside the target.
    // The negated comparison also catches NaN. Further down, an infinite or NaN eye fails the
    // comparisons of InTarget and so ends as OutOfRange.
    if (!(s.zoom > 0) || !std::isfinite(s.zoom))
        moment.problem = ViewProblem::ZoomNotPositive;
    else if (!Finite(s) || !PoseOf(s))
        moment.problem = InTarget(s) ? ViewProblem::InTarget : ViewProblem::OutOfRange;
    else
        moment.problem = ViewProblem::None;
    return moment;
}

bool InTarget(const CameraState& state) {
    const Vec3 eye = EyeOf(state);
    return std::abs(eye.x) <= TargetWidth / 2 && std::abs(eye.y) <= TargetLength / 2 && eye.z >= 0 &&
           eye.z <= TargetHeight;
}

double ViewAngleDegrees(double zoom) { return 2 * std::atan(zoom) / DegreesToRadians; }

std::optional<CameraPose> PoseOf(const CameraState& state) {
    if (!Finite(state) || !(state.zoom > 0) || InTarget(state)) return std::nullopt;
    CameraPose pose;
    pose.eye = EyeOf(state);
    pose.zoom = std::max(state.zoom, SmallestExactZoom);
    const Vec3 sight = TargetMiddle - pose.eye;
    // Finite values can still overflow here: a distance and a height of 1.5e308 each give an
    // infinite length.
    if (!(Length(sight) > 0) || !std::isfinite(Length(sight))) return std::nullopt;
    pose.forward = Unit(sight);
    // Level with the ground; straight above or below the target the picture's
    // right is taken as it would be from the camera's bearing.
    Vec3 right = Cross(pose.forward, {0, 0, 1});
    // The product's length nears 0 when the sight is almost vertical, and Unit would then magnify
    // rounding noise. At bearing 0 the replacement is (-1, 0, 0): a camera in the north looks
    // south and has west on its right. A negative distance puts it in the south, so the sign
    // flips.
    if (Length(right) < 1e-9) {
        const double a = state.angle * DegreesToRadians;
        right = {-std::cos(a), std::sin(a), 0};
        if (state.distance < 0) right = -1 * right;
    }
    pose.right = Unit(right);
    // Both factors are unit vectors at right angles, so the product needs no Unit; swapping them
    // would turn the picture upside down.
    pose.up = Cross(pose.right, pose.forward);
    return pose;
}

CameraPoint ToCamera(const CameraPose& pose, const Vec3& point) {
    const Vec3 v = point - pose.eye;
    return {Dot(v, pose.right), Dot(v, pose.up), Dot(v, pose.forward)};
}

std::optional<PicturePoint> Project(const CameraPose& pose, const Vec3& point) {
    const CameraPoint p = ToCamera(pose, point);
    if (!(p.depth >= NearPlane)) return std::nullopt;
    return ToPicture(p, pose.zoom);
}

std::optional<PicturePoint> ProjectDirection(const CameraPose& pose, const Vec3& direction) {
    const Vec3 level{direction.x, direction.y, 0};
    const CameraPoint p{Dot(level, pose.right), Dot(level, pose.up), Dot(level, pose.forward)};
    // A direction has no place, so the near plane plays no part; the depth just has to be clear of
    // 0 for the division.
    if (!(p.depth > 1e-9)) return std::nullopt;
    return ToPicture(p, pose.zoom);
}

std::optional<double> HorizonHeight(const CameraPose& pose) {
    // A level direction along the picture's vertical middle has no part
    // across; its height in the picture is where the horizon lies.
    const double level = std::hypot(pose.forward.x, pose.forward.y);
    if (level < 1e-9) return std::nullopt;
    const Vec3 ahead{pose.forward.x / level, pose.forward.y / level, 0};
    const std::optional<PicturePoint> p = ProjectDirection(pose, ahead);
    if (!p) return std::nullopt;
    return p->y;
}

std::optional<std::array<PicturePoint, 2>> ProjectSegment(const CameraPose& pose, const Vec3& a, const Vec3& b) {
    // Liang and Barsky: the segment's parameter range is narrowed plane by
    // plane, each plane being linear along the segment.
    const CameraPoint pa = ToCamera(pose, a), pb = ToCamera(pose, b);
    const auto ia = Inside(pa, pose.zoom), ib = Inside(pb, pose.zoom);
    double from = 0, to = 1;
    for (std::size_t n = 0; n < ia.size(); ++n) {
        if (ia[n] < 0 && ib[n] < 0) return std::nullopt;
        // The crossing lies where the linear value reaches 0: -1 at a and 3 at b give -1 / (-1 -
        // 3) = 0.25. One value is negative and the other is not, so the divisor is never 0.
        if (ia[n] < 0) from = std::max(from, ia[n] / (ia[n] - ib[n]));
        if (ib[n] < 0) to = std::min(to, ia[n] / (ia[n] - ib[n]));
        if (!(from <= to)) return std::nullopt;
    }
    return std::array{ToPicture(Between(pa, pb, from), pose.zoom), ToPicture(Between(pa, pb, to), pose.zoom)};
}

std::vector<PicturePoint> ProjectPolygon(const CameraPose& pose, const std::vector<Vec3>& corners) {
    // Sutherland and Hodgman: the polygon is cut by one plane after another.
    std::vector<CameraPoint> polygon;
    polygon.reserve(corners.size());
    for (const Vec3& corner : corners) polygon.push_back(ToCamera(pose, corner));
    for (std::size_t plane = 0; plane < 5 && !polygon.empty(); ++plane) {
        std::vector<CameraPoint> kept;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const CameraPoint& a = polygon[i];
            const CameraPoint& b = polygon[(i + 1) % polygon.size()];
            const double sa = Inside(a, pose.zoom)[plane], sb = Inside(b, pose.zoom)[plane];
            if (sa >= 0) kept.push_back(a);
            // An edge that changes sides adds its crossing point, after a if a is kept, so the
            // corners stay in order around the polygon.
            if ((sa >= 0) != (sb >= 0)) kept.push_back(Between(a, b, sa / (sa - sb)));
        }
        polygon = std::move(kept);
    }
    std::vector<PicturePoint> picture;
    picture.reserve(polygon.size());
    for (const CameraPoint& p : polygon) picture.push_back(ToPicture(p, pose.zoom));
    return picture;
}

std::array<BoxFace, 6> TargetFaces() {
    // Each face's corners run counterclockwise as seen from outside, and follow its outline as
    // ProjectPolygon needs.
    constexpr double x = TargetWidth / 2, y = TargetLength / 2, h = TargetHeight;
    return {{
        {{{{-x, -y, h}, {x, -y, h}, {x, y, h}, {-x, y, h}}}, {0, 0, 1}},     // roof
        {{{{-x, -y, 0}, {-x, y, 0}, {x, y, 0}, {x, -y, 0}}}, {0, 0, -1}},    // floor
        {{{{-x, y, 0}, {-x, y, h}, {x, y, h}, {x, y, 0}}}, {0, 1, 0}},       // north
        {{{{x, -y, 0}, {x, -y, h}, {-x, -y, h}, {-x, -y, 0}}}, {0, -1, 0}},  // south
        {{{{x, y, 0}, {x, y, h}, {x, -y, h}, {x, -y, 0}}}, {1, 0, 0}},       // east
        {{{{-x, -y, 0}, {-x, -y, h}, {-x, y, h}, {-x, y, 0}}}, {-1, 0, 0}},  // west
    }};
}

bool FacesCamera(const BoxFace& face, const CameraPose& pose) {
    // The face is flat, so one corner stands for its whole plane. A camera exactly in that plane
    // gives 0 and does not count as facing: at height 2 the roof is unseen, at height 3 it shows.
    return Dot(face.normal, pose.eye - face.corners[0]) > 0;
}

}  // namespace tolvane3
