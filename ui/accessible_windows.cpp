#include "ui/accessible_windows.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace tolvane3::ui {

// Qt asks the factories for each class from the object's own up to QObject;
// "QWidget" is reached only when no class between has an interface of its
// own (a QMainWindow, a dialog, a message box has). A widget whose class is
// QWidget itself is none of the program's windows, and one being destroyed
// is back to QWidget: it is left to Qt.
QAccessibleInterface* AccessibleWindow(const QString& className, QObject* object) {
    if (className != QLatin1String("QWidget") || object == nullptr || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (widget->metaObject() == &QWidget::staticMetaObject || widget->windowType() != Qt::Window) return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

}  // namespace tolvane3::ui
