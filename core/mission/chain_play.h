// A script's chain as the overview plays it: its calls one after another on
// one clock, each call's target placed around the chosen call's, and where
// the camera jumps from one call to the next. The chosen call is played as
// the fields hold it now; the others as their file holds them.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "core/line/parameter_values.h"
#include "core/mission/call_chain.h"
#include "core/mission/target_check.h"
#include "core/sequence/camera_view.h"
#include "core/sequence/chain_time.h"
#include "core/sequence/world_thing.h"

namespace tolvane3 {

// One call of a chain as its file holds it, and what playing it needs.
struct ChainedCall {
    ParameterValues values;
    CallSite site;                    // where it stands in its file
    ChainWait wait;                   // how it follows the call before; the first: none
    MovementCurves curves;            // its camera over its time
    std::optional<WorldPlace> place;  // its target's place in the mission; none: not known
};

// The chain of a chosen call, copied from its file.
struct ChainToPlay {
    std::vector<ChainedCall> calls;  // in the order they run
    std::size_t chosen = 0;          // the chosen call among them, from 0
    ChainPlace place;                // the chosen call's place: "Kette 1: 2 von 4"
};

// None for a call of no chain, or one that is no readable call. The
// targets are placed with `targets`.
std::optional<ChainToPlay> ChainOfCall(const MissionText& text, const ScriptChains& chains, std::size_t call,
                                       const MissionTargets& targets);

// Where the camera jumps from one call to the next as the chain plays, in
// the space around the chosen call's target: from where the call before has
// it when the next one starts (its end, unless the next starts earlier) to
// where the next one starts it.
struct ChainCut {
    std::size_t after = 0;  // the call before the cut, from 0
    Vec3 from, to;          // where the camera ends and where it starts anew
};

struct ChainPlay {
    std::vector<ChainedShot> shots;
    ChainTime time;
    // Each call's target around the chosen call's; none where its place or
    // the chosen target's is not known (the same name needs no place).
    std::vector<std::optional<Vec3>> targets;
    // Whether each call's own target has a known place in the mission.
    std::vector<bool> placed;
    // The cuts between calls whose targets are placed and whose ends are known.
    std::vector<ChainCut> cuts;
};

// The chain with the chosen call's values as they stand now; its target is
// looked up at the chosen call's site.
ChainPlay PlayChain(const ChainToPlay& chain, const ParameterValues& chosen, const MissionTargets& targets);

}  // namespace tolvane3
