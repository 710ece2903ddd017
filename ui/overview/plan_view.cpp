#include "ui/overview/plan_view.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/sequence/ground_place.h"
#include "ui/overview/label_room.h"
#include "ui/overview/plan_path.h"
#include "ui/overview/world_look.h"

namespace tolvane3::ui {

using namespace picture;

namespace {

constexpr double MarkEverySeconds = 5;
constexpr double WedgeLength = 26;
constexpr int WedgeArcSteps = 8;
// An area that reaches less than this many pixels from its middle is drawn
// as a mark, not as its outline.
constexpr double SmallestOutline = 5;

// A round length (1, 2 or 5 times a power of ten) close to `about`.
double RoundLength(double about) {
    if (!(about > 0) || !std::isfinite(about)) return 1;
    const double power = std::pow(10.0, std::floor(std::log10(about)));
    for (double step : {1.0, 2.0, 5.0})
        if (step * power >= about) return step * power;
    return 10 * power;
}

// The outline of an area around its place `at`, in pixels: its half
// widths east-west and north-south turned by its angle clockwise.
QPolygonF AreaOutline(const WorldThing& thing, QPointF at, double pixelsPerMetre) {
    constexpr int EllipseSteps = 32;
    const double a = thing.a * pixelsPerMetre, b = thing.b * pixelsPerMetre;
    const double turn = thing.angle * DegreesToRadians, c = std::cos(turn), s = std::sin(turn);
    // Turned clockwise on the screen, whose y points down.
    const auto placed = [&](double x, double y) { return at + QPointF(x * c - y * s, x * s + y * c); };
    QPolygonF outline;
    if (thing.shape == ThingShape::Rectangle) {
        outline << placed(-a, -b) << placed(a, -b) << placed(a, b) << placed(-a, b);
    } else {
        for (int i = 0; i < EllipseSteps; ++i) {
            const double around = 2 * std::numbers::pi * i / EllipseSteps;
            outline << placed(a * std::cos(around), b * std::sin(around));
        }
    }
    return outline;
}

// Qt 6.4's raster engine hands a fill of 96 spans or more to its thread pool
// and waits for it, which costs more than so small a fill itself (an
// anti-aliased polygon has a few spans a row): filled in bands of a few rows,
// each fill stays below. The bands cut whole rows of pixels, so every pixel
// gets the coverage it gets from one fill.
void FillInBands(QPainter& painter, const QPolygonF& polygon) {
    constexpr int DeviceRows = 12;
    const double pixelRatio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    const QRectF bounds = polygon.boundingRect();
    const int first = static_cast<int>(std::floor(bounds.top() * pixelRatio));
    const int last = static_cast<int>(std::ceil(bounds.bottom() * pixelRatio));
    for (int row = first; row < last; row += DeviceRows) {
        painter.save();
        painter.setClipRect(QRectF(bounds.left() - 1, row / pixelRatio, bounds.width() + 2, DeviceRows / pixelRatio),
                            Qt::IntersectClip);
        painter.drawPolygon(polygon);
        painter.restore();
    }
}

// A line the painter can take: further out than this many pixels a
// rasteriser's fixed point runs over, and nothing of it would show anyway.
bool Drawable(const QLineF& line) {
    constexpr double Far = 1e6;
    const auto near = [](QPointF p) { return Finite(p) && std::abs(p.x()) < Far && std::abs(p.y()) < Far; };
    return near(line.p1()) && near(line.p2());
}

}  // namespace

PlanView::PlanView(QWidget* parent)
    : OverviewPicture("Draufsicht", "Draufsicht der Kamerabahn", QSize(240, 240), parent) {}

bool PlanView::Take(const SequenceOverview& overview) {
    zoom_ = CurveOf(overview, Movement::Zoom);
    return Replace<Shown>(shown_, Shown{Duration(overview), CurveOf(overview, Movement::Distance),
                                        CurveOf(overview, Movement::Rotation)});
}

bool PlanView::TakeMoment(double seconds) {
    std::optional<Moment> next;
    if (followed_) {
        const ChainPath* call = *followed_ < chain_.size() && chain_[*followed_] ? &*chain_[*followed_] : nullptr;
        if (call != nullptr && call->distance.available && call->angle.available) {
            const double t = std::clamp(seconds, 0.0, call->duration);
            next = Moment{call->target + GroundPosition(call->distance, call->angle, t),
                          call->zoom.available ? call->zoom.ValueAt(t) : 0.0, call->target};
        }
    } else if (shown_ && shown_->distance.available && shown_->angle.available) {
        const double t = std::clamp(seconds, 0.0, shown_->duration);
        next = Moment{GroundPosition(shown_->distance, shown_->angle, t), zoom_.available ? zoom_.ValueAt(t) : 0.0, {}};
    }
    if (next && !Finite(next->position)) next.reset();
    return Replace(moment_, next);
}

void PlanView::SetChain(std::vector<std::optional<ChainPath>> calls, QList<QLineF> cuts) {
    if (calls == chain_ && cuts == cuts_) return;
    chain_ = std::move(calls);
    cuts_ = std::move(cuts);
    RepaintStill();
}

void PlanView::FollowCall(std::optional<std::size_t> call) { followed_ = call; }

QList<QLineF> PlanView::CutsShown() const {
    QList<QLineF> shown;
    if (scale_.Drawn())
        for (const QLineF& cut : cuts_) shown << QLineF(scale_.Pixels(cut.p1()), scale_.Pixels(cut.p2()));
    return shown;
}

std::optional<QPointF> PlanView::CameraShown() const {
    if (!moment_ || !scale_.Drawn()) return std::nullopt;
    return scale_.Pixels(moment_->position);
}

// The camera as a ring, and the wedge of its angle of view towards the
// target; no wedge where the zoom gives none or the camera stands on the
// target.
void PlanView::PaintMoment(QPainter& painter) {
    if (!moment_ || !scale_.Drawn()) return;
    const QPointF camera = scale_.Pixels(moment_->position);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF towards = scale_.Pixels(moment_->target) - camera;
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
        FillInBands(painter, wedge);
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
    if (!moment_ || !scale_.Drawn()) return {};
    const QPointF camera = scale_.Pixels(moment_->position);
    const double reach = WedgeLength + 2;
    return QRectF(camera - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)).toAlignedRect() & rect();
}

