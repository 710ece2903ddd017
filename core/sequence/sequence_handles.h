// The places in the overview's pictures that the user can grab, and the
// values that put the camera where a handle is pulled. Each handle writes
// its own fields and nothing else:
//
// - the start of the path in the plan: start distance and angle (1, 3);
// - the value at 0 s on the distance, angle and height strips (1, 3, 2);
// - the curve where an interval ends (distance, angle, height): the
//   interval's end speed, so that the curve passes the aimed value there;
// - a slope at an interval's start: the interval's start speed;
// - the zoom levels at an interval's start and end (31, 32, 35, 36);
// - the two edges of an interval's band: its start and end time.
//
// Dragged places snap to steps a person would type (0.1 s, 0.1 m, 1°,
// 0.01 of zoom; ten times finer when asked), and the texts are written as a
// person would: a point, no exponent, no trailing zeros.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/line/field_text.h"
#include "core/line/parameter_values.h"
#include "core/line/script_number.h"
#include "core/sequence/sequence_overview.h"

namespace tolvane3 {

enum class HandleKind {
    PlanStart,     // the start of the path in the plan
    StartValue,    // a strip's value at 0 s
    IntervalEnd,   // the curve at the end of an interval
    StartSpeed,    // the slope at the start of an interval
    ZoomLevel,     // a zoom level at an interval's start or end
    IntervalEdge,  // the start or end of an interval's band
};

struct Handle {
    HandleKind kind = HandleKind::StartValue;
    Movement movement = Movement::Distance;  // the strip it stands on; the plan's start: Distance
    int interval = -1;                       // 0 or 1, for the handles of an interval
    bool atEnd = false;                      // edges and zoom levels: the end rather than the start
    int field = -1;                          // the field it writes (the plan's start: 1, and 3)
    // Where it stands: on a strip the time (s) and the curve's value there;
    // in the plan metres east and north of the target.
    double time = 0, value = 0;
    double east = 0, north = 0;
    // StartSpeed: the curve's slope there, in its units per second.
    double slope = 0;

    bool operator==(const Handle&) const = default;

    // The fields it writes, the first the one it is named after.
    std::vector<int> Fields() const;
    // What moved, for the undo history: "Drehung 1, Ende" (an interval's
    // handle, by the interval's word), "Winkel, Start", "Start der Bahn".
    std::string Name() const;
    // The unit of its value as the pictures write it: " m", "°", " s", "".
    std::string Unit() const;
};

// The handles the values have now. A handle whose field, or a value its
// curve needs, is no number does not exist; nor does one outside the time
// line (0...T); an unused interval keeps only its edges. They are listed in
// an order that does not change as they move: the plan's start, then per
// strip its start value and per interval its handles from start to end.
std::vector<Handle> ListHandles(const ParameterValues& values);

// Where the user aims a handle: on a strip a time and a value, in the plan
// metres east and north. `fine` (Shift) makes every step ten times finer.
struct Aim {
    double time = 0, value = 0;
    double east = 0, north = 0;
    bool fine = false;
};

// The new texts of the handle's fields for the aimed place, and no other;
// empty when the aim gives no value (a slope aimed behind its start).
std::vector<FieldText> AimHandle(const ParameterValues& values, const Handle& handle, const Aim& aim);

// The texts the keyboard's arrows give a handle, `across` steps to the
// right and `up` steps up from where it stands: edges move in time, the
// rest up and down, a slope by one step of its speed; Up moves each of
// them up in its picture. The plan's start turns around the target
// (right: clockwise) by one step of its angle and moves away from it (up)
// by one step of its distance, each from the value as it stands, while the
// other field keeps its text.
std::vector<FieldText> StepHandle(const ParameterValues& values, const Handle& handle, int across, int up, bool fine);

}  // namespace tolvane3
