#include "ui/overview/world_look.h"

#include <algorithm>
#include <cmath>

#include <QHash>
#include <QPainter>
#include <map>
#include <optional>
#include <tuple>

namespace tolvane3::ui {

namespace {

constexpr qsizetype LongestLabel = 24;

QColor SideColour(ThingSide side) {
    switch (side) {
        case ThingSide::West: return {20, 80, 200};
        case ThingSide::East: return {200, 30, 30};
        case ThingSide::Resistance: return {20, 140, 40};
        case ThingSide::Civilian: return {140, 40, 170};
        case ThingSide::Logic:
        case ThingSide::Empty:
        case ThingSide::Unknown: break;
    }
    return {100, 100, 100};
}

}  // namespace

QColor ThingColour(ThingKind kind, ThingSide side) {
    switch (kind) {
        case ThingKind::Unit: return SideColour(side);
        case ThingKind::Object:
            return side == ThingSide::Empty || side == ThingSide::Unknown ? QColor(120, 105, 80) : SideColour(side);
        case ThingKind::Marker: return {170, 40, 60};
        case ThingKind::Trigger: return {220, 130, 0};
        case ThingKind::Waypoint: return {0, 110, 150};
    }
    return Qt::gray;
}

QString ThingLabel(const WorldThing& thing) {
    QString label;
    switch (thing.kind) {
        case ThingKind::Unit:
        case ThingKind::Object: label = QString::fromStdString(thing.name); break;
        case ThingKind::Marker:
        case ThingKind::Trigger: label = QString::fromStdString(thing.text.empty() ? thing.name : thing.text); break;
        case ThingKind::Waypoint: break;
    }
    label = label.simplified();
    if (label.size() > LongestLabel) label = label.left(LongestLabel - 1) + QChar(0x2026);
    return label;
}

QString ThingName(const WorldThing& thing) {
    return QString::fromStdString(thing.name.empty() ? thing.text : thing.name).simplified();
}

// A mark as kept: the part of its square that it covers, and how far that
// part's corner stands from the square's.
struct ThingMarks::Kept {
    QImage covered;
    double half;    // half the square's side
    QPointF inset;  // from the square's corner to the covered part's
    // At one pixel per unit: the covered part over the plan's ground.
    std::optional<MarkOnGround> onGround;
};

namespace {

// The part of a drawn square that its mark covers, cut at whole logical
// pixels. At a fractional scale the copy is resampled in fixed point, and a
// cut square lands a pixel apart now and then: there the square stays whole.
QRect CoveredPart(const QImage& square, qreal ratio) {
    const int step = static_cast<int>(ratio);
    if (static_cast<qreal>(step) != ratio || step < 1) return square.rect();
    int left = square.width(), top = square.height(), right = 0, bottom = 0;
    for (int y = 0; y < square.height(); ++y) {
        for (int x = 0; x < square.width(); ++x) {
            if (qAlpha(square.pixel(x, y)) == 0) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    }
    if (left >= right) return square.rect();
    const auto down = [step](int pixels) { return pixels / step * step; };
    const auto up = [step](int pixels, int limit) { return std::min((pixels + step - 1) / step * step, limit); };
    return QRect(QPoint(down(left), down(top)), QPoint(up(right, square.width()) - 1, up(bottom, square.height()) - 1));
}

}  // namespace

ThingMarks::Kept& ThingMarks::LookOf(ThingKind kind, const QColor& colour, qreal ratio) {
    constexpr double Half = 4.5;
    const auto key = std::make_tuple(kind, colour.rgba(), ratio);
    static std::map<decltype(key), Kept> drawn;
    auto found = drawn.find(key);
    if (found == drawn.end()) {
        const int side = static_cast<int>(std::ceil(2 * Half + 2));
        const QPointF middle(side / 2.0, side / 2.0);
        QImage mark(QSize(side, side) * ratio, QImage::Format_ARGB32_Premultiplied);
        mark.setDevicePixelRatio(ratio);
        mark.fill(Qt::transparent);
        QPainter markPainter(&mark);
        markPainter.setRenderHint(QPainter::Antialiasing);
        QPen edge(QColor(40, 40, 40), 1);
        switch (kind) {
            case ThingKind::Unit:
                markPainter.setPen(Qt::NoPen);
                markPainter.setBrush(colour);
                markPainter.drawEllipse(middle, 3.5, 3.5);
                break;
            case ThingKind::Object:
                markPainter.setPen(edge);
                markPainter.setBrush(colour);
                markPainter.drawRect(QRectF(middle - QPointF(3.5, 3.5), QSizeF(7, 7)));
                break;
            case ThingKind::Marker:
            case ThingKind::Trigger:
                markPainter.setPen(edge);
                markPainter.setBrush(colour);
                markPainter.drawPolygon(QPolygonF{middle + QPointF(0, -Half), middle + QPointF(Half, 0),
                                                  middle + QPointF(0, Half), middle + QPointF(-Half, 0)});
                break;
            case ThingKind::Waypoint:
                markPainter.setPen(QPen(colour, 1.5));
                markPainter.setBrush(Qt::NoBrush);
                markPainter.drawEllipse(middle, 3.5, 3.5);
                break;
        }
        markPainter.end();
        // Under the painter's SourceOver a transparent pixel changes
        // nothing: only the covered part is copied, for most marks less than
        // half their square.
        const QRect covered = CoveredPart(mark, ratio);
        QImage part = mark.copy(covered);
        part.setDevicePixelRatio(ratio);
        found =
            drawn.emplace(key, Kept{part, mark.width() / ratio / 2, QPointF(covered.topLeft()) / ratio, std::nullopt})
                .first;
    }
    return found->second;
}

ThingMarks::ThingMarks(QPainter& painter, const QColor& ground)
    : painter_(painter),
      ratio_(painter.device()->devicePixelRatioF()),
      ground_(ground.rgb()),
      plain_(PlainImageOf(painter)) {}

void ThingMarks::Draw(QPointF at, ThingKind kind, const QColor& colour) {
    auto& [rgba, kept] = last_[static_cast<std::size_t>(kind)];
    if (kept == nullptr || rgba != colour.rgba()) {
        rgba = colour.rgba();
        kept = &LookOf(kind, colour, ratio_);
    }
    const QPointF corner = at - QPointF(kept->half, kept->half) + kept->inset;
    if (plain_) {
        if (!kept->onGround || kept->onGround->Ground() != ground_) kept->onGround.emplace(kept->covered, ground_);
        if (kept->onGround->CopyOnto(*plain_, corner)) return;
    }
    painter_.drawImage(corner, kept->covered);
}

const QStaticText& LaidOutText(QPainter& painter, const QString& text) {
    constexpr qsizetype MostKept = 4096;
    static QHash<QString, QStaticText> laidOut;
    static QFont font;
    if (laidOut.size() > MostKept || painter.font() != font) {
        laidOut.clear();
        font = painter.font();
    }
    auto found = laidOut.find(text);
    if (found == laidOut.end()) {
        found = laidOut.insert(text, QStaticText(text));
        found->setTextFormat(Qt::PlainText);
        found->prepare(painter.transform(), painter.font());
    }
    return *found;
}

std::shared_ptr<const ThingTexts> TextsOf(const std::vector<WorldThing>& things) {
    auto texts = std::make_shared<ThingTexts>();
    texts->labels.reserve(static_cast<qsizetype>(things.size()));
    texts->names.reserve(static_cast<qsizetype>(things.size()));
    texts->labelled.reserve(things.size());
    texts->named.reserve(things.size());
    for (const WorldThing& thing : things) {
        texts->labels << ThingLabel(thing);
        texts->names << ThingName(thing);
        texts->labelled.push_back(!texts->labels.back().isEmpty());
        texts->named.push_back(!texts->names.back().isEmpty());
    }
    return texts;
}

QString NamesInLine(const QStringList& texts, const std::vector<std::size_t>& things) {
    constexpr std::size_t MostNamed = 8;
    if (things.empty()) return QStringLiteral("nichts");
    QStringList first;
    for (std::size_t i = 0; i < std::min(things.size(), MostNamed); ++i)
        first << texts[static_cast<qsizetype>(things[i])];
    if (things.size() <= MostNamed) return first.join(", ");
    return QStringLiteral("%1 und %2 weitere").arg(first.join(", ")).arg(things.size() - MostNamed);
}

}  // namespace tolvane3::ui
