// Two calls of the camera script, the second following the first: where
// the first leaves the camera and where the second takes it up, and the
// start values that make the second take it up where the first left it.
//
// Both calls are placed in the space around the first call's target
// (camera_view.h). The second call's target stands at `secondTarget` in
// that space: at the origin when both calls name the same target, else
// its place on the map less the first's (AroundTarget in world_thing.h),
// the difference of their heights included.
#pragma once

#include <optional>
#include <vector>

#include "core/line/field_text.h"
#include "core/line/parameter_values.h"
#include "core/sequence/camera_view.h"

namespace tolvane3 {

// Further than this, in metres, the camera jumps from one call to the next;
// by more than this its zoom jumps.
inline constexpr double PlaceJumpTolerance = 0.05;
inline constexpr double ZoomJumpTolerance = 0.005;
// How near, in metres, a continued call starts to where the one before ended.
inline constexpr double ContinueTolerance = 0.01;

// The camera at a call's start (0 s) and at its end (its length, or 0 s for
// a length below 0), in the space of the call's own target. Neither when a
// value the movements need is no number (missingField names the first) or
// a movement runs beyond what a double holds (missingField is -1).
struct ShotEnds {
    std::optional<CameraState> start, end;
    int missingField = -1;
};
ShotEnds EndsOf(const ParameterValues& values);

// The camera at one end of a call, around the first call's target.
struct ShotCamera {
    Vec3 eye;
    double zoom = 0;
    // The bearing of its view across the ground, degrees clockwise from
    // north, 0 up to 360; none when it looks straight down or up.
    std::optional<double> bearing;
};

// The camera where the first call ends it and where the second starts it.
struct ShotLink {
    ShotCamera end, start;

    double Jump() const;        // how far the camera's place moves, in metres
    double ZoomChange() const;  // how far its zoom moves, without sign
    // How far the view's bearing turns, 0° to 180°; none when one of the two
    // cameras looks straight down or up.
    std::optional<double> Turn() const;
    bool PlaceJumps() const { return Jump() > PlaceJumpTolerance; }
    bool ZoomJumps() const { return ZoomChange() > ZoomJumpTolerance; }
    // A turn alone, a new target seen from the same place, is no cut.
    bool IsCut() const { return PlaceJumps() || ZoomJumps(); }
};

// None when the first call's end or the second's start is not known.
std::optional<ShotLink> LinkShots(const ShotEnds& first, const ShotEnds& second, const Vec3& secondTarget);

enum class ContinueProblem {
    None,
    EndUnknown,          // the first call's end is not known: missingField
    EndZoomNotPositive,  // field 31 cannot start a zoom of 0 or less
    ZoomNotFromStart,    // the second call's zoom at 0 s is not field 31's: an interval rules there
    TooFar,              // no text puts the camera within ContinueTolerance of the end
};

// The second call's start values that continue the first: its start
// distance (1, written positive), height (2) and angle (3, above -180° up
// to 180°) put its camera within ContinueTolerance of where the first's
// ended, each with the fewest decimals that keep it there, and its start
// zoom (31) is the first's end zoom exactly. Its speeds stay as they are.
struct Continuation {
    ContinueProblem problem = ContinueProblem::None;
    int missingField = -1;         // of the first call, for EndUnknown
    std::vector<FieldText> texts;  // fields 1, 2, 3 and 31, unless there is a problem
};
Continuation ContinueShot(const ParameterValues& first, const ParameterValues& second, const Vec3& secondTarget);

}  // namespace tolvane3
