// The overview's pictures as the editor: handles dragged with the mouse and
// moved with the keys write their own fields, as one undo step each, and
// Escape or a right click puts every value back.
#include <QAction>
#include <QLineEdit>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "core/line/script_number.h"
#include "ui/main_window.h"
#include "ui/overview/overview_picture.h"
#include "ui/overview/sequence_window.h"

using tolvane3::Handle;
using tolvane3::HandleKind;
using tolvane3::Movement;
using tolvane3::ParameterCount;
using tolvane3::ParameterValues;
using tolvane3::ReadCurve;
using tolvane3::ReadScriptNumber;
using tolvane3::ui::frmAblauf;
using tolvane3::ui::frmTolvane3;
using tolvane3::ui::OverviewPicture;

namespace {

using FieldTexts = QMap<int, QString>;

QPoint PointOf(OverviewPicture* picture, const Handle& handle) { return picture->PlaceOf(handle).toPoint(); }

// What changed, for a failure: "Feld 8: 3 → 3.62".
QString Changes(const ParameterValues& before, const ParameterValues& after) {
    QStringList changes;
    for (int i = 0; i < ParameterCount; ++i)
        if (before[i] != after[i])
            changes << QStringLiteral("Feld %1: %2 → %3")
                           .arg(i)
                           .arg(QString::fromStdString(before[i]), QString::fromStdString(after[i]));
    return changes.join(", ");
}

std::vector<int> ChangedFields(const ParameterValues& before, const ParameterValues& after) {
    std::vector<int> changed;
    for (int i = 0; i < ParameterCount; ++i)
        if (before[i] != after[i]) changed.push_back(i);
    return changed;
}

}  // namespace

class HandlesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<frmTolvane3> window;
    frmAblauf* overview = nullptr;

    OverviewPicture* Picture(const QString& name) const { return overview->findChild<OverviewPicture*>(name); }
    std::optional<Handle> Find(OverviewPicture* picture, HandleKind kind, int interval = -1, bool atEnd = false) {
        (void)picture->grab();  // laid out and painted: the places are known
        for (const Handle& handle : picture->Handles().Handles())
            if (handle.kind == kind && handle.interval == interval && handle.atEnd == atEnd) return handle;
        return std::nullopt;
    }
    const ParameterValues& Values() const { return window->Parameters().Values(); }
    QAction* Undo() const { return window->findChild<QAction*>("mnuRueckgaengig"); }
    QAction* Redo() const { return window->findChild<QAction*>("mnuWiederherstellen"); }
    void Drag(OverviewPicture* picture, QPoint from, QList<QPoint> path) {
        QTest::mousePress(picture, Qt::LeftButton, {}, from);
        for (const QPoint& to : path) QTest::mouseMove(picture, to);
    }
    void SetField(int field, const QString& text) {
        window->findChild<QLineEdit*>(QStringLiteral("Text(%1)").arg(field))->setText(text);
    }
    std::optional<Handle> Named(OverviewPicture* picture, const QString& name) {
        (void)picture->grab();
        for (const Handle& handle : picture->Handles().Handles())
            if (QString::fromStdString(handle.Name()) == name) return handle;
        return std::nullopt;
    }
    // The texts of the fields a handle writes.
    std::vector<std::string> TextsOf(const Handle& handle) const {
        std::vector<std::string> texts;
        for (const int field : handle.Fields()) texts.push_back(Values()[field]);
        return texts;
    }
    // The field of the chosen handle, as screen readers hear it ("…, Feld 14").
    static int ChosenField(OverviewPicture* picture) {
        const QString text = picture->Handles().ChosenText();
        return text.section(QStringLiteral("Feld "), -1).toInt();
    }

