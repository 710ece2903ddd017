/*
 * Paints a widget in layers: a still part kept as an image, and over it, on every paint, the
 * moment and the handles. SetOverview drops the image when Take reports a change; if only the
 * moment changed, the update is limited to the rectangles it left and entered. Labels are recorded
 * as they are written, and the record is emptied when the still part is drawn anew. The free
 * functions before the class's methods format numbers and notes, limit values and draw cached
 * marks.
 */
#include "ui/overview/overview_picture.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <map>
#include <tuple>

#include "core/line/script_number.h"

namespace tolvane3::ui {

namespace picture {

QString Number(double value) { return QString::fromStdString(FormatComputed(value)); }

// Drawn once per look and scale and then copied: an anti-aliased ellipse is
// a curve to flatten and fill on every frame of playing otherwise.
void DrawRoundMark(QPainter& painter, QPointF centre, double radius, const QColor& colour, double innerRadius) {
    const qreal ratio = painter.device()->devicePixelRatioF();
    // Looked up on every frame: a key of plain numbers, not a formatted text.
    const auto key = std::make_tuple(radius, innerRadius, colour.rgba(), ratio);
    // Entries stay for the life of the program. The scale is part of the key, so a screen with
    // another pixel ratio gets its own sharp mark.
    static std::map<decltype(key), QPixmap> drawn;
    auto found = drawn.find(key);
    if (found == drawn.end()) {
        // One unit is left free on each side for the smoothed edge: radius 3.5 gives a side of 9.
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
        // Painting has to end before the pixmap is copied into the map.
        markPainter.end();
        found = drawn.emplace(key, mark).first;
    }
    // The pixmap's width counts device pixels, the painter's coordinates do not: a side of 9 at
    // ratio 2 is 18 pixels wide, and 18 / 2 / 2 gives the half side 4.5.
    const double half = found->second.width() / ratio / 2;
    painter.drawPixmap(centre - QPointF(half, half), found->second);
}

void DrawNote(QPainter& painter, const QRect& area, const QString& note) {
    painter.setPen(QColor(120, 0, 0));
    painter.drawText(area.adjusted(6, 6, -6, -6), Qt::AlignCenter | Qt::TextWordWrap, note);
}

const MovementCurve& CurveOf(const SequenceOverview& overview, Movement movement) {
    return overview.curves[static_cast<int>(movement)];
}

// A missing or negative duration counts as 0, and so does NaN, because std::max keeps its first
// argument when the comparison fails.
double Duration(const SequenceOverview& overview) { return std::max(0.0, overview.duration.value_or(0)); }

bool Finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// Rounds up into 1 to limit: 2.3 becomes 3. The negated comparisons send NaN to 1, and both bounds
// are tested before the cast, as converting a double too large for int is undefined.
int Steps(double wanted, int limit) {
    if (!(wanted > 1)) return 1;
    if (!(wanted < limit)) return limit;
    return static_cast<int>(std::ceil(wanted));
}

}  // namespace picture

QString StripTitle(Movement movement) {
    const MovementFields& fields = FieldsOf(movement);
    const QString word = QString::fromUtf8(fields.valueWord);
    const QString unit = QString::fromUtf8(fields.unit).trimmed();
    return unit.isEmpty() ? word : word + " (" + unit + ')';
}

QString MissingNote(const MovementCurve& curve) {
    if (curve.available) return {};
    return QStringLiteral("Kurve fehlt: Feld %1 ist keine Zahl.").arg(curve.missingField);
}

OverviewPicture::OverviewPicture(const QString& objectName, const QString& accessibleName, QSize minimumSize,
                                 QWidget* parent)
    : QWidget(parent), handles_(new PictureHandles(this, *this)) {
    setObjectName(objectName);
    setAccessibleName(accessibleName);
    setMinimumSize(minimumSize);
    setBackgroundRole(QPalette::Base);
    // Every paint covers its area from the image of the still part.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(handles_, &PictureHandles::ChosenChanged, this, [this] {
        update();
        Describe();
    });
}

void OverviewPicture::SetHandles(const ParameterValues& values, std::vector<Handle> handles) {
    // The still image stays valid here, because handles are painted over it and not into it.
    if (handles_->MoveTo(values, std::move(handles))) update();
}

void OverviewPicture::SetSummary(const QString& summary) {
    summary_ = summary;
    Describe();
}

void OverviewPicture::SetContents(const QString& contents) {
    contents_ = contents;
    Describe();
}

