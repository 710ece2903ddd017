#include "core/mission/chain_links.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "core/line/parameter_table.h"
#include "core/line/script_number.h"
#include "core/mission/name_case.h"
#include "core/sequence/shot_link.h"
#include "core/sequence/world_thing.h"

namespace tolvane3 {

namespace {

// The second call's target around the first's, or the targets whose place
// is not known.
struct TargetsAround {
    std::optional<Vec3> second;
    std::vector<std::string> unknown;
};

TargetsAround PlaceTargets(const MissionText& text, std::size_t firstCall, std::string_view first,
                           std::size_t secondCall, std::string_view second, const MissionTargets& targets) {
    if (SameName(first, second)) return {Vec3{}, {}};
    const std::size_t a = targets.Find(first, SiteOfCall(text, firstCall));
    const std::size_t b = targets.Find(second, SiteOfCall(text, secondCall));
    TargetsAround around;
    if (a == NoThing) around.unknown.emplace_back(first);
    if (b == NoThing) around.unknown.emplace_back(second);
    if (around.unknown.empty())
        around.second = AroundTarget(targets.World()->things[a].place, targets.World()->things[b].place);
    return around;
}

// "der Ort von „Jeep2“ ist unbekannt", "die Orte von „a“ und „b“ sind
// unbekannt"; capitalised when it begins a sentence.
std::string UnknownPlaces(const std::vector<std::string>& names, bool sentence) {
    const auto quoted = [](const std::string& name) { return "„" + name + "“"; };
    if (names.size() == 1) return (sentence ? "Der" : "der") + (" Ort von " + quoted(names[0]) + " ist unbekannt");
    return (sentence ? "Die" : "die") +
           (" Orte von " + quoted(names[0]) + " und " + quoted(names[1]) + " sind unbekannt");
}

std::string Call(std::size_t place) { return "Aufruf " + std::to_string(place); }

// A number with exactly `decimals` decimals: "34.2", "0.70".
std::string Fixed(double value, int decimals) {
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return {buffer, result.ptr};
}

// "0.70 → 0.30": two decimals, more where two would show no jump.
std::string ZoomJump(double from, double to) {
    int decimals = 2;
    while (decimals < 6 && Fixed(from, decimals) == Fixed(to, decimals)) ++decimals;
    return Fixed(from, decimals) + " → " + Fixed(to, decimals);
}

// "Schnitt nach Aufruf 2: die Kamera springt 34.2 m (Zoom 0.70 → 0.30,
// Blickrichtung 40°)", naming only what jumps; a turn is named with a
// jump, in whole degrees, from 1° on.
Finding Cut(const ShotLink& link, std::size_t before) {
    std::vector<std::string> also;
    if (link.PlaceJumps() && link.ZoomJumps()) also.push_back("Zoom " + ZoomJump(link.end.zoom, link.start.zoom));
    if (const std::optional<double> turn = link.Turn(); turn && std::round(*turn) >= 1)
        also.push_back("Blickrichtung " + Fixed(std::round(*turn), 0) + "°");
    std::string text = "Schnitt nach " + Call(before) + ": ";
    std::vector<int> fields{StartZoomIndex};
    if (link.PlaceJumps()) {
        text += "die Kamera springt " + Fixed(link.Jump(), 1) + " m";
        fields = {StartDistanceIndex, StartAngleIndex, StartHeightIndex};
        if (link.ZoomJumps()) fields.push_back(StartZoomIndex);
    } else {
        text += "der Zoom springt " + ZoomJump(link.end.zoom, link.start.zoom);
    }
    for (std::size_t n = 0; n < also.size(); ++n) text += (n == 0 ? " (" : ", ") + also[n];
    if (!also.empty()) text += ")";
    return {FindingKind::Hint, fields, text};
}

// "beginnt 25 s vor dem Ende von Aufruf 2", when the call starts before
// the one before it has ended by its length.
std::optional<Finding> Overlap(const MissionCall& first, const ChainWait& wait, std::size_t before) {
    const std::optional<double> length = ReadScriptNumber(first.values[DurationIndex]);
    if (!length || (wait.kind != WaitKind::None && wait.kind != WaitKind::Time)) return std::nullopt;
    const double early = *length - wait.seconds;
    if (!(early > 0) || FormatComputed(early) == "0") return std::nullopt;
    return Finding{FindingKind::Hint, {}, "beginnt " + FormatComputed(early) + " s vor dem Ende von " + Call(before)};
}

std::string ContinueProblemText(const Continuation& continuation, std::size_t before) {
    switch (continuation.problem) {
        case ContinueProblem::None: break;
        case ContinueProblem::EndUnknown:
            return "Wo die Kamera am Ende von " + Call(before) + " steht, lässt sich nicht berechnen: " +
                   (continuation.missingField >= 0
                        ? "Feld " + std::to_string(continuation.missingField) + " ist keine Zahl."
                        : std::string("eine Bewegung läuft über jedes Maß hinaus."));
        case ContinueProblem::EndZoomNotPositive:
            return Call(before) +
                   " endet mit einem Zoom von 0 oder weniger – als Anfangs-Zoom lässt er sich nicht "
                   "übernehmen.";
        case ContinueProblem::ZoomNotFromStart:
            return "Den Zoom von " + Call(before + 1) + " bei 0 s bestimmt ein Zoom-Intervall, nicht Feld 31.";
        case ContinueProblem::TooFar:
            return "Die Kamera von " + Call(before) +
                   " endet so weit draußen, dass sich ihr Ort nicht auf 0.01 m genau schreiben lässt.";
    }
    return {};
}

// The findings of the link from `before` to `call`, the ends of their
// cameras read by `ends(call)` where the targets' places are known.
template <typename Ends>
std::vector<Finding> FindingsOfLink(const MissionText& text, const CallBefore& before, std::size_t call,
                                    const MissionTargets& targets, Ends ends) {
    const MissionCall& first = text.calls[before.call];
    std::vector<Finding> findings;
    const TargetsAround around =
        PlaceTargets(text, before.call, first.values[TargetIndex], call, text.calls[call].values[TargetIndex], targets);
    if (!around.second) {
        findings.push_back(
            {FindingKind::Hint,
             {TargetIndex},
             "Schnitt nach " + Call(before.place) + " nicht prüfbar: " + UnknownPlaces(around.unknown, false)});
    } else {
        const ShotEnds firstEnds = ends(before.call);  // the first first: AllLinkFindings keeps the last read
        if (const std::optional<ShotLink> link = LinkShots(firstEnds, ends(call), *around.second);
            link && link->IsCut())
            findings.push_back(Cut(*link, before.place));
    }
    if (std::optional<Finding> overlap = Overlap(first, before.wait, before.place))
        findings.push_back(std::move(*overlap));
    return findings;
}

}  // namespace

std::vector<Finding> LinkFindings(const MissionText& text, const ScriptChains& chains, std::size_t call,
                                  const MissionTargets& targets) {
    const std::optional<CallBefore> before = chains.BeforeOf(call);
    if (!before) return {};
    return FindingsOfLink(text, *before, call, targets,
                          [&](std::size_t read) { return EndsOf(text.calls[read].values); });
}

std::vector<std::vector<Finding>> AllLinkFindings(const MissionText& text, const ScriptChains& chains,
                                                  const MissionTargets& targets) {
    std::vector<std::vector<Finding>> findings(text.calls.size());
    for (const CallChain& chain : chains.Chains()) {
        // Along the chain each call is the second of one link and the
        // first of the next: its camera is read once for both.
        std::optional<std::pair<std::size_t, ShotEnds>> last;
        const auto ends = [&](std::size_t call) {
            if (!last || last->first != call) last.emplace(call, EndsOf(text.calls[call].values));
            return last->second;
        };
        for (std::size_t n = 1; n < chain.calls.size(); ++n) {
            const CallBefore before{chain.calls[n - 1], n, chain.waits[n - 1]};
            findings[chain.calls[n]] = FindingsOfLink(text, before, chain.calls[n], targets, ends);
        }
    }
    return findings;
}

ChainContinuation ContinuePrevious(const MissionText& text, const ScriptChains& chains, std::size_t call,
                                   const ParameterValues& values, const MissionTargets& targets) {
    const std::optional<CallBefore> before = chains.BeforeOf(call);
    if (!before) return {{}, "Vor diesem Aufruf läuft in seinem Script kein Aufruf, an den er anschließen könnte."};
    const MissionCall& first = text.calls[before->call];
    const TargetsAround around =
        PlaceTargets(text, before->call, first.values[TargetIndex], call, values[TargetIndex], targets);
    if (!around.second) return {{}, UnknownPlaces(around.unknown, true) + "."};
    Continuation continuation = ContinueShot(first.values, values, *around.second);
    if (continuation.problem != ContinueProblem::None) return {{}, ContinueProblemText(continuation, before->place)};
    return {std::move(continuation.texts), {}};
}

}  // namespace tolvane3
