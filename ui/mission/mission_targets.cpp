#include "ui/mission/mission_targets.h"

#include <QHash>
#include <algorithm>

#include "core/mission/chain_links.h"

namespace tolvane3::ui {

const MissionTargets& TargetsOf(const MissionFile& file) {
    static const MissionTargets none;
    return file.targets ? *file.targets : none;
}

std::vector<Finding> MissionFindingsOf(const MissionFile& file, std::size_t call) {
    std::vector<Finding> found;
    if (call >= file.text.calls.size() || file.text.calls[call].state != CallState::Readable) return found;
    found = file.targets ? FindingsOf(file.text.calls[call], *file.targets, SiteOfCall(file.text, call)).findings
                         : FindingsOf(file.text.calls[call]).findings;
    for (Finding& link : LinkFindings(file.text, file.chains, call, TargetsOf(file))) found.push_back(std::move(link));
    return found;
}

void CheckMission(std::vector<MissionFile>& files) {
    QHash<QString, std::shared_ptr<MissionTargets>> byMission;
    for (const MissionFile& file : files)
        if (file.text.world && !byMission.contains(file.mission))
            byMission.insert(file.mission, std::make_shared<MissionTargets>(file.text.world));
    // In the files' order, mission.sqm first: a name made in several files
    // is named where the mission makes it first.
    for (const MissionFile& file : files)
        if (const auto targets = byMission.value(file.mission))
            targets->AddAssignments(PathInMission(file).toStdString(), file.text.assignments);
    for (MissionFile& file : files) {
        file.targets = byMission.value(file.mission);
        const std::vector<std::vector<Finding>> links = file.chains.Chains().empty()
                                                            ? std::vector<std::vector<Finding>>{}
                                                            : AllLinkFindings(file.text, file.chains, TargetsOf(file));
        for (std::size_t i = 0; i < file.findings.size() && i < file.text.calls.size(); ++i) {
            FindingCounts& counts = file.findings[i];
            counts.missionErrors = counts.missionHints = 0;
            const auto count = [&counts](const Finding& found) {
                ++(found.kind == FindingKind::Error ? counts.missionErrors : counts.missionHints);
            };
            if (i < links.size()) std::for_each(links[i].begin(), links[i].end(), count);
            const MissionCall& call = file.text.calls[i];
            if (!file.targets || call.state != CallState::Readable) continue;
            for (const Finding& found : file.targets->Check(call.values[TargetIndex], SiteOfCall(file.text, i)))
                count(found);
        }
    }
}

ShownMission MissionToShow(const std::vector<MissionFile>& files, const LoadedCall& loaded) {
    for (const MissionFile& file : files) {
        if (file.path != loaded.path) continue;
        const bool listed = loaded.call >= 0 && static_cast<std::size_t>(loaded.call) < file.text.calls.size();
        const auto call = static_cast<std::size_t>(loaded.call);
        std::shared_ptr<const ChainToPlay> chain;
        if (listed)
            if (std::optional<ChainToPlay> found = ChainOfCall(file.text, file.chains, call, TargetsOf(file)))
                chain = std::make_shared<const ChainToPlay>(std::move(*found));
        if (!file.targets) return {nullptr, {}, chain};
        return {file.targets, listed ? SiteOfCall(file.text, call) : CallSite{}, chain};
    }
    std::shared_ptr<const MissionTargets> only;
    for (const MissionFile& file : files) {
        if (!file.targets || file.targets == only) continue;
        if (only) return {};  // several: which one is meant is not known
        only = file.targets;
    }
    return {only, {}, nullptr};
}

}  // namespace tolvane3::ui
