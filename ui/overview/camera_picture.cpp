#include "ui/overview/camera_picture.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStaticText>
#include <cmath>

#include "ui/overview/label_room.h"
#include "ui/overview/overview_picture.h"
#include "ui/overview/time_line.h"
#include "ui/overview/world_look.h"

namespace tolvane3::ui {

using picture::Number;

namespace {

constexpr double GridSpacing = 5;       // m
constexpr double GridMargin = 100;      // m beyond camera and target
constexpr double GridReachLimit = 400;  // m from the grid's middle
const QColor SkyColour(196, 220, 242);
const QColor GroundColour(168, 186, 132);
const QColor GridColour(128, 150, 96);
const QColor HorizonColour(90, 110, 80);
const QColor TargetColour(196, 170, 108);
const QColor EdgeColour(70, 55, 30);

void DrawCentred(QPainter& painter, const QRectF& box, const QString& text) {
    const QStaticText& laidOut = LaidOutText(painter, text);
    const QSizeF size = laidOut.size();
    painter.drawStaticText(box.center() - QPointF(size.width() / 2, size.height() / 2), laidOut);
}

// A face is lit by its direction: the roof most, the floor least.
QColor Shade(const Vec3& normal) {
    const float light = normal.z > 0 ? 1.0F : normal.z < 0 ? 0.55F : normal.y != 0 ? 0.82F : 0.68F;
    return QColor::fromRgbF(TargetColour.redF() * light, TargetColour.greenF() * light, TargetColour.blueF() * light);
}

// The picture's place in the widget, 4:3, and how picture units become pixels.
struct Frame {
    QRectF area;
    QPointF Pixel(const PicturePoint& p) const {
        const double half = area.width() / 2;
        return area.center() + QPointF(p.x * half, -p.y * half);
    }
};

Frame FrameIn(const QRectF& space) {
    const double width = std::min(space.width(), space.height() * PictureHalfWidth / PictureHalfHeight);
    const double height = width * PictureHalfHeight / PictureHalfWidth;
    return {QRectF(space.center() - QPointF(width / 2, height / 2), QSizeF(width, height)).toAlignedRect()};
}

// Sky above the horizon, ground below it; each pixel is filled once.
void DrawGround(QPainter& painter, const Frame& frame, const CameraPose& pose) {
    const std::optional<double> horizon = HorizonHeight(pose);
    double split = pose.forward.z < 0 ? frame.area.top() : frame.area.bottom();
    if (horizon) split = std::clamp(std::round(frame.Pixel({0, *horizon}).y()), frame.area.top(), frame.area.bottom());
    const QRectF& area = frame.area;
    painter.fillRect(QRectF(area.left(), area.top(), area.width(), split - area.top()), SkyColour);
    painter.fillRect(QRectF(area.left(), split, area.width(), area.bottom() - split), GroundColour);

    // Lines every 5 m around the middle between camera and target, far
    // enough to reach well beyond both.
    const double midX = std::round(pose.eye.x / 2 / GridSpacing) * GridSpacing;
    const double midY = std::round(pose.eye.y / 2 / GridSpacing) * GridSpacing;
    const double reach =
        std::ceil(std::min(std::hypot(pose.eye.x, pose.eye.y) / 2 + GridMargin, GridReachLimit) / GridSpacing) *
        GridSpacing;
    QList<QLineF> lines;
    for (double offset = -reach; offset <= reach; offset += GridSpacing) {
        const Vec3 ends[2][2] = {{{midX + offset, midY - reach, 0}, {midX + offset, midY + reach, 0}},
                                 {{midX - reach, midY + offset, 0}, {midX + reach, midY + offset, 0}}};
        for (const auto& [a, b] : ends) {
            if (const auto seen = ProjectSegment(pose, a, b))
                lines << QLineF(frame.Pixel((*seen)[0]), frame.Pixel((*seen)[1]));
        }
    }
    painter.setPen(QPen(GridColour, 1));
    painter.drawLines(lines);
}

void DrawHorizon(QPainter& painter, const Frame& frame, const CameraPose& pose) {
    const std::optional<double> horizon = HorizonHeight(pose);
    if (!horizon || std::abs(*horizon) > PictureHalfHeight) return;
    const double y = frame.Pixel({0, *horizon}).y();
    painter.setPen(QPen(HorizonColour, 1));
    painter.drawLine(QPointF(frame.area.left(), y), QPointF(frame.area.right(), y));
    const QFontMetrics metrics(painter.font());
    const struct {
        const char* letter;
        Vec3 direction;
    } compass[] = {{"N", {0, 1, 0}}, {"O", {1, 0, 0}}, {"S", {0, -1, 0}}, {"W", {-1, 0, 0}}};
    for (const auto& [letter, direction] : compass) {
        const std::optional<PicturePoint> p = ProjectDirection(pose, direction);
        if (!p || std::abs(p->x) > PictureHalfWidth) continue;
        const QPointF at = frame.Pixel(*p);
        painter.drawLine(at, at - QPointF(0, 4));
        const QRectF box(at.x() - 10, at.y() - 5 - metrics.height(), 20, metrics.height());
        DrawCentred(painter, box, QString::fromLatin1(letter));
    }
}

// The faces towards the camera; the box is convex, so they never overlap.
// Returns the pixels the box covers.
QRectF DrawTarget(QPainter& painter, const Frame& frame, const CameraPose& pose) {
    QRectF covered;
    QList<QLineF> edges;
    // Faces filled without anti-aliasing: the anti-aliased edges drawn over
    // them smooth their borders at a fraction of the cost.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    for (const BoxFace& face : TargetFaces()) {
        if (!FacesCamera(face, pose)) continue;
        const std::vector<PicturePoint> seen = ProjectPolygon(pose, {face.corners.begin(), face.corners.end()});
        if (seen.size() < 3) continue;
        QPolygonF polygon;
        for (const PicturePoint& p : seen) polygon << frame.Pixel(p);
        painter.setBrush(Shade(face.normal));
        painter.drawPolygon(polygon);
        for (int i = 0; i < polygon.size(); ++i) edges << QLineF(polygon[i], polygon[(i + 1) % polygon.size()]);
        covered |= polygon.boundingRect();
    }
    // The edges as thin lines of their own: a pen around each face would be
    // stroked into outlines first, at several times the cost.
    QPen edge(EdgeColour, 1);
    edge.setCosmetic(true);
    painter.setPen(edge);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawLines(edges);
    return covered;
}

// The band across the picture in which the name stands beside the target,
// whatever the name: a new name repaints only this band.
QRectF NameRow(const Frame& frame, const QRectF& target, const QFontMetrics& metrics) {
    const double height = metrics.height() + 2;
    const double top =
        std::clamp(target.center().y() - height / 2, frame.area.top() + 2, frame.area.bottom() - height - 2);
    return {frame.area.left(), top, frame.area.width(), height};
}

void DrawName(QPainter& painter, const Frame& frame, const QRectF& target, const QString& name) {
    if (target.isEmpty() || name.isEmpty()) return;
    const QFontMetrics metrics(painter.font());
    QString text = name;
    const int room = static_cast<int>(frame.area.width() / 2);
    if (LaidOutText(painter, text).size().width() > room) text = metrics.elidedText(name, Qt::ElideRight, room);
    const QRectF row = NameRow(frame, target, metrics);
    const QSizeF size(LaidOutText(painter, text).size().width() + 6, row.height());
    QPointF at(target.right() + 4, row.top());
    if (at.x() + size.width() > frame.area.right()) at.setX(target.left() - 4 - size.width());
    at.setX(std::clamp(at.x(), frame.area.left() + 2, frame.area.right() - size.width() - 2));
    const QRectF box(at, size);
    painter.fillRect(box, QColor(255, 255, 255, 200));
    painter.setPen(Qt::black);
    DrawCentred(painter, box, text);
}

}  // namespace