private slots:
    void init() {
        window = std::make_unique<frmTolvane3>();
        window->show();
        window->Timer1_Timer();
        window->findChild<QAction*>("mnuAblauf")->trigger();
        overview = window->findChild<frmAblauf*>("frmAblauf");
        QVERIFY(overview);
        QVERIFY(QTest::qWaitForWindowExposed(overview));
        QApplication::setActiveWindow(overview);
    }
    void cleanup() {
        if (overview) overview->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.reset();
    }

    // Pulling the distance curve up where interval 1 ends (10 s) writes
    // field 8 alone; the curve then passes a 0.1 m step above 5 m there.
    // One drag is one step; undone from the overview, all 37 are back.
    void draggingAnEndWritesItsSpeed() {
        OverviewPicture* strip = Picture("Streifen(0)");
        const auto end = Find(strip, HandleKind::IntervalEnd, 0, true);
        QVERIFY(end);
        const ParameterValues before = Values();
        const QPoint from = PointOf(strip, *end);
        Drag(strip, from, {from - QPoint(0, 3), from - QPoint(0, 8), from - QPoint(0, 12)});
        QTest::mouseRelease(strip, Qt::LeftButton, {}, from - QPoint(0, 12));

        QCOMPARE(ChangedFields(before, Values()), std::vector<int>{8});
        const double reached = ReadCurve(Values(), Movement::Distance).ValueAt(10);
        QVERIFY2(reached > 5.05, qPrintable(QString::number(reached)));
        QVERIFY(std::abs(reached * 10 - std::round(reached * 10)) < 0.1);
        QCOMPARE(window->History().Stack().index(), 1);
        QCOMPARE(Undo()->text(), QString::fromUtf8("Rückgängig: Abstand 1, Ende"));
        QCOMPARE(window->findChild<QLineEdit*>("Text(8)")->text().toStdString(), Values()[8]);

        strip->setFocus();
        QTest::keyClick(strip, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Values(), before);
    }

    // The start of the path dragged to the right: fields 1 and 3 alone, and
    // the start now stands further east.
    void draggingThePlansStartMovesItEast() {
        OverviewPicture* plan = Picture("Draufsicht");
        const auto start = Find(plan, HandleKind::PlanStart);
        QVERIFY(start);
        const ParameterValues before = Values();
        const QPoint from = PointOf(plan, *start);
        Drag(plan, from, {from + QPoint(10, 0), from + QPoint(25, 0)});
        QTest::mouseRelease(plan, Qt::LeftButton, {}, from + QPoint(25, 0));

        QCOMPARE(ChangedFields(before, Values()), (std::vector<int>{1, 3}));
        const double d = *ReadScriptNumber(Values()[1]), a = *ReadScriptNumber(Values()[3]) * std::numbers::pi / 180;
        QVERIFY(d * std::sin(a) > start->east + 1);
        QCOMPARE(window->History().Stack().index(), 1);
        QCOMPARE(Undo()->text(), QString::fromUtf8("Rückgängig: Start der Bahn"));
        Undo()->trigger();
        QCOMPARE(Values(), before);
    }

    // Escape or a right click during a drag puts every value back and
    // leaves no step.
    void cancellingADragChangesNothing_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape") << true;
        QTest::newRow("right click") << false;
    }
    void cancellingADragChangesNothing() {
        QFETCH(bool, escape);
        OverviewPicture* strip = Picture("Streifen(2)");
        const auto end = Find(strip, HandleKind::IntervalEnd, 0, true);
        QVERIFY(end);
        const ParameterValues before = Values();
        const QPoint from = PointOf(strip, *end);
        Drag(strip, from, {from - QPoint(0, 10)});
        QVERIFY(Values() != before);
        if (escape)
            QTest::keyClick(strip, Qt::Key_Escape);
        else
            QTest::mousePress(strip, Qt::RightButton, {}, from - QPoint(0, 10));
        QCOMPARE(Values(), before);
        QTest::mouseRelease(strip, Qt::LeftButton, {}, from - QPoint(0, 10));
        QCOMPARE(Values(), before);
        QVERIFY(!Undo()->isEnabled());
    }

    // A handle moves by the pointer's displacement from the press, wherever
    // on its mark it was pressed: the same drag pressed at its centre and
    // pressed off it writes the same texts.
    void aHandleMovesWithThePointer_data() {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<QPoint>("direction");
        QTest::newRow("curve") << "Streifen(0)"
                               << "Abstand 1, Ende" << QPoint(0, 4) << QPoint(0, -1);
        QTest::newRow("edge") << "Streifen(0)"
                              << "Abstand 1, Intervallende" << QPoint(2, 0) << QPoint(1, 0);
        QTest::newRow("slope") << "Streifen(1)"
                               << "Drehung 1, Anfangs-Geschwindigkeit" << QPoint(2, -2) << QPoint(0, -1);
        QTest::newRow("zoom") << "Streifen(3)"
                              << "Zoom 1, Ende" << QPoint(-2, 3) << QPoint(0, 1);
        QTest::newRow("plan") << "Draufsicht"
                              << "Start der Bahn" << QPoint(4, 2) << QPoint(1, 0);
    }
    void aHandleMovesWithThePointer() {
        QFETCH(QString, picture);
        QFETCH(QString, name);
        QFETCH(QPoint, offset);
        QFETCH(QPoint, direction);
        OverviewPicture* view = Picture(picture);
        const std::optional<Handle> handle = Named(view, name);
        QVERIFY(handle);
        const ParameterValues before = Values();
        const QPoint centre = PointOf(view, *handle), moved = direction * (QApplication::startDragDistance() + 6);

        // Pressed at the centre, then off it; a right click puts the values back.
        std::vector<std::string> written[2];
        for (const QPoint pressed : {centre, centre + offset}) {
            Drag(view, pressed, {pressed + moved});
            written[pressed == centre ? 0 : 1] = TextsOf(*handle);
            QVERIFY2(Values() != before, "nichts geschrieben");
            QTest::mousePress(view, Qt::RightButton, {}, pressed + moved);
            QTest::mouseRelease(view, Qt::LeftButton, {}, pressed + moved);
            QCOMPARE(Values(), before);
        }
        auto shown = [](const std::vector<std::string>& texts) {
            QStringList list;
            for (const std::string& text : texts) list << QString::fromStdString(text);
            return list.join(", ");
        };
        QVERIFY2(written[1] == written[0], qPrintable(shown(written[1]) + " statt " + shown(written[0])));
    }

    // Before the pointer has moved the system's drag distance from the
    // press, nothing is written; from there on the handle follows it.
    void nothingMovesBeforeTheDragDistance_data() { aHandleMovesWithThePointer_data(); }
    void nothingMovesBeforeTheDragDistance() {
        QFETCH(QString, picture);
        QFETCH(QString, name);
        QFETCH(QPoint, offset);
        QFETCH(QPoint, direction);
        OverviewPicture* view = Picture(picture);
        const std::optional<Handle> handle = Named(view, name);
        QVERIFY(handle);
        const ParameterValues before = Values();
        const int distance = QApplication::startDragDistance();
        const QPoint pressed = PointOf(view, *handle) + offset;
        Drag(view, pressed, {pressed + direction, pressed + direction * (distance - 1)});
        QVERIFY2(Values() == before, qPrintable(Changes(before, Values())));
        QTest::mouseMove(view, pressed + direction * (distance + 6));
        QVERIFY(Values() != before);
        QTest::mouseRelease(view, Qt::LeftButton, {}, pressed + direction * (distance + 6));
        QCOMPARE(window->History().Stack().index(), 1);
    }

    // A drag across a handle's own axis changes nothing: an edge moves in
    // time only, a value up and down only, however far the pointer goes.
    void aDragAcrossAHandlesAxisChangesNothing_data() {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<QPoint>("moved");
        QTest::newRow("edge down") << "Streifen(0)"
                                   << "Abstand 1, Intervallende" << QPoint(2, 0) << QPoint(0, 25);
        QTest::newRow("value sideways") << "Streifen(2)"
                                        << "Höhe, Start" << QPoint(0, 1) << QPoint(30, 0);
        QTest::newRow("curve sideways") << "Streifen(0)"
                                        << "Abstand 1, Ende" << QPoint(1, 2) << QPoint(-30, 0);
    }
    void aDragAcrossAHandlesAxisChangesNothing() {
        QFETCH(QString, picture);
        QFETCH(QString, name);
        QFETCH(QPoint, offset);
        QFETCH(QPoint, moved);
        SetField(2, "1.55");  // off the drag's steps: a rounded place would change it
        SetField(6, "10.04");
        OverviewPicture* view = Picture(picture);
        const std::optional<Handle> handle = Named(view, name);
        QVERIFY(handle);
        const ParameterValues before = Values();
        const QPoint pressed = PointOf(view, *handle) + offset;
        Drag(view, pressed, {pressed + moved / 2, pressed + moved});
        QTest::mouseRelease(view, Qt::LeftButton, {}, pressed + moved);
        QVERIFY2(Values() == before, qPrintable(Changes(before, Values())));
    }

    // Where several handles lie at one place, each press there that follows
    // a click without a drag takes the next of them; a double click counts
    // as two presses. Each is dragged in turn, and the tooltip says so.
    void everyHandleAtOnePlaceIsReachable_data() {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("name");
        QTest::addColumn<FieldTexts>("texts");
        QTest::addColumn<QList<int>>("fields");
        QTest::addColumn<bool>("quick");
        // Interval 1 of the angle ends where interval 2 starts, at 15 s.
        const FieldTexts defaults;
        // The height's end at 25 s then lies on the marks of both edges there.
        const FieldTexts onTheMarks{{27, "0.045454"}, {28, "0"}};
        for (const bool quick : {false, true}) {
            const char* how = quick ? ", double click" : "";
            QTest::addRow("two edges%s", how) << "Streifen(1)"
                                              << "Drehung 1, Intervallende" << defaults << QList<int>{14, 17} << quick;
            QTest::addRow("a curve on two edges%s", how)
                << "Streifen(2)"
                << "Höhe 1, Ende" << onTheMarks << QList<int>{22, 24, 25} << quick;
        }
    }
    void everyHandleAtOnePlaceIsReachable() {
        QFETCH(QString, picture);
        QFETCH(QString, name);
        QFETCH(FieldTexts, texts);
        QFETCH(QList<int>, fields);
        QFETCH(bool, quick);
        for (auto text = texts.cbegin(); text != texts.cend(); ++text) SetField(text.key(), text.value());
        OverviewPicture* view = Picture(picture);
        const std::optional<Handle> handle = Named(view, name);
        QVERIFY(handle);
        const QPoint place = PointOf(view, *handle);
        const QPoint moved(6 + QApplication::startDragDistance(), -6 - QApplication::startDragDistance());
        const ParameterValues before = Values();

        QList<int> dragged;
        for (int clicks = 0; clicks < fields.size(); ++clicks) {
            for (int n = 0; n < clicks; ++n) {
                if (quick && n % 2 == 1)
                    QTest::mouseDClick(view, Qt::LeftButton, {}, place);
                else
                    QTest::mousePress(view, Qt::LeftButton, {}, place);
                QTest::mouseRelease(view, Qt::LeftButton, {}, place);
            }
            QCOMPARE(Values(), before);
            if (quick && clicks % 2 == 1)
                QTest::mouseDClick(view, Qt::LeftButton, {}, place);
            else
                QTest::mousePress(view, Qt::LeftButton, {}, place);
            const int chosen = ChosenField(view);
            QTest::mouseMove(view, place + moved);
            QCOMPARE(ChangedFields(before, Values()), std::vector<int>{chosen});
            dragged << chosen;
            QTest::mousePress(view, Qt::RightButton, {}, place + moved);
            QTest::mouseRelease(view, Qt::LeftButton, {}, place + moved);
            QCOMPARE(Values(), before);
        }
        std::sort(dragged.begin(), dragged.end());
        QCOMPARE(dragged, fields);
        const QString tip = view->Handles().ToolTipAt(place);
        QVERIFY2(tip.contains(QStringLiteral("Hier liegen %1 Griffe").arg(fields.size())), qPrintable(tip));
    }

    // Up moves a slope's handle the way dragging it up does.
    void upAndDraggingUpTurnASlopeAlike_data() {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("name");
        QTest::newRow("distance 1") << "Streifen(0)"
                                    << "Abstand 1, Anfangs-Geschwindigkeit";
        QTest::newRow("distance 2") << "Streifen(0)"
                                    << "Abstand 2, Anfangs-Geschwindigkeit";
        QTest::newRow("angle 1") << "Streifen(1)"
                                 << "Drehung 1, Anfangs-Geschwindigkeit";
        QTest::newRow("height 2") << "Streifen(2)"
                                  << "Höhe 2, Anfangs-Geschwindigkeit";
    }
    void upAndDraggingUpTurnASlopeAlike() {
        QFETCH(QString, picture);
        QFETCH(QString, name);
        OverviewPicture* view = Picture(picture);
        const std::optional<Handle> handle = Named(view, name);
        QVERIFY(handle);
        const int field = handle->field;
        const double before = *ReadScriptNumber(Values()[field]);

        view->setFocus();
        for (int n = 0; n < 20 && !view->Handles().ChosenText().startsWith(name); ++n)
            QTest::keyClick(view, Qt::Key_Right);
        QVERIFY(view->Handles().ChosenText().startsWith(name));
        QTest::keyClick(view, Qt::Key_Up);
        const double byKey = *ReadScriptNumber(Values()[field]) - before;
        Undo()->trigger();

        const QPoint from = PointOf(view, *handle);
        Drag(view, from, {from - QPoint(0, 15)});
        QTest::mouseRelease(view, Qt::LeftButton, {}, from - QPoint(0, 15));
        const double byMouse = *ReadScriptNumber(Values()[field]) - before;
        QVERIFY2(byKey * byMouse > 0,
                 qPrintable(QStringLiteral("Feld %1: Pfeil hoch %2, Maus hoch %3").arg(field).arg(byKey).arg(byMouse)));
    }

    // A cancelled drag leaves the history as it was, the step that could
    // be redone included; a drag that stays replaces that step.
    void aCancelledDragKeepsTheRedoStep_data() {
        QTest::addColumn<QString>("ending");
        QTest::newRow("Escape") << "Escape";
        QTest::newRow("right click") << "right click";
        QTest::newRow("Ctrl+Z") << "Ctrl+Z";
        QTest::newRow("released") << "released";
    }
    void aCancelledDragKeepsTheRedoStep() {
        QFETCH(QString, ending);
        OverviewPicture* strip = Picture("Streifen(0)");
        const auto start = Find(strip, HandleKind::StartValue);
        QVERIFY(start);
        const QPoint from = PointOf(strip, *start);
        Drag(strip, from, {from - QPoint(0, 6), from - QPoint(0, 12), from - QPoint(0, 20)});
        QTest::mouseRelease(strip, Qt::LeftButton, {}, from - QPoint(0, 20));
        const ParameterValues dragged = Values();
        Undo()->trigger();
        const ParameterValues before = Values();
        QVERIFY(dragged != before);
        QCOMPARE(Redo()->text(), QString::fromUtf8("Wiederherstellen: Abstand, Start"));

        const auto end = Find(strip, HandleKind::IntervalEnd, 0, true);
        QVERIFY(end);
        const QPoint at = PointOf(strip, *end), to = at - QPoint(0, 20);
        Drag(strip, at, {at - QPoint(0, 6), at - QPoint(0, 12), to});
        QVERIFY(Values() != before);
        if (ending == "Escape")
            QTest::keyClick(strip, Qt::Key_Escape);
        else if (ending == "right click")
            QTest::mousePress(strip, Qt::RightButton, {}, to);
        else if (ending == "Ctrl+Z")
            QTest::keyClick(strip, Qt::Key_Z, Qt::ControlModifier);
        QTest::mouseMove(strip, to - QPoint(0, 6));  // a cancelled drag follows the pointer no more
        QTest::mouseRelease(strip, Qt::LeftButton, {}, to - QPoint(0, 6));
        if (ending == "released") {
            QVERIFY(Values() != before);
            QCOMPARE(window->History().Stack().count(), 1);
            QCOMPARE(Undo()->text(), QString::fromUtf8("Rückgängig: Abstand 1, Ende"));
            QVERIFY(!Redo()->isEnabled());
            return;
        }
        QCOMPARE(Values(), before);
        QCOMPARE(window->History().Stack().count(), 1);
        QCOMPARE(window->History().Stack().index(), 0);
        QVERIFY(!Undo()->isEnabled());
        QCOMPARE(Redo()->text(), QString::fromUtf8("Wiederherstellen: Abstand, Start"));
        Redo()->trigger();
        QCOMPARE(Values(), dragged);
    }

    // Shift pressed or let go during a drag changes the step at once, where
    // the pointer stands, as a move with it held (or not) would.
    void shiftActsAtOnceDuringADrag() {
        OverviewPicture* strip = Picture("Streifen(0)");
        strip->setFocus();
        const auto end = Find(strip, HandleKind::IntervalEnd, 0, true);
        QVERIFY(end);
        const ParameterValues before = Values();
        const QPoint from = PointOf(strip, *end);
        QPoint to;
        auto drag = [&](Qt::KeyboardModifiers modifiers) {
            QTest::mousePress(strip, Qt::LeftButton, modifiers, from);
            for (const QPoint& at : {from - QPoint(0, 6), from - QPoint(0, 12), to})
                QTest::mouseEvent(QTest::MouseMove, strip, Qt::NoButton, modifiers, at);
            return Values();
        };
        auto cancel = [&] {
            QTest::keyClick(strip, Qt::Key_Escape);
            QTest::mouseRelease(strip, Qt::LeftButton, {}, to);
        };
        // A point where the coarse and the fine step part: on some strips
        // (their height follows the screen) the fine value may happen to be
        // the coarse one.
        ParameterValues coarse, fine;
        for (int rise = 17; rise <= 40 && fine == coarse; ++rise) {
            to = from - QPoint(0, rise);
            coarse = drag(Qt::NoModifier);
            cancel();
            fine = drag(Qt::ShiftModifier);
            cancel();
        }
        QCOMPARE(Values(), before);
        QVERIFY(coarse != before && fine != before && fine != coarse);

        QCOMPARE(drag(Qt::NoModifier), coarse);
        QTest::keyPress(strip, Qt::Key_Shift);
        QCOMPARE(Values(), fine);
        QTest::keyRelease(strip, Qt::Key_Shift);
        QCOMPARE(Values(), coarse);
        QTest::mouseRelease(strip, Qt::LeftButton, {}, to);
        QCOMPARE(window->History().Stack().count(), 1);
        Undo()->trigger();
        QCOMPARE(Values(), before);
    }

    // The pointer over a handle shows it can be grabbed.
    void aHandleShowsItCanBeGrabbed() {
        OverviewPicture* strip = Picture("Streifen(0)");
        const auto end = Find(strip, HandleKind::IntervalEnd, 0, true);
        const auto edge = Find(strip, HandleKind::IntervalEdge, 1, false);
        QVERIFY(end && edge);
        auto hover = [strip](QPoint at) {
            QMouseEvent move(QEvent::MouseMove, at, strip->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(strip, &move);
        };
        hover(PointOf(strip, *end));
        QCOMPARE(strip->cursor().shape(), Qt::SizeVerCursor);
        hover(PointOf(strip, *edge));
        QCOMPARE(strip->cursor().shape(), Qt::SizeHorCursor);
        hover(QPoint(2, 2));
        QCOMPARE(strip->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(strip->Handles().ToolTip(*end), QString::fromUtf8("Feld 8: End-Geschwindigkeit (in m/s) – 3"));
    }

    // Every picture takes the focus, and its keys reach and move every one
    // of its handles; a run of keys on one handle is one step.
    void theKeysReachAndMoveEveryHandle() {
        int moved = 0;
        for (const char* name : {"Draufsicht", "Streifen(0)", "Streifen(1)", "Streifen(2)", "Streifen(3)"}) {
            OverviewPicture* picture = Picture(name);
            picture->setFocus();
            QVERIFY(picture->hasFocus());
            QVERIFY(!picture->Handles().Handles().empty());
            QString last;
            for (std::size_t n = 0; n < picture->Handles().Handles().size(); ++n) {
                if (n > 0) QTest::keyClick(picture, Qt::Key_Right);
                const QString chosen = picture->Handles().ChosenText();
                if (chosen == last) break;  // the last one: an opened interval brought more before it
                QVERIFY(!chosen.isEmpty());
                QCOMPARE(picture->accessibleDescription(), chosen);
                const ParameterValues before = Values();
                const int steps = window->History().Stack().index();
                QTest::keyClick(picture, Qt::Key_Up);
                QTest::keyClick(picture, Qt::Key_Up);
                if (Values() == before) {  // an edge at the end of the time line moves the other way
                    QTest::keyClick(picture, Qt::Key_Down);
                    QTest::keyClick(picture, Qt::Key_Down);
                    QTest::keyClick(picture, Qt::Key_Down);
                }
                // Only the start edge of an unused interval (0 to 0) cannot
                // move: its end edge opens it.
                if (Values() == before && chosen.contains("2, Intervallbeginn bei 0 s")) continue;
                QVERIFY2(Values() != before, qPrintable(QString(name) + ": " + chosen));
                QCOMPARE(window->History().Stack().index(), steps + 1);
                last = picture->Handles().ChosenText();
                ++moved;
            }
        }
        QVERIFY(moved > 20);
    }

    // The program ends while a handle is being moved (by keys, or held by
    // the mouse): the overview lets go of it as the main window goes, and
    // nothing reaches a history that is already gone.
    void endingWhileAHandleMovesIsQuiet_data() {
        QTest::addColumn<bool>("held");
        QTest::newRow("keys") << false;
        QTest::newRow("mouse") << true;
    }
    void endingWhileAHandleMovesIsQuiet() {
        QFETCH(bool, held);
        OverviewPicture* strip = Picture("Streifen(0)");
        strip->setFocus();
        if (held) {
            const std::optional<Handle> end = Find(strip, HandleKind::IntervalEnd, 0, true);
            QVERIFY(end);
            const QPoint from = PointOf(strip, *end);
            Drag(strip, from, {from - QPoint(0, 5), from - QPoint(0, 10)});
        } else {
            QTest::keyClick(strip, Qt::Key_Up);
        }
        QCOMPARE(window->History().Stack().index(), 1);
        overview = nullptr;
        window.reset();
    }

    // A drag cut short by the overview closing ends there: dragging the same
    // handle after reopening it is a step of its own.
    void aDragEndsWhenTheOverviewCloses() {
        for (int drag = 1; drag <= 2; ++drag) {
            OverviewPicture* strip = Picture("Streifen(0)");
            const std::optional<Handle> end = Find(strip, HandleKind::IntervalEnd, 0, true);
            QVERIFY(end);
            const QPoint from = PointOf(strip, *end);
            Drag(strip, from, {from - QPoint(0, 5), from - QPoint(0, 10)});
            QCOMPARE(window->History().Stack().index(), drag);
            overview->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            window->findChild<QAction*>("mnuAblauf")->trigger();
            overview = window->findChild<frmAblauf*>("frmAblauf");
            QVERIFY(QTest::qWaitForWindowExposed(overview));
        }
    }

    // Screen readers hear the chosen handle and its value.
    void theChosenHandleIsSpoken() {
        OverviewPicture* strip = Picture("Streifen(0)");
        strip->setFocus();
        QTest::keyClick(strip, Qt::Key_Right);
        for (int n = 0; n < 20 && !strip->Handles().ChosenText().startsWith("Abstand bei 10 s"); ++n)
            QTest::keyClick(strip, Qt::Key_Right);
        QCOMPARE(strip->accessibleDescription(), QString("Abstand bei 10 s: 5 m, Feld 8"));
    }
};

QTEST_MAIN(HandlesTest)
#include "handles_test.moc"
