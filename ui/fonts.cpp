#include "fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace tolvane3::ui {

namespace {

constexpr qreal WindowsPointSize = 8.25;
// Liberation Sans is wider than MS Sans Serif: at 8.25 pt seven texts overflow
// their boxes, at 7.75 pt every text fits at every scale.
constexpr qreal ScalableSansPointSize = 7.75;
const char* const WineSansSerif = "/usr/share/wine/fonts/ms_sans_serif.ttf";

bool LoadFontsOnce() {
    const bool haveWineFont = QFontDatabase::addApplicationFont(QString::fromLatin1(WineSansSerif)) >= 0;
    if (!haveWineFont) QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Courier New", "Liberation Mono");
    QFont::insertSubstitution("Arial", "Liberation Sans");
    return haveWineFont;
}

bool HaveWineFont() {
    static const bool loaded = LoadFontsOnce();
    return loaded;
}

// The Wine font has bitmap strikes only (13, 16 and 20 px): drawn at any
// scale but 1 its glyphs keep their pixel size and stand far apart.
bool UseBitmapSansSerif() { return HaveWineFont() && qFuzzyCompare(qApp->devicePixelRatio(), 1.0); }

QFont Font(const char* family, bool bold = false) {
    EnsureFontsLoaded();
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(WindowsPointSize);
    font.setBold(bold);
    return font;
}

}  // namespace

void EnsureFontsLoaded() { HaveWineFont(); }

QFont StandardFont() {
    if (UseBitmapSansSerif()) return Font("MS Sans Serif");
    QFont font = Font("Liberation Sans");
    font.setPointSizeF(ScalableSansPointSize);
    return font;
}
QFont BoldFont() { return Font("Liberation Sans", true); }
QFont FixedFont() { return Font("Courier New"); }
QFont SignatureFont() { return Font("Arial"); }

}  // namespace tolvane3::ui
