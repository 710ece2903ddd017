// The three fonts of the windows. The originals ("MS Sans Serif", "Courier New",
// "Arial") are not on Linux; Wine's free "MS Sans Serif" keeps the original
// metrics, with Liberation Sans as the fallback and for bold text.
#pragma once

#include <QFont>

namespace tolvane3::ui {

// Loads the fonts and the family substitutions once; safe to call again.
void EnsureFontsLoaded();

QFont StandardFont();   // MS Sans Serif 8.25 pt
QFont BoldFont();       // bold headings: Liberation Sans Bold, 8.25 pt
QFont FixedFont();      // Courier New 8.25 pt
QFont SignatureFont();  // Arial 8.25 pt

}  // namespace tolvane3::ui
