// What screen readers hear the program's windows as. Qt gives a window of
// its own that is a plain QWidget, as the overview and the mission window
// are, the role of a pane ("filler" on Linux); a QMainWindow is a window
// ("frame"), a notice an alert.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace tolvane3::ui {

// For QAccessible::installFactory: every window of its own for which Qt has
// no interface of its class is a window, with Qt's interface of a widget.
QAccessibleInterface* AccessibleWindow(const QString& className, QObject* object);

}  // namespace tolvane3::ui
