#include "sequence_pictures.h"

#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>
#include <cmath>
#include <limits>

#include "script_number.h"

namespace tolvane3::ui {

namespace {

// The curves are drawn as straight steps, as separate lines: Qt draws an
// anti-aliased line of a solid pen directly, where a path of the same width
// is first stroked into an outline and then filled, at twice the cost. The
// steps turn so little that their joins need no shaping.
//
// The plan's path turns at most PathStepDegrees from one step to the next
// (a larger turn shows as a corner at 2x), strays at most PathTolerance
// pixels from the true path, and has at most PathPointLimit points (a camera
// spinning for hours stays a disc). A strip's curve strays at most
// BezierTolerance pixels.
constexpr double PathStepDegrees = 2;
constexpr double PathTolerance = 0.2;
constexpr int PathPointLimit = 4000;
constexpr double BezierTolerance = 0.1;
constexpr int BezierStepLimit = 64;
constexpr double MarkEverySeconds = 5;
const QColor PathColour(0, 0, 160);
const QColor CameraColour(200, 60, 0);
constexpr double WedgeLength = 26;
constexpr int WedgeArcSteps = 8;
const QColor BandColours[2] = {QColor(255, 220, 150, 140), QColor(170, 210, 255, 140)};

QString Number(double value) { return QString::fromStdString(FormatComputed(value)); }

// A round mark, a disc with an optional inner disc, drawn once per look and
// scale and then copied: an anti-aliased ellipse is a curve to flatten and
// fill on every frame of playing otherwise.
void DrawRoundMark(QPainter& painter, QPointF centre, double radius, const QColor& colour, double innerRadius = 0) {
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QString key = QStringLiteral("%1/%2/%3/%4").arg(radius).arg(innerRadius).arg(colour.rgba()).arg(ratio);
    static QHash<QString, QPixmap> drawn;
    auto found = drawn.find(key);
    if (found == drawn.end()) {
        const int side = static_cast<int>(std::ceil(2 * radius + 2));
        QPixmap mark(QSize(side, side) * ratio);
        mark.setDevicePixelRatio(ratio);
        mark.fill(Qt::transparent);
        QPainter markPainter(&mark);
        markPainter.setRenderHint(QPainter::Antialiasing);
        markPainter.setPen(Qt::NoPen);
        markPainter.setBrush(colour);
        markPainter.drawEllipse(QPointF(side / 2.0, side / 2.0), radius, radius);
        if (innerRadius > 0) {
            markPainter.setBrush(Qt::white);
            markPainter.drawEllipse(QPointF(side / 2.0, side / 2.0), innerRadius, innerRadius);
        }
        markPainter.end();
        found = drawn.insert(key, mark);
    }
    const double half = found->width() / ratio / 2;
    painter.drawPixmap(centre - QPointF(half, half), *found);
}

const MovementCurve& CurveOf(const SequenceOverview& overview, Movement movement) {
    return overview.curves[static_cast<int>(movement)];
}

// Replaces what a picture holds; false when it already held just that.
template <class Shown>
bool Replace(std::optional<Shown>& held, std::optional<Shown> next) {
    if (held == next) return false;
    held = std::move(next);
    return true;
}

double Duration(const SequenceOverview& overview) { return std::max(0.0, overview.duration.value_or(0)); }

// A round length (1, 2 or 5 times a power of ten) close to `about`.
double RoundLength(double about) {
    if (!(about > 0) || !std::isfinite(about)) return 1;
    const double power = std::pow(10.0, std::floor(std::log10(about)));
    for (double step : {1.0, 2.0, 5.0})
        if (step * power >= about) return step * power;
    return 10 * power;
}

void DrawNote(QPainter& painter, const QRect& area, const QString& note) {
    painter.setPen(QColor(120, 0, 0));
    painter.drawText(area.adjusted(6, 6, -6, -6), Qt::AlignCenter | Qt::TextWordWrap, note);
}

bool Finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// How many steps make `wanted` (rounded up) within 1...limit; a number too
// large for an int, or none at all, gives the limit or 1.
int Steps(double wanted, int limit) {
    if (!(wanted > 1)) return 1;
    if (!(wanted < limit)) return limit;
    return static_cast<int>(std::ceil(wanted));
}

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

// The camera's position in metres at time t: x east, y north; the angle runs
// clockwise from north.
QPointF Position(const MovementCurve& distance, const MovementCurve& angle, double t) {
    const double d = distance.ValueAt(t), a = qDegreesToRadians(angle.ValueAt(t));
    return {d * std::sin(a), d * std::cos(a)};
}

// The farthest the camera gets from the target: each stretch of the distance
// runs one way, so their ends bound it.
double FarthestDistance(const MovementCurve& distance) {
    double farthest = 0;
    for (const CurveStretch& s : distance.Stretches())
        for (double d : {s.value0, s.value1})
            if (std::isfinite(d)) farthest = std::max(farthest, std::abs(d));
    return farthest;
}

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
        lastPoint_ = Position(distance_, angle_, t);
        if (Finite(lastPoint_)) points_ << lastPoint_;
    }