CameraPicture::CameraPicture(QWidget* parent) : QWidget(parent) {
    setObjectName("Kamerablick");
    setAccessibleName("Kamerablick");
    setMinimumSize(280, 230);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CameraPicture::SetOverview(const SequenceOverview& overview, const std::string& targetName, double seconds) {
    curves_ = overview.curves;
    Take({MomentAt(curves_, seconds), QString::fromStdString(targetName)});
}

void CameraPicture::ShowTime(double seconds) {
    if (shown_) Take({MomentAt(curves_, seconds), shown_->name});
}

void CameraPicture::Take(Shown next) {
    if (shown_ && shown_->moment == next.moment) {
        if (shown_->name == next.name) return;
        // Only the name is new: where the picture shows it, if it does.
        shown_ = std::move(next);
        if (!nameRow_.isEmpty()) update(nameRow_);
        return;
    }
    shown_ = std::move(next);
    picture_.Invalidate();
    update();
    See();
    const QString description = Description();
    if (description != accessibleDescription()) setAccessibleDescription(description);
}

QString CameraPicture::Note() const {
    if (!shown_) return {};
    const CameraMoment& moment = shown_->moment;
    const QString at = SecondsText(moment.time);
    switch (moment.problem) {
        case ViewProblem::None: return {};
        case ViewProblem::MissingValue:
            return QStringLiteral("Kurve fehlt: Feld %1 ist keine Zahl.").arg(moment.missingField);
        case ViewProblem::ZoomNotPositive:
            return QStringLiteral("Kein Bild: der Zoom ist bei %1 s nicht größer als 0.").arg(at);
        case ViewProblem::InTarget: return QStringLiteral("Kein Bild: die Kamera steht bei %1 s im Ziel.").arg(at);
        case ViewProblem::OutOfRange:
            return QStringLiteral("Kein Bild: die Kamera ist bei %1 s zu weit entfernt.").arg(at);
    }
    return {};
}

QString CameraPicture::Description() const {
    const CameraMoment& moment = shown_->moment;
    const QString at = QStringLiteral("Bei %1 s: ").arg(SecondsText(moment.time));
    const QString note = Note();
    if (!note.isEmpty()) return at + note;
    const CameraState& s = moment.state;
    const auto said = [](Movement movement, double value) {
        return QString::fromStdString(ValueText(movement, value));
    };
    QString description =
        at + QStringLiteral("%1, %2, %3, Blickwinkel %4°")
                 .arg(said(Movement::Distance, s.distance), said(Movement::Rotation, s.angle),
                      said(Movement::Height, s.height), Number(std::round(ViewAngleDegrees(s.zoom) * 10) / 10));
    if (!inPicture_.isEmpty()) description += QStringLiteral("; im Bild: %1").arg(inPicture_);
    return description;
}

void CameraPicture::resizeEvent(QResizeEvent* event) {
    picture_.Invalidate();
    See();
    QWidget::resizeEvent(event);
}

void CameraPicture::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    picture_.CopyTo(painter, *this, event->rect(), [this](QPainter& picturePainter) { PaintPicture(picturePainter); });
    nameRow_ = QRect();
    if (!shown_ || target_.isEmpty()) return;
    const QFontMetrics metrics(font());
    const Frame frame{FrameArea()};
    painter.setClipRect(frame.area);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawName(painter, frame, target_, shown_->name);
    nameRow_ = NameRow(frame, target_, metrics).toAlignedRect().adjusted(0, -1, 0, 1);
}

