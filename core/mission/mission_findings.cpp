#include "core/mission/mission_findings.h"

#include <algorithm>

namespace tolvane3 {

namespace {

void Count(CallFindings& result) {
    result.errors = static_cast<int>(std::count_if(result.findings.begin(), result.findings.end(),
                                                   [](const Finding& f) { return f.kind == FindingKind::Error; }));
    result.hints = static_cast<int>(result.findings.size()) - result.errors;
}

}  // namespace

CallFindings FindingsOf(const MissionCall& call) {
    CallFindings result;
    if (call.state != CallState::Readable) return result;
    result.findings = AnalyseSequence(call.values).findings;
    if (call.outcome == ImportOutcome::TooFew)
        result.findings.push_back({FindingKind::Hint,
                                   {},
                                   "Die Liste hat weniger als 37 Werte. Beim Laden werden die fehlenden mit 0 "
                                   "aufgefüllt."});
    else if (call.outcome == ImportOutcome::TooMany)
        result.findings.push_back({FindingKind::Hint,
                                   {},
                                   "Die Liste hat mehr als 37 Werte. Beim Laden werden die überzähligen weggelassen."});
    Count(result);
    return result;
}

CallFindings FindingsOf(const MissionCall& call, const MissionTargets& targets, const CallSite& site) {
    CallFindings result = FindingsOf(call);
    if (call.state != CallState::Readable) return result;
    AddTargetFindings(result.findings, targets, call.values[TargetIndex], site);
    Count(result);
    return result;
}

void AddTargetFindings(std::vector<Finding>& findings, const MissionTargets& targets, std::string_view target,
                       const CallSite& site) {
    for (Finding& found : targets.Check(target, site)) {
        const auto firstHint = std::find_if(findings.begin(), findings.end(),
                                            [](const Finding& f) { return f.kind != FindingKind::Error; });
        findings.insert(found.kind == FindingKind::Error ? findings.begin() : firstHint, std::move(found));
    }
}

std::string FindingSummary(const MissionCall& call, const CallFindings& findings) {
    if (call.state == CallState::Commented) return "Kommentar";
    if (call.state == CallState::Unreadable) return "nicht lesbar";
    std::string summary;
    if (findings.errors > 0) summary = std::to_string(findings.errors) + " Fehler";
    if (findings.hints > 0) {
        if (!summary.empty()) summary += ", ";
        summary += std::to_string(findings.hints) + (findings.hints == 1 ? " Hinweis" : " Hinweise");
    }
    return summary.empty() ? "keine" : summary;
}

}  // namespace tolvane3
