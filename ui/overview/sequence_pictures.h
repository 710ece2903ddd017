// The two pictures of the overview, drawn with QPainter from a
// SequenceOverview: the camera's path seen from above, and one strip over
// time per movement.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <optional>

#include "sequence_overview.h"

namespace tolvane3::ui {

// What both pictures share: a white area that keeps a copy of what it draws
// and repaints only when that changes. Most keys change one curve or none
// (a name, a finding), so most keys repaint little or nothing here. What
// stays while the time runs (the path, the curves, the bands) is drawn once
// into an image; a new time repaints only the marks of the moment, over the
// part of that image they covered and cover now.
class OverviewPicture : public QWidget {
    Q_OBJECT

public:
    void Show(const SequenceOverview& overview, double seconds);
    void ShowTime(double seconds);

protected:
    OverviewPicture(const QString& objectName, const QString& accessibleName, QSize minimumSize, QWidget* parent);

    // Copies what the picture draws from `overview`; false when it is what
    // the picture already shows.
    virtual bool Take(const SequenceOverview& overview) = 0;
    // Reads the moment at `seconds` from what was taken; false when its
    // marks stay as they are.
    virtual bool TakeMoment(double seconds) = 0;
    // The part that stays while the time runs, and the marks of the moment
    // with the rectangle they cover (empty before the first paint).
    virtual void PaintStill(QPainter& painter) = 0;
    virtual void PaintMoment(QPainter& painter) = 0;
    virtual QRect MomentRect() const = 0;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap still_;
    bool stillValid_ = false;
};

// The target in the middle, north up, the path from start to end with a mark
// every 5 s, and a scale bar in metres.
class PlanView : public OverviewPicture {
    Q_OBJECT

public:
    explicit PlanView(QWidget* parent = nullptr);

protected:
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
        bool operator==(const Moment&) const = default;
    };
    std::optional<Shown> shown_;
    MovementCurve zoom_;
    std::optional<Moment> moment_;
    // Metres to pixels, as last drawn; scale 0 while nothing was drawn.
    QPointF centre_;
    double scale_ = 0;
};

// One movement over 0...T: its curve, its two intervals as shaded bands.
class StripView : public OverviewPicture {
    Q_OBJECT

public:
    StripView(Movement movement, QWidget* parent = nullptr);

protected:
    bool Take(const SequenceOverview& overview) override;
    bool TakeMoment(double seconds) override;
    void PaintStill(QPainter& painter) override;
    void PaintMoment(QPainter& painter) override;
    QRect MomentRect() const override;

private:
    struct Shown {
        double duration;
        MovementCurve curve;
        bool operator==(const Shown&) const = default;
    };
    // The chosen time and the curve's value there.
    struct Moment {
        double time, value;
        bool operator==(const Moment&) const = default;
    };
    Movement movement_;
    std::optional<Shown> shown_;
    std::optional<Moment> moment_;
    // Time and value to pixels, as last drawn; an empty plot while nothing was drawn.
    QRect plot_;
    double low_ = 0, high_ = 1;

    double TimeX(double t) const;
    QRect ValueBox() const;
};

// The title of a strip ("Abstand (m)") and the note a picture shows instead
// of a curve when a value it needs is no number.
QString StripTitle(Movement movement);
QString MissingNote(const MovementCurve& curve);

}  // namespace tolvane3::ui
