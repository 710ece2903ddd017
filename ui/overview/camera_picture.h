// "Kamerablick": what the camera sees at the chosen time, drawn from the
// camera model of the core: flat ground with a 5 m grid, the horizon with
// the compass letters, the target as a box with its name, and with a mission
// open its things around as upright marks. Where there is no picture it says
// why.
#pragma once

#include <QList>
#include <QWidget>
#include <optional>
#include <string>

#include "core/sequence/camera_view.h"
#include "core/sequence/world_around.h"
#include "ui/overview/kept_image.h"
#include "ui/overview/world_look.h"

namespace tolvane3::ui {

class CameraPicture : public QWidget {
    Q_OBJECT

public:
    explicit CameraPicture(QWidget* parent = nullptr);

    void SetOverview(const SequenceOverview& overview, const std::string& targetName, double seconds);
    void ShowTime(double seconds);
    // The mission's things to draw around the target; none: no mission.
    void SetWorld(std::optional<ShownWorld> world);

    // The named things of the mission in the picture, nearest first, as a
    // line tells them; empty without a mission.
    QString InPicture() const { return inPicture_; }
    // A thing of the mission as last seen: its index among the world's
    // things and the middle of its mark in the widget.
    struct ThingSeen {
        std::size_t thing;
        QPointF at;
    };
    QList<ThingSeen> ThingsSeen() const;
    // Where a point of the picture stands in the widget.
    QPointF PixelOf(const PicturePoint& point) const;

    // The words shown instead of a picture; empty when there is a picture.
    QString Note() const;

signals:
    void InPictureChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Everything the picture is drawn from.
    struct Shown {
        CameraMoment moment;
        QString name;
    };
    void Take(Shown next);
    QString Description() const;
    // The picture's frame in the widget.
    QRectF FrameArea() const;
    // Which of the mission's things the camera sees at the moment shown.
    void See();
    void DrawMarks(QPainter& painter, const CameraPose& pose);
    // Everything but the name, into the image of the picture.
    void PaintPicture(QPainter& painter);

    MovementCurves curves_;
    std::optional<Shown> shown_;
    // The picture without the name, drawn once per moment: a new name
    // (typed into field 0) only writes itself over it again.
    KeptImage picture_;
    QRectF target_;  // the pixels the target covers in it; empty: none
    QRect nameRow_;  // where the last picture showed the name; empty: nowhere
    std::optional<ShownWorld> world_;
    std::vector<SeenThing> seen_;  // farthest first
    QString inPicture_;
};

}  // namespace tolvane3::ui
