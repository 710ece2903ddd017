// The camera's path seen from above, as the plan draws it: where the camera
// stands at a time, how far it gets from the target, and the path as points
// close enough to be drawn as straight steps.
#pragma once

#include <QList>
#include <QPointF>

#include "core/sequence/sequence_overview.h"

namespace tolvane3::ui {

// How far, in pixels, the drawn path strays at most from the true one.
inline constexpr double PathTolerance = 0.2;

// The camera's position in metres at time t: x east, y north.
QPointF GroundPosition(const MovementCurve& distance, const MovementCurve& angle, double t);

// The farthest the camera gets from the target: each stretch of the distance
// runs one way, so their ends bound it.
double FarthestDistance(const MovementCurve& distance);

// The path from 0 to `duration` as points in metres, close enough that
// straight lines between them stray less than `tolerance` metres from it.
QList<QPointF> TracePath(const MovementCurve& distance, const MovementCurve& angle, double duration, double tolerance);

}  // namespace tolvane3::ui
