// Feeds arbitrary bytes to the mission reader as each kind of file: no call
// may lie outside the text, mission.sqm's world must hold together, writing
// a call's own values back must give the input again, and a changed value
// may change nothing but that call's list.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/mission/mission_write.h"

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

void CheckKind(std::string_view input, MissionFileKind kind) {
    const MissionText text = ReadMissionText(input, kind);
    if (!text.problem.empty()) {
        Check(text.calls.empty());
        return;
    }
    CheckWorld(text, kind);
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
