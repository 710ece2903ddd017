// The handles of one of the overview's pictures: drawn over it, grabbed and
// dragged with the mouse, or chosen and moved with the keys. What a handle
// is and which texts put it where it is aimed is the core's; this part
// turns pointer places and keys into aims, and reports the texts.
#pragma once

#include <QObject>
#include <QPointF>
#include <QString>
#include <optional>
#include <variant>
#include <vector>

#include "core/sequence/sequence_handles.h"

class QKeyEvent;
class QMouseEvent;
class QPainter;
class QWidget;

namespace tolvane3::ui {

// Where a picture draws its handles, and the places its pixels stand for.
class HandlePlaces {
public:
    // The point to grab the handle by, and the point of the curve it acts
    // on (the same but for a slope, grabbed some way along it).
    virtual QPointF HandlePoint(const Handle& handle) const = 0;
    virtual QPointF AnchorPoint(const Handle& handle) const { return HandlePoint(handle); }
    // The aim a pointer at `point` gives the handle.
    virtual Aim AimAt(QPointF point, const Handle& handle) const = 0;
    // While a handle is dragged the picture keeps the scale it had at the
    // press, so that the handle stays under the pointer.
    virtual void KeepScale(bool keep) = 0;

protected:
    ~HandlePlaces() = default;
};

class PictureHandles : public QObject {
    Q_OBJECT

public:
    PictureHandles(QWidget* picture, HandlePlaces& places);

    // Takes the handles the picture shows now, for the values given; false
    // when they stand as they stood.
    bool MoveTo(const ParameterValues& values, std::vector<Handle> handles);
    const std::vector<Handle>& Handles() const { return handles_; }

    // Draws each handle within `area`, and the chosen one marked while the
    // picture has the focus.
    void Paint(QPainter& painter, const QRect& area) const;

    // What a handle is and holds: the tooltip ("Feld 8: End-Geschwindigkeit
    // (in m/s) – 3") and what screen readers hear ("Abstand bei 10 s: 5 m,
    // Feld 8").
    QString ToolTip(const Handle& handle) const;
    // The tooltip of the place `point` of the picture, naming every handle
    // that lies there; empty off the handles.
    QString ToolTipAt(QPointF point) const;
    static QString Spoken(const Handle& handle);
    // The chosen handle as screen readers hear it; empty when none is.
    QString ChosenText() const;

    bool Dragging() const { return std::holds_alternative<MouseDrag>(drag_); }

signals:
    // The handle named `name` is to get these texts in its fields.
    void Moved(const QString& name, const std::vector<FieldText>& texts);
    // A drag or a run of keys on one handle ended.
    void Released();
    // The chosen handle changed; the picture repaints and says so.
    void ChosenChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the pointer and the keys are doing with a handle: nothing, a drag
    // with the mouse, or a run of key steps. Each drag and each run is one
    // step of the history, closed by Released.
    struct Idle {};
    struct MouseDrag {
        Handle handle;
        // The values as they were at the press, where the pointer and the
        // handle's grip stood then.
        ParameterValues pressed;
        QPointF pressedAt, grip;
        // Whether the pointer has gone far enough for the handle to follow it.
        bool following = false;
        std::vector<FieldText> lastSent{};
        // Where the pointer last moved, if it has: Shift during the drag
        // takes the handle there anew.
        std::optional<QPointF> pointer{};

        // The handle's fields as they were at the press.
        std::vector<FieldText> PressedTexts() const;
    };
    // Key steps on the chosen handle; choosing another ends the run.
    struct KeyRun {};
    using DragState = std::variant<Idle, MouseDrag, KeyRun>;

    QRectF MarkBounds(const Handle& handle, QPointF point) const;
    std::vector<std::size_t> HandlesAt(QPointF point) const;
    std::optional<std::size_t> HandleAt(QPointF point) const;
    void Press(QMouseEvent* event);
    void Drag(QPointF pointer, bool fine);
    void Hover(QPointF point);
    void Release();
    void Cancel();
    bool KeyPressed(QKeyEvent* event);
    void ShiftDuringDrag(QKeyEvent* event);
    void EndKeyRun();
    void Send(const Handle& handle, const std::vector<FieldText>& texts);

    QWidget* picture_;
    HandlePlaces& places_;
    ParameterValues values_;
    std::vector<Handle> handles_;
    DragState drag_;
    // The handle the keys move, by what it is rather than where it stands.
    std::optional<Handle> chosen_;
    // The handle the last press took, when it ended as a click: the next
    // press there takes the one after it. It outlasts the press, steers the
    // cursor and tooltip while nothing is dragged, and lasts until the
    // handles move or the next press.
    std::optional<Handle> clicked_;
};

}  // namespace tolvane3::ui
