// The window "Ablauf der Sequenz": opened once from the menu, following every
// rebuilt line, leading from a finding to its field, closing with the program
// and with the main window.
#include <QAccessible>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QSlider>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "tests/ui/typing.h"
#include "ui/main_window.h"
#include "ui/overview/camera_picture.h"
#include "ui/overview/overview_picture.h"
#include "ui/overview/sequence_window.h"
#include "ui/overview/time_line.h"
#include "ui/window_parts.h"

using tolvane3::testing::TypeText;
using tolvane3::ui::CameraPicture;
using tolvane3::ui::frmAblauf;
using tolvane3::ui::frmTolvane3;
using tolvane3::ui::OverviewPicture;
using tolvane3::ui::TimeLine;

namespace {

QList<frmAblauf*> OpenOverviews() {
    QList<frmAblauf*> open;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* overview = qobject_cast<frmAblauf*>(widget); overview && overview->isVisible()) open << overview;
    return open;
}

int RunEventLoop() {
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    guard.start(5000);
    return QApplication::exec();
}

// The regions a widget was asked to paint.
class PaintRegions : public QObject {
public:
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// Field indexes and the texts to put into them.
using Values = QList<QPair<int, QString>>;

// Notes which widgets were painted.
class PaintCounter : public QObject {
public:
    QSet<QString> painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted.insert(watched->objectName());
        return false;
    }
};

}  // namespace

class SequenceWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<frmTolvane3> window;

    QLineEdit* Field(int index) const { return window->findChild<QLineEdit*>(QStringLiteral("Text(%1)").arg(index)); }
    frmAblauf* Open() {
        window->findChild<QAction*>("mnuAblauf")->trigger();
        const auto open = OpenOverviews();
        return open.size() == 1 ? open.first() : nullptr;
    }
    static QStringList Findings(frmAblauf* overview) {
        auto* list = overview->findChild<QTreeWidget*>("lstBefunde");
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list->topLevelItem(i);
            rows << (item->text(0).isEmpty() ? item->text(1) : item->text(0) + "|" + item->text(1));
        }
        return rows;
    }
    void Retype(int index, const QString& text) {
        QLineEdit* field = Field(index);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        TypeText(field, text);
    }

