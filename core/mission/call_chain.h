// The calls of one script in the order they run there, chained: a cutscene
// is rarely one call. The script sets `Tolvane3End` when a sequence is done,
// so that the next call can wait for it and take up the camera without a
// cut.
//
// Between two calls the script's code says how the second follows the
// first: it waits for the end ("@Tolvane3End", "@(Tolvane3End)",
// "waitUntil {Tolvane3End}", with any blanks, in any case), it waits a time
// ("~5" in .sqs, "sleep 5" in .sqf), or it does not wait. Where the tool
// cannot know what runs next, the chain ends: at a label or a "goto", at a
// condition ("? … :") or a branch or loop ("if", "else", "while", "for",
// "forEach", "switch", "exitWith"), at "exit", where `ExitTolvane3` is set
// (to anything but false), and at a call that cannot be read. A commented
// call is no part of a chain, nor is one in a string, which runs when
// something else runs the string. The calls of mission.sqm, in init lines
// and triggers, form no chain.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/mission/mission_calls.h"
#include "core/sequence/chain_time.h"

namespace tolvane3 {

enum class WaitKind {
    None,     // the second call starts at once
    Time,     // after `seconds`
    End,      // after the first has ended
    Unknown,  // for something else, or a time only the game knows: "@alive Jeep1", "~_pause"
};

// How a call follows the one before it: several waits between them are
// one, the wait for the end outweighing the others and times adding up.
struct ChainWait {
    WaitKind kind = WaitKind::None;
    double seconds = 0;  // Time: 0 or more

    bool operator==(const ChainWait&) const = default;
};

struct CallChain {
    std::vector<std::size_t> calls;  // indexes into MissionText::calls, in the order they run; two or more
    std::vector<ChainWait> waits;    // waits[n]: how calls[n + 1] follows calls[n]

    bool operator==(const CallChain&) const = default;
};

// A call's place in its file's chains, counted from 1: "Kette 1: 2 von 4".
struct ChainPlace {
    std::size_t chain = 0, place = 0, length = 0;

    bool operator==(const ChainPlace&) const = default;
};

// The call before another in its chain, and how the other follows it.
struct CallBefore {
    std::size_t call = 0;
    std::size_t place = 0;  // its place in the chain, from 1: "Aufruf 2"
    ChainWait wait;
};

class ScriptChains {
public:
    ScriptChains() = default;  // no chains
    ScriptChains(std::vector<CallChain> chains, std::size_t callCount);

    const std::vector<CallChain>& Chains() const { return chains_; }
    // None for a call of no chain.
    std::optional<ChainPlace> PlaceOf(std::size_t call) const;
    // None for the first call of a chain and a call of none.
    std::optional<CallBefore> BeforeOf(std::size_t call) const;

private:
    static constexpr std::uint32_t NoChain = 0;

    std::vector<CallChain> chains_;
    // Per call of the file: its chain, from 1 (NoChain: none), and its place there from 0.
    std::vector<std::uint32_t> chainOf_, placeOf_;
};

// A call with `duration` (field 4; no number: none) as a shot following
// the one before after `wait` (none: it is the first). A wait the tool
// cannot read is taken as a wait for the end, the way such waits are meant.
ChainedShot ShotAfter(std::string_view duration, const ChainWait* wait);

// The chain's calls as shots on one clock.
std::vector<ChainedShot> ShotsOf(const MissionText& text, const CallChain& chain);

// The chains of the calls that `text` lists, as the file's `bytes` (which
// it was read from) run them.
ScriptChains FindChains(std::string_view bytes, MissionFileKind kind, const MissionText& text);

}  // namespace tolvane3
