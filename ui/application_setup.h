// What the whole program shares, whatever the system: Qt's own texts in German
// (context menus, dialog buttons) and the window's standard font for every
// popup, menu and notice.
#pragma once

namespace tolvane3::ui {

// Installs the German translation of Qt's own texts (compiled into the
// program), German number and date formats, and the standard font as the
// application's font. Runs once; safe to call again.
void PrepareApplication();

}  // namespace tolvane3::ui
