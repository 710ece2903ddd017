// Peak memory of a session of 1,000 pastes of 1 MiB into the fields: the
// undo history keeps the newest steps within its budget, so the peak stays
// near the budget plus the window's own memory.
#include <QApplication>
#include <QLineEdit>
#include <cstdio>

#include "main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    tolvane3::ui::frmTolvane3 window;
    window.show();
    window.Timer1_Timer();
    const QString mebibyte(1 << 20, QChar('x'));
    for (int n = 0; n < 1000; ++n) {
        // Distinct texts, so that every paste changes its field.
        auto* field = window.findChild<QLineEdit*>(QStringLiteral("Text(%1)").arg(1 + n % 36));
        field->setText(QString(mebibyte).replace(0, 4, QString::number(n).rightJustified(4, '0')));
    }
    std::printf("%d steps kept, %zu bytes\n", window.History().Stack().count(), window.History().KeptBytes());
    return 0;
}