QPointF PlanView::HandlePoint(const Handle& handle) const {
    if (!scale_.Drawn()) return {qQNaN(), qQNaN()};
    return scale_.Pixels({handle.east, handle.north});
}

Aim PlanView::AimAt(QPointF point, const Handle&) const {
    if (!scale_.Drawn()) return {};
    const QPointF metres = scale_.Metres(point);
    return {.east = metres.x(), .north = metres.y()};
}

void PlanView::PaintStill(QPainter& painter) {
    thingsShown_.clear();
    PaintPlan(painter);
    LabelWorld(painter);
}

void PlanView::PaintPlan(QPainter& painter) {
    const double keptScale = scale_.pixelsPerMetre;
    scale_ = {};
    if (!shown_) return;
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(12, 22, -12, -30);
    const QPointF centre = area.center();

    painter.setPen(palette().color(QPalette::Text));
    DrawLabel(painter, QRectF(0, 2, width(), 18), Qt::AlignHCenter, "N");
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

    auto position = [&](double t) { return GroundPosition(distance, angle, t); };
    // Traced finely enough for a disc that holds the farthest distance, then
    // fitted: the path's own extent is never larger than that disc.
    const double side = std::min(area.width(), area.height()) / 2;
    const double farthest = FarthestDistance(distance);
    const double tolerance = PathTolerance * (farthest > 0 ? farthest * 1.08 / side : 1);
    const QList<QPointF> path = TracePath(distance, angle, duration, tolerance);
    double reach = 0;
    for (const QPointF& p : path) reach = std::max({reach, std::abs(p.x()), std::abs(p.y())});
    // A chain's other calls and cuts fit in too, so that its camera stays in
    // sight while it plays: each call within its farthest distance of its
    // target.
    const auto fit = [&reach](QPointF p, double around) {
        const double far = std::max(std::abs(p.x()), std::abs(p.y())) + around;
        if (std::isfinite(far)) reach = std::max(reach, far);
    };
    for (const std::optional<ChainPath>& call : chain_)
        if (call && call->distance.available) fit(call->target, FarthestDistance(call->distance));
    for (const QLineF& cut : cuts_) {
        fit(cut.p1(), 0);
        fit(cut.p2(), 0);
    }
    if (reach <= 0 || !std::isfinite(reach)) reach = 1;
    // While the start is dragged, the scale of the press stays.
    const double scale = ScaleKept() && keptScale > 0 ? keptScale : side / (reach * 1.08);
    scale_ = {centre, scale};
    PaintWorld(painter);
    PaintChain(painter, PathTolerance / scale);

    // The target.
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawLine(centre + QPointF(-6, 0), centre + QPointF(6, 0));
    painter.drawLine(centre + QPointF(0, -6), centre + QPointF(0, 6));
    DrawLabelBeside(painter, centre, 4, "Ziel", Below);

    QList<QLineF> lines;
    lines.reserve(path.size());
    for (int i = 1; i < path.size(); ++i) lines << QLineF(scale_.Pixels(path[i - 1]), scale_.Pixels(path[i]));
    // The path is drawn as straight steps, as separate lines: Qt draws an
    // anti-aliased line of a solid pen directly, where a path of the same width
    // is first stroked into an outline and then filled, at twice the cost. The
    // steps turn so little that their joins need no shaping.
    painter.setPen(QPen(PathColour, 2));
    painter.drawLines(lines);

    painter.setPen(QPen(PathColour, 1));
    painter.setBrush(PathColour);
    for (double t = MarkEverySeconds; t < duration; t += MarkEverySeconds) {
        const QPointF p = position(t);
        if (Finite(p)) painter.drawEllipse(scale_.Pixels(p), 2.5, 2.5);
        if (duration / MarkEverySeconds > 1000) break;  // a very long sequence: the path is enough
    }
    const QPointF start = position(0), end = position(duration);
    painter.setPen(QPen(Qt::black, 1));
    if (Finite(start)) {
        painter.setBrush(QColor(0, 170, 0));
        painter.drawEllipse(scale_.Pixels(start), 5, 5);
        DrawLabelBeside(painter, scale_.Pixels(start), 5, "Start", Above);
    }
    if (Finite(end)) {
        painter.setBrush(QColor(210, 0, 0));
        painter.drawRect(QRectF(scale_.Pixels(end) - QPointF(4.5, 4.5), QSizeF(9, 9)));
        DrawLabelBeside(painter, scale_.Pixels(end), 5, "Ende", Below);
    }

    // Scale bar, about a quarter of the width.
    const double metres = RoundLength(area.width() / 4 / scale);
    const double pixels = metres * scale;
    const QPointF barStart(12, height() - 12);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawLine(barStart, barStart + QPointF(pixels, 0));
    painter.drawLine(barStart, barStart + QPointF(0, -5));
    painter.drawLine(barStart + QPointF(pixels, 0), barStart + QPointF(pixels, -5));
    const QString scaleText = Number(metres) + " m";
    DrawLabel(painter,
              QRectF(barStart + QPointF(pixels + 6, -14),
                     QSizeF(QFontMetricsF(painter.font()).horizontalAdvance(scaleText) + 2, 16)),
              Qt::AlignLeft, scaleText);
}

