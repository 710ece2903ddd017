#include "ui/overview/plan_path.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/sequence/ground_place.h"
#include "ui/overview/overview_picture.h"

namespace tolvane3::ui {

using picture::Finite;
using picture::Steps;

namespace {

// The path turns at most PathStepDegrees from one step to the next (a
// larger turn shows as a corner at 2x) and has at most PathPointLimit points
// (a camera spinning for hours stays a disc).
constexpr double PathStepDegrees = 2;
constexpr int PathPointLimit = 4000;

// The path as points in metres, close enough that straight lines between them
// stray less than `tolerance` metres from it. Between two cuts of either
// curve both distance and angle run one way, so the turn between the ends
// tells how finely to start; each step is then halved where its middle lies
// off the chord.
class PathTracer {
public:
    PathTracer(const MovementCurve& distance, const MovementCurve& angle, double tolerance)
        : distance_(distance), angle_(angle), tolerance_(tolerance) {}

    QList<QPointF> Trace(double duration) {
        std::vector<double> cuts{0, duration};
        for (const MovementCurve* curve : {&distance_, &angle_})
            for (const CurveStretch& s : curve->Stretches())
                if (s.t1 > 0 && s.t1 < duration) cuts.push_back(s.t1);
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

        const int stepBudget = std::max(1, PathPointLimit / static_cast<int>(cuts.size()));
        Add(cuts.front());
        for (std::size_t n = 1; n < cuts.size(); ++n) {
            const double from = cuts[n - 1], to = cuts[n];
            const double turn = std::abs(angle_.ValueAt(to) - angle_.ValueAt(from));
            const int steps = Steps(turn / PathStepDegrees, stepBudget);
            for (int i = 1; i <= steps; ++i) Refine(lastTime_, from + (to - from) * i / steps, 0);
        }
        return points_;
    }

private:
    void Add(double t) {
        lastTime_ = t;
        lastPoint_ = GroundPosition(distance_, angle_, t);
        if (Finite(lastPoint_)) points_ << lastPoint_;
    }

    void Refine(double from, double to, int depth) {
        const QPointF start = lastPoint_;
        const QPointF end = GroundPosition(distance_, angle_, to);
        const QPointF middle = GroundPosition(distance_, angle_, (from + to) / 2);
        const QPointF off = middle - (start + end) / 2;
        if (depth < 8 && points_.size() < PathPointLimit && Finite(off) && std::hypot(off.x(), off.y()) > tolerance_) {
            Refine(from, (from + to) / 2, depth + 1);
            Refine((from + to) / 2, to, depth + 1);
            return;
        }
        Add(to);
    }

    const MovementCurve& distance_;
    const MovementCurve& angle_;
    const double tolerance_;
    QList<QPointF> points_;
    double lastTime_ = 0;
    QPointF lastPoint_;
};

}  // namespace

QPointF GroundPosition(const MovementCurve& distance, const MovementCurve& angle, double t) {
    const GroundPlace place = GroundPlaceOf(distance.ValueAt(t), angle.ValueAt(t));
    return {place.east, place.north};
}

double FarthestDistance(const MovementCurve& distance) {
    double farthest = 0;
    for (const CurveStretch& s : distance.Stretches())
        for (double d : {s.value0, s.value1})
            if (std::isfinite(d)) farthest = std::max(farthest, std::abs(d));
    return farthest;
}

QList<QPointF> TracePath(const MovementCurve& distance, const MovementCurve& angle, double duration, double tolerance) {
    return PathTracer(distance, angle, tolerance).Trace(duration);
}

}  // namespace tolvane3::ui
