// The links of a script's chains checked against their mission: whether the
// camera passes from one call to the next without a cut, whether the next
// starts before the one before has ended, and the start values with which
// a call takes up the camera where the one before left it.
//
// With the same target in both calls (names compare in any case) a link
// needs no map; with two it needs both targets' places in the mission at
// its start (mission.sqm's positions, heights included), and where one is
// not known the link says so instead of guessing. The calls of a chain are
// counted from 1: "Aufruf 2".
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/line/field_text.h"
#include "core/line/parameter_values.h"
#include "core/mission/call_chain.h"
#include "core/mission/mission_calls.h"
#include "core/mission/target_check.h"
#include "core/sequence/sequence_overview.h"

namespace tolvane3 {

// The findings on the link that ends at call `call`, all hints (a cut may
// be meant), shown on `call`: a cut, or that the place of a target is
// unknown, and an overlap. None for a call that begins its chain or stands
// in none, and no cut where a value the camera needs is no number (the
// overview names that value).
std::vector<Finding> LinkFindings(const MissionText& text, const ScriptChains& chains, std::size_t call,
                                  const MissionTargets& targets);

// LinkFindings of every call of the file, by the calls' indexes: what the
// list of calls counts. Each call's camera is read once.
std::vector<std::vector<Finding>> AllLinkFindings(const MissionText& text, const ScriptChains& chains,
                                                  const MissionTargets& targets);

// "An vorigen anschließen": the texts for fields 1, 2, 3 and 31 of call
// `call`, whose values stand as `values` now, that start its camera where
// the call before it in its chain ends (ContinueShot); or why it cannot.
struct ChainContinuation {
    std::vector<FieldText> texts;  // none when it cannot
    std::string problem;           // why it cannot; empty when it can
};
ChainContinuation ContinuePrevious(const MissionText& text, const ScriptChains& chains, std::size_t call,
                                   const ParameterValues& values, const MissionTargets& targets);

}  // namespace tolvane3
