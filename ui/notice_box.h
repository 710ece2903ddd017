// The program's notices: a message box over a window with a title, a text
// and buttons in German, without an icon, modal to the whole program.
#pragma once

#include <QString>

class QWidget;

namespace tolvane3::ui {

// Tells `text` under `title`, with one button "OK"; returns when it closes.
void ShowNoticeBox(QWidget* owner, const QString& title, const QString& text);

// Asks `question` under `title` with the buttons `yes` and `no`: whether
// `yes` was chosen.
bool AskInNoticeBox(QWidget* owner, const QString& title, const QString& question, const QString& yes,
                    const QString& no);

}  // namespace tolvane3::ui
