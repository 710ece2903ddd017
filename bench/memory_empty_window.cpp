// The floor for peak memory: an empty main window, shown for as long as the
// real one needs for its first line.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(747, 581);
    window.show();
    QTimer::singleShot(150, &app, &QApplication::quit);
    return QApplication::exec();
}
