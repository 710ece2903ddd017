#include "core/mission/chain_play.h"

#include "core/line/parameter_table.h"
#include "core/line/script_number.h"
#include "core/mission/name_case.h"

namespace tolvane3 {

namespace {

std::optional<WorldPlace> PlaceOfTarget(std::string_view target, const CallSite& site, const MissionTargets& targets) {
    const std::size_t thing = targets.Find(target, site);
    if (thing == NoThing || targets.World() == nullptr) return std::nullopt;
    return targets.World()->things[thing].place;
}

Vec3 Plus(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

}  // namespace

std::optional<ChainToPlay> ChainOfCall(const MissionText& text, const ScriptChains& chains, std::size_t call,
                                       const MissionTargets& targets) {
    const std::optional<ChainPlace> place = chains.PlaceOf(call);
    if (!place || place->chain == 0 || place->chain > chains.Chains().size()) return std::nullopt;
    const CallChain& chain = chains.Chains()[place->chain - 1];
    ChainToPlay played;
    played.chosen = place->place - 1;
    played.place = *place;
    for (std::size_t n = 0; n < chain.calls.size(); ++n) {
        if (chain.calls[n] >= text.calls.size()) return std::nullopt;
        const MissionCall& listed = text.calls[chain.calls[n]];
        if (listed.state != CallState::Readable) return std::nullopt;
        ChainedCall chained{listed.values, SiteOfCall(text, chain.calls[n]), {}, EndsOf(listed.values), std::nullopt};
        if (n > 0 && n - 1 < chain.waits.size()) chained.wait = chain.waits[n - 1];
        chained.place = PlaceOfTarget(listed.values[TargetIndex], chained.site, targets);
        played.calls.push_back(std::move(chained));
    }
    if (played.chosen >= played.calls.size()) return std::nullopt;
    return played;
}

ChainPlay PlayChain(const ChainToPlay& chain, const ParameterValues& chosen, const MissionTargets& targets) {
    ChainPlay play;
    const std::size_t count = chain.calls.size();
    if (chain.chosen >= count) return play;
    const std::string& chosenTarget = chosen[TargetIndex];
    const std::optional<WorldPlace> chosenPlace = PlaceOfTarget(chosenTarget, chain.calls[chain.chosen].site, targets);
    std::vector<ShotEnds> ends;
    ends.reserve(count);
    for (std::size_t n = 0; n < count; ++n) {
        const bool isChosen = n == chain.chosen;
        const ChainedCall& call = chain.calls[n];
        const ParameterValues& values = isChosen ? chosen : call.values;
        play.shots.push_back(ShotAfter(values[DurationIndex], n == 0 ? nullptr : &call.wait));
        ends.push_back(isChosen ? EndsOf(chosen) : call.ends);
        std::optional<Vec3> target;
        if (isChosen || SameName(values[TargetIndex], chosenTarget))
            target = Vec3{};
        else if (call.place && chosenPlace)
            target = AroundTarget(*chosenPlace, *call.place);
        play.targets.push_back(target);
    }
    play.time = TimeOfChain(play.shots);
    for (std::size_t n = 1; n < count; ++n) {
        const std::optional<Vec3>& before = play.targets[n - 1];
        const std::optional<Vec3>& after = play.targets[n];
        if (!before || !after) continue;
        const Vec3 apart{after->x - before->x, after->y - before->y, after->z - before->z};
        const std::optional<ShotLink> link = LinkShots(ends[n - 1], ends[n], apart);
        if (link && link->IsCut())
            play.cuts.push_back({n - 1, Plus(link->end.eye, *before), Plus(link->start.eye, *before)});
    }
    return play;
}

}  // namespace tolvane3
