// The target of a call (field 0) checked against the mission it belongs to:
// the thing of mission.sqm it names, or where the mission's code makes the
// name, or a finding that the game will not find it. A finding here never
// keeps a call from being written back: a script may make a name in a way
// that no reading sees.
//
// `this` is the object whose init line holds the call; `player` the first
// unit that mission.sqm makes the player; any other name is looked up, in
// any case, among the names of the units and the empty vehicles and objects
// (markers, triggers and waypoints are no targets), in the scene the call
// stands in: the mission, its intro or an outro, each a world of its own.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/mission/mission_calls.h"
#include "core/mission/mission_world.h"
#include "core/mission/name_assignments.h"
#include "core/sequence/sequence_overview.h"

namespace tolvane3 {

// Where a call stands, as far as its target depends on it.
struct CallSite {
    std::optional<CallPlace> place;  // in mission.sqm; none in a script, or for a call typed in
    std::string field;               // the field of mission.sqm it stands in: "init", "expActiv"
};

// The site of call `call` of a file as it was read.
CallSite SiteOfCall(const MissionText& text, std::size_t call);

// Where the mission's code first makes a name.
struct NameMadeAt {
    std::string file;  // as the findings name it: "scripts/intro.sqs", "mission.sqm"
    std::size_t line = 0;
};

class MissionTargets {
public:
    // No mission: nothing is found, and nothing is found missing.
    MissionTargets() = default;
    // The mission of mission.sqm's world (none: no mission.sqm, nothing is
    // checked).
    explicit MissionTargets(std::shared_ptr<const MissionWorld> world);

    // The names that one of the mission's files makes, as its reading found
    // them; of a name made in several files, the one added first is named.
    void AddAssignments(std::string_view file, const std::vector<AssignedName>& names);

    const MissionWorld* World() const { return world_.get(); }

    // The thing that `target` names for a call at `site`; NoThing when it
    // names none the world holds.
    std::size_t Find(std::string_view target, const CallSite& site) const;

    // The findings on field 0: none when the thing is found or nothing is
    // checked.
    std::vector<Finding> Check(std::string_view target, const CallSite& site) const;

private:
    struct Named {
        std::string_view name;  // in the world's texts
        std::size_t thing;
    };

    // The first of the things (or the player) in the site's scene; else,
    // for a site of no scene, the mission's or any other; NoThing when none.
    std::size_t InScene(const std::vector<std::size_t>& candidates, const CallSite& site) const;
    std::vector<std::size_t> ThingsNamed(std::string_view name) const;
    std::vector<Finding> CheckThis(std::string_view target, const CallSite& site) const;
    std::vector<Finding> CheckPlayer(std::string_view target, const CallSite& site) const;
    std::vector<Finding> CheckName(std::string_view target, const CallSite& site) const;

    std::shared_ptr<const MissionWorld> world_;
    std::vector<Named> byName_;  // units and objects with a name, by name in any case, then in the file's order
    std::vector<std::size_t> players_, playables_;      // the units, in the file's order
    std::unordered_map<std::string, NameMadeAt> made_;  // by the name in lower case
};

}  // namespace tolvane3
