#include "core/mission/chain_play.h"

#include <algorithm>
#include <cmath>

#include "core/line/parameter_table.h"
#include "core/line/script_number.h"
#include "core/mission/name_case.h"
#include "core/sequence/sequence_overview.h"
#include "core/sequence/shot_link.h"

namespace tolvane3 {

namespace {

std::optional<WorldPlace> PlaceOfTarget(std::string_view target, const CallSite& site, const MissionTargets& targets) {
    const std::size_t thing = targets.Find(target, site);
    if (thing == NoThing || targets.World() == nullptr) return std::nullopt;
    return targets.World()->things[thing].place;
}

Vec3 Plus(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

MovementCurves CurvesOf(const ParameterValues& values) {
    MovementCurves curves;
    for (int m = 0; m < MovementCount; ++m) curves[m] = ReadCurve(values, static_cast<Movement>(m));
    return curves;
}

// The camera of a call at `t`, around its own target; none where a value
// it needs is no number or it runs beyond what a double holds.
std::optional<CameraState> CameraAt(const MovementCurves& curves, double t) {
    const CameraMoment moment = MomentAt(curves, t);
    const CameraState& s = moment.state;
    if (moment.problem == ViewProblem::MissingValue || !std::isfinite(s.distance) || !std::isfinite(s.angle) ||
        !std::isfinite(s.height) || !std::isfinite(s.zoom))
        return std::nullopt;
    return s;
}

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
        ChainedCall chained{listed.values, SiteOfCall(text, chain.calls[n]), {}, CurvesOf(listed.values), std::nullopt};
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
    const MovementCurves chosenCurves = CurvesOf(chosen);
    for (std::size_t n = 0; n < count; ++n) {
        const bool isChosen = n == chain.chosen;
        const ChainedCall& call = chain.calls[n];
        const ParameterValues& values = isChosen ? chosen : call.values;
        play.shots.push_back(ShotAfter(values[DurationIndex], n == 0 ? nullptr : &call.wait));
        std::optional<Vec3> target;
        if (isChosen || SameName(values[TargetIndex], chosenTarget))
            target = Vec3{};
        else if (call.place && chosenPlace)
            target = AroundTarget(*chosenPlace, *call.place);
        play.targets.push_back(target);
        play.placed.push_back(isChosen ? chosenPlace.has_value() : call.place.has_value());
    }
    play.time = TimeOfChain(play.shots);
    const auto curvesOf = [&](std::size_t n) -> const MovementCurves& {
        return n == chain.chosen ? chosenCurves : chain.calls[n].curves;
    };
    for (std::size_t n = 1; n < count; ++n) {
        const std::optional<Vec3>& before = play.targets[n - 1];
        const std::optional<Vec3>& after = play.targets[n];
        if (!before || !after) continue;
        const double handover =
            std::clamp(play.time.starts[n] - play.time.starts[n - 1], 0.0, std::max(0.0, play.shots[n - 1].duration));
        const std::optional<CameraState> leaving = CameraAt(curvesOf(n - 1), handover);
        const std::optional<CameraState> arriving = CameraAt(curvesOf(n), 0);
        if (!leaving || !arriving) continue;
        const Vec3 from = Plus(EyeOf(*leaving), *before), to = Plus(EyeOf(*arriving), *after);
        const bool jumps = std::hypot(to.x - from.x, to.y - from.y, to.z - from.z) > PlaceJumpTolerance ||
                           std::abs(arriving->zoom - leaving->zoom) > ZoomJumpTolerance;
        if (jumps && std::isfinite(from.x + from.y + from.z + to.x + to.y + to.z))
            play.cuts.push_back({n - 1, from, to});
    }
    return play;
}

}  // namespace tolvane3