// The chain's other calls, faintly, each with a ring where its camera
// starts and its target as a small cross, and each cut as a dashed red line from where the camera ends to where it
// starts anew.
void PlanView::PaintChain(QPainter& painter, double tolerance) {
    if (chain_.empty() || !scale_.Drawn()) return;
    const QColor faint(PathColour.red(), PathColour.green(), PathColour.blue(), 90);
    QPen cross(faint, 1);
    for (const std::optional<ChainPath>& call : chain_) {
        if (!call || !call->distance.available || !call->angle.available) continue;
        const QList<QPointF> path = TracePath(call->distance, call->angle, call->duration, tolerance);
        QList<QLineF> lines;
        lines.reserve(path.size());
        for (int i = 1; i < path.size(); ++i) {
            const QLineF line(scale_.Pixels(call->target + path[i - 1]), scale_.Pixels(call->target + path[i]));
            if (Drawable(line)) lines << line;
        }
        painter.setPen(QPen(faint, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawLines(lines);
        // A camera that stands still has no path: its place shows as a ring.
        if (!path.isEmpty() && Drawable(QLineF(scale_.Pixels(call->target + path.front()), QPointF())))
            painter.drawEllipse(scale_.Pixels(call->target + path.front()), 3.5, 3.5);
        const QPointF target = scale_.Pixels(call->target);
        if (!Finite(target) || call->target.isNull()) continue;
        painter.setPen(cross);
        painter.drawLine(target + QPointF(-4, 0), target + QPointF(4, 0));
        painter.drawLine(target + QPointF(0, -4), target + QPointF(0, 4));
    }
    QPen cut(QColor(210, 0, 0), 1.5, Qt::DashLine);
    painter.setPen(cut);
    painter.setBrush(Qt::NoBrush);
    for (const QLineF& shown : CutsShown()) {
        if (!Drawable(shown)) continue;
        painter.drawLine(shown);
        painter.drawEllipse(shown.p2(), 3, 3);
    }
}

void PlanView::SetWorld(std::optional<ShownWorld> world) {
    if (world_ == world) return;
    world_ = std::move(world);
    RepaintStill();
}

// Under the path: the areas of triggers and markers as outlines, and over
// them units as marks in their side's colour, objects as squares, markers
// as small diamonds, waypoints as rings.
void PlanView::PaintWorld(QPainter& painter) {
    if (!world_ || !scale_.Drawn()) return;
    const QRectF inside(rect());
    double reach = 0;
    for (const QPointF& corner : {inside.topLeft(), inside.bottomRight()}) {
        const QPointF metres = scale_.Metres(corner);
        reach = std::max({reach, std::abs(metres.x()), std::abs(metres.y())});
    }
    // Hairlines without smoothing: a smoothed one blends every pixel it
    // passes, dozens of outlines on every key.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    std::optional<ThingKind> outlinePen;
    marksToDraw_.clear();
    ForEachThingAround(world_->around, reach, [&](const ThingSpot& spot, const Vec3& place) {
        const QPointF at = scale_.Pixels({place.x, place.y});
        const double reachPixels = spot.reach * scale_.pixelsPerMetre;
        // An area of a few pixels is a mark like the others.
        if (spot.shape == ThingShape::Point || reachPixels < SmallestOutline) {
            if (!inside.contains(at)) return;
            marksToDraw_.push_back({at, spot.kind, spot.side});
        } else {
            // An outline far larger than the picture holds no more of it.
            if (!(reachPixels < 1e5) ||
                !QRectF(at - QPointF(reachPixels, reachPixels), at + QPointF(reachPixels, reachPixels))
                     .intersects(inside))
                return;
            // The outline as thin lines, turned by hand: a turned painter
            // would stroke and fill it as a path, at many times the cost.
            if (outlinePen != spot.kind) {
                QPen outline(ThingColour(spot.kind, spot.side), 1,
                             spot.kind == ThingKind::Marker ? Qt::DashLine : Qt::SolidLine);
                outline.setCosmetic(true);
                painter.setPen(outline);
                outlinePen = spot.kind;
            }
            painter.drawPolygon(AreaOutline(world_->Thing(spot.thing), at, scale_.pixelsPerMetre));
        }
        thingsShown_.append({spot.thing, at});
    });
    painter.setRenderHint(QPainter::Antialiasing);
    ThingMarks marks(painter, StillGround());
    for (const MarkToDraw& mark : marksToDraw_) marks.Draw(mark.at, mark.kind, ThingColour(mark.kind, mark.side));
}

// After the plan's own labels, which keep their places: the things nearest
// the target first, each where it finds room.
void PlanView::LabelWorld(QPainter& painter) {
    std::vector<std::size_t> named;
    if (!thingsShown_.isEmpty()) {
        named.reserve(static_cast<std::size_t>(thingsShown_.size()));
        LabelRoom room(QRectF(rect()).adjusted(1, 1, -1, -1));
        for (const Label& own : Labels()) room.Claim(own.needed);
        // Each thing's distance worked out once: the sort below asks for
        // it a few thousand times.
        struct Candidate {
            double distance2;
            const ThingShown* shown;
        };
        std::vector<Candidate> nearestFirst;
        nearestFirst.reserve(static_cast<std::size_t>(thingsShown_.size()));
        const QPointF centre = scale_.centre;
        for (const ThingShown& shown : thingsShown_) {
            const QPointF d = shown.at - centre;
            nearestFirst.push_back({QPointF::dotProduct(d, d), &shown});
        }
        // Of two as near, the first of the world's things: the same labels
        // on every paint. Sorted a few at a time, as far as labels are
        // still tried: most find room among the nearest few, and the rest
        // are only counted.
        const auto nearer = [](const Candidate& a, const Candidate& b) {
            return a.distance2 != b.distance2 ? a.distance2 < b.distance2 : a.shown->thing < b.shown->thing;
        };
        std::size_t sorted = 0;
        painter.setPen(QColor(50, 50, 50));
        int written = 0;
        for (std::size_t i = 0; i < nearestFirst.size(); ++i) {
            if (i == sorted && written < MostLabels) {
                sorted = std::min(nearestFirst.size(), sorted + std::size_t{4} * MostLabels);
                // The chunk picked out, then sorted: on a plan of 150 things
                // a partial sort through its heap takes six times as long.
                const auto chunk = nearestFirst.begin() + static_cast<std::ptrdiff_t>(i);
                const auto rest = nearestFirst.begin() + static_cast<std::ptrdiff_t>(sorted);
                if (rest != nearestFirst.end()) std::nth_element(chunk, rest, nearestFirst.end(), nearer);
                std::sort(chunk, rest, nearer);
            }
            const ThingShown* shown = nearestFirst[i].shown;
            if (!world_->Labelled(shown->thing)) continue;
            named.push_back(shown->thing);
            if (written == MostLabels) continue;
            const QStaticText& text = LaidOutText(painter, world_->Label(shown->thing));
            if (const std::optional<QRectF> box = room.Beside(shown->at, 5, text.size() + QSizeF(2, 0))) {
                painter.drawStaticText(box->topLeft() + QPointF(1, 0), text);
                ++written;
            }
        }
    }
    QStringList contents;
    if (world_)
        contents << QStringLiteral("Missionsobjekte im Plan: %1.").arg(NamesInLine(world_->texts->labels, named));
    if (!chain_.empty()) {
        const qsizetype cuts = cuts_.size();
        contents << QStringLiteral("Kette aus %1 Aufrufen, %2.")
                        .arg(chain_.size())
                        .arg(cuts == 0 ? QStringLiteral("ohne Schnitt")
                                       : QStringLiteral("%1 %2").arg(cuts).arg(cuts == 1 ? "Schnitt" : "Schnitte"));
    }
    SetContents(contents.join(' '));
}

}  // namespace tolvane3::ui
