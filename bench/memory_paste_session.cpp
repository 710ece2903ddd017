// Peak memory of a session of pastes of 1 MiB into a field, as the user
// pastes: Ctrl+A and Ctrl+V. Every paste is a step of the undo history, and
// the history keeps only the newest steps within its budget, so that 1,000
// pastes stay within the budget above the window holding one such paste.
//   memory_paste_session [PASTES [BUDGET]]   (1,000 pastes and the history's
//   own budget if not given; a budget of 0 keeps only the newest step)
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <cstdio>
#include <cstdlib>

#include "ui/main_window.h"

namespace {

void PressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int pastes = argc > 1 ? std::atoi(argv[1]) : 1000;
    tolvane3::ui::frmTolvane3 window;
    if (argc > 2) window.History().SetBudget(std::strtoull(argv[2], nullptr, 10));
    window.show();
    window.Timer1_Timer();
    QApplication::setActiveWindow(&window);
    auto* field = window.findChild<QLineEdit*>(QStringLiteral("Text(1)"));
    field->setFocus();
    QString text(1 << 20, QChar('x'));
    for (int n = 0; n < pastes; ++n) {
        // Distinct texts, so that every paste changes the field.
        text.replace(0, 4, QString::number(n % 10000).rightJustified(4, '0'));
        QApplication::clipboard()->setText(text);
        PressKey(field, Qt::Key_A, Qt::ControlModifier);
        PressKey(field, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    std::printf("%d pastes, field holds %lld characters, %d steps kept, %zu bytes\n", pastes,
                static_cast<long long>(field->text().size()), window.History().Stack().count(),
                window.History().KeptBytes());
    return 0;
}
