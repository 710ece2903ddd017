// The village mission's targets and a script read with its chains: what
// the tests of chains, their links and their playing start from.
#pragma once

#include <string>
#include <utility>

#include "core/mission/call_chain.h"
#include "core/mission/target_check.h"
#include "tests/core/mission/village_fixture.h"

namespace tolvane3::testing {

inline const MissionTargets& Village() {
    static const MissionText mission = ReadVillageFile("mission.sqm");
    static const MissionTargets targets(mission.world);
    return targets;
}

struct ChainedScript {
    MissionText text;
    ScriptChains chains;
};

inline ChainedScript Chained(const std::string& bytes, MissionFileKind kind = MissionFileKind::Sqs) {
    MissionText text = ReadMissionText(bytes, kind);
    ScriptChains chains = FindChains(bytes, kind, text);
    return {std::move(text), std::move(chains)};
}

}  // namespace tolvane3::testing
