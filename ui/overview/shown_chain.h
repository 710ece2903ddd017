// A script's chain in the overview: the sequences of its calls that the
// fields do not hold, worked out once, and the chain played with the chosen
// call as the fields hold it now.
#pragma once

#include <QLineF>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/mission/chain_play.h"
#include "core/sequence/sequence_overview.h"
#include "ui/overview/plan_view.h"

namespace tolvane3::ui {

class ShownChain {
public:
    // A chain anew (none: no chain), its targets placed in `targets`' mission.
    void Set(std::shared_ptr<const ChainToPlay> chain, std::shared_ptr<const MissionTargets> targets);
    bool Has() const { return chain_ != nullptr; }
    // The chosen call's values as they stand now.
    void Update(const ParameterValues& chosen);

    const ChainPlay& Play() const { return play_; }
    std::size_t Chosen() const { return chain_ ? chain_->chosen : 0; }

    // At time `t` of the chain: the call whose camera shows, its own time,
    // and the chosen call's time (at its start before it, at its end after).
    struct Moment {
        std::size_t call = 0;
        double time = 0, chosenTime = 0;
    };
    Moment At(double t) const;
    // The call a moment shows when it is not the chosen one; none: the chosen.
    std::optional<std::size_t> OtherCall(const Moment& moment) const {
        return moment.call == Chosen() ? std::nullopt : std::optional<std::size_t>(moment.call);
    }
    // The chain's time at time `t` of the chosen call.
    double ChainTimeOf(double t) const;

    // A call's sequence and target, but the chosen call's: the window holds those.
    const SequenceOverview& OverviewOf(std::size_t call) const { return overviews_.at(call); }
    const std::string& TargetOf(std::size_t call) const { return chain_->calls.at(call).values[TargetIndex]; }

    // The other calls and the cuts as the plan draws them.
    std::vector<std::optional<PlanView::ChainPath>> PlanPaths() const;
    QList<QLineF> PlanCuts() const;

    // Whether a call's target has a known place in the mission.
    bool Placed(std::size_t call) const { return call < play_.placed.size() && play_.placed[call]; }
    // Whether a call's length (field 4) is a number; one that is not plays as 0 s.
    bool Timed(std::size_t call) const;
    // Whether `call` is one of the chain's calls.
    bool Holds(std::size_t call) const { return chain_ && call < chain_->calls.size(); }

    // "Kette 1: Aufruf 2 von 4", and what of it is not known: "(Ort
    // unbekannt)", "(Länge unbekannt)".
    QString CallText(std::size_t call) const;

private:
    double ChosenStart() const;  // on the chain's clock

    std::shared_ptr<const ChainToPlay> chain_;
    std::shared_ptr<const MissionTargets> targets_;
    std::vector<SequenceOverview> overviews_;  // the chosen call's stays empty
    double chosenDuration_ = 0;
    bool chosenTimed_ = false;
    ChainPlay play_;
};

}  // namespace tolvane3::ui
