#include "ui/history_keys.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <utility>

#include "ui/value_history.h"

namespace tolvane3::ui {

namespace {

// Whether a key may be bound to undo, redo or paste. The platforms bind them
// to combinations with Ctrl, Alt or Meta, to Shift+Insert, to the Sun
// keyboards' F14 and F18 and to the keys named so. Other keys, typed text
// above all, are not compared with the bindings: QKeyEvent::matches builds
// them anew each time, which cost a typed key more than all else in a field.
bool MayBeUndoRedoOrPaste(const QKeyEvent* key) {
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return true;
    switch (key->key()) {
        case Qt::Key_Insert:
        case Qt::Key_F14:
        case Qt::Key_F18:
        case Qt::Key_Undo:
        case Qt::Key_Redo:
        case Qt::Key_Paste: return true;
        default: return false;
    }
}

bool IsUndoOrRedoKey(const QKeyEvent* key) {
    const QKeyCombination combination = key->keyCombination();
    return IsUndoKey(key) || key->matches(QKeySequence::Redo) || combination == QKeyCombination(Qt::CTRL, Qt::Key_Y) ||
           combination == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z);
}

}  // namespace

bool IsUndoKey(const QKeyEvent* key) {
    return key->matches(QKeySequence::Undo) || key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Z);
}

HistoryKeys::HistoryKeys(ValueHistory& history, QAction* undo, QAction* redo, QObject* parent)
    : QObject(parent), history_(history), undo_(undo), redo_(redo) {}

void HistoryKeys::WatchField(QLineEdit* field) { field->installEventFilter(this); }

void HistoryKeys::WatchBox(QLineEdit* box) {
    box_ = box;
    box->installEventFilter(this);
}

bool HistoryKeys::ConsumePasteMark() { return std::exchange(pasting_, false); }

bool HistoryKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched == box_) return RouteBoxEvent(event);
    if (auto* field = qobject_cast<QLineEdit*>(watched)) return RouteFieldEvent(field, event);
    return false;
}

// In the box the undo and redo keys are the box's own, the same on every
// platform: Qt's line edit knows only the platform's redo key (Ctrl+Y on
// Windows, Ctrl+Shift+Z elsewhere) and would leave the other to the
// history, which rebuilds the line and loses what the user typed.
bool HistoryKeys::RouteBoxEvent(QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!MayBeUndoRedoOrPaste(key) || !IsUndoOrRedoKey(key)) return false;
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();  // no shortcut: the key comes to the box
        return true;
    }
    if (IsUndoKey(key))
        box_->undo();
    else
        box_->redo();
    return true;
}

// The keys Ctrl+Z and Ctrl+Y reach the menu's items instead of the field's
// own undo; its context menu offers the history's items in their place.
bool HistoryKeys::RouteFieldEvent(QLineEdit* field, QEvent* event) {
    switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (event->type() == QEvent::KeyPress) pasting_ = false;  // a middle click or a drop that changed nothing
            if (!MayBeUndoRedoOrPaste(key)) return false;
            if (IsUndoOrRedoKey(key)) return true;  // left to the shortcuts; never the field's own undo
            if (event->type() != QEvent::KeyPress || !key->matches(QKeySequence::Paste)) return false;
            PasteInto(field);
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) pasting_ = true;
            return false;
        case QEvent::Drop: pasting_ = true; return false;
        case QEvent::FocusOut:
            // Leaving the field (for another element or window) ends its
            // run of typing; its own context menu does not.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) history_.EndRun();
            return false;
        case QEvent::ContextMenu: {
            // Shown as Qt shows a field's own menu: without blocking.
            QMenu* menu = CreateFieldMenu(field);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        default: return false;
    }
}

// A paste as the field's own (the selection, or nothing, replaced by the
// clipboard's text; the cursor after it), but through setText: the field's
// own paste records the text character by character for an undo the fields
// never use, some 60 MB at once for a pasted MiB.
void HistoryKeys::PasteInto(QLineEdit* field) {
    const QString pasted = QGuiApplication::clipboard()->text();
    if (pasted.isEmpty() && !field->hasSelectedText()) return;
    const int start = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
    QString text = field->text();
    text.replace(start, field->selectionLength(), pasted);
    pasting_ = true;
    field->setText(text);
    pasting_ = false;
    field->setCursorPosition(start + static_cast<int>(pasted.size()));
}

QMenu* HistoryKeys::CreateFieldMenu(QLineEdit* field) {
    QMenu* menu = field->createStandardContextMenu();
    menu->setObjectName("mnuFeld");
    // Qt's items are known by their texts, in the language Qt speaks.
    auto is = [](const QAction* action, const char* qtText) {
        return action->text().startsWith(QCoreApplication::translate("QLineEdit", qtText));
    };
    for (QAction* action : menu->actions()) {
        if (is(action, "&Undo") || is(action, "&Redo")) {
            menu->insertAction(action, is(action, "&Undo") ? undo_ : redo_);
            menu->removeAction(action);
        } else if (is(action, "&Paste")) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, field, [this, field] { PasteInto(field); });
        }
    }
    return menu;
}

}  // namespace tolvane3::ui
