#include "ui/overview/picture_handles.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "ui/history_keys.h"
#include "ui/overview/overview_picture.h"

namespace tolvane3::ui {

using picture::Number;

namespace {

constexpr double GrabRadius = 7;
constexpr double MarkHalf = 3.5;
const QColor HandleColour(0, 90, 200);

// The same handle, wherever it stands now.
bool Same(const Handle& a, const Handle& b) {
    return a.kind == b.kind && a.movement == b.movement && a.interval == b.interval && a.atEnd == b.atEnd;
}

QString FieldLabel(int field) {
    QString label = QString::fromUtf8(ParameterTable[field].nameLabel.data(),
                                      static_cast<qsizetype>(ParameterTable[field].nameLabel.size()));
    if (label.endsWith(':')) label.chop(1);
    return label;
}

// The directions on screen a handle follows the pointer in: an edge moves
// in time only, a value or level up and down only, the plan's start and a
// slope both ways.
QPointF AxesOf(const Handle& handle) {
    switch (handle.kind) {
        case HandleKind::IntervalEdge: return {1, 0};
        case HandleKind::PlanStart:
        case HandleKind::StartSpeed: return {1, 1};
        default: return {0, 1};
    }
}

Qt::CursorShape CursorFor(const Handle& handle) {
    const QPointF axes = AxesOf(handle);
    if (axes.x() == 0) return Qt::SizeVerCursor;
    return axes.y() == 0 ? Qt::SizeHorCursor : Qt::SizeAllCursor;
}

}  // namespace

PictureHandles::PictureHandles(QWidget* picture, HandlePlaces& places)
    : QObject(picture), picture_(picture), places_(places) {
    picture->installEventFilter(this);
    picture->setMouseTracking(true);
    picture->setFocusPolicy(Qt::StrongFocus);
}

bool PictureHandles::MoveTo(const ParameterValues& values, std::vector<Handle> handles) {
    values_ = values;
    // The keys walk them as listed: in an order that moving them keeps.
    if (handles == handles_) return false;
    handles_ = std::move(handles);
    clicked_.reset();  // the handles moved: a place is no longer where it was clicked
    if (chosen_) {
        const auto found =
            std::find_if(handles_.begin(), handles_.end(), [&](const Handle& h) { return Same(h, *chosen_); });
        const std::optional<Handle> before = chosen_;
        if (found != handles_.end()) {
            chosen_ = *found;
        } else {
            chosen_.reset();
            EndKeyRun();
        }
        if (chosen_ != before) emit ChosenChanged();
    }
    return true;
}

QString PictureHandles::ToolTip(const Handle& handle) const {
    QStringList lines;
    for (const int field : handle.Fields())
        lines << QStringLiteral("Feld %1: %2 – %3")
                     .arg(field)
                     .arg(FieldLabel(field), QString::fromStdString(values_[field]));
    return lines.join('\n');
}

// Where several handles lie, the tooltip names them all and how to reach
// the next.
QString PictureHandles::ToolTipAt(QPointF point) const {
    const std::vector<std::size_t> reached = HandlesAt(point);
    if (reached.empty()) return {};
    QString tip = ToolTip(handles_[reached.front()]);
    if (reached.size() > 1) {
        QStringList names;
        for (const std::size_t i : reached) names << QString::fromStdString(handles_[i].Name());
        tip += QStringLiteral(
                   "\nHier liegen %1 Griffe übereinander: %2.\n"
                   "Jeder weitere Klick an dieser Stelle greift den nächsten.")
                   .arg(reached.size())
                   .arg(names.join("; "));
    }
    return tip;
}

QString PictureHandles::Spoken(const Handle& handle) {
    const QString at = QStringLiteral(" bei %1 s").arg(Number(handle.time));
    const QString field = QStringLiteral(", Feld %1").arg(handle.field);
    const QString unit = QString::fromStdString(handle.Unit());
    const QString word = QString::fromUtf8(FieldsOf(handle.movement).valueWord);
    switch (handle.kind) {
        case HandleKind::PlanStart:
            return QStringLiteral("Start der Bahn: %1 m östlich, %2 m nördlich des Ziels, Felder 1 und 3")
                .arg(Number(handle.east), Number(handle.north));
        case HandleKind::IntervalEdge: return QString::fromStdString(handle.Name()) + at + field;
        case HandleKind::StartSpeed: {
            const double speed = SpeedSign(handle.movement) * handle.slope;
            return QString::fromStdString(handle.Name()) + at + QStringLiteral(": %1%2/s").arg(Number(speed), unit) +
                   field;
        }
        default: return word + at + QStringLiteral(": %1%2").arg(Number(handle.value), unit) + field;
    }
}

QString PictureHandles::ChosenText() const { return chosen_ ? Spoken(*chosen_) : QString(); }

// The pixels a handle's mark covers, its pen and anti-aliasing included.
QRectF PictureHandles::MarkBounds(const Handle& handle, QPointF point) const {
    const double reach = handle.kind == HandleKind::PlanStart ? 8 : MarkHalf + 1;
    QRectF bounds(point - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
    if (handle.kind == HandleKind::StartSpeed) {
        const QPointF anchor = places_.AnchorPoint(handle);
        // The line from its anchor; a rectangle of no size would not widen them.
        if (std::isfinite(anchor.x()) && std::isfinite(anchor.y()))
            bounds = QRectF(QPointF(std::min(bounds.left(), anchor.x()), std::min(bounds.top(), anchor.y())),
                            QPointF(std::max(bounds.right(), anchor.x()), std::max(bounds.bottom(), anchor.y())));
    }
    return bounds.adjusted(-2, -2, 2, 2);
}

// Only the marks within `area`: while the time runs, a paint covers the
// small rectangles the moment's marks leave and take.
void PictureHandles::Paint(QPainter& painter, const QRect& area) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Handle& handle : handles_) {
        const QPointF point = places_.HandlePoint(handle);
        if (!std::isfinite(point.x()) || !std::isfinite(point.y())) continue;
        if (!MarkBounds(handle, point).intersects(area)) continue;
        painter.setPen(QPen(HandleColour, 1));
        painter.setBrush(Qt::white);
        switch (handle.kind) {
            case HandleKind::IntervalEdge:
                painter.setBrush(HandleColour);
                painter.drawPolygon(QPolygonF{point + QPointF(-4, -4), point + QPointF(4, -4), point + QPointF(0, 2)});
                break;
            case HandleKind::StartSpeed:
                painter.drawLine(places_.AnchorPoint(handle), point);
                painter.drawEllipse(point, MarkHalf, MarkHalf);
                break;
            case HandleKind::PlanStart:
                painter.setBrush(Qt::NoBrush);
                painter.drawEllipse(point, 8, 8);
                break;
            default: painter.drawRect(QRectF(point - QPointF(MarkHalf, MarkHalf), QSizeF(2 * MarkHalf, 2 * MarkHalf)));
        }
    }
    if (chosen_ && picture_->hasFocus()) {
        const QPointF point = places_.HandlePoint(*chosen_);
        QPen mark(Qt::black, 1, Qt::DotLine);
        mark.setCosmetic(true);
        painter.setPen(mark);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(
            QRectF(point - QPointF(GrabRadius + 2, GrabRadius + 2), QSizeF(2 * GrabRadius + 4, 2 * GrabRadius + 4)));
    }
    painter.restore();
}