void CameraPicture::SetWorld(std::optional<ShownWorld> world) {
    if (world_ == world) return;
    world_ = std::move(world);
    picture_.Invalidate();
    update();
    See();
    const QString description = Description();
    if (shown_ && description != accessibleDescription()) setAccessibleDescription(description);
}

// Marks lower than this many pixels go without a label.
constexpr double SmallestLabelledMark = 12;

// Marks smaller than this many pixels are not looked for.
constexpr double SmallestMarkPixels = 4;

void CameraPicture::See() {
    seen_.clear();
    std::vector<std::size_t> named;
    const std::optional<CameraPose> pose =
        shown_ && shown_->moment.problem == ViewProblem::None ? PoseOf(shown_->moment.state) : std::nullopt;
    const QRectF area = FrameArea();
    if (world_ && pose && area.width() > 0) {
        seen_ = SeenThings(world_->around, *pose, SmallestMarkPixels / (area.width() / 2));
        // The target, where the picture shows it, then the things nearest first.
        const std::optional<PicturePoint> target = Project(*pose, TargetMiddle);
        if (target && std::abs(target->x) <= PictureHalfWidth && std::abs(target->y) <= PictureHalfHeight &&
            world_->around.targetThing < world_->around.things->Things().size() &&
            world_->Named(world_->around.targetThing))
            named.push_back(world_->around.targetThing);
        for (auto seen = seen_.rbegin(); seen != seen_.rend(); ++seen)
            if (world_->Named(seen->spot.thing)) named.push_back(seen->spot.thing);
    }
    const QString inPicture = world_ && pose ? NamesInLine(world_->texts->names, named) : QString();
    if (inPicture == inPicture_) return;
    inPicture_ = inPicture;
    emit InPictureChanged();
}

QList<CameraPicture::ThingSeen> CameraPicture::ThingsSeen() const {
    QList<ThingSeen> seen;
    for (const SeenThing& mark : seen_)
        seen << ThingSeen{mark.spot.thing, PixelOf({(mark.foot.x + mark.head.x) / 2, (mark.foot.y + mark.head.y) / 2})};
    return seen;
}

