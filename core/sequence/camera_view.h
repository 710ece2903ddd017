// What the camera sees at a moment of the sequence, under the overview's
// approximation: the camera stands d(t) metres from the target along the
// bearing a(t) (0 = north, clockwise; a negative distance puts it on the
// opposite side), h(t) metres above the target's ground, and aims at the
// middle of the target. Its horizontal angle of view is 2 atan(z(t)) on a 4:3
// picture.
//
// Space: metres around the target, x east, y north, z up from the target's
// ground. Picture: x from -1 (left edge) to 1 (right edge), y from -0.75
// (bottom) to 0.75 (top); the middle of the picture is (0, 0).
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "core/sequence/sequence_overview.h"

namespace tolvane3 {

struct Vec3 {
    double x = 0, y = 0, z = 0;

    bool operator==(const Vec3&) const = default;
};

// The stand-in for the target: a box the size of a light vehicle, 4.5 m long
// (north-south), 2 m wide and 2 m high, standing on the ground.
inline constexpr double TargetLength = 4.5, TargetWidth = 2, TargetHeight = 2;
inline constexpr Vec3 TargetMiddle{0, 0, TargetHeight / 2};

inline constexpr double PictureHalfWidth = 1, PictureHalfHeight = 0.75;
// Nothing nearer to the camera than this is drawn.
inline constexpr double NearPlane = 0.05;
// The narrowest view that is projected exactly: the picture of zoom z is z
// times its depth wide, and the camera's frame holds points to a double's
// precision (about 2e-16) of that depth, so the picture is exact to about
// 2e-16 / z of its width (here 2e-6, far below a pixel); much below this it
// would be rounding noise. A narrower zoom is drawn as this one, which looks
// at the same point and shows the same: the target's middle, filling the
// picture.
inline constexpr double SmallestExactZoom = 1e-10;

// The four movements at one moment: distance (m), bearing (degrees),
// height (m) and zoom level.
struct CameraState {
    double distance = 0, angle = 0, height = 0, zoom = 0;

    bool operator==(const CameraState&) const = default;
};

// The camera's place for a state: along the bearing, at its height.
Vec3 EyeOf(const CameraState& state);

// Why there is no picture at a moment, if there is none.
enum class ViewProblem {
    None,
    MissingValue,     // a value a movement needs is no number: missingField
    ZoomNotPositive,  // the zoom level is 0, negative or no number at all
    InTarget,         // the camera stands inside the target's box
    OutOfRange,       // a movement has run beyond what a double holds
};

struct CameraMoment {
    double time = 0;
    CameraState state;  // meaningful unless problem is MissingValue
    ViewProblem problem = ViewProblem::MissingValue;
    int missingField = -1;

    bool operator==(const CameraMoment&) const = default;
};

// The four curves read at time t, exactly as the overview's strips show them.
using MovementCurves = std::array<MovementCurve, MovementCount>;
CameraMoment MomentAt(const MovementCurves& curves, double t);

// The camera's place and its three axes, unit vectors: forward towards the
// target's middle, right level with the ground, up completing them.
struct CameraPose {
    Vec3 eye, forward, right, up;
    double zoom = 1;  // tan of half the horizontal angle of view, at least SmallestExactZoom
};

// The pose for a state, unless the camera stands in the target, the zoom is
// not a positive number, or a value is not finite.
std::optional<CameraPose> PoseOf(const CameraState& state);
bool InTarget(const CameraState& state);

// The horizontal angle of view in degrees: 2 atan(zoom).
double ViewAngleDegrees(double zoom);

// A point in the camera's frame: across to the right, up, and depth along
// the line of sight.
struct CameraPoint {
    double across = 0, up = 0, depth = 0;
};
CameraPoint ToCamera(const CameraPose& pose, const Vec3& point);

struct PicturePoint {
    double x = 0, y = 0;

    bool operator==(const PicturePoint&) const = default;
};

// The picture point of a point in space, or none when it lies nearer than
// the near plane (behind the camera included). Points outside the picture
// project beyond its edges.
std::optional<PicturePoint> Project(const CameraPose& pose, const Vec3& point);

// Where a direction along the ground (z ignored) meets the horizon in the
// picture, when it lies in front of the camera.
std::optional<PicturePoint> ProjectDirection(const CameraPose& pose, const Vec3& direction);

// The height of the horizon in the picture (it is level: the camera does not
// roll), or none when the camera looks straight up or down.
std::optional<double> HorizonHeight(const CameraPose& pose);

// The part of the segment from a to b that lies in front of the near plane
// and within the picture, projected; none when nothing of it is seen.
std::optional<std::array<PicturePoint, 2>> ProjectSegment(const CameraPose& pose, const Vec3& a, const Vec3& b);

// The part of a flat convex polygon that lies in front of the near plane and
// within the picture, projected; empty when nothing of it is seen.
std::vector<PicturePoint> ProjectPolygon(const CameraPose& pose, const std::vector<Vec3>& corners);

// The six faces of the target's box, each as four corners in order, with its
// outward normal: a face is seen when the camera stands on its outer side.
struct BoxFace {
    std::array<Vec3, 4> corners;
    Vec3 normal;
};
std::array<BoxFace, 6> TargetFaces();
bool FacesCamera(const BoxFace& face, const CameraPose& pose);

}  // namespace tolvane3
