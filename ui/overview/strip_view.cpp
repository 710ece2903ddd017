#include "ui/overview/strip_view.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace tolvane3::ui {

using namespace picture;

namespace {

// The curve is drawn as straight steps, as separate lines (see the plan),
// each stretch within BezierTolerance pixels of the true curve.
constexpr double BezierTolerance = 0.1;
constexpr int BezierStepLimit = 64;
constexpr double SlopeGrip = 26;  // pixels from a slope's start to its grip
const QColor BandColours[2] = {QColor(255, 220, 150, 140), QColor(170, 210, 255, 140)};

// The quadratic Bezier from `from` over `control` to `to` as straight steps.
// It strays from its chord by at most a quarter of |from - 2 control + to|,
// and n equal steps of its parameter cut that by n squared.
void AddBezier(QList<QLineF>& lines, QPointF from, QPointF control, QPointF to) {
    const QPointF bend = (from - 2 * control + to) / 4;
    const double off = std::hypot(bend.x(), bend.y());
    const int steps = Steps(std::sqrt(off / BezierTolerance), BezierStepLimit);
    QPointF previous = from;
    for (int i = 1; i <= steps; ++i) {
        const double u = double(i) / steps, v = 1 - u;
        const QPointF next = i == steps ? to : v * v * from + 2 * u * v * control + u * u * to;
        lines << QLineF(previous, next);
        previous = next;
    }
}

}  // namespace

StripView::StripView(Movement movement, QWidget* parent)
    : OverviewPicture(QStringLiteral("Streifen(%1)").arg(static_cast<int>(movement)),
                      StripTitle(movement) + " im Zeitverlauf", QSize(260, 72), parent),
      movement_(movement) {}

bool StripView::Take(const SequenceOverview& overview) {
    return Replace<Shown>(shown_, Shown{Duration(overview), CurveOf(overview, movement_)});
}

bool StripView::TakeMoment(double seconds) {
    std::optional<Moment> next;
    if (shown_ && shown_->curve.available) {
        const double t = std::clamp(seconds, 0.0, shown_->duration);
        next = Moment{t, shown_->curve.ValueAt(t)};
    }
    if (!Replace(moment_, next)) return false;
    // Written and measured once per moment, not on every look at its box.
    valueText_ = moment_ ? Number(moment_->value) : QString();
    MeasureValue();
    return true;
}

void StripView::MeasureValue() { valueWidth_ = QFontMetrics(font()).horizontalAdvance(valueText_) + 6; }

void StripView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) MeasureValue();
    OverviewPicture::changeEvent(event);
}

// The handles and the moment's mark stand one pixel above the curve: the
// plot as drawn ends below its last row of pixels, a QRect's bottom is that
// row.
StripView::PlotScale StripView::Scale() const {
    return {QRectF(plot_).translated(0, -1), shown_ ? shown_->duration : 0, low_, high_};
}

double StripView::TimeX(double t) const { return std::round(Scale().X(t)); }

// A line at the chosen time across the plot, with the value there beside
// its foot, clear of the bands' numbers (left of the line near the right end).
QRect StripView::ValueBox() const {
    const int x = static_cast<int>(TimeX(moment_->time));
    const int height = QFontMetrics(font()).height();
    const int left = x + 3 + valueWidth_ <= plot_.right() ? x + 3 : x - 3 - valueWidth_;
    return QRect(left, plot_.bottom() - height - 1, valueWidth_, height);
}

void StripView::PaintMoment(QPainter& painter) {
    if (!moment_ || plot_.isEmpty()) return;
    const int x = static_cast<int>(TimeX(moment_->time));
    painter.setPen(CameraColour);
    painter.drawLine(x, plot_.top(), x, plot_.bottom());
    const double y = Scale().Y(moment_->value);
    if (std::isfinite(y) && y >= plot_.top() - 1 && y <= plot_.bottom() + 1)
        DrawRoundMark(painter, QPointF(x, y), 2.5, CameraColour);
    const QRect box = ValueBox();
    painter.fillRect(box, QColor(255, 255, 255, 210));
    painter.drawText(box, Qt::AlignCenter, valueText_);
}

QRect StripView::MomentRect() const {
    if (!moment_ || plot_.isEmpty()) return {};
    const int x = static_cast<int>(TimeX(moment_->time));
    return QRect(x - 4, plot_.top() - 4, 9, plot_.height() + 9).united(ValueBox()).adjusted(-1, -1, 1, 1);
}

QPointF StripView::AnchorPoint(const Handle& handle) const {
    if (plot_.isEmpty() || !shown_ || shown_->duration <= 0) return {qQNaN(), qQNaN()};
    const PlotScale scale = Scale();
    return {scale.X(handle.time), scale.Y(handle.value)};
}

// Edges are grabbed by a tab at the top of their band, a slope some way
// along its direction; the rest where the curve or the level stands.
QPointF StripView::HandlePoint(const Handle& handle) const {
    const QPointF anchor = AnchorPoint(handle);
    if (handle.kind == HandleKind::IntervalEdge) return {anchor.x(), plot_.top() + 4.0};
    if (handle.kind != HandleKind::StartSpeed || !Finite(anchor)) return anchor;
    const QPointF along = Scale().Way(handle.slope);
    const double length = std::hypot(along.x(), along.y());
    if (!(length > 0) || !std::isfinite(length)) return anchor;
    return anchor + along * (SlopeGrip / length);
}

