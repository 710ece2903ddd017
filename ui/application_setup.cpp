#include "ui/application_setup.h"

#include <QAccessible>
#include <QApplication>
#include <QLocale>
#include <QTranslator>

#include "ui/accessible_windows.h"
#include "ui/fonts.h"

namespace tolvane3::ui {

namespace {

bool Prepare() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // From the resources, never from a path of the system: Linux and Windows
    // builds carry the same catalogue.
    auto* translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral(":/tolvane3/i18n/qtbase_de.qm")))
        QCoreApplication::installTranslator(translator);
    // Without a class name this also drops the platform's own fonts for
    // menus and message boxes: every popup then uses the standard font.
    QApplication::setFont(StandardFont());
    // The overview and the mission window are heard as windows.
    QAccessible::installFactory(&AccessibleWindow);
    return true;
}

}  // namespace

void PrepareApplication() {
    static const bool prepared = Prepare();
    (void)prepared;
}

}  // namespace tolvane3::ui
