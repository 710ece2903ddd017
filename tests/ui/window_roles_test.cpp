// What screen readers hear the program's windows as: the main window, the
// overview and the mission window are windows (on Linux a "frame"), not
// panes of no kind; Escape in them does what it did before.
#include <QAccessible>
#include <QAction>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "tests/ui/notice_catcher.h"
#include "ui/main_window.h"
#include "ui/mission/mission_window.h"

using tolvane3::testing::NoticeCatcher;
using tolvane3::ui::frmTolvane3;

class WindowRolesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<frmTolvane3> window;
    std::unique_ptr<NoticeCatcher> notices;
    QTemporaryDir folder;

    // Opens the window named `name` as the user would.
    QWidget* Open(const QString& name) {
        if (name == "frmAblauf") window->findChild<QAction*>("mnuAblauf")->trigger();
        if (name == "frmMission") {
            window->OpenMission(folder.path());
            if (!QTest::qWaitFor([this] { return !window->MissionWindow()->Reading(); }, 10000)) return nullptr;
        }
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == name && widget->isVisible()) return widget;
        return nullptr;
    }

private slots:
    void init() {
        QVERIFY(folder.isValid());
        window = std::make_unique<frmTolvane3>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        notices = std::make_unique<NoticeCatcher>();
    }
    void cleanup() {
        notices.reset();
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget != window.get() && widget->isVisible()) widget->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.reset();
    }

    void eachWindowIsHeardAsAWindow_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("main window") << "frmTolvane3";
        QTest::newRow("Ablauf der Sequenz") << "frmAblauf";
        QTest::newRow("Mission") << "frmMission";
    }
    void eachWindowIsHeardAsAWindow() {
        QFETCH(QString, name);
        QWidget* shown = Open(name);
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(shown);
        QVERIFY(heard);
        QCOMPARE(heard->role(), QAccessible::Window);
        QCOMPARE(heard->text(QAccessible::Name), shown->windowTitle());
        // Its parts are still heard as its own.
        QVERIFY(heard->childCount() > 0);
        QCOMPARE(heard->child(0)->parent()->object(), shown);

        // Escape leaves the window open, wherever the focus is in it.
        QApplication::setActiveWindow(shown);
        QWidget* part = shown->nextInFocusChain();
        while (part != shown && !(part->focusPolicy() & Qt::TabFocus)) part = part->nextInFocusChain();
        part->setFocus();
        QTest::keyClick(part, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(shown->isVisible());
    }
};

QTEST_MAIN(WindowRolesTest)
#include "window_roles_test.moc"