Aim StripView::AimAt(QPointF point, const Handle&) const {
    if (plot_.isEmpty() || !shown_) return {};
    const PlotScale scale = Scale();
    return {.time = scale.Time(point.x()), .value = scale.Value(point.y())};
}

void StripView::PaintStill(QPainter& painter) {
    const QRect keptPlot = plot_;
    plot_ = QRect();
    if (!shown_) return;
    // Only the curve is drawn anti-aliased: the plot, its bands and lines
    // lie on whole pixels, where anti-aliasing only costs time.
    const QFontMetrics metrics(font());
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QPointF(4, metrics.ascent() + 2), StripTitle(movement_));

    const double duration = shown_->duration;
    const MovementCurve& curve = shown_->curve;
    const QString note = MissingNote(curve);
    if (!note.isEmpty()) {
        DrawNote(painter, rect().adjusted(0, metrics.height(), 0, 0), note);
        return;
    }
    // Each stretch runs one way: its ends bound the curve.
    const std::vector<CurveStretch> stretches = curve.Stretches();
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (const CurveStretch& s : stretches)
        for (double v : {s.value0, s.value1})
            if (std::isfinite(v)) low = std::min(low, v), high = std::max(high, v);
    if (!(low <= high)) low = -1, high = 1;
    if (high - low < 1e-9) low -= 1, high += 1;  // a flat curve in the middle
    // While a handle is dragged, the range of the press stays.
    if (ScaleKept() && !keptPlot.isEmpty()) low = low_, high = high_;

    // The value labels left of the plot, as wide as the wider of them needs.
    const QString highText = Number(high), lowText = Number(low);
    const int labelWidth = std::max({metrics.horizontalAdvance("-00000.00"), metrics.horizontalAdvance(highText),
                                     metrics.horizontalAdvance(lowText)}) +
                           6;
    const QRectF plot =
        QRectF(labelWidth, metrics.height() * 1.5 + 4, width() - labelWidth - 8, height() - metrics.height() * 2.5 - 8)
            .toAlignedRect();
    if (plot.width() < 10 || plot.height() < 10) return;
    const PlotScale scale{plot, duration, low, high};
    plot_ = plot.toRect();
    low_ = low;
    high_ = high;

    for (int n = 0; n < 2; ++n) {
        const auto& interval = curve.intervals[n];
        if (!interval || duration <= 0) continue;
        const double from = std::clamp(interval->start, 0.0, duration), to = std::clamp(interval->end, 0.0, duration);
        if (to <= from) continue;
        const QRectF band(QPointF(std::round(scale.X(from)), plot.top()),
                          QPointF(std::round(scale.X(to)), plot.bottom()));
        painter.fillRect(band, BandColours[n]);
        painter.drawText(band.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(n + 1));
    }
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(plot);
    if (low < 0 && high > 0)
        painter.drawLine(QPointF(plot.left(), std::round(scale.Y(0))), QPointF(plot.right(), std::round(scale.Y(0))));

    painter.setPen(palette().color(QPalette::Text));
    DrawLabel(painter, QRectF(0, plot.top() - metrics.height() / 2.0, labelWidth - 4, metrics.height()),
              Qt::AlignRight | Qt::AlignVCenter, highText);
    DrawLabel(painter, QRectF(0, plot.bottom() - metrics.height() / 2.0, labelWidth - 4, metrics.height()),
              Qt::AlignRight | Qt::AlignVCenter, lowText);
    DrawLabel(painter, QRectF(plot.left() - 20, plot.bottom() + 2, 40, metrics.height()), Qt::AlignHCenter, "0 s");
    // The end's label ends at the plot's end, as wide as it needs.
    const QString endText = Number(duration) + " s";
    const double endWidth = metrics.horizontalAdvance(endText) + 2;
    DrawLabel(painter, QRectF(plot.right() + 1 - endWidth, plot.bottom() + 2, endWidth, metrics.height()),
              Qt::AlignRight, endText);

    // Each stretch is one quadratic Bezier, drawn in as many straight steps
    // as keep it within BezierTolerance of the true curve; a jump of the zoom
    // is a vertical line between two stretches.
    QList<QLineF> lines;
    std::optional<QPointF> last;
    for (const CurveStretch& s : stretches) {
        const QPointF from(scale.X(s.t0), scale.Y(s.value0)), to(scale.X(s.t1), scale.Y(s.value1));
        const QPointF control(scale.X((s.t0 + s.t1) / 2), scale.Y(s.value0 + s.slope0 * (s.t1 - s.t0) / 2));
        if (!Finite(from) || !Finite(to) || !Finite(control)) {
            last.reset();
            continue;
        }
        if (last && *last != from) lines << QLineF(*last, from);
        AddBezier(lines, from, control, to);
        last = to;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(PathColour, 1.6));
    painter.drawLines(lines);
}

}  // namespace tolvane3::ui