// The chosen handle while the picture has the focus, else the summary.
void OverviewPicture::Describe() {
    const QString chosen = hasFocus() ? handles_->ChosenText() : QString();
    const QString whole = contents_.isEmpty() ? summary_ : summary_ + ' ' + contents_;
    const QString description = chosen.isEmpty() ? whole : chosen;
    // Set only on a change, since each setting notifies assistive tools.
    if (description != accessibleDescription()) setAccessibleDescription(description);
}

void OverviewPicture::RepaintStill() {
    still_.Invalidate();
    update();
}

void OverviewPicture::KeepScale(bool keep) {
    scaleKept_ = keep;
    // Holding the scale leaves the image as it is; letting go draws the still part again.
    if (!keep) {
        still_.Invalidate();
        update();
    }
}

void OverviewPicture::SetOverview(const SequenceOverview& overview, double seconds) {
    // Read before Take and TakeMoment, which may move the rectangle; afterwards the old place
    // could no longer be found and the old drawing would remain there.
    const QRect before = MomentRect();
    if (Take(overview)) {
        still_.Invalidate();
        TakeMoment(seconds);
        update();
    } else if (TakeMoment(seconds)) {
        // Qt joins both rectangles into one paint: the first restores the still part where the
        // moment was, the second shows it at its new place.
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

// Placed by the font's measures and written from its baseline: a text laid
// out in a box goes through the whole text layout, several times the cost.
void OverviewPicture::DrawLabel(QPainter& painter, const QRectF& box, Qt::Alignment alignment, const QString& text) {
    const QFontMetricsF metrics(painter.font());
    const QSizeF size(metrics.horizontalAdvance(text), metrics.height());
    const double x = alignment & Qt::AlignRight     ? box.right() - size.width()
                     : alignment & Qt::AlignHCenter ? box.center().x() - size.width() / 2
                                                    : box.left();
    const double y = alignment & Qt::AlignBottom    ? box.bottom() - size.height()
                     : alignment & Qt::AlignVCenter ? box.center().y() - size.height() / 2
                                                    : box.top();
    // With a box top of 10, top alignment and an ascent of 11, the baseline lies at 21.
    painter.drawText(QPointF(x, y + metrics.ascent()), text);
    labels_.append({text, box, QRectF(QPointF(x, y), size)});
}

void OverviewPicture::DrawLabelBeside(QPainter& painter, QPointF mark, double gap, const QString& text,
                                      Side preferred) {
    const QFontMetricsF metrics(painter.font());
    // Two units wider than the text, which is centred later, so one stays free on each side.
    const QSizeF size(metrics.horizontalAdvance(text) + 2, metrics.height());
    const QRectF inside = QRectF(rect()).adjusted(1, 1, -1, -1);
    QRectF box;
    const double v = preferred;
    // Right of the mark comes before left, and on each the preferred vertical side before its
    // opposite. In a widget 100 wide, a label 30 wide at mark x 95 with gap 4 would span 99 to
    // 129, so it goes left, to 61 to 91.
    for (const QPointF& side : {QPointF(1, v), QPointF(1, -v), QPointF(-1, v), QPointF(-1, -v)}) {
        const QPointF corner = mark + gap * side;
        box = QRectF(QPointF(side.x() > 0 ? corner.x() : corner.x() - size.width(),
                             side.y() > 0 ? corner.y() : corner.y() - size.height()),
                     size);
        if (inside.contains(box)) break;
    }
    // Where no side has room (a picture smaller than the label), inside at least.
    box.moveLeft(std::clamp(box.left(), inside.left(), std::max(inside.left(), inside.right() - size.width())));
    box.moveTop(std::clamp(box.top(), inside.top(), std::max(inside.top(), inside.bottom() - size.height())));
    DrawLabel(painter, box, Qt::AlignCenter, text);
}

void OverviewPicture::resizeEvent(QResizeEvent* event) {
    still_.Invalidate();
    QWidget::resizeEvent(event);
}

void OverviewPicture::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    still_.CopyTo(painter, *this, event->rect(), [this](QPainter& stillPainter) {
        // Fills the whole widget, not just the event's area, because later paints copy other parts
        // of the same image.
        stillPainter.fillRect(rect(), StillGround());
        labels_.clear();
        PaintStill(stillPainter);
    });
    PaintMoment(painter);
    handles_->Paint(painter, event->rect());
}

}  // namespace tolvane3::ui
