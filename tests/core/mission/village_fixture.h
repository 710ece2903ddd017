// The village mission of the world's and the target check's tests: two
// groups of two sides with waypoints, empty vehicles and an object, markers,
// a rectangular and an elliptic trigger, an intro, two things without a
// readable position and two scripts that make names.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "core/mission/mission_calls.h"

namespace tolvane3::testing {

inline std::string VillageFile(const std::string& name) {
    std::ifstream file(std::string(VILLAGE_FIXTURE) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

inline MissionText ReadVillageFile(const std::string& name) {
    const std::string bytes = VillageFile(name);
    return ReadMissionText(bytes, *KindOfFile(name));
}

}  // namespace tolvane3::testing
