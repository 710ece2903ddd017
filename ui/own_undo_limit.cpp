#include "ui/own_undo_limit.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

namespace tolvane3::ui {

OwnUndoLimit::OwnUndoLimit(QLineEdit* edit, qsizetype characters)
    : QObject(edit), edit_(edit), limit_(characters), size_(edit->text().size()) {
    // The user's edits (and the edit's own undo and redo) come with
    // textEdited, always before textChanged and before the selection the
    // edit replaced is reported gone; a text set by the program comes with
    // textChanged alone, and Qt has forgotten its undo then.
    connect(edit, &QLineEdit::textEdited, this, &OwnUndoLimit::Count);
    connect(edit, &QLineEdit::textChanged, this, &OwnUndoLimit::Follow);
    connect(edit, &QLineEdit::selectionChanged, this, &OwnUndoLimit::FollowSelection);
    forget_.setSingleShot(true);
    forget_.setInterval(0);
    connect(&forget_, &QTimer::timeout, this, &OwnUndoLimit::Forget);
}

void OwnUndoLimit::Count(const QString& text) {
    // An edit removes the selection, or what a deleting key took, and
    // inserts the rest of the difference; Qt records each character of both.
    const qsizetype removed = std::max(selected_, size_ - text.size());
    const qsizetype inserted = text.size() - size_ + removed;
    recorded_ += removed + inserted;
    size_ = text.size();
    counted_ = true;
    // Not inside the edit's own handling of the change: after it.
    if (recorded_ > limit_) forget_.start();
}

void OwnUndoLimit::Follow(const QString& text) {
    if (!counted_) recorded_ = 0;
    size_ = text.size();
    counted_ = false;
}

void OwnUndoLimit::FollowSelection() { selected_ = edit_->selectionLength(); }

void OwnUndoLimit::Forget() {
    const int cursor = edit_->cursorPosition();
    const int start = edit_->selectionStart();
    const int length = edit_->selectionLength();
    {
        // The same text again: nobody needs to hear of it.
        const QSignalBlocker quiet(edit_);
        edit_->setText(edit_->text());
    }
    if (length > 0) {
        const bool backwards = cursor == start;
        edit_->setSelection(backwards ? start + length : start, backwards ? -length : length);
    } else {
        edit_->setCursorPosition(cursor);
    }
    recorded_ = 0;
}

}  // namespace tolvane3::ui
