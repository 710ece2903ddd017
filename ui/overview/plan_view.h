// The plan: the camera's path seen from above, the target in the middle,
// north up, a mark every 5 s, a scale bar in metres, and the camera at the
// chosen time with the wedge of its angle of view; with a mission open, its
// things around the target at their places.
#pragma once

#include <QPointF>
#include <optional>

#include "core/sequence/world_around.h"
#include "ui/overview/overview_picture.h"
#include "ui/overview/world_look.h"

namespace tolvane3::ui {

class PlanView : public OverviewPicture {
    Q_OBJECT

public:
    explicit PlanView(QWidget* parent = nullptr);

    // The mission's things to draw around the target; none: no mission.
    void SetWorld(std::optional<ShownWorld> world);
    // A thing of the mission as last drawn: its index among the world's
    // things and its place.
    struct ThingShown {
        std::size_t thing;
        QPointF at;
    };
    const QList<ThingShown>& ThingsShown() const { return thingsShown_; }
    // Its label; empty when it has none.
    QString LabelOf(const ThingShown& shown) const { return world_ ? world_->Label(shown.thing) : QString(); }

    // Another call of a script's chain, drawn faintly beside the chosen one:
    // its target in metres east and north of the chosen call's.
    struct ChainPath {
        double duration = 0;
        MovementCurve distance, angle, zoom;
        QPointF target;
        bool operator==(const ChainPath&) const = default;
    };
    // The chain's calls in the order they run: none for the chosen call and
    // for a call whose target has no known place; and its cuts, each from
    // where the camera ends to where it starts anew, in metres. No calls:
    // no chain.
    void SetChain(std::vector<std::optional<ChainPath>> calls, QList<QLineF> cuts);
    // From the next time shown, the camera of the chain's call `call`; none:
    // the chosen call's. A call of no known place has no camera here.
    void FollowCall(std::optional<std::size_t> call);
    // The cuts in pixels, as last drawn.
    QList<QLineF> CutsShown() const;
    // The camera at the time shown, in the widget; none where it is not drawn.
    std::optional<QPointF> CameraShown() const;

protected:
    QPointF HandlePoint(const Handle& handle) const override;
    Aim AimAt(QPointF point, const Handle& handle) const override;

    bool Take(const SequenceOverview& overview) override;
    bool TakeMoment(double seconds) override;
    void PaintStill(QPainter& painter) override;
    void PaintMoment(QPainter& painter) override;
    QRect MomentRect() const override;

private:
    struct Shown {
        double duration;
        MovementCurve distance, angle;
        bool operator==(const Shown&) const = default;
    };
    // The camera at the chosen time: where it stands (m), and its zoom for
    // the wedge of its angle of view.
    struct Moment {
        QPointF position;
        double zoom;
        QPointF target;  // where it looks, in metres
        bool operator==(const Moment&) const = default;
    };
    // Metres east and north of the target to pixels and back: the target at
    // the centre, north up.
    struct MetreScale {
        QPointF centre;
        double pixelsPerMetre = 0;

        QPointF Pixels(QPointF metres) const {
            return centre + QPointF(metres.x() * pixelsPerMetre, -metres.y() * pixelsPerMetre);
        }
        QPointF Metres(QPointF pixels) const {
            return {(pixels.x() - centre.x()) / pixelsPerMetre, (centre.y() - pixels.y()) / pixelsPerMetre};
        }
        bool Drawn() const { return pixelsPerMetre > 0; }
    };

    // The plan itself, its things under its path; their labels after its own.
    void PaintPlan(QPainter& painter);
    void PaintWorld(QPainter& painter);
    void PaintChain(QPainter& painter, double tolerance);
    void LabelWorld(QPainter& painter);

    std::optional<Shown> shown_;
    std::optional<ShownWorld> world_;
    QList<ThingShown> thingsShown_;
    // The marks of one paint, drawn over the outlines; kept for its room.
    struct MarkToDraw {
        QPointF at;
        ThingKind kind;
        ThingSide side;
    };
    std::vector<MarkToDraw> marksToDraw_;
    std::vector<std::optional<ChainPath>> chain_;
    QList<QLineF> cuts_;  // in metres
    std::optional<std::size_t> followed_;
    MovementCurve zoom_;
    std::optional<Moment> moment_;
    // As last drawn; no pixels per metre while nothing was drawn.
    MetreScale scale_;
};

}  // namespace tolvane3::ui
