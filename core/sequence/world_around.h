// A mission's world shown around the shot's target: which of its things the
// plan holds, and which the camera sees at a moment, each as a simple
// upright mark.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "core/sequence/camera_view.h"
#include "core/sequence/thing_grid.h"
#include "core/sequence/world_thing.h"

namespace tolvane3 {

inline constexpr std::size_t NoThingShown = static_cast<std::size_t>(-1);

struct WorldAround {
    std::shared_ptr<const ThingGrid> things;
    WorldPlace target;
    // The target itself among the things: the pictures draw it as the
    // target, not as one of the things around it.
    std::size_t targetThing = NoThingShown;

    bool operator==(const WorldAround& other) const {
        return things == other.things && target == other.target && targetThing == other.targetThing;
    }
};

// Calls `visit(spot, place)` with each thing (the target's own excepted) no
// more than `reach` metres east or west and north or south of the target,
// and each area reaching into that square, in no particular order: `place`
// around the target, `spot.thing` its index among the world's things. A
// picture draws them as they come, making no list.
template <class Visit>
void ForEachThingAround(const WorldAround& world, double reach, Visit visit) {
    if (!world.things || !(reach >= 0)) return;
    const MapBox square{world.target.east - reach, world.target.north - reach, world.target.east + reach,
                        world.target.north + reach};
    world.things->ForEachMeeting(square, [&](const ThingSpot& spot) {
        if (spot.thing != world.targetThing) visit(spot, AroundTarget(world.target, spot.Place()));
    });
}

// An upright mark's size in metres, by what it stands for: a person's
// height for a unit, a vehicle's bulk for an object, a pole for the rest.
struct MarkSize {
    double height = 0, width = 0;
};
MarkSize MarkSizeOf(ThingKind kind);

// A thing as the camera sees it: its mark from the foot to the head, its
// half width, all in picture units, and its depth along the line of sight.
struct SeenThing {
    ThingSpot spot;
    PicturePoint foot, head;
    double halfWidth = 0, depth = 0;
};

// The things in front of the camera whose marks show in the picture at
// least `smallest` picture units high (smaller ones are lost in a pixel),
// farthest first, as a painter covers them with nearer ones.
std::vector<SeenThing> SeenThings(const WorldAround& world, const CameraPose& pose, double smallest);

}  // namespace tolvane3
