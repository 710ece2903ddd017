// A strip: one movement over 0...T, its curve and its two intervals as
// shaded bands, with the value at the chosen time.
#pragma once

#include <QRect>
#include <optional>

#include "ui/overview/overview_picture.h"

namespace tolvane3::ui {

class StripView : public OverviewPicture {
    Q_OBJECT

public:
    StripView(Movement movement, QWidget* parent = nullptr);

protected:
    QPointF HandlePoint(const Handle& handle) const override;
    QPointF AnchorPoint(const Handle& handle) const override;
    Aim AimAt(QPointF point, const Handle& handle) const override;

    bool Take(const SequenceOverview& overview) override;
    bool TakeMoment(double seconds) override;
    void PaintStill(QPainter& painter) override;
    void PaintMoment(QPainter& painter) override;
    QRect MomentRect() const override;
    void changeEvent(QEvent* event) override;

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
    // Time and value to the plot's pixels and back: time runs right from the
    // plot's left edge over the duration, the value up from its bottom over
    // low...high.
    struct PlotScale {
        QRectF plot;
        double duration, low, high;

        double X(double t) const { return plot.left() + (duration > 0 ? t / duration : 0) * plot.width(); }
        double Y(double value) const { return plot.bottom() - (value - low) / (high - low) * plot.height(); }
        double Time(double x) const { return (x - plot.left()) / plot.width() * duration; }
        double Value(double y) const { return low + (plot.bottom() - y) / plot.height() * (high - low); }
        // The way a slope of `perSecond` runs on screen in one second.
        QPointF Way(double perSecond) const {
            return {plot.width() / duration, -perSecond * plot.height() / (high - low)};
        }
    };

    Movement movement_;
    std::optional<Shown> shown_;
    std::optional<Moment> moment_;
    // The value at the moment as written beside its line, and its width.
    QString valueText_;
    int valueWidth_ = 0;
    // Time and value to pixels, as last drawn; an empty plot while nothing was drawn.
    QRect plot_;
    double low_ = 0, high_ = 1;

    PlotScale Scale() const;
    double TimeX(double t) const;
    QRect ValueBox() const;
    void MeasureValue();
};

}  // namespace tolvane3::ui