private slots:
    void init() {
        window = std::make_unique<frmTolvane3>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->Timer1_Timer();
    }
    void cleanup() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget != window.get() && widget->isVisible()) widget->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.reset();
    }

    void theMenuOpensOneWindowShowingTheStartDefaults() {
        frmAblauf* overview = Open();
        QVERIFY(overview);
        QCOMPARE(overview->windowTitle(), QString("Ablauf der Sequenz"));
        QVERIFY(QTest::qWaitForWindowExposed(overview));
        QCOMPARE(Open(), overview);  // a second choice brings the same one forward
        QCOMPARE(OpenOverviews().size(), 1);

        // The start defaults drive the camera through the target (worked out
        // in the core's tests); nothing else stands out.
        QCOMPARE(Findings(overview),
                 QStringList{QString::fromUtf8("Hinweis|Abstand: die Kamera fährt bei 11.67 s durch das Ziel.")});
        QVERIFY(overview->findChild<QLabel*>("lblNaeherung")->text().startsWith("N\u00e4herung aus den Parametern"));
        QVERIFY(overview->isWindow());
        QVERIFY(!overview->testAttribute(Qt::WA_QuitOnClose));
        QCOMPARE(overview->font().family(), window->font().family());
    }

    // The window is wider than the main window: centred over it at its place
    // at the left of the screen, it would open partly outside.
    void theWindowOpensOnTheScreen() {
        window->PlaceOnScreen();
        frmAblauf* overview = Open();
        QVERIFY(QTest::qWaitForWindowExposed(overview));
        const QRect screen = window->screen()->availableGeometry();
        QVERIFY2(screen.contains(overview->frameGeometry().topLeft()),
                 qPrintable(QStringLiteral("opened at %1, %2").arg(overview->x()).arg(overview->y())));
    }
    void placingKeepsAWindowOnTheScreen_data() {
        QTest::addColumn<QRect>("over");
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("expected");
        const QSize overview(1106, 649);      // 1100 x 620 in a frame
        const QRect laptop(0, 0, 1366, 728);  // 1366 x 768 above a task bar
        QTest::newRow("room all round: centred")
            << QRect(400, 100, 600, 500) << QSize(400, 300) << laptop << QPoint(500, 200);
        QTest::newRow("main window at its place") << QRect(0, 30, 753, 586) << overview << laptop << QPoint(0, 0);
        QTest::newRow("near the right edge") << QRect(1000, 100, 300, 300) << overview << laptop << QPoint(260, 0);
        QTest::newRow("near the bottom") << QRect(300, 600, 753, 100) << overview << laptop << QPoint(124, 79);
        QTest::newRow("second screen on the right")
            << QRect(1366, 0, 753, 586) << overview << QRect(1366, 0, 1920, 1040) << QPoint(1366, 0);
        QTest::newRow("larger than the screen: title bar on it")
            << QRect(0, 0, 753, 586) << overview << QRect(0, 0, 1024, 560) << QPoint(0, 0);
        QTest::newRow("screen above and left of the first")
            << QRect(-900, -500, 200, 200) << QSize(400, 300) << QRect(-1024, -768, 1024, 768) << QPoint(-999, -549);
    }
    void placingKeepsAWindowOnTheScreen() {
        QFETCH(QRect, over);
        QFETCH(QSize, outer);
        QFETCH(QRect, available);
        QFETCH(QPoint, expected);
        QCOMPARE(tolvane3::ui::CentredOnScreen(over, outer, available), expected);
    }

    void screenReadersHearTheListAndTheSummary() {
        frmAblauf* overview = Open();
        QAccessibleInterface* list =
            QAccessible::queryAccessibleInterface(overview->findChild<QTreeWidget*>("lstBefunde"));
        QCOMPARE(list->text(QAccessible::Name), QString("Befunde"));
        QVERIFY(list->childCount() > 0);
        QWidget* plan = overview->findChild<QWidget*>("Draufsicht");
        QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(plan);
        QCOMPARE(picture->text(QAccessible::Name), QString("Draufsicht der Kamerabahn"));
        QCOMPARE(picture->text(QAccessible::Description),
                 QString::fromUtf8("Ablauf über 30 s; am Ende: Abstand -17.5 m, Winkel 20°, Höhe 7 m, Zoom 0.3."));
    }

    void typingUpdatesTheFindingsAtOnce() {
        frmAblauf* overview = Open();
        Retype(2, "1,5");
        QCOMPARE(Findings(overview).value(0),
                 QString::fromUtf8("Fehler|Feld 2: Komma im Wert – das Spiel liest hier zwei Parameter. "
                                   "Dezimalzahlen mit Punkt schreiben."));
        Retype(2, "1.5");
        Retype(1, "50");  // far enough away: the camera stops short of the target
        QCOMPARE(Findings(overview), QStringList{QString::fromUtf8("Keine Auffälligkeiten.")});
        // The rows are reused: the one that said "Keine Auffälligkeiten." no
        // longer leads to the field its finding named.
        auto* list = overview->findChild<QTreeWidget*>("lstBefunde");
        QSignalSpy chosen(overview, &frmAblauf::FindingChosen);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(0)).center());
        QCOMPARE(chosen.count(), 0);
        QCOMPARE(list->topLevelItem(0)->foreground(0), QBrush());
        // The overview only reads: the values are what was typed.
        QCOMPARE(window->Parameters().Value(1), std::string("50"));
    }

    // The rows are measured once per font, not on every change of a finding:
    // with a larger font, the next change makes every row as high as Qt
    // measures it (Qt itself lays the rows out anew only then).
    void theFindingsRowsFollowTheListsFont() {
        frmAblauf* overview = Open();
        QVERIFY(QTest::qWaitForWindowExposed(overview));
        auto* list = overview->findChild<QTreeWidget*>("lstBefunde");
        Retype(1, "50");
        Retype(1, "20");  // the findings changed twice: measured before, kept
        const auto rowHeight = [list](int row) { return list->visualItemRect(list->topLevelItem(row)).height(); };
        const auto measured = [list] {
            QStyleOptionViewItem option;
            option.initFrom(list);
            option.font = list->font();
            option.features = QStyleOptionViewItem::HasDisplay;
            option.text = list->topLevelItem(0)->text(1);
            return list->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), list).height();
        };
        const int before = rowHeight(0);
        // The window's own font comes in one size: a scalable one, twice as high.
        QFont larger = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        larger.setPixelSize(2 * QFontMetrics(list->font()).height());
        QVERIFY(QFontMetrics(larger).height() > QFontMetrics(list->font()).height());
        list->setFont(larger);
        Retype(1, "50");
        QCoreApplication::processEvents();
        QVERIFY2(rowHeight(0) > before, qPrintable(QStringLiteral("%1 → %2").arg(before).arg(rowHeight(0))));
        QCOMPARE(rowHeight(0), measured());
        QCOMPARE(rowHeight(list->topLevelItemCount() - 1), rowHeight(0));
    }

    // Each picture repaints when what it draws changes, and only then: a key
    // in the name changes no curve, the start distance moves the plan and
    // the distance strip, the length of the sequence every picture.
    void aKeyRepaintsThePicturesItChanges_data() {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("repainted");
        // At 0 s: the view shows the name and the moment, which the length
        // and a later zoom leave alone.
        const QStringList all{"Draufsicht", "Streifen(0)", "Streifen(1)", "Streifen(2)", "Streifen(3)"};
        QTest::newRow("name") << 0 << "Auto" << QStringList{"Kamerablick"};
        QTest::newRow("start distance") << 1 << "25" << QStringList{"Draufsicht", "Kamerablick", "Streifen(0)"};
        QTest::newRow("start height") << 2 << "3" << QStringList{"Kamerablick", "Streifen(2)"};
        QTest::newRow("zoom of interval 1") << 32 << "0.5" << QStringList{"Streifen(3)"};
        QTest::newRow("length") << 4 << "40" << all;
        QTest::newRow("start angle, not a number")
            << 3 << "x" << QStringList{"Draufsicht", "Kamerablick", "Streifen(1)"};
    }
    void aKeyRepaintsThePicturesItChanges() {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QStringList, repainted);
        frmAblauf* overview = Open();
        QVERIFY(QTest::qWaitForWindowExposed(overview));
        QCoreApplication::processEvents();

        PaintCounter counter;
        for (QWidget* picture :
             overview->findChildren<QWidget*>(QRegularExpression("^(Draufsicht|Streifen|Kamerablick)")))
            picture->installEventFilter(&counter);
        Field(field)->setText(text);
        QCoreApplication::processEvents();
        QStringList painted = counter.painted.values();
        painted.sort();
        QCOMPARE(painted, repainted);
    }

    // A new name repaints only the band of the view where the name stands,
    // and the screen then shows what a whole repaint draws.
    void aNewNameRepaintsOnlyItsBand() {
        frmAblauf* overview = Open();
        QVERIFY(QTest::qWaitForWindowExposed(overview));
        QCoreApplication::processEvents();
        auto* view = overview->findChild<QWidget*>("Kamerablick");
        PaintRegions regions;
        view->installEventFilter(&regions);
        Field(0)->setText(QString::fromUtf8("Geländewagen mit Anhänger"));
        QCoreApplication::processEvents();
        QVERIFY(!regions.painted.isEmpty());
        QVERIFY2(regions.painted.boundingRect().height() <= view->fontMetrics().height() + 6,
                 qPrintable(QStringLiteral("repainted %1 rows").arg(regions.painted.boundingRect().height())));

        const QPoint at = view->mapTo(overview, QPoint(0, 0));
        const QImage shown =
            overview->screen()->grabWindow(overview->winId(), at.x(), at.y(), view->width(), view->height()).toImage();
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
                 view->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }

    // A new time repaints only where the moment's marks were and are; the
    // screen then shows what a whole repaint draws, handles included, also
    // where the time's line crossed them.
    void aNewTimeLeavesThePicturesAsAWholeRepaintDrawsThem() {
        frmAblauf* overview = Open();
        QVERIFY(QTest::qWaitForWindowExposed(overview));
        QCoreApplication::processEvents();
        auto* slider = overview->findChild<QSlider*>("sldZeit");
        const QList<QWidget*> pictures =
            overview->findChildren<QWidget*>(QRegularExpression("^(Draufsicht|Streifen|Kamerablick)"));
        QCOMPARE(pictures.size(), 6);
        for (int step = 1; step <= 12; ++step) {
            slider->setValue(slider->maximum() * step / 12);
            QCoreApplication::processEvents();
            for (QWidget* picture : pictures) {
                const QPoint at = picture->mapTo(overview, QPoint(0, 0));
                const QImage shown =
                    overview->screen()
                        ->grabWindow(overview->winId(), at.x(), at.y(), picture->width(), picture->height())
                        .toImage()
                        .convertToFormat(QImage::Format_RGB32);
                // What the screen holds of it: a window larger than the
                // screen (at scale 2) is cut at the screen's edge.
                const QImage whole = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
                QVERIFY2(shown == whole.copy(QRect(QPoint(0, 0), shown.size())),
                         qPrintable(QStringLiteral("%1 at step %2").arg(picture->objectName()).arg(step)));
            }
        }
    }

    // Values far outside what a mission uses still draw, at once and in
    // bounds: the path of a camera spinning for hours is traced with a
    // bounded number of points.
    void extremeValuesStillDraw_data() {
        QTest::addColumn<Values>("values");
        QTest::newRow("no length") << Values{{4, "0"}};
        QTest::newRow("negative length") << Values{{4, "-30"}};
        QTest::newRow("huge distance") << Values{{1, "1e300"}, {7, "-1e300"}};
        QTest::newRow("hours of spinning") << Values{{4, "36000"}, {15, "720"}, {1, "50"}};
        QTest::newRow("tiny length") << Values{{4, "1e-300"}};
        QTest::newRow("speeds that overflow") << Values{{4, "1e300"}, {7, "1e300"}, {15, "1e300"}};
    }
    void extremeValuesStillDraw() {
        QFETCH(Values, values);
        frmAblauf* overview = Open();
        for (const auto& [field, text] : values) Field(field)->setText(text);
        QVERIFY(!overview->grab().toImage().isNull());
        // And at the end of the sequence, where the values have run furthest.
        QTest::keyClick(overview->findChild<QSlider*>("sldZeit"), Qt::Key_End);
        QVERIFY(!overview->grab().toImage().isNull());
    }

    // A movement that never moves still has its curve: a flat line across
    // the middle of its strip.
    void aFlatCurveIsDrawn() {
        frmAblauf* overview = Open();
        for (int field : {21, 22, 23, 25, 26}) Field(field)->setText("0");  // no height intervals, no speed
        QWidget* strip = overview->findChild<QWidget*>("Streifen(2)");
        const QImage picture = strip->grab().toImage();
        // The curve's dark blue, anti-aliased against white at whatever
        // height the fonts leave the plot.
        int curvePixels = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                curvePixels += c.red() < 110 && c.green() < 110 && c.blue() - c.red() > 60;
            }
        }
        QVERIFY2(curvePixels > strip->width() / 2, qPrintable(QString::number(curvePixels)));
    }

    void aMissingNumberLeavesTheCurveOut() {
        frmAblauf* overview = Open();
        Retype(16, "a");
        QVERIFY(!overview->Overview().curves[1].available);
        QCOMPARE(overview->Overview().curves[1].missingField, 16);
        QVERIFY(overview->Overview().curves[0].available);
    }

    void choosingAFindingScrollsToItsFieldAndFocusesIt() {
        frmAblauf* overview = Open();
        Retype(34, "x");  // a row below the visible part
        window->findChild<QScrollBar*>("vSB")->setValue(0);
        auto* list = overview->findChild<QTreeWidget*>("lstBefunde");
        QTreeWidgetItem* item = list->topLevelItem(0);
        QVERIFY(item->text(1).startsWith("Feld 34"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());

        QWidget* out = window->findChild<QWidget*>("OutFrame");
        const QRect field(Field(34)->mapTo(out, QPoint(0, 0)), Field(34)->size());
        QVERIFY(out->rect().contains(field));
        QVERIFY(window->findChild<QScrollBar*>("vSB")->value() > 0);
        QCOMPARE(window->focusWidget(), Field(34));
        QCOMPARE(Field(34)->text(), QString("x"));
    }

    // The slider chooses the moment: the plan's camera mark, the strips'
    // lines and the camera's view follow it.
    void theSliderChoosesTheMomentThePicturesShow_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<double>("seconds");
        QTest::newRow("arrow") << QList<int>{Qt::Key_Right} << 0.1;
        QTest::newRow("page") << QList<int>{Qt::Key_PageUp, Qt::Key_PageUp} << 2.0;
        QTest::newRow("end") << QList<int>{Qt::Key_End} << 30.0;
        QTest::newRow("end and back") << QList<int>{Qt::Key_End, Qt::Key_Left} << 29.9;
        QTest::newRow("home") << QList<int>{Qt::Key_PageUp, Qt::Key_Home} << 0.0;
    }
    void theSliderChoosesTheMomentThePicturesShow() {
        QFETCH(QList<int>, keys);
        QFETCH(double, seconds);
        frmAblauf* overview = Open();
        auto* slider = overview->findChild<QSlider*>("sldZeit");
        for (int key : keys) QTest::keyClick(slider, Qt::Key(key));
        QCOMPARE(overview->TimeAxis()->Time(), seconds);
        QCOMPARE(overview->findChild<QLabel*>("lblZeit")->text(),
                 QString::number(seconds, 'f', 1) + QStringLiteral(" s von 30 s"));
    }

    void theMarksAndTheViewFollowTheTime() {
        frmAblauf* overview = Open();
        QVERIFY(QTest::qWaitForWindowExposed(overview));
        auto* camera = overview->findChild<CameraPicture*>("Kamerablick");
        QCOMPARE(camera->accessibleDescription(),
                 QString::fromUtf8("Bei 0.0 s: Abstand 20 m, Winkel -30°, Höhe 1.5 m, Blickwinkel 70°"));
        const QStringList names{"Draufsicht",  "Kamerablick", "Streifen(0)",
                                "Streifen(1)", "Streifen(2)", "Streifen(3)"};
        QList<QImage> before;
        for (const QString& name : names) before << overview->findChild<QWidget*>(name)->grab().toImage();

        overview->findChild<QSlider*>("sldZeit")->setValue(100);
        QCOMPARE(camera->accessibleDescription(),
                 QString::fromUtf8("Bei 10.0 s: Abstand 5 m, Winkel -136.25°, Höhe 1.5 m, Blickwinkel 70°"));
        for (int i = 0; i < names.size(); ++i)
            QVERIFY2(overview->findChild<QWidget*>(names[i])->grab().toImage() != before[i], qPrintable(names[i]));
        // Back at 0 s every picture is as it was: the marks left nothing behind.
        overview->findChild<QSlider*>("sldZeit")->setValue(0);
        for (int i = 0; i < names.size(); ++i)
            QVERIFY2(overview->findChild<QWidget*>(names[i])->grab().toImage() == before[i], qPrintable(names[i]));
    }

    // Playing follows the clock it is given: no sleeping, no real time.
    void playingFollowsTheClockAndStopsAtTheEnd() {
        frmAblauf* overview = Open();
        TimeLine* line = overview->TimeAxis();
        qint64 now = 1000;
        line->SetClock([&now] { return now; });
        auto* button = overview->findChild<QPushButton*>("cmdAbspielen");
        QCOMPARE(button->text(), QString("Abspielen"));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(line->Playing());
        QCOMPARE(button->text(), QString("Anhalten"));

        now += 2500;
        line->AdvanceFrame();
        QCOMPARE(line->Time(), 2.5);
        now += 7500;  // a late frame skips to where the clock is
        line->AdvanceFrame();
        QCOMPARE(line->Time(), 10.0);
        QCOMPARE(overview->findChild<QSlider*>("sldZeit")->value(), 100);
        now += 60000;
        line->AdvanceFrame();
        QCOMPARE(line->Time(), 30.0);
        QVERIFY(!line->Playing());
        QCOMPARE(button->text(), QString("Abspielen"));

        // At the end, playing starts again from 0.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(line->Time(), 0.0);
        now += 1200;
        line->AdvanceFrame();
        QCOMPARE(line->Time(), 1.2);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!line->Playing());
        now += 5000;
        line->AdvanceFrame();
        QCOMPARE(line->Time(), 1.2);
    }

    void theSpaceBarPlaysAndStops() {
        frmAblauf* overview = Open();
        QApplication::setActiveWindow(overview);
        QCOMPARE(QApplication::activeWindow(), overview);
        auto* slider = overview->findChild<QSlider*>("sldZeit");
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Space);
        QVERIFY(overview->TimeAxis()->Playing());
        auto* list = overview->findChild<QTreeWidget*>("lstBefunde");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Space);
        QVERIFY(!overview->TimeAxis()->Playing());
    }

    // A new length keeps the chosen time where it can, and playing goes on;
    // without a positive length there is no time line, and it says why.
    void aNewLengthClampsTheTime() {
        frmAblauf* overview = Open();
        TimeLine* line = overview->TimeAxis();
        qint64 now = 0;
        line->SetClock([&now] { return now; });
        overview->findChild<QSlider*>("sldZeit")->setValue(250);
        QTest::mouseClick(overview->findChild<QPushButton*>("cmdAbspielen"), Qt::LeftButton);
        Field(4)->setText("40");  // pasted: the length is a number all along
        QCOMPARE(line->Time(), 25.0);
        QVERIFY(line->Playing());
        Field(4)->setText("20");
        QVERIFY(line->Playing());
        now += 1000;
        line->AdvanceFrame();
        QVERIFY(!line->Playing());
        QCOMPARE(line->Time(), 20.0);
        QCOMPARE(overview->findChild<QLabel*>("lblZeit")->text(), QString("20.0 s von 20 s"));
        QCOMPARE(overview->findChild<CameraPicture*>("Kamerablick")->accessibleDescription().left(11),
                 QString("Bei 20.0 s:"));

        Retype(4, "x");
        QVERIFY(!line->isEnabled());
        QVERIFY(!line->Playing());
        QCOMPARE(overview->findChild<QLabel*>("lblZeit")->text(), QString("Keine Zeitachse: Feld 4 ist keine Zahl."));
        Retype(4, "-5");
        QCOMPARE(overview->findChild<QLabel*>("lblZeit")->text(),
                 QString::fromUtf8("Keine Zeitachse: die Länge (Feld 4) ist nicht größer als 0."));
        QCOMPARE(line->Time(), 0.0);
        // The time chosen before stays chosen while the field is typed anew.
        Retype(4, "24");
        QVERIFY(line->isEnabled());
        QCOMPARE(overview->findChild<QLabel*>("lblZeit")->text(), QString("20.0 s von 24 s"));
    }

    // The time shown never passes the length shown; at the end it is the
    // length itself.
    void theTimeLabelNeverPassesTheLength_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<double>("length");
        QTest::addColumn<QString>("label");
        QTest::newRow("inside") << 12.5 << 30.0 << "12.5 s von 30 s";
        QTest::newRow("at the end") << 30.0 << 30.0 << "30.0 s von 30 s";
        QTest::newRow("end of a short one") << 0.05 << 0.05 << "0.05 s von 0.05 s";
        QTest::newRow("end of two decimals") << 30.25 << 30.25 << "30.25 s von 30.25 s";
        QTest::newRow("would round up past it") << 30.26 << 30.27 << "30.2 s von 30.27 s";
        QTest::newRow("just before a short end") << 0.04 << 0.05 << "0.0 s von 0.05 s";
        QTest::newRow("huge length") << 30.3 << 1e300 << "30.3 s von 1e+300 s";
        QTest::newRow("huge time") << 2.5e12 << 1e300 << "2.5e+12 s von 1e+300 s";
        QTest::newRow("end of a huge one") << 2147483647.0 << 2147483647.0 << "2.1474836e+09 s von 2.1474836e+09 s";
    }
    void theTimeLabelNeverPassesTheLength() {
        QFETCH(double, seconds);
        QFETCH(double, length);
        QFETCH(QString, label);
        QCOMPARE(tolvane3::ui::TimeText(seconds, length), label);
    }

    // Played to the end, the label ends at the length.
    void playingToTheEndShowsTheLength_data() {
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("label");
        QTest::newRow("0.05") << "0.05"
                              << "0.05 s von 0.05 s";
        QTest::newRow("30.25") << "30.25"
                               << "30.25 s von 30.25 s";
    }
    void playingToTheEndShowsTheLength() {
        QFETCH(QString, length);
        QFETCH(QString, label);
        frmAblauf* overview = Open();
        Retype(4, length);
        TimeLine* line = overview->TimeAxis();
        qint64 now = 0;
        line->SetClock([&now] { return now; });
        line->cmdAbspielen_Click();
        now += 100000;
        line->AdvanceFrame();
        QVERIFY(!line->Playing());
        QCOMPARE(overview->findChild<QLabel*>("lblZeit")->text(), label);
        QTest::keyClick(overview->findChild<QSlider*>("sldZeit"), Qt::Key_End);
        QCOMPARE(overview->findChild<QLabel*>("lblZeit")->text(), label);
    }

    // Every number the pictures and the time line write fits and is true:
    // short and scientific where it is long, each label inside its picture
    // and its box, none cut at its start; the slider keeps its width.
    void numbersFitAndAreTrue_data() {
        QTest::addColumn<Values>("values");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("huge length") << Values{{4, "1e300"}} << QStringList{"1e+300 s"};
        QTest::newRow("length beyond eight digits")
            << Values{{4, "2147483647"}} << QStringList{"2.1474836e+09 s", "0 s"};
        QTest::newRow("huge start distance") << Values{{1, "1e300"}} << QStringList{"1e+300"};
        QTest::newRow("end at the plan's edge") << Values{{1, "0"}, {4, "2"}} << QStringList{"Ende", "Start", "2 s"};
        QTest::newRow("start at the plan's edge") << Values{{1, "-40"}, {3, "90"}} << QStringList{"Start", "Ende"};
        QTest::newRow("huge negative speeds")
            << Values{{4, "1e6"}, {7, "-1e300"}, {15, "-3e299"}} << QStringList{"1000000 s"};
    }
    void numbersFitAndAreTrue() {
        QFETCH(Values, values);
        QFETCH(QStringList, labels);
        frmAblauf* overview = Open();
        QVERIFY(QTest::qWaitForWindowExposed(overview));
        auto* slider = overview->findChild<QSlider*>("sldZeit");
        auto* time = overview->findChild<QLabel*>("lblZeit");
        const int sliderWidth = slider->width();
        for (const auto& [field, text] : values) Field(field)->setText(text);
        QTest::keyClick(slider, Qt::Key_End);
        QCoreApplication::processEvents();
        QCOMPARE(slider->width(), sliderWidth);
        QVERIFY2(time->fontMetrics().horizontalAdvance(time->text()) <= time->contentsRect().width(),
                 qPrintable(time->text()));
        QVERIFY2(time->text().size() < 40, qPrintable(time->text()));

        QStringList written;
        for (auto* picture : overview->findChildren<OverviewPicture*>()) {
            (void)picture->grab();
            for (const OverviewPicture::Label& label : picture->Labels()) {
                const QString where = picture->objectName() + ": " + label.text;
                QVERIFY2(label.box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(label.needed), qPrintable(where));
                QVERIFY2(QRectF(picture->rect()).contains(label.needed), qPrintable(where));
                QVERIFY2(label.text.size() <= 20, qPrintable(where));
                written << label.text;
            }
        }
        for (const QString& label : labels) QVERIFY2(written.contains(label), qPrintable(written.join(" | ")));
    }

    // However narrow the zoom, the view draws what the narrowest exact one
    // draws: the target's face filling the picture.
    void aNarrowZoomDrawsTheTargetsFace_data() {
        QTest::addColumn<QString>("zoom");
        QTest::newRow("1e-17") << "1e-17";
        QTest::newRow("1e-300") << "1e-300";
    }
    void aNarrowZoomDrawsTheTargetsFace() {
        QFETCH(QString, zoom);
        frmAblauf* overview = Open();
        auto* view = overview->findChild<CameraPicture*>("Kamerablick");
        Field(31)->setText("1e-10");
        const QImage exact = view->grab().toImage();
        Field(31)->setText(zoom);
        QCOMPARE(view->Note(), QString());
        QCOMPARE(view->grab().toImage(), exact);
    }

    // Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z undo and redo the values from the
    // overview too, leaving the focus there.
    void theHistorysKeysWorkInTheOverview() {
        const QString before = Field(5)->text();
        Retype(5, "9");
        frmAblauf* overview = Open();
        QVERIFY(QTest::qWaitForWindowExposed(overview));
        QApplication::setActiveWindow(overview);
        auto* slider = overview->findChild<QSlider*>("sldZeit");
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Field(5)->text(), before);
        QTest::keyClick(slider, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(Field(5)->text(), QString("9"));
        QTest::keyClick(slider, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(slider, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Field(5)->text(), QString("9"));
        QCOMPARE(window->Parameters().Value(5), std::string("9"));
        QCOMPARE(QApplication::activeWindow(), overview);
        QCOMPARE(QApplication::focusWidget(), slider);
    }

    // Tab walks the window as it stands: the plan, the strips from top to
    // bottom, the time line, the findings; Shift+Tab walks back. The
    // camera's view has no handles and is passed by.
    void tabFollowsTheWindowsOwnOrder() {
        frmAblauf* overview = Open();
        QVERIFY(QTest::qWaitForWindowExposed(overview));
        QApplication::setActiveWindow(overview);
        const QStringList order{"Draufsicht",  "Streifen(0)",  "Streifen(1)", "Streifen(2)",
                                "Streifen(3)", "cmdAbspielen", "sldZeit",     "lstBefunde"};
        overview->findChild<QWidget*>(order.first())->setFocus();
        auto walk = [](Qt::KeyboardModifiers modifiers) {
            QStringList walked{QApplication::focusWidget()->objectName()};
            for (int n = 0; n < 20; ++n) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
                if (QApplication::focusWidget()->objectName() == walked.first()) break;
                walked << QApplication::focusWidget()->objectName();
            }
            return walked;
        };
        QCOMPARE(walk(Qt::NoModifier), order);
        QStringList back(order.rbegin(), order.rend());
        back.prepend(back.takeLast());
        QCOMPARE(walk(Qt::ShiftModifier), back);
    }

    // Opening the overview leaves the main window one native window: no
    // element of it becomes a native child window of its own.
    void theMainWindowGetsNoNativeChildren() {
        frmAblauf* overview = Open();
        QVERIFY(QTest::qWaitForWindowExposed(overview));
        for (QWidget* child : window->findChildren<QWidget*>()) {
            if (child->isWindow()) continue;
            QVERIFY2(!child->testAttribute(Qt::WA_NativeWindow), qPrintable(child->objectName()));
            QVERIFY2(!child->internalWinId(), qPrintable(child->objectName()));
        }
    }

    // Where the view cannot draw, it says why, in the picture and to screen readers.
    void theViewSaysWhyItDrawsNothing_data() {
        QTest::addColumn<Values>("values");
        QTest::addColumn<QString>("note");
        QTest::newRow("in the target") << Values{{1, "0"}, {2, "0"}}
                                       << QString::fromUtf8("Kein Bild: die Kamera steht bei 0.0 s im Ziel.");
        QTest::newRow("zoom zero") << Values{{31, "0.0"}}
                                   << QString::fromUtf8("Kein Bild: der Zoom ist bei 0.0 s nicht größer als 0.");
        QTest::newRow("zoom negative") << Values{{31, "-1"}}
                                       << QString::fromUtf8("Kein Bild: der Zoom ist bei 0.0 s nicht größer als 0.");
        QTest::newRow("angle no number") << Values{{3, "Nord"}} << QString("Kurve fehlt: Feld 3 ist keine Zahl.");
        QTest::newRow("zoom no number") << Values{{31, "0,7"}} << QString("Kurve fehlt: Feld 31 ist keine Zahl.");
        QTest::newRow("length no number") << Values{{4, "x"}} << QString("Kurve fehlt: Feld 4 ist keine Zahl.");
    }
    void theViewSaysWhyItDrawsNothing() {
        QFETCH(Values, values);
        QFETCH(QString, note);
        frmAblauf* overview = Open();
        auto* camera = overview->findChild<CameraPicture*>("Kamerablick");
        QCOMPARE(camera->Note(), QString());
        for (const auto& [field, text] : values) Field(field)->setText(text);
        QCOMPARE(camera->Note(), note);
        QCOMPARE(camera->accessibleDescription(), "Bei 0.0 s: " + note);
        // The words are drawn in red, where the picture would have been.
        const QImage picture = camera->grab().toImage();
        int red = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                red += picture.pixelColor(x, y).red() > picture.pixelColor(x, y).green() + 60;
        QVERIFY(red > 20);
        QCOMPARE(
            QAccessible::queryAccessibleInterface(overview->findChild<QSlider*>("sldZeit"))->text(QAccessible::Name),
            QString("Zeit"));
    }

    void endClosesTheOverview() {
        QPointer<frmAblauf> overview = Open();
        QTimer::singleShot(0, this, [this] { window->findChild<QAction*>("MnuEnd")->trigger(); });
        QCOMPARE(RunEventLoop(), 0);
        QVERIFY(!overview || !overview->isVisible());
    }

    void closingTheMainWindowClosesTheOverviewAndEndsTheProgram() {
        QPointer<frmAblauf> overview = Open();
        QTimer::singleShot(0, this, [this] { window->close(); });
        QCOMPARE(RunEventLoop(), 0);  // not the guard: nothing kept the program running
        QVERIFY(!overview || !overview->isVisible());
    }
};

QTEST_MAIN(SequenceWindowTest)
#include "sequence_window_test.moc"