    void Refine(double from, double to, int depth) {
        const QPointF start = lastPoint_;
        const QPointF end = Position(distance_, angle_, to);
        const QPointF middle = Position(distance_, angle_, (from + to) / 2);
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

QString StripTitle(Movement movement) {
    switch (movement) {
        case Movement::Distance: return "Abstand (m)";
        case Movement::Rotation: return QString::fromUtf8("Winkel (°)");
        case Movement::Height: return QString::fromUtf8("Höhe (m)");
        case Movement::Zoom: return "Zoom";
    }
    return {};
}

QString MissingNote(const MovementCurve& curve) {
    if (curve.available) return {};
    return QStringLiteral("Kurve fehlt: Feld %1 ist keine Zahl.").arg(curve.missingField);
}

OverviewPicture::OverviewPicture(const QString& objectName, const QString& accessibleName, QSize minimumSize,
                                 QWidget* parent)
    : QWidget(parent) {
    setObjectName(objectName);
    setAccessibleName(accessibleName);
    setMinimumSize(minimumSize);
    setBackgroundRole(QPalette::Base);
    // Every paint covers its area from the image of the still part.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void OverviewPicture::Show(const SequenceOverview& overview, double seconds) {
    const QRect before = MomentRect();
    if (Take(overview)) {
        stillValid_ = false;
        TakeMoment(seconds);
        update();
    } else if (TakeMoment(seconds)) {
        update(before);
        update(MomentRect());
    }
}

void OverviewPicture::ShowTime(double seconds) {
    const QRect before = MomentRect();
    if (!TakeMoment(seconds)) return;
    update(before);
    update(MomentRect());
}

void OverviewPicture::resizeEvent(QResizeEvent* event) {
    stillValid_ = false;
    QWidget::resizeEvent(event);
}

void OverviewPicture::paintEvent(QPaintEvent* event) {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    if (!stillValid_ || still_.size() != pixels || still_.devicePixelRatio() != ratio) {
        still_ = QPixmap(pixels);
        still_.setDevicePixelRatio(ratio);
        still_.fill(palette().color(QPalette::Base));
        QPainter stillPainter(&still_);
        stillPainter.setFont(font());
        PaintStill(stillPainter);
        stillValid_ = true;
    }
    QPainter painter(this);
    const QRect area = event->rect();
    painter.drawPixmap(area, still_, QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
    PaintMoment(painter);
}

PlanView::PlanView(QWidget* parent)
    : OverviewPicture("Draufsicht", "Draufsicht der Kamerabahn", QSize(240, 240), parent) {}

bool PlanView::Take(const SequenceOverview& overview) {
    zoom_ = CurveOf(overview, Movement::Zoom);
    return Replace<Shown>(shown_, Shown{Duration(overview), CurveOf(overview, Movement::Distance),
                                        CurveOf(overview, Movement::Rotation)});
}

bool PlanView::TakeMoment(double seconds) {
    std::optional<Moment> next;
    if (shown_ && shown_->distance.available && shown_->angle.available) {
        const double t = std::clamp(seconds, 0.0, shown_->duration);
        next = Moment{Position(shown_->distance, shown_->angle, t), zoom_.available ? zoom_.ValueAt(t) : 0.0};
        if (!Finite(next->position)) next.reset();
    }
    return Replace(moment_, next);
}

// The camera as a ring, and the wedge of its angle of view towards the
// target; no wedge where the zoom gives none or the camera stands on the
// target.
void PlanView::PaintMoment(QPainter& painter) {
    if (!moment_ || scale_ <= 0) return;
    const QPointF camera = centre_ + QPointF(moment_->position.x() * scale_, -moment_->position.y() * scale_);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF towards = centre_ - camera;
    const double length = std::hypot(towards.x(), towards.y());
    if (moment_->zoom > 0 && std::isfinite(moment_->zoom) && length > 1e-6) {
        const double half = std::atan(moment_->zoom);
        const double heading = std::atan2(towards.y(), towards.x());
        auto edge = [&](double turn) {
            return camera + WedgeLength * QPointF(std::cos(heading + turn), std::sin(heading + turn));
        };
        // The arc in short steps: a polygon fills without curve flattening.
        QPolygonF wedge{camera};
        for (int i = 0; i <= WedgeArcSteps; ++i) wedge << edge(-half + 2 * half * i / WedgeArcSteps);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(CameraColour.red(), CameraColour.green(), CameraColour.blue(), 60));
        painter.drawPolygon(wedge);
        // Thin lines and plain fills: a wide pen would be stroked into an
        // outline first, on every frame of playing.
        QPen side(CameraColour, 1);
        side.setCosmetic(true);
        painter.setPen(side);
        painter.drawLines(QList<QLineF>{{camera, wedge[1]}, {camera, wedge.back()}});
        painter.setPen(Qt::NoPen);
    }
    DrawRoundMark(painter, camera, 5, CameraColour, 3);
}

QRect PlanView::MomentRect() const {
    if (!moment_ || scale_ <= 0) return {};
    const QPointF camera = centre_ + QPointF(moment_->position.x() * scale_, -moment_->position.y() * scale_);
    const double reach = WedgeLength + 2;
    return QRectF(camera - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)).toAlignedRect() & rect();
}

void PlanView::PaintStill(QPainter& painter) {
    scale_ = 0;
    if (!shown_) return;
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(12, 22, -12, -30);
    const QPointF centre = area.center();

    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QRectF(0, 2, width(), 18), Qt::AlignHCenter, "N");
    painter.drawLine(QPointF(width() / 2.0, 18), QPointF(width() / 2.0, 24));

