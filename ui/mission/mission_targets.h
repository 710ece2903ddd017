// The targets of a mission's calls checked against the mission: each
// mission's things from its mission.sqm, the names its files make, and which
// mission the overview shows around the shot.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "core/mission/chain_play.h"
#include "core/mission/target_check.h"
#include "ui/mission/mission_files.h"

namespace tolvane3::ui {

// Gives each file its mission's targets and counts each call's findings on
// its target (a mission without a mission.sqm read checks none) and on the
// link from the call before it in its chain.
void CheckMission(std::vector<MissionFile>& files);

// Its mission's targets; without a mission.sqm, none that a name finds.
const MissionTargets& TargetsOf(const MissionFile& file);

// The findings of call `call` of a file: the overview's, its target's and
// its link's; none for a call that is not readable.
std::vector<Finding> MissionFindingsOf(const MissionFile& file, std::size_t call);

// The mission the overview shows around the shot, and where the call that
// was loaded from it stands; no targets: none. With the loaded call's
// chain, when it stands in one, its targets placed in that mission.
struct ShownMission {
    std::shared_ptr<const MissionTargets> targets;
    CallSite site;
    std::shared_ptr<const ChainToPlay> chain;
};

// The mission of the call loaded last (`loaded`, as the path of its file
// and its index there), when it is still open; else the only mission open
// that has a world; else none. The loaded call's chain comes with it even
// where its mission has no world: a chain of one target needs no map.
struct LoadedCall {
    QString path;
    int call = -1;
};
ShownMission MissionToShow(const std::vector<MissionFile>& files, const LoadedCall& loaded);

}  // namespace tolvane3::ui
