#include "core/sequence/world_around.h"

#include <algorithm>
#include <cmath>

namespace tolvane3 {

namespace {

constexpr double TallestMark = 3;
// No mark is looked for farther than this: the map of a mission is smaller.
constexpr double FarthestSeen = 50000;

}  // namespace

MarkSize MarkSizeOf(ThingKind kind) {
    switch (kind) {
        case ThingKind::Unit: return {1.8, 0.6};
        case ThingKind::Object: return {2.5, 2.5};
        case ThingKind::Marker: return {2, 0.25};
        case ThingKind::Trigger: return {TallestMark, 0.25};
        case ThingKind::Waypoint: return {1, 0.5};
    }
    return {1, 1};
}

std::vector<SeenThing> SeenThings(const WorldAround& world, const CameraPose& pose, double smallest) {
    std::vector<SeenThing> seen;
    if (!world.things || !(smallest > 0) || !(pose.zoom > 0)) return seen;
    // A mark deeper than this is smaller than `smallest`. What the camera
    // sees up to that depth lies within the pyramid from its eye to the
    // picture's corners there: its bounds on the map are searched.
    const double deepest = std::min(TallestMark / (pose.zoom * smallest), FarthestSeen);
    MapBox reached{pose.eye.x, pose.eye.y, pose.eye.x, pose.eye.y};
    for (const double across : {-PictureHalfWidth, PictureHalfWidth}) {
        for (const double up : {-PictureHalfHeight, PictureHalfHeight}) {
            const double x =
                pose.eye.x + deepest * (pose.forward.x + pose.zoom * (across * pose.right.x + up * pose.up.x));
            const double y =
                pose.eye.y + deepest * (pose.forward.y + pose.zoom * (across * pose.right.y + up * pose.up.y));
            reached = {std::min(reached.west, x), std::min(reached.south, y), std::max(reached.east, x),
                       std::max(reached.north, y)};
        }
    }
    const MapBox onMap{world.target.east + reached.west, world.target.north + reached.south,
                       world.target.east + reached.east, world.target.north + reached.north};
    world.things->ForEachMeeting(onMap, [&](const ThingSpot& spot) {
        if (spot.thing == world.targetThing) return;
        const MarkSize size = MarkSizeOf(spot.kind);
        const Vec3 foot = AroundTarget(world.target, spot.Place());
        const CameraPoint footSeen = ToCamera(pose, foot);
        const CameraPoint headSeen = ToCamera(pose, {foot.x, foot.y, foot.z + size.height});
        if (!(footSeen.depth >= NearPlane && headSeen.depth >= NearPlane)) return;
        const double scale = 1 / (footSeen.depth * pose.zoom);
        if (!(size.height * scale >= smallest)) return;
        SeenThing mark{spot,
                       {footSeen.across * scale, footSeen.up * scale},
                       {headSeen.across / (headSeen.depth * pose.zoom), headSeen.up / (headSeen.depth * pose.zoom)},
                       size.width / 2 * scale,
                       footSeen.depth};
        const double left = std::min(mark.foot.x, mark.head.x) - mark.halfWidth;
        const double right = std::max(mark.foot.x, mark.head.x) + mark.halfWidth;
        const double bottom = std::min(mark.foot.y, mark.head.y), top = std::max(mark.foot.y, mark.head.y);
        if (right < -PictureHalfWidth || left > PictureHalfWidth || top < -PictureHalfHeight ||
            bottom > PictureHalfHeight)
            return;
        seen.push_back(mark);
    });
    std::stable_sort(seen.begin(), seen.end(),
                     [](const SeenThing& a, const SeenThing& b) { return a.depth > b.depth; });
    return seen;
}

}  // namespace tolvane3
