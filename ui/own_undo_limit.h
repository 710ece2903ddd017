// A limit for the undo a QLineEdit keeps of its own. Qt records every
// inserted and every removed character as a command of its own, without any
// limit: replacing a line of 1 MiB by a paste of 1 MiB costs it some 17 MB,
// and the next such paste as much again. Beyond the limit the edit's own undo
// is forgotten (as Qt forgets it when a program sets the text); the text, the
// cursor and the selection stay as they are.
#pragma once

#include <QObject>
#include <QTimer>

class QLineEdit;

namespace tolvane3::ui {

class OwnUndoLimit : public QObject {
    Q_OBJECT

public:
    // Watches `edit` (and lives as long as it): its own undo holds at most
    // about `characters` recorded characters, and at most one change beyond.
    OwnUndoLimit(QLineEdit* edit, qsizetype characters);

private:
    void Count(const QString& text);
    void Follow(const QString& text);
    void FollowSelection();
    void Forget();

    QLineEdit* edit_;
    qsizetype limit_;
    qsizetype recorded_ = 0;
    qsizetype size_;          // of the text before the next change
    qsizetype selected_ = 0;  // characters selected before the next change
    bool counted_ = false;
    QTimer forget_;
};

}  // namespace tolvane3::ui
