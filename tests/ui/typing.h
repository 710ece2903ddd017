// Typing into a line edit as a user would, key by key.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QtTest>

namespace tolvane3::testing {

// QTest's own keyClicks knows only ASCII, so other characters are sent as
// key events with their text. A tab cannot be typed into a field (it moves
// the focus), so it is inserted as if pasted.
inline void TypeText(QLineEdit* field, const QString& text) {
    for (const QChar ch : text) {
        if (ch == '\t') {
            field->insert(ch);
        } else if (ch.unicode() < 128 && ch != '\n') {
            QTest::keyClick(field, ch.toLatin1());
        } else {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(field, &press);
            QApplication::sendEvent(field, &release);
        }
    }
}

}  // namespace tolvane3::testing
