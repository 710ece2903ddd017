#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QtTest>
#include <memory>

#include "core/line/command_line.h"
#include "core/line/parameter_table.h"
#include "tests/ui/notice_catcher.h"
#include "tests/ui/typing.h"
#include "ui/main_window.h"

using namespace tolvane3;
using tolvane3::testing::NoticeCatcher;
using tolvane3::testing::TypeText;
using tolvane3::ui::frmTolvane3;

namespace {

const QString StartLine = QStringLiteral(
    "[Jeep,20,1.5,-30,30,0,10,0,3,15,20,3,0,5,15,-15,20,15,25,20,0,20,25,0,0.5,25,30,0.5,1.2,"
    "20,30,0.700,0.300,0,0,0.300,1.000] exec \"Tolvane3.sqs\"");

QString FieldName(int index) { return QStringLiteral("Text(%1)").arg(index); }

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<frmTolvane3> window;
    std::unique_ptr<NoticeCatcher> notices;

    template <typename T = QWidget>
    T* Child(const QString& name) const {
        T* child = window->findChild<T*>(name);
        if (child == nullptr) qFatal("no element %s", qPrintable(name));
        return child;
    }
    QLineEdit* Field(int index) const { return Child<QLineEdit>(FieldName(index)); }
    QLineEdit* Box() const { return Child<QLineEdit>("TextBox"); }

    // The item at `index` of the command line in the box.
    QString Item(int index) const {
        const QString line = Box()->text();
        return line.mid(1, line.indexOf(']') - 1).split(',').value(index, "<missing>");
    }
    void Retype(int index, const QString& keys) {
        QLineEdit* field = Field(index);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        TypeText(field, keys);
    }
    // Where a part of vSB (an arrow, the track, the thumb) is drawn now.
    QRect ScrollBarPart(QStyle::SubControl part) const {
        auto* bar = Child<QScrollBar>("vSB");
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = Qt::Vertical;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        option.subControls = QStyle::SC_All;
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
    }
    void ExpectFieldsAgree() const {
        for (int i = 0; i < ParameterCount; ++i)
            QCOMPARE(Field(i)->text().toStdString(), window->Parameters().Value(i));
    }
    void Started() {
        window->Timer1_Timer();
        QCOMPARE(Box()->text(), StartLine);
    }

private slots:
    void init() {
        window = std::make_unique<frmTolvane3>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        notices = std::make_unique<NoticeCatcher>();
    }
    void cleanup() {
        const auto unexpected = notices->Take();
        QVERIFY2(unexpected.isEmpty(), qPrintable("unexpected notice: " + unexpected.value(0).text));
        notices.reset();
        window.reset();
    }

    void showsThePlaceholderThenTheStartLine() {
        // A window of its own, checked before any event is processed: the
        // start timer may fire during any wait, however short.
        frmTolvane3 fresh;
        auto* box = fresh.findChild<QLineEdit*>("TextBox");
        auto* timer = fresh.findChild<QTimer*>("Timer1");
        QCOMPARE(box->text(), QString("[] exec \"Tolvane3.sqs\";"));
        QCOMPARE(QApplication::focusWidget() == box || fresh.focusWidget() == box, true);
        for (int i = 0; i < ParameterCount; ++i)
            QCOMPARE(fresh.findChild<QLineEdit*>(FieldName(i))->text(),
                     QString::fromUtf8(ParameterTable[i].startDefault.data()));
        // One shot of exactly 100 ms, running from the start.
        QVERIFY(timer->isActive());
        QVERIFY(timer->isSingleShot());
        QCOMPARE(timer->interval(), 100);
        QTRY_COMPARE_WITH_TIMEOUT(box->text(), StartLine, 5000);
        QVERIFY(!timer->isActive());
    }