// The handles a press at `point` reaches, in the order presses there take
// them: first the nearest (the curve's own before an edge), or, after a
// click there that moved nothing, the one after the clicked one; then the
// rest as listed, round. So every handle at one place can be grabbed.
std::vector<std::size_t> PictureHandles::HandlesAt(QPointF point) const {
    std::vector<std::size_t> reached;
    std::size_t first = 0;
    double best = GrabRadius;
    for (std::size_t i = 0; i < handles_.size(); ++i) {
        const QPointF at = places_.HandlePoint(handles_[i]);
        double distance = std::hypot(at.x() - point.x(), at.y() - point.y());
        if (handles_[i].kind == HandleKind::IntervalEdge) distance += 0.5;  // the curve's own handles first
        if (!(distance <= GrabRadius)) continue;
        if (distance <= best) {
            best = distance;
            first = reached.size();
        }
        reached.push_back(i);
    }
    if (reached.empty()) return reached;
    if (clicked_) {
        const auto at =
            std::find_if(reached.begin(), reached.end(), [&](std::size_t i) { return Same(handles_[i], *clicked_); });
        if (at != reached.end()) first = (static_cast<std::size_t>(at - reached.begin()) + 1) % reached.size();
    }
    std::rotate(reached.begin(), reached.begin() + static_cast<std::ptrdiff_t>(first), reached.end());
    return reached;
}

