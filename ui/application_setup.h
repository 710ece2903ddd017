// What the whole program shares, whatever the system: Qt's own texts in German
// (context menus, dialog buttons) and the window's standard font for every
// popup, menu and notice.
#pragma once

namespace tolvane3::ui {

// Installs the German translation of Qt's own texts (compiled into the
// program), German number and date formats, the standard font as the
// application's font, and what screen readers hear the windows as. Runs
// once; safe to call again.
void PrepareApplication();

}  // namespace tolvane3::ui
