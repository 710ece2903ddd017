#include "core/sequence/world_thing.h"

namespace tolvane3 {

Vec3 AroundTarget(const WorldPlace& target, const WorldPlace& place) {
    return {place.east - target.east, place.north - target.north, place.height - target.height};
}

}  // namespace tolvane3
