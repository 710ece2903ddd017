// What the values of mission.sqm's entries mean, as the mission's world
// reads them: numbers as the editor writes them, strings with their quotes
// written twice, and the words of `side=`, `player=` and `markerType=`.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/mission/mission_world.h"
#include "core/sequence/world_thing.h"

namespace tolvane3 {

// A number, blanks and line breaks around it aside: "9721.250000", "-5",
// "+1e+04". False, and `value` as it was, for anything else and for what a
// double cannot hold (1e400, inf, nan). The numbers come back through a
// reference rather than an optional: a thing has several, and an optional
// double handed back through memory stalls the processor.
bool ParseNumber(std::string_view text, double& value);

// The first three numbers of a list, from behind its "{" up to its "}"
// (`list` may run on past it): false when the list does not close, has
// fewer numbers, or one of them is none.
bool ParseThreeNumbers(std::string_view list, std::array<double, 3>& numbers);

// A string's content with each quote written twice read once.
std::string Unquoted(std::string_view text);

WorldScene SceneNamed(std::string_view name);  // "Mission", "Intro", "OutroWin", "OutroLoose"
ThingSide SideNamed(std::string_view side);    // "WEST", "EAST", "GUER", "CIV", "LOGIC", "EMPTY"
// "PLAYER COMMANDER", "PLAYER DRIVER" …: the player; "PLAY CDG", "PLAY D" …: playable.
PlayerRole PlayerNamed(std::string_view player);
ThingShape MarkerShape(std::string_view markerType);  // "RECTANGLE", "ELLIPSE"; any other an icon

}  // namespace tolvane3
