// The frames Windows draws around the program's windows, read back through
// the Windows API as the system itself sees them: the main window and the
// four info windows have fixed borders (no sizing frame, no maximise box),
// the overview stays resizable, and every client area keeps its size and
// place at the scale the test runs with (QT_SCALE_FACTOR).
#include <windows.h>

#include <QAction>
#include <QtTest>
#include <cmath>
#include <memory>

#include "ui/main_window.h"

using tolvane3::ui::frmTolvane3;

namespace {

struct Frame {
    LONG_PTR style = 0;
    LONG_PTR exStyle = 0;
    QRect client;  // in device pixels, on the screen
};

Frame FrameOf(QWidget* window) {
    const auto hwnd = reinterpret_cast<HWND>(window->winId());
    Frame frame;
    frame.style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    frame.exStyle = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
    RECT client{};
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    frame.client = QRect(origin.x, origin.y, client.right - client.left, client.bottom - client.top);
    return frame;
}

QWidget* VisibleTopLevel(const QString& name) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name && widget->isVisible()) return widget;
    return nullptr;
}

// Logical pixels to device pixels as Qt places a window at this scale.
int Device(int logical) { return static_cast<int>(std::lround(logical * qApp->devicePixelRatio())); }

void CompareWithin1(int actual, int expected, const char* what) {
    if (std::abs(actual - expected) > 1)
        QFAIL(qPrintable(QStringLiteral("%1: %2 device pixels, expected %3").arg(what).arg(actual).arg(expected)));
}

}  // namespace

class WindowFramesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<frmTolvane3> window;

private slots:
    void init() {
        window = std::make_unique<frmTolvane3>();
        window->show();
        window->PlaceOnScreen();  // as the program starts
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget != window.get() && widget->isVisible()) widget->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.reset();
    }

    void eachWindowHasItsBorder_data() {
        QTest::addColumn<QString>("item");  // the menu item that opens it; empty: the main window
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("resizable");
        QTest::addColumn<bool>("minimizable");
        QTest::addColumn<bool>("toolWindow");
        QTest::addColumn<QRect>("client");  // logical pixels; empty: not fixed
        // The main window's client area is its menu bar above the laid-out
        // 747 x 561 area whose top-left corner sits at (3, 49).
        QTest::newRow("main window") << ""
                                     << "frmTolvane3" << false << true << false << QRect(3, 49, 747, 561);
        QTest::newRow("Info - Programm") << "mnuEnter"
                                         << "frmInfo" << false << false << true << QRect(510, 44, 417, 385);
        QTest::newRow("Info - Probleme") << "mnuSpt"
                                         << "frmPara" << false << false << true << QRect(536, 71, 417, 345);
        QTest::newRow("Info - Import") << "mnuImport"
                                       << "frmImp" << false << false << true << QRect(563, 98, 417, 226);
        QTest::newRow("Info - Fortgeschrittene") << "mnuAdv"
                                                 << "frmAdv" << false << false << true << QRect(62, 103, 417, 401);
        QTest::newRow("Ablauf der Sequenz") << "mnuAblauf"
                                            << "frmAblauf" << true << true << false << QRect();
    }
    void eachWindowHasItsBorder() {
        QFETCH(QString, item);
        QFETCH(QString, name);
        QFETCH(bool, resizable);
        QFETCH(bool, minimizable);
        QFETCH(bool, toolWindow);
        QFETCH(QRect, client);
        if (!item.isEmpty()) window->findChild<QAction*>(item)->trigger();
        QWidget* shown = VisibleTopLevel(name);
        QVERIFY(shown);
        QVERIFY(QTest::qWaitForWindowExposed(shown));

        const Frame frame = FrameOf(shown);
        QCOMPARE(bool(frame.style & WS_THICKFRAME), resizable);
        QCOMPARE(bool(frame.style & WS_MINIMIZEBOX), minimizable);
        QCOMPARE(bool(frame.exStyle & WS_EX_TOOLWINDOW), toolWindow);
        if (resizable) return;
        QVERIFY(!(frame.style & WS_MAXIMIZEBOX));
        QVERIFY(frame.style & WS_CAPTION);
        QVERIFY(frame.style & WS_SYSMENU);  // the close button

        // What Windows calls the client area is exactly the window Qt lays
        // out: the frame took nothing from it and moved nothing in it.
        CompareWithin1(frame.client.width(), Device(shown->width()), "client width");
        CompareWithin1(frame.client.height(), Device(shown->height()), "client height");
        const QRect content = name == "frmTolvane3" ? window->centralWidget()->geometry() : shown->rect();
        QCOMPARE(content.size(), client.size());
        const QPoint contentOnScreen = shown->mapToGlobal(content.topLeft());
        QCOMPARE(contentOnScreen, client.topLeft());
        CompareWithin1(frame.client.left() + Device(content.left()), Device(client.left()), "client left");
        CompareWithin1(frame.client.top() + Device(content.top()), Device(client.top()), "client top");
    }
};

QTEST_MAIN(WindowFramesTest)
#include "window_frames_test.moc"
