#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "tests/ui/notice_catcher.h"
#include "ui/main_window.h"

using tolvane3::testing::NoticeCatcher;
using tolvane3::ui::frmTolvane3;

namespace {

QList<QWidget*> OpenWindows(const QString& name) {
    QList<QWidget*> open;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name && widget->isVisible()) open << widget;
    return open;
}

void FlushDeletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace

class InfoWindowsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<frmTolvane3> window;
    std::unique_ptr<NoticeCatcher> notices;

    QWidget* Open(const QString& item, const QString& name) {
        window->findChild<QAction*>(item)->trigger();
        const auto open = OpenWindows(name);
        return open.size() == 1 ? open.first() : nullptr;
    }

private slots:
    void init() {
        window = std::make_unique<frmTolvane3>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        notices = std::make_unique<NoticeCatcher>();
    }
    void cleanup() {
        QVERIFY(notices->Take().isEmpty());
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget != window.get() && widget->isVisible()) widget->close();
        FlushDeletions();
        window.reset();
    }

    void eachItemOpensItsWindowOnce_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("clientArea");
        QTest::newRow("program") << "mnuEnter"
                                 << "frmInfo"
                                 << "Info - Programm" << QRect(510, 44, 417, 385);
        QTest::newRow("problems") << "mnuSpt"
                                  << "frmPara"
                                  << "Info - Probleme" << QRect(536, 71, 417, 345);
        QTest::newRow("import") << "mnuImport"
                                << "frmImp"
                                << "Info - Import" << QRect(563, 98, 417, 226);
        QTest::newRow("advanced") << "mnuAdv"
                                  << "frmAdv"
                                  << "Info - Fortgeschrittene" << QRect(62, 103, 417, 401);
    }
    void eachItemOpensItsWindowOnce() {
        QFETCH(QString, item);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, clientArea);
        QWidget* info = Open(item, name);
        QVERIFY(info);
        QCOMPARE(info->windowTitle(), caption);
        QCOMPARE(info->geometry(), clientArea);
        QCOMPARE(info->minimumSize(), info->maximumSize());
        QCOMPARE(info->windowType(), Qt::Tool);
        QVERIFY(!(info->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

        QCOMPARE(Open(item, name), info);  // the second choice keeps the one window
        QCOMPARE(OpenWindows(name).size(), 1);

        // Closed, the window is gone; a new choice creates it afresh (its
        // address may be the old one's again, so the pointer tells nothing).
        const QPointer<QWidget> closed = info;
        info->close();
        FlushDeletions();
        QVERIFY(closed.isNull());
        QVERIFY(OpenWindows(name).isEmpty());
        QWidget* again = Open(item, name);
        QVERIFY(again);
        QVERIFY(again->isVisible());
    }

    void allFourOpenWhileTheMainWindowTakesInput() {
        for (const char* item : {"mnuEnter", "mnuSpt", "mnuImport", "mnuAdv"})
            window->findChild<QAction*>(item)->trigger();
        for (const char* name : {"frmInfo", "frmPara", "frmImp", "frmAdv"}) QCOMPARE(OpenWindows(name).size(), 1);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        auto* field = window->findChild<QLineEdit*>("Text(1)");
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, "42");
        QCOMPARE(field->text(), QString("42"));
        QVERIFY(window->findChild<QLineEdit*>("TextBox")->text().contains(",42,"));
    }

    void closingLabelsCloseTheirWindow_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QPoint>("where");  // relative to the label; (-1,-1): its centre
        QTest::addColumn<bool>("closes");
        const QPoint centre(-1, -1);
        QTest::newRow("program intro") << "mnuEnter"
                                       << "frmInfo"
                                       << "lblInfo" << centre << false;
        QTest::newRow("program have fun") << "mnuEnter"
                                          << "frmInfo"
                                          << "Label(6)" << centre << true;
        QTest::newRow("program beside text") << "mnuEnter"
                                             << "frmInfo"
                                             << "Label(6)" << QPoint(190, 8) << true;
        QTest::newRow("program red") << "mnuEnter"
                                     << "frmInfo"
                                     << "Label(8)" << centre << true;
        QTest::newRow("program signature") << "mnuEnter"
                                           << "frmInfo"
                                           << "Label(7)" << centre << true;
        QTest::newRow("program frame") << "mnuEnter"
                                       << "frmInfo"
                                       << "Frame1" << QPoint(3, 300) << false;
        QTest::newRow("problems first") << "mnuSpt"
                                        << "frmPara"
                                        << "Label(0)" << centre << true;
        QTest::newRow("problems blue") << "mnuSpt"
                                       << "frmPara"
                                       << "Label(7)" << centre << true;
        QTest::newRow("problems frame 2") << "mnuSpt"
                                          << "frmPara"
                                          << "Frame2" << QPoint(3, 3) << false;
        QTest::newRow("import upper") << "mnuImport"
                                      << "frmImp"
                                      << "Label1(0)" << centre << false;
        QTest::newRow("import middle") << "mnuImport"
                                       << "frmImp"
                                       << "Label1(1)" << centre << false;
        QTest::newRow("import lower") << "mnuImport"
                                      << "frmImp"
                                      << "Label(0)" << centre << true;
        QTest::newRow("import signature") << "mnuImport"
                                          << "frmImp"
                                          << "Label(12)" << centre << true;
        QTest::newRow("advanced variable") << "mnuAdv"
                                           << "frmAdv"
                                           << "Label(2)" << centre << true;
        QTest::newRow("advanced setzt") << "mnuAdv"
                                        << "frmAdv"
                                        << "Label(6)" << centre << true;
        QTest::newRow("advanced line") << "mnuAdv"
                                       << "frmAdv"
                                       << "Line1" << QPoint(5, 0) << false;
    }
    void closingLabelsCloseTheirWindow() {
        QFETCH(QString, item);
        QFETCH(QString, name);
        QFETCH(QString, label);
        QFETCH(QPoint, where);
        QFETCH(bool, closes);
        QWidget* info = Open(item, name);
        QVERIFY(info);
        QWidget* target = info->findChild<QWidget*>(label);
        QVERIFY(target);
        const QPoint at = where == QPoint(-1, -1) ? target->rect().center() : where;
        // Clicks go to the widget under the point, as a real click would.
        QWidget* hit = info->childAt(target->mapTo(info, at));
        QTest::mouseClick(hit ? hit : info, Qt::LeftButton, {}, hit ? hit->mapFrom(info, target->mapTo(info, at)) : at);
        QCOMPARE(OpenWindows(name).isEmpty(), closes);
        QVERIFY(window->isVisible());
    }

    void textsStandAsWritten() {
        const struct {
            const char* item;
            const char* name;
            const char* label;
            QString text;
        } cases[] = {
            {"mnuEnter", "frmInfo", "Label(6)", "Viel Spass beim Probieren!"},
            {"mnuSpt", "frmPara", "Label(5)",
             "2. Drehbewegungen werden bei positver Winkelgeschwindigkeit im" + QString(22, ' ') +
                 "Uhrzeigersinn ausgef\u00fchrt."},
            {"mnuSpt", "frmPara", "Label(4)",
             "1. Bewegungen auf das Ziel zu werden stets mit positiver Geschwindigkeit" + QString(11, ' ') +
                 "ausgedr\u00fcckt."},
            {"mnuImport", "frmImp", "Label1(1)",
             QString::fromUtf8(
                 "Bei so vielen Parametern verliert man schon mal schnell die \xC3\x9C"
                 "bersicht. Wwenn man die "
                 "Befehlszeile im Editor schon ein wenig abge\xC3\xA4ndert hat, ohne jedes Mal zum Desktop "
                 "gewechselt zu haben, blickt man schnell nicht mehr durch oder das Script macht irgendeinen "
                 "Fehler, weil man vielleicht ein Komma gel\xC3\xB6scht hat.")},
            {"mnuAdv", "frmAdv", "Label(8)", "Tolvane3LastPos = [x,y,z]"},
            {"mnuAdv", "frmAdv", "Label(12)", "Wendix"},
        };
        for (const auto& c : cases) {
            QWidget* info = Open(c.item, c.name);
            QVERIFY(info);
            auto* label = info->findChild<QLabel*>(c.label);
            QVERIFY2(label, c.label);
            QCOMPARE(label->text(), c.text);
        }
        auto* signature = Open("mnuAdv", "frmAdv")->findChild<QLabel*>("Label(12)");
        QCOMPARE(signature->geometry(), QRect(344, 360, 41, 17));
        QVERIFY(signature->alignment() & Qt::AlignHCenter);
#ifdef Q_OS_WIN
        QCOMPARE(signature->font().family(), QString("Arial"));
#else
        QCOMPARE(QFontInfo(signature->font()).family(), QString("Liberation Sans"));
#endif
        auto* red = Open("mnuEnter", "frmInfo")->findChild<QLabel*>("Label(8)");
        QCOMPARE(red->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    }

    // The two lifecycle tests run the real event loop, which returns only
    // when the program would end; a guard ends it after 5 s instead.
    void endClosesEveryWindowAndEndsTheProgram() {
        for (const char* item : {"mnuEnter", "mnuSpt", "mnuImport", "mnuAdv"})
            window->findChild<QAction*>(item)->trigger();
        QTimer::singleShot(0, this, [this] { window->findChild<QAction*>("MnuEnd")->trigger(); });
        QCOMPARE(RunEventLoop(), 0);
        for (QWidget* widget : QApplication::topLevelWidgets())
            QVERIFY2(!widget->isVisible(), qPrintable(widget->objectName()));
    }

    void closingTheMainWindowFirstKeepsTheProgramRunning() {
        QPointer<QWidget> info = Open("mnuSpt", "frmPara");
        QVERIFY(info);
        bool infoOpenAfterMainClosed = false;
        QTimer::singleShot(0, this, [this] { window->close(); });
        QTimer::singleShot(100, this, [&] {
            infoOpenAfterMainClosed = info && info->isVisible();
            if (info) info->close();
        });
        QCOMPARE(RunEventLoop(), 0);
        QVERIFY(infoOpenAfterMainClosed);
        QVERIFY(!window->isVisible());
    }

private:
    static int RunEventLoop() {
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(2); });
        guard.start(5000);
        return QApplication::exec();
    }
};

QTEST_MAIN(InfoWindowsTest)
#include "info_windows_test.moc"