std::optional<std::size_t> PictureHandles::HandleAt(QPointF point) const {
    const std::vector<std::size_t> reached = HandlesAt(point);
    if (reached.empty()) return std::nullopt;
    return reached.front();
}

bool PictureHandles::eventFilter(QObject* watched, QEvent* event) {
    if (watched != picture_) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {  // the second press of a quick pair
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (Dragging() && mouse->button() == Qt::RightButton) {
                Cancel();
                return true;
            }
            if (mouse->button() != Qt::LeftButton) return false;
            Press(mouse);
            return Dragging();
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (auto* drag = std::get_if<MouseDrag>(&drag_)) {
                drag->pointer = mouse->position();
                Drag(mouse->position(), mouse->modifiers() & Qt::ShiftModifier);
            } else {
                Hover(mouse->position());
            }
            return Dragging();
        }
        case QEvent::MouseButtonRelease:
            if (const auto* drag = std::get_if<MouseDrag>(&drag_);
                drag && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                // A click that moved nothing: the next press there takes the next handle.
                std::optional<Handle> clicked;
                if (!drag->following) clicked = drag->handle;
                Release();
                clicked_ = clicked;
                return true;
            }
            return false;
        case QEvent::ToolTip: {
            auto* help = static_cast<QHelpEvent*>(event);
            const QString tip = ToolTipAt(help->pos());
            if (!tip.isEmpty())
                QToolTip::showText(help->globalPos(), tip, picture_);
            else
                QToolTip::hideText();
            return true;
        }
        case QEvent::KeyPress: return KeyPressed(static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease:
            if (Dragging()) ShiftDuringDrag(static_cast<QKeyEvent*>(event));
            return false;
        case QEvent::ShortcutOverride: {
            // Escape and the undo key during a drag are the drag's, not a
            // shortcut's: undoing the step that the drag is still writing
            // would let the next move write it anew.
            auto* key = static_cast<QKeyEvent*>(event);
            if (Dragging() && (key->key() == Qt::Key_Escape || IsUndoKey(key))) event->accept();
            return false;
        }
        case QEvent::Hide:
            // The window closed during a drag: no release comes any more.
            if (Dragging()) Release();
            return false;
        case QEvent::FocusOut:
            EndKeyRun();
            emit ChosenChanged();
            return false;
        case QEvent::FocusIn:
            // Coming in, a handle is chosen and marked at once.
            if (!chosen_ && !handles_.empty()) chosen_ = handles_.front();
            emit ChosenChanged();
            return false;
        default: return false;
    }
}

void PictureHandles::Hover(QPointF point) {
    if (const auto index = HandleAt(point))
        picture_->setCursor(CursorFor(handles_[*index]));
    else
        picture_->unsetCursor();
}

void PictureHandles::Press(QMouseEvent* event) {
    const auto index = HandleAt(event->position());
    clicked_.reset();
    if (!index) return;
    EndKeyRun();
    const Handle& handle = handles_[*index];
    drag_ = MouseDrag{
        .handle = handle, .pressed = values_, .pressedAt = event->position(), .grip = places_.HandlePoint(handle)};
    chosen_ = handle;
    places_.KeepScale(true);
    emit ChosenChanged();
}

// The handle moves by the pointer's way from the press, along its own
// axes, so that the place it was grabbed by stays under the pointer; it
// follows only once the pointer has gone the system's drag distance, so
// that a press that trembles writes nothing.
void PictureHandles::Drag(QPointF pointer, bool fine) {
    MouseDrag& drag = std::get<MouseDrag>(drag_);
    const QPointF moved = pointer - drag.pressedAt;
    if (!drag.following && moved.manhattanLength() < QApplication::startDragDistance()) return;
    drag.following = true;
    const QPointF axes = AxesOf(drag.handle);
    const QPointF along(moved.x() * axes.x(), moved.y() * axes.y());
    std::vector<FieldText> texts = drag.PressedTexts();
    if (!along.isNull()) {
        Aim aim = places_.AimAt(drag.grip + along, drag.handle);
        aim.fine = fine;
        texts = AimHandle(drag.pressed, drag.handle, aim);
    }
    if (texts.empty() || texts == drag.lastSent) return;
    if (drag.lastSent.empty() && texts == drag.PressedTexts()) return;  // nothing written yet, nothing to write
    drag.lastSent = texts;
    Send(drag.handle, texts);
}

