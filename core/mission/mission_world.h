// The mission's world as mission.sqm places it at the start: every unit,
// empty vehicle or object, marker, trigger and waypoint that has a place.
//
// mission.sqm holds up to four scenes, each a class of its own at the top:
// `Mission`, `Intro`, `OutroWin` and `OutroLoose`. In each, `class Groups`
// holds groups (`Item…`) of units (`class Vehicles` → `Item…`) and their
// waypoints (`class Waypoints` → `Item…`); `class Vehicles` the empty
// vehicles and objects, `class Markers` the markers, `class Sensors` the
// triggers. A thing's `position[]={x,h,y}` is x metres east, y north and h
// above sea level.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/sequence/world_thing.h"

namespace tolvane3 {

enum class WorldScene : unsigned char { Mission, Intro, OutroWin, OutroLoose, Other };

// What a unit's `player=` makes it: "PLAYER COMMANDER", "PLAYER DRIVER" …
// the player; "PLAY CDG", "PLAY D" … a unit another player may take.
enum class PlayerRole : unsigned char { None, Player, Playable };

// A text of the world's things: bytes [begin, begin + size) of its texts
// (which, read from a file of at most 256 MiB, stay far below 4 GiB).
struct WorldText {
    std::uint32_t begin = 0, size = 0;

    bool operator==(const WorldText&) const = default;
};

// A thing as the world keeps it: a mission may hold a hundred thousand, so
// its texts stand together in the world's `texts`. WorldThing (Drawn) is
// the same thing as the pictures draw it.
struct MissionThing {
    WorldPlace place;
    double azimuth = 0, a = 0, b = 0, angle = 0;  // as WorldThing has them
    WorldText name, text, type;                   // as WorldThing has them
    // Units and waypoints: their group, numbered through the whole file
    // from 0; -1 for the rest.
    std::int32_t group = -1;
    ThingKind kind = ThingKind::Object;
    ThingSide side = ThingSide::Unknown;
    ThingShape shape = ThingShape::Point;
    WorldScene scene = WorldScene::Mission;
    PlayerRole player = PlayerRole::None;

    bool operator==(const MissionThing&) const = default;
};

inline constexpr std::size_t NoThing = static_cast<std::size_t>(-1);

// Where a call stands in mission.sqm.
struct CallPlace {
    WorldScene scene = WorldScene::Other;  // outside every scene: Other
    std::size_t owner = NoThing;           // the thing in whose class it stands
    bool ownerLeftOut = false;             // it stands in a thing that the world left out

    bool operator==(const CallPlace&) const = default;
};

// The most things kept of one mission; the rest are counted. Each takes
// about 100 bytes and its texts.
inline constexpr std::size_t MostThingsPerMission = 1000000;

struct MissionWorld {
    std::vector<MissionThing> things;  // in the order of the file
    std::string texts;                 // the things' names, texts and types, as UTF-8
    std::size_t withoutPlace = 0;      // things left out: no readable position
    // The names of the units and objects among them, as written, the first
    // MostThingsPerMission: the game knows them, the tool cannot place them.
    std::vector<std::string> namesWithoutPlace;
    std::size_t thingsLeftOut = 0;  // beyond the most things kept
    bool cutShort = false;          // the text ends inside a class; a thing there is left out
    std::vector<CallPlace> calls;   // one for each call the reading lists, in its order

    std::string_view Text(WorldText text) const { return std::string_view(texts).substr(text.begin, text.size); }
    std::string_view Name(std::size_t thing) const { return Text(things[thing].name); }
    // Thing `thing` as the pictures draw it.
    WorldThing Drawn(std::size_t thing) const;
};

// The things of one scene as the pictures draw them.
std::vector<WorldThing> DrawnThings(const MissionWorld& world, WorldScene scene);

}  // namespace tolvane3
