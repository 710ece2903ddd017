// Feeds arbitrary bytes to the mission reader as each kind of file: no call
// may lie outside the text, mission.sqm's world must hold together, writing
// a call's own values back must give the input again, and a changed value
// may change nothing but that call's list. A script's chains hold readable
// calls in the file's order, and a call continued from the one before it
// starts where that one ended.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/mission/chain_links.h"
#include "core/mission/mission_write.h"
#include "core/sequence/shot_link.h"

using namespace tolvane3;

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

// mission.sqm's world: finite places, texts within the world's, a place
// for each call, owners among the things.
void CheckWorld(const MissionText& text, MissionFileKind kind) {
    Check((text.world != nullptr) == (kind == MissionFileKind::Mission));
    if (text.world == nullptr) return;
    const MissionWorld& world = *text.world;
    Check(world.calls.size() == text.calls.size());
    for (const MissionThing& thing : world.things) {
        Check(std::isfinite(thing.place.east) && std::isfinite(thing.place.north) && std::isfinite(thing.place.height));
        for (const WorldText& part : {thing.name, thing.text, thing.type})
            Check(std::size_t{part.begin} + part.size <= world.texts.size());
    }
    for (const CallPlace& place : world.calls) Check(place.owner == NoThing || place.owner < world.things.size());
}

// Without a mission only a call on the same target as the one before it
// can be continued.
void CheckContinued(const MissionText& text, const ScriptChains& chains, std::size_t call) {
    const MissionCall& first = text.calls[chains.BeforeOf(call)->call];
    ParameterValues values = text.calls[call].values;
    const ChainContinuation continuation = ContinuePrevious(text, chains, call, values, MissionTargets());
    Check(continuation.texts.empty() != continuation.problem.empty());
    for (const FieldText& written : continuation.texts) values[written.index] = written.text;
    const std::optional<ShotLink> link = LinkShots(EndsOf(first.values), EndsOf(values), {});
    if (continuation.texts.empty() || !link) return;
    Check(link->Jump() <= ContinueTolerance && link->start.zoom == link->end.zoom);
}

void CheckChains(std::string_view input, MissionFileKind kind, const MissionText& text) {
    const ScriptChains chains = FindChains(input, kind, text);
    Check(kind != MissionFileKind::Mission || chains.Chains().empty());
    for (std::size_t n = 0; n < chains.Chains().size(); ++n) {
        const CallChain& chain = chains.Chains()[n];
        Check(chain.calls.size() >= 2 && chain.waits.size() == chain.calls.size() - 1);
        for (std::size_t place = 0; place < chain.calls.size(); ++place) {
            const std::size_t call = chain.calls[place];
            Check(call < text.calls.size() && text.calls[call].state == CallState::Readable);
            Check(place == 0 || chain.calls[place - 1] < call);
            Check(chains.PlaceOf(call) == ChainPlace{n + 1, place + 1, chain.calls.size()});
            if (place > 0) CheckContinued(text, chains, call);
        }
        for (const ChainWait& wait : chain.waits) Check(!std::isnan(wait.seconds) && wait.seconds >= 0);
    }
    Check(AllLinkFindings(text, chains, MissionTargets()).size() == text.calls.size());
}

void CheckKind(std::string_view input, MissionFileKind kind) {
    const MissionText text = ReadMissionText(input, kind);
    if (!text.problem.empty()) {
        Check(text.calls.empty());
        return;
    }
    CheckWorld(text, kind);
    CheckChains(input, kind, text);
    bool changedOne = false;
    for (const MissionCall& call : text.calls) {
        Check(call.begin < call.end && call.end <= input.size());
        Check(call.line >= 1 && call.column >= 1);
        if (call.state != CallState::Readable) continue;
        Check(call.listBegin >= call.begin && call.listBegin < call.listEnd && call.listEnd <= call.end);

        const CallRewrite same = RewriteCall(input, kind, call.end, call.values);
        Check(same.problem.empty() && same.bytes == input && same.callEnd == call.end);

        if (changedOne) continue;
        changedOne = true;
        ParameterValues values = call.values;
        values[1] = values[1] == "7.5" ? "8" : "7.5";
        const CallRewrite changed = RewriteCall(input, kind, call.end, values);
        if (!changed.problem.empty()) {
            Check(changed.bytes.empty());
            continue;
        }
        const std::size_t after = input.size() - call.listEnd;
        Check(changed.bytes.compare(0, call.listBegin, input, 0, call.listBegin) == 0);
        Check(changed.bytes.size() >= after &&
              changed.bytes.compare(changed.bytes.size() - after, after, input, call.listEnd, after) == 0);
        const MissionText again = ReadMissionText(changed.bytes, kind);
        Check(again.calls.size() == text.calls.size());
        Check(changed.callEnd <= changed.bytes.size() && again.calls.size() > 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (const MissionFileKind kind : {MissionFileKind::Mission, MissionFileKind::Sqs, MissionFileKind::Sqf})
        CheckKind(input, kind);
    return 0;
}