std::vector<FieldText> PictureHandles::MouseDrag::PressedTexts() const {
    std::vector<FieldText> texts;
    for (const int field : handle.Fields()) texts.push_back({field, pressed[field]});
    return texts;
}

void PictureHandles::Release() {
    drag_ = Idle{};
    places_.KeepScale(false);
    emit Released();
    picture_->update();
}

// Every value back as it was at the press.
void PictureHandles::Cancel() {
    if (const MouseDrag& drag = std::get<MouseDrag>(drag_); !drag.lastSent.empty())
        Send(drag.handle, drag.PressedTexts());
    Release();
}

void PictureHandles::Send(const Handle& handle, const std::vector<FieldText>& texts) {
    emit Moved(QString::fromStdString(handle.Name()), texts);
}

// Left and Right choose a handle, Up and Down move it one step (Page Up and
// Page Down ten), Ctrl with Left and Right moves an edge in time; the plan's
// one handle turns with Left and Right. Shift makes the steps finer.
bool PictureHandles::KeyPressed(QKeyEvent* event) {
    if (Dragging()) {
        if (event->key() == Qt::Key_Escape || IsUndoKey(event)) {
            Cancel();
            return true;
        }
        ShiftDuringDrag(event);
        return false;
    }
    if (handles_.empty()) return false;
    const bool fine = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    const bool turns = handles_.size() == 1 && handles_.front().kind == HandleKind::PlanStart;
    int across = 0, up = 0, choose = 0;
    switch (event->key()) {
        case Qt::Key_Left: (control || turns ? across : choose) = -1; break;
        case Qt::Key_Right: (control || turns ? across : choose) = 1; break;
        case Qt::Key_Up: up = 1; break;
        case Qt::Key_Down: up = -1; break;
        case Qt::Key_PageUp: up = 10; break;
        case Qt::Key_PageDown: up = -10; break;
        default: return false;
    }
    if (!chosen_) {
        chosen_ = handles_.front();
        if (choose != 0) {
            emit ChosenChanged();
            return true;
        }
    }
    if (choose != 0) {
        const auto at =
            std::find_if(handles_.begin(), handles_.end(), [&](const Handle& h) { return Same(h, *chosen_); });
        const auto index = static_cast<long>(at - handles_.begin());
        const long next = std::clamp<long>(index + choose, 0, static_cast<long>(handles_.size()) - 1);
        if (next != index) {
            EndKeyRun();
            chosen_ = handles_[static_cast<std::size_t>(next)];
        }
        emit ChosenChanged();
        return true;
    }
    // Page Up and Page Down move an edge in time too.
    if (chosen_->kind == HandleKind::IntervalEdge && across == 0) std::swap(across, up);
    const std::vector<FieldText> texts = StepHandle(values_, *chosen_, across, up, fine);
    if (!texts.empty()) {
        drag_ = KeyRun{};
        Send(*chosen_, texts);
    }
    return true;
}

// Shift pressed or let go during a drag: the handle takes the new step at
// once, where the pointer stands, as the next move would. The key itself
// says whether Shift is down: with a Shift key of its own, a platform may
// report the modifiers as they were before it.
void PictureHandles::ShiftDuringDrag(QKeyEvent* event) {
    const std::optional<QPointF> pointer = std::get<MouseDrag>(drag_).pointer;
    if (event->key() != Qt::Key_Shift || !pointer) return;
    Drag(*pointer, event->type() == QEvent::KeyPress);
}

void PictureHandles::EndKeyRun() {
    if (!std::holds_alternative<KeyRun>(drag_)) return;
    drag_ = Idle{};
    emit Released();
}

}  // namespace tolvane3::ui
