// The undo history's hold on the parameter fields and the command-line box.
// In a field, the undo and redo keys and the context menu's items are the
// history's, never the field's own undo (which knows only the typing since
// the program last wrote the field); a paste, by key, menu, middle button or
// dropping, is a step of its own; leaving the field ends its run of typing.
// In the box, the undo and redo keys are the box's own.
#pragma once

#include <QObject>

class QAction;
class QKeyEvent;
class QLineEdit;
class QMenu;

namespace tolvane3::ui {

class ValueHistory;

// The platform's undo key, or Ctrl+Z on every platform.
bool IsUndoKey(const QKeyEvent* key);

class HistoryKeys : public QObject {
    Q_OBJECT

public:
    // `undo` and `redo` are the history's actions, offered in the fields'
    // context menus.
    HistoryKeys(ValueHistory& history, QAction* undo, QAction* redo, QObject* parent);

    void WatchField(QLineEdit* field);
    void WatchBox(QLineEdit* box);

    // The context menu of a field: the field's own, with the history's undo
    // and redo in place of the field's.
    QMenu* CreateFieldMenu(QLineEdit* field);

    // Whether the change of a field now under way comes from a paste; the
    // mark is used up by asking, once per change.
    bool ConsumePasteMark();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool RouteFieldEvent(QLineEdit* field, QEvent* event);
    bool RouteBoxEvent(QEvent* event);
    void PasteInto(QLineEdit* field);

    ValueHistory& history_;
    QAction* undo_;
    QAction* redo_;
    QLineEdit* box_ = nullptr;
    // The next change of a field comes from a paste (a step of its own).
    bool pasting_ = false;
};

}  // namespace tolvane3::ui
