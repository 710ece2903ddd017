// What the overview finds in each call of a mission, and how the list of
// calls sums it up.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/mission/mission_calls.h"
#include "core/mission/target_check.h"
#include "core/sequence/sequence_overview.h"

namespace tolvane3 {

struct CallFindings {
    std::vector<Finding> findings;  // errors first; none for a call that is not readable
    int errors = 0, hints = 0;
};

// The overview's findings for the call's values, and a hint when its list
// does not hold 37 items.
CallFindings FindingsOf(const MissionCall& call);
// The same, with the call's target checked against its mission.
CallFindings FindingsOf(const MissionCall& call, const MissionTargets& targets, const CallSite& site);

// Adds the findings on `target` to findings that have their errors first,
// each first of its kind, as field 0 comes first.
void AddTargetFindings(std::vector<Finding>& findings, const MissionTargets& targets, std::string_view target,
                       const CallSite& site);

// "2 Fehler, 1 Hinweis", "1 Hinweis", "keine"; "nicht lesbar" and
// "Kommentar" for calls that have no values.
std::string FindingSummary(const MissionCall& call, const CallFindings& findings);

}  // namespace tolvane3
