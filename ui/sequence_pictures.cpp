#include "sequence_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cmath>

#include "script_number.h"

namespace tolvane3::ui {

namespace {

constexpr int Samples = 400;
constexpr double MarkEverySeconds = 5;
const QColor PathColour(0, 0, 160);
const QColor BandColours[2] = {QColor(255, 220, 150, 140), QColor(170, 210, 255, 140)};

QString Number(double value) { return QString::fromStdString(FormatComputed(value)); }

const MovementCurve& CurveOf(const SequenceOverview& overview, Movement movement) {
    return overview.curves[static_cast<int>(movement)];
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

QString MissingNote(const SequenceOverview& overview, Movement movement) {
    const MovementCurve& curve = CurveOf(overview, movement);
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
    setAutoFillBackground(true);
}

void OverviewPicture::Show(const SequenceOverview* overview) {
    overview_ = overview;
    update();
}

PlanView::PlanView(QWidget* parent)
    : OverviewPicture("Draufsicht", "Draufsicht der Kamerabahn", QSize(240, 240), parent) {}

void PlanView::paintEvent(QPaintEvent*) {
    if (overview_ == nullptr) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(12, 22, -12, -30);
    const QPointF centre = area.center();

    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QRectF(0, 2, width(), 18), Qt::AlignHCenter, "N");
    painter.drawLine(QPointF(width() / 2.0, 18), QPointF(width() / 2.0, 24));

    const MovementCurve& distance = CurveOf(*overview_, Movement::Distance);
    const MovementCurve& angle = CurveOf(*overview_, Movement::Rotation);
    QString note = MissingNote(*overview_, Movement::Distance);
    if (note.isEmpty()) note = MissingNote(*overview_, Movement::Rotation);
    if (!note.isEmpty()) {
        DrawNote(painter, rect(), note);
        return;
    }

    // Positions in metres: x east, y north; the angle runs clockwise from north.
    const double duration = Duration(*overview_);
    auto position = [&](double t) {
        const double d = distance.ValueAt(t), a = qDegreesToRadians(angle.ValueAt(t));
        return QPointF(d * std::sin(a), d * std::cos(a));
    };
    QList<QPointF> path;
    double reach = 0;
    for (int i = 0; i <= Samples; ++i) {
        const QPointF p = position(duration * i / Samples);
        if (!Finite(p)) continue;
        path << p;
        reach = std::max({reach, std::abs(p.x()), std::abs(p.y())});
    }
    if (reach <= 0 || !std::isfinite(reach)) reach = 1;
    const double scale = std::min(area.width(), area.height()) / 2 / (reach * 1.08);
    auto toScreen = [&](QPointF metres) { return centre + QPointF(metres.x() * scale, -metres.y() * scale); };

    // The target.
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawLine(centre + QPointF(-6, 0), centre + QPointF(6, 0));
    painter.drawLine(centre + QPointF(0, -6), centre + QPointF(0, 6));
    painter.drawText(QRectF(centre + QPointF(6, 2), QSizeF(60, 16)), Qt::AlignLeft, "Ziel");

    QPainterPath line;
    for (int i = 0; i < path.size(); ++i) i == 0 ? line.moveTo(toScreen(path[i])) : line.lineTo(toScreen(path[i]));
    painter.setPen(QPen(PathColour, 2));
    painter.drawPath(line);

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

void StripView::paintEvent(QPaintEvent*) {
    if (overview_ == nullptr) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(font());
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QPointF(4, metrics.ascent() + 2), StripTitle(movement_));

    const QString note = MissingNote(*overview_, movement_);
    if (!note.isEmpty()) {
        DrawNote(painter, rect().adjusted(0, metrics.height(), 0, 0), note);
        return;
    }
    const MovementCurve& curve = CurveOf(*overview_, movement_);
    const double duration = Duration(*overview_);
    const int labelWidth = metrics.horizontalAdvance("-00000.00") + 6;
    const QRectF plot(labelWidth, metrics.height() * 1.5 + 4, width() - labelWidth - 8,
                      height() - metrics.height() * 2.5 - 8);
    if (plot.width() < 10 || plot.height() < 10) return;

    QList<double> values;
    double low = curve.ValueAt(0), high = low;
    for (int i = 0; i <= Samples; ++i) {
        const double v = curve.ValueAt(duration * i / Samples);
        values << v;
        if (std::isfinite(v)) low = std::min(low, v), high = std::max(high, v);
    }
    if (!std::isfinite(low) || !std::isfinite(high)) low = -1, high = 1;
    if (high - low < 1e-9) low -= 1, high += 1;
    auto x = [&](double t) { return plot.left() + (duration > 0 ? t / duration : 0) * plot.width(); };
    auto y = [&](double v) { return plot.bottom() - (v - low) / (high - low) * plot.height(); };

    for (int n = 0; n < 2; ++n) {
        const auto& interval = curve.intervals[n];
        if (!interval || duration <= 0) continue;
        const double from = std::clamp(interval->start, 0.0, duration), to = std::clamp(interval->end, 0.0, duration);
        if (to <= from) continue;
        const QRectF band(QPointF(x(from), plot.top()), QPointF(x(to), plot.bottom()));
        painter.fillRect(band, BandColours[n]);
        painter.drawText(band.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(n + 1));
    }
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(plot);
    if (low < 0 && high > 0) painter.drawLine(QPointF(plot.left(), y(0)), QPointF(plot.right(), y(0)));

    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QRectF(0, plot.top() - metrics.height() / 2.0, labelWidth - 4, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, Number(high));
    painter.drawText(QRectF(0, plot.bottom() - metrics.height() / 2.0, labelWidth - 4, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, Number(low));
    painter.drawText(QRectF(plot.left() - 20, plot.bottom() + 2, 40, metrics.height()), Qt::AlignHCenter, "0 s");
    painter.drawText(QRectF(plot.right() - 60, plot.bottom() + 2, 60, metrics.height()), Qt::AlignRight,
                     Number(duration) + " s");

    QPainterPath line;
    bool drawing = false;
    for (int i = 0; i <= Samples; ++i) {
        if (!std::isfinite(values[i])) {
            drawing = false;
            continue;
        }
        const QPointF p(x(duration * i / Samples), y(values[i]));
        drawing ? line.lineTo(p) : line.moveTo(p);
        drawing = true;
    }
    painter.setPen(QPen(PathColour, 1.6));
    painter.drawPath(line);
}

}  // namespace tolvane3::ui
