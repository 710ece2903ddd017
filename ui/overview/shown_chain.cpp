/*
 * Keeps one script chain ready for drawing. Set stores the chain and analyses its calls, Update
 * plays the whole chain anew with the chosen call's current values, and the queries read that
 * result. Set also empties the last play, so until the next Update the chosen call starts at 0 and
 * there are no paths or cuts.
 */
#include "ui/overview/shown_chain.h"

#include <algorithm>

#include "core/line/script_number.h"

#include "ui/overview/overview_picture.h"

namespace tolvane3::ui {

void ShownChain::Set(std::shared_ptr<const ChainToPlay> chain, std::shared_ptr<const MissionTargets> targets) {
    targets_ = std::move(targets);
    // Compares the pointers, not the contents. The targets are already replaced here, so the next
    // Update uses them even when the chain and its overviews stay.
    if (chain == chain_) return;
    chain_ = std::move(chain);
    overviews_.clear();
    play_ = {};
    if (!chain_) return;
    // The chosen call gets an empty entry, so that an index into overviews_ is also the call's
    // number.
    for (std::size_t n = 0; n < chain_->calls.size(); ++n)
        overviews_.push_back(n == chain_->chosen ? SequenceOverview{} : AnalyseSequence(chain_->calls[n].values));
}

void ShownChain::Update(const ParameterValues& chosen) {
    if (!chain_) return;
    static const MissionTargets none;
    play_ = PlayChain(*chain_, chosen, targets_ ? *targets_ : none);
    chosenDuration_ = Chosen() < play_.shots.size() ? play_.shots[Chosen()].duration : 0;
    chosenTimed_ = ReadScriptNumber(chosen[DurationIndex]).has_value();
}

double ShownChain::ChosenStart() const { return Chosen() < play_.time.starts.size() ? play_.time.starts[Chosen()] : 0; }

ShownChain::Moment ShownChain::At(double t) const {
    const ShotAt at = ShotAtTime(play_.time, play_.shots, t);
    // With a start of 12 s and a length of 5 s, 10 gives 0, 14 gives 2 and 20 gives 5. The inner
    // max keeps the upper bound from falling below 0, which std::clamp requires.
    return {at.shot, at.time, std::clamp(t - ChosenStart(), 0.0, std::max(0.0, chosenDuration_))};
}

double ShownChain::ChainTimeOf(double t) const { return ChosenStart() + t; }

std::vector<std::optional<PlanView::ChainPath>> ShownChain::PlanPaths() const {
    std::vector<std::optional<PlanView::ChainPath>> paths(overviews_.size());
    for (std::size_t n = 0; n < overviews_.size() && n < play_.targets.size(); ++n) {
        const std::optional<Vec3>& target = play_.targets[n];
        if (n == Chosen() || !target) continue;
        const SequenceOverview& overview = overviews_[n];
        paths[n] = PlanView::ChainPath{picture::Duration(overview), picture::CurveOf(overview, Movement::Distance),
                                       picture::CurveOf(overview, Movement::Rotation),
                                       picture::CurveOf(overview, Movement::Zoom), QPointF(target->x, target->y)};
    }
    return paths;
}

QList<QLineF> ShownChain::PlanCuts() const {
    QList<QLineF> cuts;
    for (const ChainCut& cut : play_.cuts) cuts << QLineF(cut.from.x, cut.from.y, cut.to.x, cut.to.y);
    return cuts;
}

bool ShownChain::Timed(std::size_t call) const {
    // The chain holds the chosen call's values from Set; what Update last read from the fields
    // counts instead.
    if (call == Chosen()) return chosenTimed_;
    return Holds(call) && ReadScriptNumber(chain_->calls[call].values[DurationIndex]).has_value();
}

QString ShownChain::CallText(std::size_t call) const {
    if (!chain_) return {};
    QString text =
        QStringLiteral("Kette %1: Aufruf %2 von %3").arg(chain_->place.chain).arg(call + 1).arg(chain_->calls.size());
    const bool placed = Placed(call), timed = Timed(call);
    if (!placed || !timed)
        text += !placed && !timed ? " (Ort und Länge unbekannt)" : !placed ? " (Ort unbekannt)" : " (Länge unbekannt)";
    return text;
}

}  // namespace tolvane3::ui
