#include "core/sequence/world_around.h"

#include <algorithm>
#include <cmath>

namespace tolvane3 {

namespace {

constexpr double TallestMark = 3;
// No mark is looked for farther than this: the map of a mission is smaller.
constexpr double FarthestSeen = 50000;

MapBox SquareAround(const WorldPlace& centre, double reach) {
    return {centre.east - reach, centre.north - reach, centre.east + reach, centre.north + reach};
}

}  // namespace

std::vector<ThingAround> ThingsAround(const WorldAround& world, double reach) {
    std::vector<ThingAround> around;
    if (!world.things || !(reach >= 0)) return around;
    for (const std::size_t i : world.things->Meeting(SquareAround(world.target, reach))) {
        if (i != world.targetThing) around.push_back({i, AroundTarget(world.target, world.things->Things()[i].place)});
    }
    return around;
}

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
    // A mark deeper than this is smaller than `smallest`; the picture reaches
    // sideways and up at most its half diagonal times the depth.
    const double deepest = std::min(TallestMark / (pose.zoom * smallest), FarthestSeen);
    const double reach = deepest * std::sqrt(1 + pose.zoom * pose.zoom * (1 + PictureHalfHeight * PictureHalfHeight));
    const WorldPlace eye{world.target.east + pose.eye.x, world.target.north + pose.eye.y, 0};
    for (const std::size_t i : world.things->Meeting(SquareAround(eye, reach))) {
        if (i == world.targetThing) continue;
        const WorldThing& thing = world.things->Things()[i];
        const MarkSize size = MarkSizeOf(thing.kind);
        const Vec3 foot = AroundTarget(world.target, thing.place);
        const CameraPoint footSeen = ToCamera(pose, foot);
        const CameraPoint headSeen = ToCamera(pose, {foot.x, foot.y, foot.z + size.height});
        if (!(footSeen.depth >= NearPlane && headSeen.depth >= NearPlane)) continue;
        const double scale = 1 / (footSeen.depth * pose.zoom);
        if (!(size.height * scale >= smallest)) continue;
        SeenThing mark{i,
                       {footSeen.across * scale, footSeen.up * scale},
                       {headSeen.across / (headSeen.depth * pose.zoom), headSeen.up / (headSeen.depth * pose.zoom)},
                       size.width / 2 * scale,
                       footSeen.depth};
        const double left = std::min(mark.foot.x, mark.head.x) - mark.halfWidth;
        const double right = std::max(mark.foot.x, mark.head.x) + mark.halfWidth;
        const double bottom = std::min(mark.foot.y, mark.head.y), top = std::max(mark.foot.y, mark.head.y);
        if (right < -PictureHalfWidth || left > PictureHalfWidth || top < -PictureHalfHeight ||
            bottom > PictureHalfHeight)
            continue;
        seen.push_back(mark);
    }
    std::stable_sort(seen.begin(), seen.end(),
                     [](const SeenThing& a, const SeenThing& b) { return a.depth > b.depth; });
    return seen;
}

}  // namespace tolvane3
