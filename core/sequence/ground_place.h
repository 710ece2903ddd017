// The ground around the target as the movements place the camera on it: a
// distance from the target along a bearing in degrees, clockwise from north,
// is a place so many metres east and north of the target. A negative
// distance stands on the opposite side.
#pragma once

#include <cmath>
#include <numbers>

namespace tolvane3 {

inline constexpr double DegreesToRadians = std::numbers::pi / 180;

struct GroundPlace {
    double east = 0, north = 0;
};

inline GroundPlace GroundPlaceOf(double distance, double bearing) {
    const double a = bearing * DegreesToRadians;
    return {distance * std::sin(a), distance * std::cos(a)};
}

}  // namespace tolvane3
