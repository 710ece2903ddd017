#include "core/sequence/world_thing.h"

#include <cmath>

namespace tolvane3 {

Vec3 AroundTarget(const WorldPlace& target, const WorldPlace& place) {
    return {place.east - target.east, place.north - target.north, place.height - target.height};
}

std::vector<ThingAround> ThingsAround(const WorldPlace& target, const std::vector<WorldThing>& things, double reach) {
    std::vector<ThingAround> around;
    for (std::size_t i = 0; i < things.size(); ++i) {
        const Vec3 place = AroundTarget(target, things[i].place);
        if (std::abs(place.x) <= reach && std::abs(place.y) <= reach) around.push_back({i, place});
    }
    return around;
}

}  // namespace tolvane3