    void typingTrimsStoresAndRebuilds_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::newRow("trailing blank") << 3 << "5 "
                                        << "5";
        QTest::newRow("leading blank") << 3 << " 5"
                                       << "5";
        QTest::newRow("umlaut and degree")
            << 0 << QString::fromUtf8("Gel\xC3\xA4nde \xC2\xB0") << QString::fromUtf8("Gel\xC3\xA4nde\xC2\xB0");
        QTest::newRow("start zoom 0") << 31 << "0"
                                      << "0.700";
        QTest::newRow("start zoom typed 0.5") << 31 << "0.5"
                                              << "0.700.5";
        QTest::newRow("start zoom .5") << 31 << ".5"
                                       << ".5";
        QTest::newRow("end zoom 0") << 32 << "0"
                                    << "0";
        QTest::newRow("tab stays") << 12 << "\t"
                                   << "\t";
    }
    void typingTrimsStoresAndRebuilds() {
        QFETCH(int, index);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        Started();
        Retype(index, keys);
        QCOMPARE(Field(index)->text(), shown);
        QCOMPARE(Item(index), shown);
        ExpectFieldsAgree();
    }

    void deletingTheStartZoomSnapsBack() {
        Started();
        QLineEdit* zoom = Field(31);
        zoom->setFocus();
        zoom->end(false);
        for (int i = 0; i < 4; ++i) QTest::keyClick(zoom, Qt::Key_Backspace);
        QCOMPARE(zoom->text(), QString("0.700"));
        QCOMPARE(Item(31), QString("0.700"));
    }

    void anEmptyFieldStaysEmptyUntilAClick() {
        Started();
        Retype(7, "");
        QTest::keyClick(Field(7), Qt::Key_Tab);
        QCOMPARE(Field(7)->text(), QString());
        QVERIFY(Box()->text().contains("10,,3"));
        QTest::mouseClick(Field(20), Qt::LeftButton);
        QCOMPARE(Field(7)->text(), QString("0"));
        QVERIFY(Box()->text().contains("10,0,3"));

        Retype(0, "");
        QTest::mouseClick(Field(12), Qt::LeftButton);
        QCOMPARE(Field(0)->text(), QString("Vehicle"));
        QCOMPARE(Item(0), QString("Vehicle"));

        Retype(5, "");
        QTest::mouseClick(Field(5), Qt::LeftButton);
        QCOMPARE(Field(5)->text(), QString("0"));
    }

    void clickIntoTheBoxFillsOnlyWhenAFieldIsEmpty() {
        Started();
        Box()->setText("hand edit");
        QTest::mouseClick(Box(), Qt::LeftButton);
        QCOMPARE(Box()->text(), QString("hand edit"));
        Retype(9, "");
        Box()->setText("hand edit");
        QTest::mouseClick(Box(), Qt::LeftButton);
        QCOMPARE(Field(9)->text(), QString("0"));
        QCOMPARE(Item(9), QString("0"));
    }

    void resetWritesVehicleZerosAndTheStartZoom() {
        Started();
        Child<QAction>("mnuReset")->trigger();
        for (int i = 0; i < ParameterCount; ++i) {
            const QString expected = i == 0 ? "Vehicle" : i == 31 ? "0.700" : "0";
            QCOMPARE(Field(i)->text(), expected);
            QCOMPARE(Item(i), expected);
        }
    }

    void pasteThenImport() {
        Started();
        const QString pasted = "[" + QStringList(37, "7").join(',') + "] exec \"Other.sqs\";";
        QApplication::clipboard()->setText(pasted);
        Box()->setFocus();
        Box()->selectAll();
        QTest::keySequence(Box(), QKeySequence::Paste);
        QCOMPARE(Box()->text(), pasted);
        QCOMPARE(Field(1)->text(), QString("20"));
        QTest::mouseClick(Child<QPushButton>("cmdAna"), Qt::LeftButton);
        for (int i = 0; i < ParameterCount; ++i) QCOMPARE(Field(i)->text(), QString("7"));
        QCOMPARE(Box()->text(), "[" + QStringList(37, "7").join(',') + "] exec \"Tolvane3.sqs\"");
    }

    void importShowsItsNoticeBeforeAnyChange_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("field0");
        QTest::addColumn<QString>("field36");
        const QString few = QString::fromUtf8(
            "Du hast weniger als 37 Parameter in die Zeile eingegeben. Fehlende Zahlen werden aufgef\xC3\xBCllt.");
        const QString many = QString::fromUtf8(
            "Du hast mehr als 37 Parameter in die Zeile eingegeben. \xC3\x9C"
            "bersch\xC3\xBCssige Zahlen werden gel\xC3\xB6scht.");
        QTest::newRow("three items") << "[ a , b ,c ] exec \"Tolvane3.sqs\";" << few << "a"
                                     << "0";
        QTest::newRow("forty items") << "[" + QStringList(40, "4").join(',') + "]" << many << "4"
                                     << "4";
        QTest::newRow("exact") << "[" + QStringList(37, "x").join(',') + "]" << QString() << "x"
                               << "x";
        QTest::newRow("empty brackets") << "[]" << few << ""
                                        << "0";
    }
    void importShowsItsNoticeBeforeAnyChange() {
        QFETCH(QString, input);
        QFETCH(QString, notice);
        QFETCH(QString, field0);
        QFETCH(QString, field36);
        Started();
        QStringList fieldsAtNotice;
        notices = std::make_unique<NoticeCatcher>([&] {
            for (int i = 0; i < ParameterCount; ++i) fieldsAtNotice << Field(i)->text();
        });
        Box()->setText(input);
        QTest::mouseClick(Child<QPushButton>("cmdAna"), Qt::LeftButton);

        const auto seen = notices->Take();
        if (notice.isEmpty()) {
            QVERIFY(seen.isEmpty());
        } else {
            QCOMPARE(seen.size(), 1);
            QCOMPARE(seen[0].title, QString("Hinweis"));
            QCOMPARE(seen[0].text, notice);
            QCOMPARE(seen[0].icon, QMessageBox::NoIcon);
            QCOMPARE(seen[0].buttonCount, 1);
            QVERIFY(seen[0].applicationModal);
            QCOMPARE(fieldsAtNotice.value(1), QString("20"));
            QCOMPARE(fieldsAtNotice.value(36), QString("1.000"));
        }
        QCOMPARE(Field(0)->text(), field0);
        QCOMPARE(Field(36)->text(), field36);
        QCOMPARE(Field(31)->text(), notice.isEmpty() ? field0 : field0 == "4" ? "4" : "0.700");
        ExpectFieldsAgree();
        QCOMPARE(Box()->text().toStdString(), ComposeCommandLine(window->Parameters().Values()));
    }

    void importWithoutAListChangesNothing() {
        Started();
        Retype(4, "");
        QStringList before;
        for (int i = 0; i < ParameterCount; ++i) before << Field(i)->text();
        for (const QString input : {"", "a,b,c", "[a,b", "x]y[z]"}) {
            Box()->setText(input);
            QTest::mouseClick(Child<QPushButton>("cmdAna"), Qt::LeftButton);
            const auto seen = notices->Take();
            QCOMPARE(seen.size(), 1);
            QCOMPARE(
                seen[0].text,
                QString::fromUtf8(
                    "Die Zeile enth\xC3\xA4lt keine Parameterliste in eckigen Klammern. Es wurde nichts importiert."));
            QCOMPARE(Box()->text(), input);
            for (int i = 0; i < ParameterCount; ++i) QCOMPARE(Field(i)->text(), before[i]);
        }
    }

    void theInfoImportItemDoesNotImport() {
        Started();
        Box()->setText("[1,2,3]");
        Child<QAction>("mnuImport")->trigger();
        QCOMPARE(Box()->text(), QString("[1,2,3]"));
        QCOMPARE(Field(0)->text(), QString("Jeep"));
    }

    void scrollingShowsTheRowsInsideOutFrame_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("inFrameTop");
        QTest::addColumn<int>("firstVisible");
        QTest::addColumn<int>("lastVisible");
        QTest::newRow("top") << 0 << -40 << 0 << 24;
        QTest::newRow("bottom") << 50 << -276 << 13 << 36;
        QTest::newRow("middle") << 25 << -158 << 6 << 30;
    }
    void scrollingShowsTheRowsInsideOutFrame() {
        QFETCH(int, value);
        QFETCH(int, inFrameTop);
        QFETCH(int, firstVisible);
        QFETCH(int, lastVisible);
        Child<QScrollBar>("vSB")->setValue(value);
        QCOMPARE(Child("InFrame")->y(), inFrameTop);
        QWidget* out = Child("OutFrame");
        for (int i = 0; i < ParameterCount; ++i) {
            const QRect field(Field(i)->mapTo(out, QPoint(0, 0)), Field(i)->size());
            const bool whole = out->rect().contains(field);
            QVERIFY2(whole == (i >= firstVisible && i <= lastVisible), qPrintable(FieldName(i)));
        }
        // The signature stays in the lower right corner whatever the rows do.
        QCOMPARE(Child("Picture1")->geometry(), QRect(624, 464, 89, 25));
    }

    void draggingMovesTheRowsAtOnce() {
        QScrollBar* bar = Child<QScrollBar>("vSB");
        bar->setTracking(false);  // only the drag notification may move the rows
        bar->setSliderDown(true);
        bar->setSliderPosition(10);
        QCOMPARE(Child("InFrame")->y(), -87);
        bar->setSliderDown(false);
    }

    void onlyTheScrollBarMovesTheRows() {
        Field(36)->setFocus();
        QCOMPARE(Child("InFrame")->y(), -40);
        QWheelEvent wheel(QPointF(100, 100), Child("OutFrame")->mapToGlobal(QPointF(100, 100)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Field(3), &wheel);
        QVERIFY(Child<QScrollBar>("vSB")->value() > 0);
        QVERIFY(Child("InFrame")->y() < -40);
    }

    void tabVisitsBoxButtonFieldsAndScrollBar() {
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QList<QWidget*> order{Box(), Child("cmdAna")};
        for (int i = 0; i < ParameterCount; ++i) order << Field(i);
        order << Child("vSB") << Box();
        Box()->setFocus();
        for (QWidget* expected : order) {
            QCOMPARE(QApplication::focusWidget(), expected);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(Child("InFrame")->y(), -40);  // focus in hidden rows does not scroll
    }

    void screenReadersHearNamesAndDescriptions_data() {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("target") << "Text(0)"
                                << "Ziel-Objekt: Grundeinstellungen"
                                << "Das von der Kamera anvisierte Ziel";
        QTest::newRow("first row of a group") << "Text(5)"
                                              << "Anfang des Zeitintervals (in sek): Abstands\u00e4nderung 1"
                                              << "Zeitpunkt des Beginns der Abstands\u00e4nderung 1";
        QTest::newRow("start zoom") << "Text(31)"
                                    << "Anfangs-Zoom-Stufe (1): Zoom 1"
                                    << "Zoom-Stufe zu Beginn des Intervals 1 und der Sequenz!";
        QTest::newRow("angular speed") << "Text(15)"
                                       << "A-Winkelgeschwindigkeit (in \u00b0/s): Drehungs\u00e4nderung 1"
                                       << "Winkelgeschwindigkeit zu Beginn der Drehung\u00e4nderung 1 und der Sequenz!";
        QTest::newRow("box") << "TextBox"
                             << "Befehlszeile" << QString();
        QTest::newRow("button") << "cmdAna"
                                << "Befehlszeile importieren" << QString();
        QTest::newRow("scroll bar") << "vSB"
                                    << "Parameterliste bl\u00e4ttern" << QString();
    }
    void screenReadersHearNamesAndDescriptions() {
        QFETCH(QString, element);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Child(element));
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        if (!description.isEmpty())
            QCOMPARE(accessible->text(QAccessible::Description), description);
        else
            QVERIFY(!accessible->text(QAccessible::Description).isEmpty() || element == "vSB");
    }

    void theWindowCanBeMinimisedButNotResizedOrMaximised() {
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        const QSize size = window->size();
        window->resize(size + QSize(200, 150));
        QCOMPARE(window->size(), size);
        window->resize(size - QSize(200, 150));
        QCOMPARE(window->size(), size);
        QCOMPARE(window->minimumSize(), size);
        QCOMPARE(window->maximumSize(), size);
    }

    // Every way of moving the scroll bar but dragging moves it by exactly 1.
    void theScrollBarStepsByOne_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("lower arrow") << "click:addLine" << 5 << 6;
        QTest::newRow("upper arrow") << "click:subLine" << 5 << 4;
        QTest::newRow("track below the thumb") << "click:addPage" << 5 << 6;
        QTest::newRow("track above the thumb") << "click:subPage" << 5 << 4;
        QTest::newRow("arrow down") << "key:Down" << 5 << 6;
        QTest::newRow("arrow up") << "key:Up" << 5 << 4;
        QTest::newRow("page down") << "key:PageDown" << 5 << 6;
        QTest::newRow("page up") << "key:PageUp" << 5 << 4;
    }
    void theScrollBarStepsByOne() {
        QFETCH(QString, how);
        QFETCH(int, from);
        QFETCH(int, to);
        auto* bar = Child<QScrollBar>("vSB");
        bar->setValue(from);
        if (how.startsWith("click:")) {
            const QHash<QString, QStyle::SubControl> parts{{"click:addLine", QStyle::SC_ScrollBarAddLine},
                                                           {"click:subLine", QStyle::SC_ScrollBarSubLine},
                                                           {"click:addPage", QStyle::SC_ScrollBarAddPage},
                                                           {"click:subPage", QStyle::SC_ScrollBarSubPage}};
            const QRect part = ScrollBarPart(parts[how]);
            QVERIFY(!part.isEmpty());
            QTest::mouseClick(bar, Qt::LeftButton, {}, part.center());
        } else {
            const QHash<QString, Qt::Key> keys{{"key:Down", Qt::Key_Down},
                                               {"key:Up", Qt::Key_Up},
                                               {"key:PageDown", Qt::Key_PageDown},
                                               {"key:PageUp", Qt::Key_PageUp}};
            bar->setFocus();
            QTest::keyClick(bar, keys[how]);
        }
        QCOMPARE(bar->value(), to);
        const int expectedTop = qRound((-600.0f - (3540.0f / 50.0f) * float(to)) / 15.0f);
        QCOMPARE(Child("InFrame")->y(), expectedTop);
    }

    // The whole scroll bar is drawn, its track included, whatever the
    // platform's visual theme provides.
    void theScrollBarIsDrawnWhole() {
        auto* bar = Child<QScrollBar>("vSB");
        const QRect track = ScrollBarPart(QStyle::SC_ScrollBarAddPage);
        QVERIFY(track.height() > 100);
        const QImage image = bar->grab().toImage();
        const QColor background = Child("OutFrame")->palette().color(QPalette::Window);
        int drawn = 0;
        for (int y = track.top() + 10; y < track.bottom() - 10; ++y)
            for (int x = track.left(); x <= track.right(); ++x) drawn += image.pixelColor(x, y) != background;
        QVERIFY2(drawn > track.width() * 20, "the track of vSB is not drawn");
    }

    // What lies on top where elements overlap: what a click there reaches
    // and what is drawn last.
    void overlappingElementsStackAsDescribed_data() {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("lower");
        QTest::newRow("fields 0 and 1") << "InFrame"
                                        << "Text(1)"
                                        << "Text(0)";
        QTest::newRow("fields 5 and 6") << "InFrame"
                                        << "Text(6)"
                                        << "Text(5)";
        QTest::newRow("fields 35 and 36") << "InFrame"
                                          << "Text(36)"
                                          << "Text(35)";
        QTest::newRow("basic heading over description 0") << "InFrame"
                                                          << "Label(38)"
                                                          << "Description(0)";
        QTest::newRow("heading over description 5") << "InFrame"
                                                    << "Label1(0)"
                                                    << "Description(5)";
        QTest::newRow("heading over description 33") << "InFrame"
                                                     << "Label1(7)"
                                                     << "Description(33)";
        QTest::newRow("signature over the rows") << "OutFrame"
                                                 << "Picture1"
                                                 << "InFrame";
    }
    void overlappingElementsStackAsDescribed() {
        QFETCH(QString, parent);
        QFETCH(QString, upper);
        QFETCH(QString, lower);
        Child<QScrollBar>("vSB")->setValue(50);  // row 36 and the signature's corner in view
        QWidget* container = Child(parent);
        const QRect upperBox(Child(upper)->mapTo(container, QPoint(0, 0)), Child(upper)->size());
        const QRect lowerBox(Child(lower)->mapTo(container, QPoint(0, 0)), Child(lower)->size());
        const QRect overlap = upperBox & lowerBox;
        QVERIFY2(!overlap.isEmpty(), "the two do not overlap");
        QWidget* hit = container->childAt(overlap.center());
        QVERIFY(hit);
        while (hit->parentWidget() != container && hit != Child(upper)) hit = hit->parentWidget();
        QCOMPARE(hit->objectName(), upper);
    }

    // Titles, items, order and separators as described, with the menus
    // "Bearbeiten", "Mission" and "Ansicht" added between them; no shortcuts
    // and no access keys but undo's, redo's and the mission's.
    void theMenusHoldExactlyTheirItems() {
        QStringList seen;
        for (QAction* title : window->menuBar()->actions()) {
            seen << title->menu()->objectName() + "=" + title->text();
            for (QAction* item : title->menu()->actions())
                seen << "  " + (item->isSeparator() ? item->objectName() + "=---"
                                                    : item->objectName() + "=" + item->text());
        }
        const QStringList expected{"mnuProgramm=Programm",
                                   "  mnuReset=Zur\u00fccksetzen",
                                   "  mnuLine=---",
                                   "  MnuEnd=Beenden",
                                   "mnuBearbeiten=Bearbeiten",
                                   "  mnuRueckgaengig=R\u00fcckg\u00e4ngig",
                                   "  mnuWiederherstellen=Wiederherstellen",
                                   "mnuMission=Mission",
                                   "  mnuMissionOeffnen=Mission \u00f6ffnen\u2026",
                                   "  mnuMissionsdatei=Missionsdatei \u00f6ffnen\u2026",
                                   "mnuAnsicht=Ansicht",
                                   "  mnuAblauf=Ablauf der Sequenz",
                                   "mnuInfo=Info",
                                   "  mnuEnter=Verwenden des Programms",
                                   "  mnuSpt=Grundeinstellungen",
                                   "  mnuImport=Befehlszeile importieren",
                                   "  mnuLine2=---",
                                   "  mnuAdv=Fortgeschrittene Mapper"};
        QCOMPARE(seen, expected);
        for (QAction* action : window->findChildren<QAction*>()) {
            const QString name = action->objectName();
            if (name == "mnuRueckgaengig" || name == "mnuWiederherstellen") continue;
            if (name == "mnuMissionOeffnen" || name == "mnuMissionsdatei") {
                QCOMPARE(action->shortcut(), QKeySequence(name == "mnuMissionOeffnen" ? "Ctrl+O" : "Ctrl+Shift+O"));
                continue;
            }
            QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->text()));
            QVERIFY2(!action->text().contains('&'), qPrintable(action->text()));
        }
        for (QMenu* menu : window->menuBar()->findChildren<QMenu*>()) QVERIFY(!menu->title().contains('&'));
    }

    void theWindowHasItsFixedGeometryAndTexts() {
        QCOMPARE(window->windowTitle(), QString("Tolvane3.sqs - Parameter"));
        QCOMPARE(window->centralWidget()->size(), QSize(747, 561));
        QCOMPARE(window->height(), 561 + window->menuBar()->height());
        QCOMPARE(window->minimumSize(), window->maximumSize());
        window->PlaceOnScreen();
        QCOMPARE(window->centralWidget()->mapToGlobal(QPoint(0, 0)), QPoint(3, 49));
        QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(Box()->geometry(), QRect(0, 0, 745, 19));
        QCOMPARE(Child("cmdAna")->geometry(), QRect(624, 20, 121, 25));
        QCOMPARE(Child<QPushButton>("cmdAna")->text(), QString("Befehlszeile importieren"));
        QCOMPARE(Child("OutFrame")->geometry(), QRect(0, 48, 745, 501));
        QCOMPARE(Child("InFrame")->geometry(), QRect(8, -40, 705, 777));
        QCOMPARE(Child("vSB")->geometry(), QRect(720, 0, 17, 497));
        QCOMPARE(Child<QLabel>("Label(38)")->text(), QString("Grundeinstellungen"));
        QCOMPARE(Child<QLabel>("Label1(6)")->text(), QString(" Zoom 1"));
        QCOMPARE(Field(36)->geometry(), QRect(184, 144 + 7 * 80 + 3 * 16, 57, 19));
        QCOMPARE(Child<QLabel>("Label(0)")->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        // The Windows fonts: by name on Windows, mapped explicitly elsewhere,
        // with the bitmap sans serif at scale 1.
#ifdef Q_OS_WIN
        QCOMPARE(Field(0)->font().family(), QString("Courier New"));
#else
        QCOMPARE(QFontInfo(Field(0)->font()).family(), QString("Liberation Mono"));
#endif
        QCOMPARE(QFontInfo(Box()->font()).family(), QFontInfo(Field(0)->font()).family());
        QCOMPARE(QFontInfo(Child<QLabel>("Label(0)")->font()).family(), QString("MS Sans Serif"));
        QVERIFY(Child<QLabel>("Label(5)")->palette().color(QPalette::WindowText) != QColor(0, 0, 255));
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
