// The three fonts of the windows, the one place where Linux and Windows
// differ. Windows has the originals ("MS Sans Serif", "Courier New",
// "Arial") and takes them by name. Linux has none of them: Wine's free
// "MS Sans Serif" keeps the original metrics, Liberation Sans stands in for
// it where it cannot serve and for Arial, Liberation Mono for Courier New.
#pragma once

#include <QFont>

namespace tolvane3::ui {

// Loads the fonts and the family substitutions once; safe to call again.
void EnsureFontsLoaded();

QFont StandardFont();   // MS Sans Serif 8.25 pt
QFont BoldFont();       // the standard font in bold, see BoldIsOverstruck
QFont FixedFont();      // Courier New 8.25 pt
QFont SignatureFont();  // Arial 8.25 pt

// Whether bold text must be drawn twice, one pixel apart: the bitmap
// MS Sans Serif on Linux has no bold face and the font engine does not
// embolden bitmaps. BoldFont() then sets the glyphs one pixel further apart,
// so that bold text takes the room Windows gives its emboldened bitmap fonts.
bool BoldIsOverstruck();

}  // namespace tolvane3::ui
