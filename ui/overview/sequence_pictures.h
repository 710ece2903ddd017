// The two pictures of the overview, drawn with QPainter from a
// SequenceOverview: the camera's path seen from above, and one strip over
// time per movement.
#pragma once

#include <QWidget>
#include <optional>

#include "sequence_overview.h"

namespace tolvane3::ui {

// What both pictures share: a white area that keeps a copy of what it draws
// and repaints only when that changes. Most keys change one curve or none
// (a name, a finding), so most keys repaint little or nothing here.
class OverviewPicture : public QWidget {
    Q_OBJECT

public:
    void Show(const SequenceOverview& overview);

protected:
    OverviewPicture(const QString& objectName, const QString& accessibleName, QSize minimumSize, QWidget* parent);

    // Copies what the picture draws from `overview`; false when it is what
    // the picture already shows.
    virtual bool Take(const SequenceOverview& overview) = 0;
};

// The target in the middle, north up, the path from start to end with a mark
// every 5 s, and a scale bar in metres.
class PlanView : public OverviewPicture {
    Q_OBJECT

public:
    explicit PlanView(QWidget* parent = nullptr);

protected:
    bool Take(const SequenceOverview& overview) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Shown {
        double duration;
        MovementCurve distance, angle;
        bool operator==(const Shown&) const = default;
    };
    std::optional<Shown> shown_;
};

// One movement over 0...T: its curve, its two intervals as shaded bands.
class StripView : public OverviewPicture {
    Q_OBJECT

public:
    StripView(Movement movement, QWidget* parent = nullptr);

protected:
    bool Take(const SequenceOverview& overview) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Shown {
        double duration;
        MovementCurve curve;
        bool operator==(const Shown&) const = default;
    };
    Movement movement_;
    std::optional<Shown> shown_;
};

// The title of a strip ("Abstand (m)") and the note a picture shows instead
// of a curve when a value it needs is no number.
QString StripTitle(Movement movement);
QString MissingNote(const MovementCurve& curve);

}  // namespace tolvane3::ui
