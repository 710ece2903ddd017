#include "fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace tolvane3::ui {

namespace {

constexpr qreal WindowsPointSize = 8.25;
const char* const WineSansSerif = "/usr/share/wine/fonts/ms_sans_serif.ttf";

bool LoadFontsOnce() {
    const bool haveWineFont = QFontDatabase::addApplicationFont(QString::fromLatin1(WineSansSerif)) >= 0;
    if (!haveWineFont) QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Courier New", "Liberation Mono");
    QFont::insertSubstitution("Arial", "Liberation Sans");
    return haveWineFont;
}

QFont Font(const char* family, bool bold = false) {
    EnsureFontsLoaded();
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(WindowsPointSize);
    font.setBold(bold);
    return font;
}

}  // namespace

void EnsureFontsLoaded() { [[maybe_unused]] static const bool loaded = LoadFontsOnce(); }

QFont StandardFont() { return Font("MS Sans Serif"); }
QFont BoldFont() { return Font("Liberation Sans", true); }
QFont FixedFont() { return Font("Courier New"); }
QFont SignatureFont() { return Font("Arial"); }

}  // namespace tolvane3::ui