    const double duration = shown_->duration;
    const MovementCurve& distance = shown_->distance;
    const MovementCurve& angle = shown_->angle;
    QString note = MissingNote(distance);
    if (note.isEmpty()) note = MissingNote(angle);
    if (!note.isEmpty()) {
        DrawNote(painter, rect(), note);
        return;
    }

    auto position = [&](double t) { return Position(distance, angle, t); };
    // Traced finely enough for a disc that holds the farthest distance, then
    // fitted: the path's own extent is never larger than that disc.
    const double side = std::min(area.width(), area.height()) / 2;
    const double farthest = FarthestDistance(distance);
    const double tolerance = PathTolerance * (farthest > 0 ? farthest * 1.08 / side : 1);
    const QList<QPointF> path = PathTracer(distance, angle, tolerance).Trace(duration);
    double reach = 0;
    for (const QPointF& p : path) reach = std::max({reach, std::abs(p.x()), std::abs(p.y())});
    if (reach <= 0 || !std::isfinite(reach)) reach = 1;
    const double scale = side / (reach * 1.08);
    centre_ = centre;
    scale_ = scale;
    auto toScreen = [&](QPointF metres) { return centre + QPointF(metres.x() * scale, -metres.y() * scale); };

    // The target.
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawLine(centre + QPointF(-6, 0), centre + QPointF(6, 0));
    painter.drawLine(centre + QPointF(0, -6), centre + QPointF(0, 6));
    painter.drawText(QRectF(centre + QPointF(6, 2), QSizeF(60, 16)), Qt::AlignLeft, "Ziel");

    QList<QLineF> lines;
    lines.reserve(path.size());
    for (int i = 1; i < path.size(); ++i) lines << QLineF(toScreen(path[i - 1]), toScreen(path[i]));
    painter.setPen(QPen(PathColour, 2));
    painter.drawLines(lines);

    painter.setPen(QPen(PathColour, 1));
    painter.setBrush(PathColour);
    for (double t = MarkEverySeconds; t < duration; t += MarkEverySeconds) {
        const QPointF p = position(t);
        if (Finite(p)) painter.drawEllipse(toScreen(p), 2.5, 2.5);
        if (duration / MarkEverySeconds > 1000) break;  // a very long sequence: the path is enough
    }
    const QPointF start = position(0), end = position(duration);
    painter.setPen(QPen(Qt::black, 1));
    if (Finite(start)) {
        painter.setBrush(QColor(0, 170, 0));
        painter.drawEllipse(toScreen(start), 5, 5);
        painter.drawText(toScreen(start) + QPointF(7, -5), "Start");
    }
    if (Finite(end)) {
        painter.setBrush(QColor(210, 0, 0));
        painter.drawRect(QRectF(toScreen(end) - QPointF(4.5, 4.5), QSizeF(9, 9)));
        painter.drawText(toScreen(end) + QPointF(8, 14), "Ende");
    }

    // Scale bar, about a quarter of the width.
    const double metres = RoundLength(area.width() / 4 / scale);
    const double pixels = metres * scale;
    const QPointF barStart(12, height() - 12);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawLine(barStart, barStart + QPointF(pixels, 0));
    painter.drawLine(barStart, barStart + QPointF(0, -5));
    painter.drawLine(barStart + QPointF(pixels, 0), barStart + QPointF(pixels, -5));
    painter.drawText(QRectF(barStart + QPointF(pixels + 6, -14), QSizeF(120, 16)), Qt::AlignLeft,
                     Number(metres) + " m");
}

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
    return Replace(moment_, next);
}

