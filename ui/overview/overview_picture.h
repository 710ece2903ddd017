// What the overview's drawn pictures (the plan and the strips) share: a white
// area that keeps a copy of what it draws and repaints only when that
// changes, the texts it writes laid out inside it, and the marks and colours
// both use.
#pragma once

#include <QList>
#include <QWidget>
#include <optional>

#include "core/sequence/sequence_overview.h"
#include "ui/overview/kept_image.h"
#include "ui/overview/picture_handles.h"

namespace tolvane3::ui {

// Most keys change one curve or none (a name, a finding), so most keys
// repaint little or nothing here. What stays while the time runs (the path,
// the curves, the bands) is drawn once into an image; a new time repaints
// only the marks of the moment, over the part of that image they covered and
// cover now.
class OverviewPicture : public QWidget, protected HandlePlaces {
    Q_OBJECT

public:
    // The handles go first: QWidget's own destructor takes the focus away,
    // and they must not hear of it from a picture half destroyed.
    ~OverviewPicture() override { delete handles_; }
    OverviewPicture(const OverviewPicture&) = delete;
    OverviewPicture& operator=(const OverviewPicture&) = delete;

    void SetOverview(const SequenceOverview& overview, double seconds);
    void ShowTime(double seconds);

    // The handles it offers for the values, and what screen readers hear
    // of it when no handle is chosen.
    void SetHandles(const ParameterValues& values, std::vector<Handle> handles);
    PictureHandles& Handles() { return *handles_; }
    // Where a handle is grabbed in the picture, as last painted.
    QPointF PlaceOf(const Handle& handle) const { return HandlePoint(handle); }
    void SetSummary(const QString& summary);
    // What screen readers hear of the picture after the summary: what it
    // shows besides the sequence.
    void SetContents(const QString& contents);

    // A text the picture wrote: the box it was given and the box the text
    // needs. A label fits when the first holds the second, inside the picture.
    struct Label {
        QString text;
        QRectF box, needed;
    };
    // The labels of the part that stays, as last painted.
    const QList<Label>& Labels() const { return labels_; }

protected:
    OverviewPicture(const QString& objectName, const QString& accessibleName, QSize minimumSize, QWidget* parent);

    // Copies what the picture draws from `overview`; false when it is what
    // the picture already shows.
    virtual bool Take(const SequenceOverview& overview) = 0;
    // Reads the moment at `seconds` from what was taken; false when its
    // marks stay as they are.
    virtual bool TakeMoment(double seconds) = 0;
    // The part that stays while the time runs, drawn on `StillGround()`,
    // and the marks of the moment with the rectangle they cover (empty
    // before the first paint).
    virtual void PaintStill(QPainter& painter) = 0;
    virtual void PaintMoment(QPainter& painter) = 0;
    virtual QRect MomentRect() const = 0;

    QColor StillGround() const { return palette().color(QPalette::Base); }

    // Writes a label of the part that stays, noting it.
    void DrawLabel(QPainter& painter, const QRectF& box, Qt::Alignment alignment, const QString& text);
    // Writes a label beside a mark, `gap` away from it: on its right where
    // it fits inside the picture, else on its left; above or below it as
    // preferred, else on the other side.
    enum Side { Above = -1, Below = 1 };
    void DrawLabelBeside(QPainter& painter, QPointF mark, double gap, const QString& text, Side preferred);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // Draws the part that stays anew, for what the picture was given besides
    // the overview.
    void RepaintStill();

    void KeepScale(bool keep) override;
    // While a handle is dragged: the scale of the press is kept.
    bool ScaleKept() const { return scaleKept_; }

private:
    void Describe();

    KeptImage still_;
    QList<Label> labels_;
    PictureHandles* handles_;
    bool scaleKept_ = false;
    QString summary_, contents_;
};

// The title of a strip ("Abstand (m)") and the note a picture shows instead
// of a curve when a value it needs is no number.
QString StripTitle(Movement movement);
QString MissingNote(const MovementCurve& curve);

namespace picture {

inline const QColor PathColour(0, 0, 160);
inline const QColor CameraColour(200, 60, 0);

// A computed number as the pictures write it.
QString Number(double value);

// A round mark, a disc with an optional inner disc, drawn once per look and
// scale and then copied.
void DrawRoundMark(QPainter& painter, QPointF centre, double radius, const QColor& colour, double innerRadius = 0);

// The words a picture shows instead of its drawing.
void DrawNote(QPainter& painter, const QRect& area, const QString& note);

const MovementCurve& CurveOf(const SequenceOverview& overview, Movement movement);
double Duration(const SequenceOverview& overview);
bool Finite(QPointF p);

// How many steps make `wanted` (rounded up) within 1...limit; a number too
// large for an int, or none at all, gives the limit or 1.
int Steps(double wanted, int limit);

// Replaces what a picture holds; false when it already held just that.
template <class Shown>
bool Replace(std::optional<Shown>& held, std::optional<Shown> next) {
    if (held == next) return false;
    held = std::move(next);
    return true;
}

}  // namespace picture

}  // namespace tolvane3::ui
