#include "ui/notice_box.h"

#include <QMessageBox>
#include <QPushButton>

namespace tolvane3::ui {

namespace {

// Without an icon: an icon would also sound the system's warning. Modal to
// the whole program: no window takes input while a notice is open.
void SetUp(QMessageBox& box) {
    box.setObjectName("Notice");
    box.setWindowModality(Qt::ApplicationModal);
}

}  // namespace

void ShowNoticeBox(QWidget* owner, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, owner);
    SetUp(box);
    box.exec();
}

bool AskInNoticeBox(QWidget* owner, const QString& title, const QString& question, const QString& yes,
                    const QString& no) {
    QMessageBox box(QMessageBox::NoIcon, title, question, QMessageBox::Yes | QMessageBox::No, owner);
    SetUp(box);
    box.button(QMessageBox::Yes)->setText(yes);
    box.button(QMessageBox::No)->setText(no);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace tolvane3::ui