double StripView::TimeX(double t) const {
    const double duration = shown_ ? shown_->duration : 0;
    return std::round(plot_.left() + (duration > 0 ? t / duration : 0) * plot_.width());
}

// A line at the chosen time across the plot, with the value there beside
// its foot, clear of the bands' numbers (left of the line near the right end).
QRect StripView::ValueBox() const {
    const int x = static_cast<int>(TimeX(moment_->time));
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(Number(moment_->value)) + 6;
    const int left = x + 3 + width <= plot_.right() ? x + 3 : x - 3 - width;
    return QRect(left, plot_.bottom() - metrics.height() - 1, width, metrics.height());
}

void StripView::PaintMoment(QPainter& painter) {
    if (!moment_ || plot_.isEmpty()) return;
    const int x = static_cast<int>(TimeX(moment_->time));
    painter.setPen(CameraColour);
    painter.drawLine(x, plot_.top(), x, plot_.bottom());
    const double y = plot_.bottom() - (moment_->value - low_) / (high_ - low_) * plot_.height();
    if (std::isfinite(y) && y >= plot_.top() - 1 && y <= plot_.bottom() + 1)
        DrawRoundMark(painter, QPointF(x, y), 2.5, CameraColour);
    const QRect box = ValueBox();
    painter.fillRect(box, QColor(255, 255, 255, 210));
    painter.drawText(box, Qt::AlignCenter, Number(moment_->value));
}

QRect StripView::MomentRect() const {
    if (!moment_ || plot_.isEmpty()) return {};
    const int x = static_cast<int>(TimeX(moment_->time));
    return QRect(x - 4, plot_.top() - 4, 9, plot_.height() + 9).united(ValueBox()).adjusted(-1, -1, 1, 1);
}

void StripView::PaintStill(QPainter& painter) {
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
    const int labelWidth = metrics.horizontalAdvance("-00000.00") + 6;
    const QRectF plot =
        QRectF(labelWidth, metrics.height() * 1.5 + 4, width() - labelWidth - 8, height() - metrics.height() * 2.5 - 8)
            .toAlignedRect();
    if (plot.width() < 10 || plot.height() < 10) return;

    // Each stretch runs one way: its ends bound the curve.
    const std::vector<CurveStretch> stretches = curve.Stretches();
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (const CurveStretch& s : stretches)
        for (double v : {s.value0, s.value1})
            if (std::isfinite(v)) low = std::min(low, v), high = std::max(high, v);
    if (!(low <= high)) low = -1, high = 1;
    if (high - low < 1e-9) low -= 1, high += 1;  // a flat curve in the middle
    auto x = [&](double t) { return plot.left() + (duration > 0 ? t / duration : 0) * plot.width(); };
    auto y = [&](double v) { return plot.bottom() - (v - low) / (high - low) * plot.height(); };
    plot_ = plot.toRect();
    low_ = low;
    high_ = high;

    for (int n = 0; n < 2; ++n) {
        const auto& interval = curve.intervals[n];
        if (!interval || duration <= 0) continue;
        const double from = std::clamp(interval->start, 0.0, duration), to = std::clamp(interval->end, 0.0, duration);
        if (to <= from) continue;
        const QRectF band(QPointF(std::round(x(from)), plot.top()), QPointF(std::round(x(to)), plot.bottom()));
        painter.fillRect(band, BandColours[n]);
        painter.drawText(band.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(n + 1));
    }
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(plot);
    if (low < 0 && high > 0)
        painter.drawLine(QPointF(plot.left(), std::round(y(0))), QPointF(plot.right(), std::round(y(0))));

    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QRectF(0, plot.top() - metrics.height() / 2.0, labelWidth - 4, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, Number(high));
    painter.drawText(QRectF(0, plot.bottom() - metrics.height() / 2.0, labelWidth - 4, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, Number(low));
    painter.drawText(QRectF(plot.left() - 20, plot.bottom() + 2, 40, metrics.height()), Qt::AlignHCenter, "0 s");
    painter.drawText(QRectF(plot.right() - 60, plot.bottom() + 2, 60, metrics.height()), Qt::AlignRight,
                     Number(duration) + " s");

    // Each stretch is one quadratic Bezier, drawn in as many straight steps
    // as keep it within BezierTolerance of the true curve; a jump of the zoom
    // is a vertical line between two stretches.
    QList<QLineF> lines;
    std::optional<QPointF> last;
    for (const CurveStretch& s : stretches) {
        const QPointF from(x(s.t0), y(s.value0)), to(x(s.t1), y(s.value1));
        const QPointF control(x((s.t0 + s.t1) / 2), y(s.value0 + s.slope0 * (s.t1 - s.t0) / 2));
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