// The things behind the target, the target, the things before it, each
// covering what lies behind it; then the labels of the named ones, nearest
// first, where they find room.
void CameraPicture::DrawMarks(QPainter& painter, const CameraPose& pose) {
    const Frame frame{FrameArea()};
    const double targetDepth = ToCamera(pose, TargetMiddle).depth;
    QPen edge(EdgeColour, 1);
    edge.setCosmetic(true);
    // Most marks are a few pixels: a plain rectangle. Only a mark large
    // enough to show its lean is drawn as the quadrilateral it is.
    const auto drawMark = [&](const SeenThing& mark) {
        const QPointF foot = frame.Pixel(mark.foot), head = frame.Pixel(mark.head);
        const double half = std::max(mark.halfWidth * frame.area.width() / 2, 0.75);
        const QColor colour = ThingColour(mark.spot.kind, mark.spot.side);
        if (foot.y() - head.y() < 8) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.fillRect(QRectF(QPointF(std::min(foot.x(), head.x()) - half, head.y()),
                                    QPointF(std::max(foot.x(), head.x()) + half, foot.y())),
                             colour);
            return;
        }
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(edge);
        painter.setBrush(colour);
        painter.drawPolygon(QPolygonF{foot - QPointF(half, 0), foot + QPointF(half, 0), head + QPointF(half, 0),
                                      head - QPointF(half, 0)});
    };
    auto mark = seen_.begin();
    for (; mark != seen_.end() && mark->depth > targetDepth; ++mark) drawMark(*mark);
    target_ = DrawTarget(painter, frame, pose);
    for (; mark != seen_.end(); ++mark) drawMark(*mark);
    if (seen_.empty()) return;

    LabelRoom room(frame.area.adjusted(2, 2, -2, -2));
    if (!target_.isEmpty()) {
        // The target's name stands in its row, on either side of it.
        room.Claim(NameRow(frame, target_, painter.fontMetrics()));
        room.Claim(target_);
    }
    painter.setPen(Qt::black);
    int written = 0;
    for (auto near = seen_.rbegin(); near != seen_.rend() && written < MostLabels; ++near) {
        const QString& label = world_->Label(near->spot.thing);
        // Far marks, a few pixels high, go without: they are named below
        // the view.
        const double high = (near->head.y - near->foot.y) * frame.area.width() / 2;
        if (label.isEmpty() || high < SmallestLabelledMark) continue;
        const QStaticText& text = LaidOutText(painter, label);
        const std::optional<QRectF> box = room.Beside(frame.Pixel(near->head), 2, text.size() + QSizeF(4, 0));
        if (!box) continue;
        painter.fillRect(*box, QColor(255, 255, 255, 170));
        painter.drawStaticText(box->topLeft() + QPointF(2, 0), text);
        ++written;
    }
}

QPointF CameraPicture::PixelOf(const PicturePoint& point) const { return Frame{FrameArea()}.Pixel(point); }

QRectF CameraPicture::FrameArea() const {
    return FrameIn(QRectF(rect()).adjusted(4, QFontMetrics(font()).height() + 6, -4, -4)).area;
}

void CameraPicture::PaintPicture(QPainter& painter) {
    const Frame frame{FrameArea()};
    // Around the picture only: the picture covers the rest.
    const QRect inside = frame.area.toRect();
    const QColor around = palette().color(QPalette::Window);
    painter.fillRect(QRect(0, 0, width(), inside.top()), around);
    painter.fillRect(QRect(0, inside.bottom() + 1, width(), height() - inside.bottom() - 1), around);
    painter.fillRect(QRect(0, inside.top(), inside.left(), inside.height()), around);
    painter.fillRect(QRect(inside.right() + 1, inside.top(), width() - inside.right() - 1, inside.height()), around);
    target_ = QRectF();
    if (!shown_) {
        painter.fillRect(inside, palette().color(QPalette::Base));
        return;
    }
    const std::optional<CameraPose> pose =
        shown_->moment.problem == ViewProblem::None ? PoseOf(shown_->moment.state) : std::nullopt;
    QString title = "Kamerablick";
    if (pose) title += QStringLiteral(" (Blickwinkel %1°)").arg(Number(std::round(ViewAngleDegrees(pose->zoom))));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawStaticText(QPointF(4, 2), LaidOutText(painter, title));

    if (!pose) {
        painter.fillRect(frame.area, palette().color(QPalette::Base));
        painter.setPen(QColor(120, 0, 0));
        painter.drawText(frame.area.adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, Note());
        painter.setPen(QColor(160, 160, 160));
        painter.drawRect(frame.area.adjusted(0, 0, -1, -1));
        return;
    }
    painter.save();
    painter.setClipRect(frame.area);
    DrawGround(painter, frame, *pose);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawHorizon(painter, frame, *pose);
    DrawMarks(painter, *pose);
    painter.restore();
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(frame.area.adjusted(0, 0, -1, -1));
}

}  // namespace tolvane3::ui
