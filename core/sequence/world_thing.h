// A thing of the mission's world as the sequence's pictures draw it: what it
// is, where it stands, how high, and what it is called.
//
// Places are the map's: metres east and north, and the height above sea
// level where the thing was placed. The space around the target is the
// camera's (camera_view.h): x east, y north, z up from the target's ground,
// the target standing at the origin.
#pragma once

#include <string>

#include "core/sequence/camera_view.h"

namespace tolvane3 {

enum class ThingKind : unsigned char { Unit, Object, Marker, Trigger, Waypoint };

// The side a unit fights for; empty vehicles and objects belong to none.
enum class ThingSide : unsigned char { Unknown, West, East, Resistance, Civilian, Logic, Empty };

// The outline of an area: a trigger's, or a marker's of the kinds
// "RECTANGLE" and "ELLIPSE". Every other thing is a point.
enum class ThingShape : unsigned char { Point, Ellipse, Rectangle };

struct WorldPlace {
    double east = 0, north = 0, height = 0;

    bool operator==(const WorldPlace&) const = default;
};

struct WorldThing {
    ThingKind kind = ThingKind::Object;
    ThingSide side = ThingSide::Unknown;   // units and objects
    ThingShape shape = ThingShape::Point;  // a marker's or trigger's outline
    WorldPlace place;
    // What the mission's code calls it: a unit's or object's variable, a
    // marker's or trigger's name; empty when it has none.
    std::string name;
    std::string text;    // what a marker or trigger shows on the map
    std::string type;    // a unit's or object's class, a marker's or waypoint's type
    double azimuth = 0;  // degrees clockwise from north
    // An outline's half widths, east-west (a) and north-south (b), before it
    // turns by `angle` degrees clockwise.
    double a = 0, b = 0, angle = 0;

    bool operator==(const WorldThing&) const = default;
};

// Where a place lies in the space around a target standing at `target`:
// east and north of it, and above or below it by the difference of their
// heights above sea level.
Vec3 AroundTarget(const WorldPlace& target, const WorldPlace& place);

}  // namespace tolvane3
