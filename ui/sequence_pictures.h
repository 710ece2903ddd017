// The two pictures of the overview, drawn with QPainter from a
// SequenceOverview: the camera's path seen from above, and one strip over
// time per movement.
#pragma once

#include <QWidget>

#include "sequence_overview.h"

namespace tolvane3::ui {

// What both pictures share: a white area that draws the overview it was last
// shown, which its window keeps alive.
class OverviewPicture : public QWidget {
    Q_OBJECT

public:
    void Show(const SequenceOverview* overview);

protected:
    OverviewPicture(const QString& objectName, const QString& accessibleName, QSize minimumSize, QWidget* parent);

    const SequenceOverview* overview_ = nullptr;
};

// The target in the middle, north up, the path from start to end with a mark
// every 5 s, and a scale bar in metres.
class PlanView : public OverviewPicture {
    Q_OBJECT

public:
    explicit PlanView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// One movement over 0...T: its curve, its two intervals as shaded bands.
class StripView : public OverviewPicture {
    Q_OBJECT

public:
    StripView(Movement movement, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Movement movement_;
};

// The title of a strip ("Abstand (m)") and the note a picture shows instead
// of a curve when a value it needs is no number.
QString StripTitle(Movement movement);
QString MissingNote(const SequenceOverview& overview, Movement movement);

}  // namespace tolvane3::ui
