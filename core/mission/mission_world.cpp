/*
 * Expands compactly kept things for drawing, singly or by scene, finding their texts in the
 * world's shared `texts`.
 */
#include "core/mission/mission_world.h"

namespace tolvane3 {

// `thing` must be below things.size(), so rule out NoThing first.
WorldThing MissionWorld::Drawn(std::size_t thing) const {
    const MissionThing& kept = things[thing];
    WorldThing drawn;
    drawn.kind = kept.kind;
    drawn.side = kept.side;
    drawn.shape = kept.shape;
    drawn.place = kept.place;
    drawn.name = Text(kept.name);
    drawn.text = Text(kept.text);
    drawn.type = Text(kept.type);
    drawn.azimuth = kept.azimuth;
    drawn.a = kept.a;
    drawn.b = kept.b;
    drawn.angle = kept.angle;
    return drawn;
}

std::vector<WorldThing> DrawnThings(const MissionWorld& world, WorldScene scene) {
    std::vector<WorldThing> drawn;
    // Keeps file order but not indices: with scenes Mission, Intro, Mission, asking for Mission
    // puts thing 2 at 1.
    for (std::size_t i = 0; i < world.things.size(); ++i)
        if (world.things[i].scene == scene) drawn.push_back(world.Drawn(i));
    return drawn;
}

}  // namespace tolvane3
