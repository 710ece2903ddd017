// The lower part of the main window: the 37 parameter rows in a panel
// (InFrame) taller than the clipping panel around it (OutFrame), moved by the
// scroll bar vSB, with the signature picture fixed in the lower right corner.
#pragma once

#include <QFrame>
#include <array>

#include "core/line/parameter_table.h"

class QLabel;
class QLineEdit;
class QScrollBar;

namespace tolvane3::ui {

class ParameterPanel : public QFrame {
    Q_OBJECT

public:
    explicit ParameterPanel(QWidget* parent = nullptr);

    QLineEdit* Field(int index) const { return fields_[index]; }
    QScrollBar* ScrollBar() const { return vSB_; }

    // Moves the scroll bar, and so the rows, the least that shows the whole
    // field `index`; leaves it where it is when the field is in view.
    void ScrollIntoView(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildRows();
    void BuildLines();
    void vSB_Change(int value);
    void vSB_Scroll(int value);
    void MoveRows(int value);
    int InFrameTopFor(int value) const;  // pixels

    QWidget* InFrame_;
    QScrollBar* vSB_;
    QLabel* Picture1_;
    std::array<QLineEdit*, ParameterCount> fields_{};
};

}  // namespace tolvane3::ui
